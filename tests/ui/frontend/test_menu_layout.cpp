#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <optional>

#include "core/graphics_settings.h"
#include "frame_probe.h"
#include "ui/frontend/menu.h"

// Where the front end draws its screens at the default 1280 x 720 window.

namespace {
Menu built(int screen, int tab = 0, int W = 1280, int H = 720) {
    Menu m;
    m.screen = screen;
    m.createTab = tab;
    m.mouseX = -100;  // cursor away from every control
    m.mouseY = -100;
    m.buildFrame(W, H, 0.75);  // caret hidden at t = 0.75
    return m;
}

void expectText(const Menu& m, const std::string& text, float x, float y, float scale) {
    const auto hits = findText(m, text);
    ASSERT_FALSE(hits.empty()) << text;
    bool found = false;
    for (const TextHit& h : hits) found |= near(h.x, x, 0.05f) && near(h.y, y, 0.05f) && near(h.scale, scale);
    EXPECT_TRUE(found) << text << " first at " << hits[0].x << ", " << hits[0].y << " scale " << hits[0].scale;
}

void expectButton(const Menu& m, const std::string& label, float x, float y, float w, float h) {
    const auto qs = plainQuads(m);
    const auto body = findQuad(qs, x, y, w, h);
    ASSERT_TRUE(body.has_value()) << label;
    EXPECT_TRUE(near(body->r, 0.35f)) << label;
    EXPECT_TRUE(findQuad(qs, x + 3, y - 3, w, h).has_value()) << label << " shadow";
    expectText(m, label, x + (w - 16.0f * label.size()) / 2, y + (h - 16) / 2, 2);
}
// The grey body of the button whose label this is.
std::optional<Quad> buttonBox(const Menu& m, const std::string& label) {
    for (const TextHit& t : findText(m, label))  // the screen's title may read the same
        for (const Quad& q : plainQuads(m))
            if (near(q.r, 0.35f) && t.x >= q.x0 && t.x <= q.x1 && t.y >= q.y0 && t.y <= q.y1) return q;
    return std::nullopt;
}
}  // namespace

TEST(MenuLayout, TitleScreenAt1280x720) {
    const Menu m = built(Menu::TITLE);
    expectText(m, "DUNMARROW!", 440, 540, 5);
    const char* labels[6] = {"PLAY", "THE CONSTRUCT", "LOAD WORLD", "MULTIPLAYER", "SETTINGS", "QUIT"};
    const float ys[6] = {465, 395, 325, 255, 185, 115};
    for (int i = 0; i < 6; ++i) expectButton(m, labels[i], 500, ys[i], 280, 54);
}

