/*
 * Lays out and draws the create-world screen anew each frame, in pixels counted up from the
 * window's bottom edge. createGeometry derives the row height and both columns from the window
 * size; the terrain and structure tabs place their sliders by it, and handleCursor uses the same
 * numbers to turn a cursor position back into a slider value. Slider values are fractions from 0
 * to 1 held in the Menu, while the tables here supply labels, display ranges and help. Controls
 * record a target rectangle as they are drawn, and a later target wins where two overlap, so
 * drawing order also decides presses.
 */
#include <algorithm>
#include <cstdio>

#include "ui/frontend/menu.h"
#include "kit/text_layout.h"

// The create-world screen: seed and name fields, the TERRAIN, DUNGEONS and
// STRUCTURES tabs, and the CREATE WORLD / BACK buttons.

const char* const kConstructBiomeNames[kConstructBiomeCount] = {
    "Any",   "Jungle",   "Plains",     "Desert",  "Tundra",  "Beach",   "Mesa",
    "Ocean", "Swamp",    "Savanna",    "Flatlands", "Valleys", "Glacier", "Volcano"};

namespace {
// Fixed data of one terrain slider; its position in kTerrain is the slider's entry number.
struct TerrainRow {
    const char* label;
    // These only scale the number drawSlider shows; the stored value stays a fraction. Height
    // Multiplier at 0.25 reads 20 + 180 x 0.25 = 65.
    float min, max;
    bool unused;  // stored with the world, but terrain generation ignores it
    // Newlines split it into tooltip lines, the first drawn larger as a heading. It must not be
    // empty, as the tooltip reads lines[0] without a check.
    const char* help;
};

// Row e describes terrain[e], so T_WATER_LEVEL has to be the position of the Water Level row.
// Entries 0 to 6 fill one column and 7 to 12 the other, as barY counts them. An entry added to the
// count without a row here would have a null label, which terrainLabel cannot turn into a string.
const TerrainRow kTerrain[Menu::TERRAIN_COUNT] = {
    {"Terrain Scale", 0.003f, 0.15f, false,
     "Controls the horizontal scale of terrain features.\nLow = huge mountains far apart.\nHigh = dense small "
     "hills."},
    {"Height Multiplier", 20.0f, 200.0f, true,
     "Overall vertical scale of the world.\nLow = flat world.  High = dramatic tall peaks\nand very deep valleys."},
    {"Water Level", 60.0f, 140.0f, false,
     "Y-level of the ocean surface.\nRaise it to flood more land and\ncreate shallow inland seas."},
    {"Max Height", 0.3f, 2.5f, true,
     "Ceiling multiplier on peak height.\nBelow 1 = shorter mountains.\nAbove 1 = sky-scraping peaks."},
    {"Plains Flattening", 0.0f, 1.0f, true,
     "How strongly low terrain is ironed flat.\nHigh = very flat open plains.\nLow = rolling bumpy lowlands."},
    {"Erosion Strength", 0.0f, 1.0f, false,
     "How much wind/water carving occurs.\nHigh = lots of caves, arches and\nundercut cliffs."},
    {"Ridge Peaks", 0.0f, 1.0f, true,
     "Adds sharp knife-edge ridgelines to\nmountains.  High = dramatic jagged\nalpine ridges."},
    {"Ridge Smoothing", 0.0f, 1.0f, true,
     "Blends ridge noise into the base terrain.\nHigh = softer ridges.\nLow = razor-sharp peaks."},
    {"Foothills", 0.0f, 1.0f, false,
     "Adds rolling foothills between plains\nand mountains.  High = long gradual\napproaches to peaks."},
    {"Terracing", 0.0f, 1.0f, true,
     "Quantises terrain into stepped ledges\nlike canyon terracing.\nHigh = strong staircase effect."},
    {"Domain Warp", 0.0f, 40.0f, true,
     "Twists the terrain coordinates before\ngenerating height.  Creates organic\nswirling river-valley shapes."},
    {"Biome Size", 0.0f, 1.0f, false,
     "Controls the scale of biome regions.\nLow = tiny frequent biome patches.\nHigh = continent-sized biomes."},
    {"Land/Ocean Ratio", 0.0f, 1.0f, false,
     "Shifts terrain height up or down relative\nto sea level.  High = mostly land.\nLow = mostly ocean."},
};

// Indexed by the S_ constants, in the order of structures[]. A name moved without its constant
// would stand beside another slider's value text.
const char* const kStructureLabels[Menu::STRUCTURE_COUNT] = {
    "Desert Pyramid", "Tundra Catacomb", "Dragon Citadel", "Guard Tower",  "Rook Keep",
    "Lighthouse",     "Sunken Ship",     "Pirate Ship",    "Village Frequency", "Rune Temple",
    "Sky Craters",    "Geode Spires",    "Skyland Groves"};

constexpr const char* kNoEffect = " (no effect)";
// Tab headings stand right of the SEED and NAME fields, which share their band.
constexpr float kTabHeadingX = 640.0f;
constexpr const char* kNoEffectHelp = "(no effect) Stored with the world;\nterrain generation ignores it.";

// The bottom buttons stand one over the other under the right column, whose
// last row's band ends 100 pixels above the bottom edge whatever the window's
// height; every row of the left column runs from x 20 to the middle, so a
// button there stood inside the sliders. The DUNGEONS tab's switches stand to
// their right (from cx + 240).
struct BottomButton {
    // x and y are the lower left corner, with y counted up from the bottom of the window.
    float x, y, w, h;
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};
// Spans y 54 to 94, six pixels above BACK (8 to 48). The tooltip's lower limit of 102 relies on
// both buttons staying below it.
BottomButton createWorldButton(float W) { return {W / 2.0f + 10.0f, 54.0f, 220.0f, 40.0f}; }
BottomButton createBackButton(float W) { return {W / 2.0f + 10.0f, 8.0f, 220.0f, 40.0f}; }

// Cuts text at its newlines and keeps empty lines in the middle: "a\n\nb" gives "a", "" and "b".
std::vector<std::string> splitCreateHelpLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            // Text that ends in a newline gets no empty last line, and empty text gives no lines
            // at all.
            if (start < text.size()) lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}
}  // namespace