TEST(MenuLayout, BackgroundTilesCoverTheWindow) {
    Menu m;
    m.backgroundTexture = 7;
    m.buildFrame(100, 50, 0);
    ASSERT_EQ(m.frame.at(0).kind, MenuBatch::Background);
    const auto tiles = quadsOf(m.frame[0].verts);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_FLOAT_EQ(tiles[1].x0, 64);
    EXPECT_FLOAT_EQ(tiles[0].u0, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(tiles[0].v0, 32.0f / 6352.0f);
    EXPECT_FLOAT_EQ(tiles[0].v1, 48.0f / 6352.0f);
}

TEST(MenuLayout, CreateWorldTabsFieldsAndSliders) {
    const Menu m = built(Menu::CREATE, 0);
    const float X = 540.0f / 7.0f;
    expectText(m, "CREATE WORLD", 640 - 14 * 12, 668, 3.5f);
    // The tabs stand ten lower than 644, where they would cover the title's
    // lower edge (668 to 696): their tops meet it.
    const auto qs = plainQuads(m);
    EXPECT_TRUE(findQuad(qs, 422, 634, 140, 34).has_value());
    EXPECT_TRUE(findQuad(qs, 570, 634, 140, 34).has_value());
    EXPECT_TRUE(findQuad(qs, 718, 634, 140, 34).has_value());
    expectText(m, "TERRAIN", 422 + 70 - 6.4f * 7, 645, 1.6f);
    EXPECT_TRUE(findQuad(qs, 80, 640 - X / 2 - 14, 180, 36).has_value());   // SEED field
    EXPECT_TRUE(findQuad(qs, 360, 640 - X / 2 - 14, 260, 36).has_value());  // NAME field
    expectText(m, "1337", 88, 640 - X / 2 - 4, 2);
    // Left column bars at 512.7, 435.6, ..., 49.9; the right column starts at x = 650.
    const float leftBars[7] = {512.71f, 435.57f, 358.43f, 281.29f, 204.14f, 127.0f, 49.86f};
    for (int r = 0; r < 7; ++r) EXPECT_TRUE(findQuad(qs, 20, leftBars[r], 600, 10).has_value()) << r;
    EXPECT_TRUE(findQuad(qs, 650, leftBars[0], 600, 10).has_value());
    // The bottom buttons stand under the right column, which has no seventh
    // row; the left column's rows run to its middle (620).
    expectButton(m, "CREATE WORLD", 650, 54, 220, 40);
    expectButton(m, "BACK", 650, 8, 220, 40);
}

TEST(MenuLayout, TheBottomButtonsStayOutOfEverySliderColumn) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768}})
        for (int tab = 0; tab < 3; ++tab) {
            Menu m;
            m.screen = Menu::CREATE;
            m.createTab = tab;
            m.buildFrame(w, h, 0.0);
            const Menu::CreateGeometry g = m.createGeometry();
            const int rows = tab == 0 ? Menu::TERRAIN_COUNT : tab == 1 ? Menu::STRUCTURE_COUNT : 0;
            for (const char* label : {"CREATE WORLD", "BACK"}) {
                const auto b = buttonBox(m, label);
                ASSERT_TRUE(b.has_value()) << label;
                EXPECT_LE(b->x1, static_cast<float>(w)) << label;
                EXPECT_LE(b->x1, w / 2.0f + 240) << label << ": left of the DUNGEONS switches";
                for (int e = 0; e < rows; ++e) {
                    // A row: its label below the bar to the top of its value text.
                    const float x0 = g.columnX(e), y0 = g.barY(e) - 0.35f * g.X, y1 = g.barY(e) + 0.65f * g.X;
                    const bool apart = b->x1 <= x0 || b->x0 >= x0 + g.B || b->y1 <= y0 || b->y0 >= y1;
                    EXPECT_TRUE(apart) << label << " over row " << e << " of tab " << tab << " at " << w << "x" << h;
                }
            }
        }
}

TEST(MenuLayout, TerrainInitialValueTextsAndUnusedMarks) {
    const Menu m = built(Menu::CREATE, 0);
    struct Case {
        std::string text;
        int entry;
    };
    const Case cases[] = {{"0.076", Menu::T_SCALE},
                          {"110", Menu::T_HEIGHT_MULT},
                          {"100", Menu::T_WATER_LEVEL},
                          {"20", Menu::T_DOMAIN_WARP}};
    const Menu::CreateGeometry g = m.createGeometry();
    // Centred on the bar, just above the knob (which reaches bar + 14).
    for (const Case& c : cases)
        expectText(m, c.text, g.columnX(c.entry) + (g.B - 12.0f * c.text.size()) / 2, g.barY(c.entry) + 14, 1.5f);
    // Settings the generator ignores say so; the ones it uses do not.
    expectText(m, "Height Multiplier (no effect)", 20, g.barY(Menu::T_HEIGHT_MULT) - 22, 2);
    expectText(m, "Domain Warp (no effect)", 650, g.barY(Menu::T_DOMAIN_WARP) - 22, 2);
    EXPECT_TRUE(findText(m, "Water Level (no effect)").empty());
    expectText(m, "Water Level", 20, g.barY(Menu::T_WATER_LEVEL) - 22, 2);
}

TEST(MenuLayout, DungeonsValueTextsShowWhatTheWorldStores) {
    for (float v : {0.0f, 0.25f, 0.5f, 0.51f, 0.75f, 1.0f}) {
        Menu m;
        for (float& s : m.structures) s = v;
        const WorldConfig c = m.getWorldConfig();
        const int stored[] = {c.pyramidRarity,    c.catacombRarity,   c.citadelRarity,   c.guardTowerRarity,
                              c.rookKeepRarity,   c.lighthouseRarity, c.sunkenShipRarity, c.pirateShipRarity,
                              0,                  c.runeTempleRarity, c.skyCraterChance, c.geodeSpireChance,
                              c.skylandGroveRarity};
        for (int e = 0; e < Menu::STRUCTURE_COUNT; ++e) {
            if (e == Menu::S_VILLAGE) continue;
            const std::string t = m.structureValueText(e);
            const std::string number = std::to_string(stored[e]);
            EXPECT_NE(t.find(number), std::string::npos) << "entry " << e << " at " << v << ": " << t;
        }
    }
    const Menu m = built(Menu::CREATE, 1);
    const Menu::CreateGeometry g = m.createGeometry();
    const std::string pyramid = "1 in 200 chunks";
    // Above the slider's own value text (bar + 14 to bar + 26).
    expectText(m, pyramid, 20 + g.B / 2 - 4.4f * pyramid.size(), g.barY(0) + 26, 1.1f);
    const std::string pirate = "1 in 1120 grids";
    expectText(m, pirate, 650 + g.B / 2 - 4.4f * pirate.size(), g.barY(7) + 26, 1.1f);
    const std::string village = "100% of default";
    expectText(m, village, 650 + g.B / 2 - 4.4f * village.size(), g.barY(8) + 26, 1.1f);
    expectText(m, "Skyland Groves (no effect)", 650, g.barY(12) - 22, 2);
    // The switch texts fit their 200-pixel boxes.
    expectText(m, "Starter Structures: ON", 980 - 96, 82, 192.0f / 176.0f);
    expectText(m, "Structure Spawn Frequency", 640, g.Y - g.X + 0.55f * g.X, 1.6f);  // clear of the NAME field
}

TEST(MenuLayout, SettingsScrollRule) {
    struct Case {
        int H;
        float scrollIn, scrollOut;
        bool scrollbar;
    };
    const Case cases[] = {{720, 500, 138, true}, {720, -20, 0, true}, {858, 50, 0, false}, {1000, 50, 0, false}};
    for (const Case& c : cases) {
        Menu m;
        m.openSettings();
        m.settingsScroll = c.scrollIn;
        m.mouseX = m.mouseY = -100;
        m.buildFrame(1280, c.H, 0);
        EXPECT_FLOAT_EQ(m.settingsScroll, c.scrollOut) << c.H;
        const auto track = findQuad(plainQuads(m), 908, 120, 12, static_cast<float>(c.H - 290));
        EXPECT_EQ(track.has_value(), c.scrollbar) << c.H;
    }
    Menu m;
    m.openSettings();
    m.buildFrame(1280, 720, 0);
    const float T = 430, G = T * T / 568;
    EXPECT_TRUE(findQuad(plainQuads(m), 908, 120 + (T - G), 12, G).has_value());  // thumb at the top
    ASSERT_EQ(m.frame.size() > 2, true);
    bool clipped = false;
    for (const MenuBatch& b : m.frame)
        if (b.kind == MenuBatch::ScissorOn)
            clipped = near(b.clip[1], 120) && near(b.clip[3], 430) && near(b.clip[2], 1280);
    EXPECT_TRUE(clipped);
    expectText(m, "Chunk Radius", 390, 488, 2);
    expectText(m, "16", 390 + (500 - 24) / 2.0f, 524, 1.5f);  // the render distance as it stands
}

TEST(MenuLayout, TextFieldScrollsLongTextAndBlinksItsCaret) {
    Menu m;
    m.screen = Menu::MULTIPLAYER;
    m.focusedField = Menu::IP;
    m.ipText = std::string(40, '9');
    m.buildFrame(1280, 720, 0.2);  // caret shown in the first half second
    // 310 pixels hold 18 glyphs of 16 pixels after the margin: the text's end and the caret.
    expectText(m, std::string(17, '9') + "_", 640 - 175 + 8, 720 - 350 + 10, 2);
    EXPECT_TRUE(findText(m, std::string(18, '9')).empty());
    m.buildFrame(1280, 720, 0.7);
    EXPECT_TRUE(findText(m, "_").empty());
}