Menu::CreateGeometry Menu::createGeometry() const {
    const float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    CreateGeometry g;
    // Seven bands of height X reach from Y down to 100. The top one holds the seed and name
    // fields, the next six hold rows 0 to 5, and the left column's seventh row goes below 100. A
    // window 720 high gives X = 540 / 7, about 77.1, and Y = 640.
    g.X = (H - 180.0f) / 7.0f;
    g.Y = H - 80.0f;
    // At a width of 1280 a bar is 600 long, so the left column covers 20 to 620 and the right one
    // 650 to 1250.
    g.B = (W - 60.0f) / 2.0f - 10.0f;
    g.colLeft = 20.0f;
    g.colRight = (W - 60.0f) / 2.0f + 40.0f;
    return g;
}

// Gives the lower edge of the bar, 0.35 X above the foot of its band. With H = 720, entry 0 lies
// at 640 + 27 - 154.3 = 512.7, and entry 7 starts the second column at the same height.
float Menu::CreateGeometry::barY(int entry) const {
    const int r = entry < 7 ? entry : entry - 7;
    return Y + 0.35f * X - static_cast<float>(r + 2) * X;
}

int Menu::CreateGeometry::visibleConstructRows() const {
    // A construct card takes 80 pixels (76 and a gap of 4), and 0.0125 is 1/80. At H = 720 this is
    // (640 - 77.1 - 120) / 80 = 5.5, cut to 5 rows. The max stops a low window from giving a
    // negative count.
    return std::max(0, static_cast<int>((Y - X - 120.0f) * 0.0125f));
}

std::string Menu::terrainLabel(int entry) {
    // An entry outside the table gives an empty label instead of a read past its end.
    if (entry < 0 || entry >= TERRAIN_COUNT) return "";
    std::string s = kTerrain[entry].label;
    if (kTerrain[entry].unused) s += kNoEffect;
    return s;
}

const char* Menu::terrainHelp(int entry) {
    if (entry < 0 || entry >= TERRAIN_COUNT) return "";
    // Points into constant data, so the caller has nothing to free.
    return kTerrain[entry].help;
}

std::string Menu::structureLabel(int entry) {
    if (entry < 0 || entry >= STRUCTURE_COUNT) return "";
    std::string s = kStructureLabels[entry];
    // kStructureLabels has no flag like TerrainRow's unused, so the sliders that get the suffix
    // are named here.
    if (entry == S_VILLAGE || entry == S_SKYLAND_GROVES) s += kNoEffect;
    return s;
}

// The value each structure slider gives the world, from the same mappings
// getWorldConfig uses.
std::string Menu::structureValueText(int entry) const {
    // Read before the switch and without a range check, so entry must lie within 0 to
    // STRUCTURE_COUNT - 1.
    const float v = structures[entry];
    char buf[64];
    switch (entry) {
        case S_PYRAMID: std::snprintf(buf, sizeof buf, "1 in %d chunks", WorldSliders::pyramidRarity(v)); break;
        case S_CATACOMB: std::snprintf(buf, sizeof buf, "1 in %d chunks", WorldSliders::catacombRarity(v)); break;
        case S_CITADEL: std::snprintf(buf, sizeof buf, "1 in %d grids", WorldSliders::citadelRarity(v)); break;
        case S_GUARD_TOWER:
        case S_ROOK_KEEP:
        case S_LIGHTHOUSE:
        case S_RUNE_TEMPLE:
            std::snprintf(buf, sizeof buf, "1 in %d chunks", WorldSliders::guardTowerRarity(v));
            break;
        case S_SUNKEN_SHIP: std::snprintf(buf, sizeof buf, "1 in %d grids", WorldSliders::sunkenShipRarity(v)); break;
        case S_PIRATE_SHIP: std::snprintf(buf, sizeof buf, "1 in %d grids", WorldSliders::pirateShipRarity(v)); break;
        // The middle of the slider, 0.5, reads 100% of default; fractions of a percent are cut
        // off.
        case S_VILLAGE: std::snprintf(buf, sizeof buf, "%d%% of default", static_cast<int>(200.0f * v)); break;
        case S_SKY_CRATERS:
            std::snprintf(buf, sizeof buf, "%d%% per 160-block area", WorldSliders::skyCraterChance(v));
            break;
        case S_GEODE_SPIRES:
            std::snprintf(buf, sizeof buf, "%d%% per 400-block area", WorldSliders::geodeSpireChance(v));
            break;
        case S_SKYLAND_GROVES: std::snprintf(buf, sizeof buf, "%d", WorldSliders::skylandGroveRarity(v)); break;
        default: buf[0] = 0; break;
    }
    return buf;
}

void Menu::drawCreateWorld() {
    const float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    const float cx = W / 2.0f;
    const CreateGeometry g = createGeometry();
    // The last argument is the value a press stores in createTab, and the tests below pick the
    // tab's drawing by the same numbers.
    drawTab(cx - 218, "TERRAIN", 0);
    drawTab(cx - 70, "DUNGEONS", 1);
    drawTab(cx + 78, "STRUCTURES", 2);
    const std::string title = "CREATE WORLD";
    drawText(title, cx - textWidth(title, 3.5f) / 2.0f, H - 52, 3.5f, 1, 1, 1, 1);
    drawText("SEED", 20, g.Y - g.X / 2 + 4, 1.5f, 0.9f, 0.9f, 0.9f, 1);
    drawTextField(seedText, PmBtn{80, g.Y - g.X / 2 - 14, 180, 36}, focusedField == SEED, MenuControl::SeedField);
    drawText("NAME", 300, g.Y - g.X / 2 + 4, 1.5f, 0.9f, 0.9f, 0.9f, 1);
    drawTextField(worldName, PmBtn{360, g.Y - g.X / 2 - 14, 260, 36}, focusedField == NAME, MenuControl::NameField);
    if (createTab == 0)
        drawTerrainTab(g);
    else if (createTab == 1)
        drawDungeonsTab(g);
    else
        drawStructuresTab(g);
    // Recorded after the tab's own targets, so these buttons get the press wherever a tab's
    // control reaches under them.
    const BottomButton create = createWorldButton(W), back = createBackButton(W);
    drawButton("CREATE WORLD", create.x, create.y, create.w, create.h);
    addTarget(MenuControl::CreateWorld, 0, create.x, create.y, create.w, create.h);
    drawButton("BACK", back.x, back.y, back.w, back.h);
    addTarget(MenuControl::CreateBack, 0, back.x, back.y, back.w, back.h);
    // Drawn last so that it covers sliders and buttons alike.
    if (createTab == 0) drawTerrainTooltip(g);
}