// A field left alone keeps showing the end of its text, as while typed into,
// without the caret; and a press anywhere on the box it draws, edges and all,
// focuses it, just off the box nothing.
TEST(MenuLayout, FieldsLeftAloneShowTheirEndAndTakeAPressWhereDrawn) {
    Menu c = built(Menu::CREATE);
    const Menu::CreateGeometry g = c.createGeometry();
    const float fy = g.Y - g.X / 2 - 14;
    const struct {
        const char* what;
        int screen;
        std::string Menu::*text;
        std::string typed, shown;
        int field;
        PmBtn box;
    } cases[] = {
        // 164 pixels of room: 10 glyphs of 16.
        {"seed", Menu::CREATE, &Menu::seedText, "-9223372036854775808", "6854775808", Menu::SEED, {80, fy, 180, 36}},
        // 244: 15.
        {"name", Menu::CREATE, &Menu::worldName, "A" + std::string(23, 'W'), std::string(15, 'W'), Menu::NAME,
         {360, fy, 260, 36}},
        // 294: 18.
        {"address", Menu::MULTIPLAYER, &Menu::ipText, "1" + std::string(39, '9'), std::string(18, '9'), Menu::IP,
         {640 - 175, 720 - 350, 310, 36}},
    };
    for (const auto& k : cases) {
        Menu m;
        m.screen = k.screen;
        m.*k.text = k.typed;
        m.mouseX = m.mouseY = -100;
        m.buildFrame(1280, 720, 0.2);  // a caret would show now
        expectText(m, k.shown, k.box.x + 8, k.box.y + 10, 2);
        EXPECT_TRUE(findText(m, k.shown + "_").empty()) << k.what;
        const struct {
            const char* where;
            float x, y;
            bool hit;
        } presses[] = {
            {"lower-left corner", k.box.x, k.box.y, true},
            {"upper-right corner", k.box.x + k.box.w, k.box.y + k.box.h, true},
            {"on the left edge", k.box.x + 1, k.box.y + 18, true},
            {"just left", k.box.x - 0.5f, k.box.y + 18, false},
            {"just right", k.box.x + k.box.w + 0.5f, k.box.y + 18, false},
            {"just below", k.box.x + 20, k.box.y - 0.5f, false},
            {"just above", k.box.x + 20, k.box.y + k.box.h + 0.5f, false},
        };
        for (const auto& p : presses) {
            m.focusedField = Menu::NO_FIELD;
            m.handleMouseButton(p.x, 720 - p.y, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
            m.handleMouseButton(p.x, 720 - p.y, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
            EXPECT_EQ(m.focusedField == k.field, p.hit) << k.what << ", " << p.where;
            m.screen = k.screen;  // a press off the field may land on nothing, never on another screen's
        }
    }
}

// The saves' rows on LOAD WORLD and HOST SERVER: each row, its name and the
// place a press takes it stand above the buttons under the list, at any
// window height, and a save's name of any length stays inside its row.
// Before, LOAD WORLD's eighth row ran under LOAD and BACK, HOST SERVER's
// seventh under HOST and BACK in a window under 732 pixels high, and a long
// name ran out of its row.
TEST(MenuLayout, SaveRowsStayAboveTheButtonsAndHoldTheirNames) {
    struct {
        const char* what;
        int screen;
        int H;
        const char* button;  // the button under the list
        MenuControl row;
        size_t shown;
    } cases[] = {
        {"load world at 720", Menu::LOAD, 720, "LOAD", MenuControl::SaveRow, 7},
        {"load world at 710", Menu::LOAD, 710, "LOAD", MenuControl::SaveRow, 7},
        {"load world at 1000", Menu::LOAD, 1000, "LOAD", MenuControl::SaveRow, 7},
        {"host server at 720", Menu::HOST, 720, "HOST", MenuControl::HostRow, 6},
        {"host server at 710", Menu::HOST, 710, "HOST", MenuControl::HostRow, 6},
        {"host server at 1000", Menu::HOST, 1000, "HOST", MenuControl::HostRow, 7},
    };
    for (const auto& c : cases) {
        Menu m;
        m.screen = c.screen;
        for (int i = 0; i < 12; ++i) m.saveFiles.push_back("saves/" + std::string(60, static_cast<char>('A' + i)) + ".vxl");
        m.mouseX = m.mouseY = -100;
        m.buildFrame(1280, c.H, 0.75);
        const auto button = buttonBox(m, c.button);
        ASSERT_TRUE(button.has_value()) << c.what;
        size_t rows = 0;
        for (const MenuTarget& t : m.targets) {
            if (t.control != c.row) continue;
            ++rows;
            EXPECT_GE(t.rect.y, button->y1) << c.what << " row " << t.index;
            // Its name, cut to the row with "..", in the row.
            const std::string name = std::string(26, static_cast<char>('A' + t.index)) + "..";
            const auto hits = findText(m, name);
            ASSERT_EQ(hits.size(), 1u) << c.what << " row " << t.index;
            EXPECT_GE(hits[0].x, t.rect.x) << c.what;
            EXPECT_LE(hits[0].x + 16.0f * static_cast<float>(name.size()), t.rect.x + t.rect.w) << c.what;
            EXPECT_GE(hits[0].y, t.rect.y) << c.what;
            EXPECT_LE(hits[0].y + 16.0f, t.rect.y + t.rect.h) << c.what;
        }
        EXPECT_EQ(rows, c.shown) << c.what;
    }
}