void Menu::drawTerrainTab(const CreateGeometry& g) {
    // The entry doubles as the slider's id. Terrain ids start at 0, settings at 20, structures at
    // 100 and construct rarities at 500; press and handleCursor tell drags apart by these ranges,
    // so they must not meet.
    for (int e = 0; e < TERRAIN_COUNT; ++e) {
        const TerrainRow& row = kTerrain[e];
        if (e == T_WATER_LEVEL) {
            // Show the sea level the world will get (it is truncated, not rounded).
            char buf[16];
            std::snprintf(buf, sizeof buf, "%d", WorldSliders::waterLevel(terrain[e]));
            drawSlider(terrain[e], g.columnX(e), g.barY(e), g.B, row.min, row.max, terrainLabel(e), e, buf);
        } else {
            drawSlider(terrain[e], g.columnX(e), g.barY(e), g.B, row.min, row.max, terrainLabel(e), e);
        }
    }
}

void Menu::drawTerrainTooltip(const CreateGeometry& g) {
    const float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    // mouseY counts down from the top, while the layout counts up from the bottom.
    const float hy = static_cast<float>(H - mouseY);
    const float mx = static_cast<float>(mouseX);
    // No tooltip through the bottom buttons.
    if (createWorldButton(W).contains(mx, hy) || createBackButton(W).contains(mx, hy)) return;
    int hovered = -1;
    // The first match ends the search. Neighbouring bands share an edge, so a cursor exactly on it
    // gets the upper row's help.
    for (int e = 0; e < TERRAIN_COUNT && hovered < 0; ++e) {
        const float by = g.barY(e), x0 = g.columnX(e);
        // From 0.35 X below the bar's foot to 0.65 X above it is one full band, so label, bar and
        // value all bring up the tooltip.
        if (hy >= by - 0.35f * g.X && hy <= by + 0.65f * g.X && mx >= x0 && mx <= x0 + g.B) hovered = e;
    }
    if (hovered < 0) return;
    std::vector<std::string> lines = splitCreateHelpLines(kTerrain[hovered].help);
    if (kTerrain[hovered].unused)
        for (const std::string& l : splitCreateHelpLines(kNoEffectHelp)) lines.push_back(l);
    // Sixteen pixels a line and 20 for the margins: three lines of help make 68, and the two lines
    // added for an unused slider make 100.
    const float L = 16.0f * static_cast<float>(lines.size()) + 20.0f;
    // Wide enough for its longest line, so no text leaves the box.
    float width = 230.0f;
    for (size_t k = 0; k < lines.size(); ++k) {
        // The scales must match those of the drawText calls below, or the box would be measured
        // for other text than it holds; the 18 is the 9-pixel margin on both sides.
        const float scale = k == 0 ? 1.15f : 1.05f;
        width = std::max(width, 18.0f + textWidth(lines[k], scale));
    }
    // The box stands right of the cursor and flips to its left when it would come within 4 pixels
    // of the window's edge.
    const float bx = (mx + width + 14 > W - 4) ? mx - width - 14 : mx + 14;
    // Centred on the cursor, then held above the bottom buttons and below the tabs. The outer min
    // is applied last, so in a very low window the upper limit wins.
    const float bottom = std::min(std::max(hy - L / 2, 102.0f), g.Y - 2 - L);
    drawRect(bx, bottom, width, L, 0.02f, 0.15f, 0.2f, 0.88f);
    drawRect(bx, bottom, width, 1, 0.1f, 0.85f, 0.8f, 1);
    drawRect(bx, bottom + L - 1, width, 1, 0.1f, 0.85f, 0.8f, 1);
    drawRect(bx, bottom, 1, L, 0.1f, 0.85f, 0.8f, 1);
    drawRect(bx + width - 1, bottom, 1, L, 0.1f, 0.85f, 0.8f, 1);
    drawText(lines[0], bx + 9, bottom + L - 25, 1.15f, 0.2f, 1, 0.85f, 1);
    drawRect(bx + 9, bottom + L - 27, width - 18, 1, 0.1f, 0.75f, 0.7f, 0.6f);
    // Each line sits 16 pixels below the one before; with the height above, the last ends up 8
    // pixels over the box's foot.
    for (size_t k = 1; k < lines.size(); ++k)
        drawText(lines[k], bx + 9, bottom + L - 28 - 16.0f * static_cast<float>(k), 1.05f, 0.7f, 0.92f, 0.88f, 1);
}

void Menu::drawDungeonsTab(const CreateGeometry& g) {
    const float cx = static_cast<float>(windowWidth) / 2.0f;
    drawText("Structure Spawn Frequency", kTabHeadingX, g.Y - g.X + 0.55f * g.X, 1.6f, 0.5f, 0.9f, 1, 1);
    drawText("Left = Common  |  Right = Rare", kTabHeadingX, g.Y - g.X + 0.2f * g.X, 1.2f, 0.5f, 0.7f, 0.7f, 0.9f);
    for (int e = 0; e < STRUCTURE_COUNT; ++e) {
        const float x0 = g.columnX(e), by = g.barY(e);
        // The id is offset by 100, which press sets and handleCursor takes off again to index
        // structures.
        drawSlider(structures[e], x0, by, g.B, 0, 1, structureLabel(e), 100 + e);
        const std::string vt = structureValueText(e);
        // Above the slider's own value text (by + 14 .. by + 26).
        drawText(vt, x0 + g.B / 2 - textWidth(vt, 1.1f) / 2, by + 26, 1.1f, 0.6f, 0.85f, 0.7f, 0.9f);
    }
    const bool flags[2] = {starterStructures, dungeonsAndRuins};
    const char* names[2] = {"Starter Structures: ", "Dungeons & Ruins: "};
    // The switches stood on the fifth rows of both columns; they go one above
    // the other right of BACK, where no row reaches (there is no seventh row
    // on the right).
    const float xs[2] = {cx + 240, cx + 240}, ys[2] = {69, 27};
    for (int i = 0; i < 2; ++i) {
        // Hovering only changes the opacity; the target recorded below takes the press.
        const float a = over(xs[i], ys[i], 200, 36) ? 1.0f : 0.85f;
        addTarget(i == 0 ? MenuControl::StarterSwitch : MenuControl::DungeonsSwitch, 0, xs[i], ys[i], 200, 36);
        if (flags[i]) {
            drawRect(xs[i], ys[i], 200, 36, 0.15f, 0.55f, 0.15f, a);
            drawRect(xs[i], ys[i] + 34, 200, 2, 0.3f, 1, 0.3f, 1);
        } else {
            drawRect(xs[i], ys[i], 200, 36, 0.25f, 0.15f, 0.15f, a);
            drawRect(xs[i], ys[i] + 34, 200, 2, 0.8f, 0.3f, 0.3f, 1);
        }
        // A glyph is 10 pixels wide at scale 1.25, so "Starter Structures: OFF" with its 23
        // characters would need 230 pixels and has to be scaled down.
        const std::string t = std::string(names[i]) + (flags[i] ? "ON" : "OFF");
        // Scale 1.25 unless the text would run out of its 200-pixel box.
        const float scale = scaleToFit(t.size(), 192.0f, 1.25f);
        drawText(t, xs[i] + 100 - textWidth(t, scale) / 2.0f, ys[i] + 13, scale, 1, 1, 1, 1);
    }
}

void Menu::drawStructuresTab(const CreateGeometry& g) {
    const float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    drawText("Procedural Structures", kTabHeadingX, g.Y - g.X + 0.55f * g.X, 1.6f, 0.9f, 0.75f, 0.3f, 1);
    drawText("Configure how your constructs spawn in the world.", kTabHeadingX, g.Y - g.X + 0.2f * g.X, 1.1f, 0.65f,
             0.65f, 0.65f, 0.9f);
    const int count = static_cast<int>(constructFiles.size());
    // Returning here records no arrows either, so constructScroll cannot move while the list is
    // empty.
    if (count == 0) {
        drawText("No constructs found. Create some in The Construct mode!", 40, g.Y - 2.5f * g.X, 1.3f, 0.5f, 0.5f,
                 0.5f, 0.8f);
        return;
    }
    const int V = g.visibleConstructRows();
    for (int k = 0; k < V; ++k) {
        const int i = constructScroll + k;
        if (i < 0 || i >= count) break;
        // Files and settings are separate lists matched by position; refreshConstructList gives
        // them the same length, and this check stops the loop should they differ.
        if (i >= static_cast<int>(constructSettings.size())) break;
        ConstructSpawnSetting& cs = constructSettings[i];
        // The step of 80 is the one visibleConstructRows divides by; change both together.
        const float y = g.Y - 2.3f * g.X - 80.0f * static_cast<float>(k);
        if (cs.enabled)
            drawRect(20, y, W - 40, 76, 0.15f, 0.35f, 0.15f, 0.8f);
        else
            drawRect(20, y, W - 40, 76, 0.05f, 0.05f, 0.05f, 0.8f);
        if (over(20, y, W - 40, 76)) drawRect(20, y, W - 40, 76, 0, 0, 0, 0.2f);
        drawText(constructDisplayName(constructFiles[i]), 30, y + 56, 1.5f, 1, 0.9f, 0.6f, 1);
        drawButton(cs.enabled ? "ON" : "OFF", 30, y + 10, 60, 34);
        addTarget(MenuControl::ConstructToggle, i, 30, y + 10, 60, 34);
        if (cs.enabled) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%d", WorldSliders::constructRarity(cs.rarity));
            // handleCursor repeats this bar's x of 120 and width of 200 (as a factor of 0.005)
            // when the knob is dragged, so a move here needs the same move there. The range 10 to
            // 1000 does not reach the screen, as buf replaces the computed text.
            drawSlider(cs.rarity, 120, y + 32, 200, 10, 1000, "Rarity", 500 + i, buf);
            // Keeps the index inside the name table whatever number the setting holds.
            const int b = std::clamp(cs.biome, 0, kConstructBiomeCount - 1);
            drawButton(std::string("Biome: ") + kConstructBiomeNames[b], 370, y + 10, 180, 34);
            addTarget(MenuControl::ConstructBiome, i, 370, y + 10, 180, 34);
        }
    }
    // The arrows answer on the whole right-hand strip: above the up arrow's
    // foot for up, anywhere down to the list's bottom for down.
    if (constructScroll + V < count) {
        drawText("\\/", W - 44, 108, 2, 0.8f, 0.8f, 1, 1);
        // Recorded only while rows remain below, which is what bounds the unchecked increment in
        // press.
        addTarget(MenuControl::ConstructDown, 0, W - 60, 100, 60, H - 100);
    }
    if (constructScroll > 0) {
        drawText("/\\", W - 44, H - 84 - 2 * g.X, 2, 0.8f, 0.8f, 1, 1);
        // Must come after the down strip, which covers this area too: presses go to the last
        // recorded target, so in the other order the list could not scroll back up while more rows
        // remain below.
        addTarget(MenuControl::ConstructUp, 0, W - 60, H - 90 - 2 * g.X, 60, 90 + 2 * g.X);
    }
}
