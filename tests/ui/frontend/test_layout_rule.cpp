// Every screen and panel that builds its lists, at 1280 x 720: texts apart,
// inside their panels, and no control over a text that is not its label.
// A new panel adds itself to the table with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/hud_strip.h"
#include "ui/hud/quest_notices.h"
#include "app/player_start.h"
#include "body/camera.h"
#include "ui/items/bag_layout.h"
#include "items/equipment.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/skills.h"
#include "items/player_inventory.h"
#include "ui/items/station_layout.h"
#include "layout_check.h"
#include "input/panel_state.h"
#include "ui/pause/graphics_panel.h"
#include "ui/items/bag_screen.h"
#include "ui/items/creative_layout.h"
#include "ui/items/creative_screen.h"
#include "ui/items/hotbar_parts.h"
#include "ui/maps/minimap.h"
#include "ui/guide_panel.h"
#include "ui/hud/player_hud.h"
#include "ui/pause/pause_menu.h"
#include "ui/pause/perf_panel.h"
#include "ui/pause/sound_panel.h"
#include "ui/pause/stats_panel.h"
#include "world/world_config.h"

namespace {

constexpr int LAYOUT_RULE_W = 1280, LAYOUT_RULE_H = 720;

// Draws one frame of the front end on the given screen and hands the menu to menuLayout, which
// needs that frame built first. The tab matters for the create screen, the only one called with
// more than one.
ScreenLayout frontEnd(int screen, int tab = 0) {
    Menu m;
    m.screen = screen;
    m.createTab = tab;
    // Three shapes of name for the load list: a short one, one made of date and time, and a long
    // one with blanks.
    m.saveFiles = {"saves/Journey.vxl", "saves/world_20260101_120000.vxl", "saves/A long world name here.vxl"};
    // The longest name the workshop's folder rule gives, and a second package for the count.
    m.consentQueue = {{std::string(60, 'W'), "/mods/w"}, {"second", "/mods/second"}};
    m.mouseX = m.mouseY = -100;  // nothing hovered
    m.buildFrame(LAYOUT_RULE_W, LAYOUT_RULE_H, 0.0);
    return menuLayout(m);
}

// The pause menu and, over it, the sub-panel given (the panel holds its texts).
ScreenLayout pauseMenu(const char* sub) {
    // An empty sub gives the pause menu alone, "sound" the sound panel, and other text the
    // graphics panel. The pause menu is built in each case, as its buttons are laid out by that
    // call and read afterwards.
    ScreenLayout l;
    std::vector<float> rects, glyphs;
    buildPauseMenu(LAYOUT_RULE_W, LAYOUT_RULE_H, -1, -1, rects, glyphs);
    const PmBtn* buttons[] = {&pm_btnResume, &pm_btnSave, &pm_btnSaveAs, &pm_btnSound,
                              &pm_btnGraphics, &pm_btnStats, &pm_btnPerf, &pm_btnQuit};
    for (const PmBtn* b : buttons) l.controls.push_back({"pause button", *b});
    // The panel's size is written here by hand and centred: 300 x 472 starts at x = 490 and y =
    // 124. If the menu's size changes, this line must follow.
    l.panels.push_back({"the pause panel", PmBtn{(LAYOUT_RULE_W - 300.0f) / 2, (LAYOUT_RULE_H - 472.0f) / 2, 300, 472}});
    for (const TextRun& t : textRuns(glyphs)) l.texts.push_back(t);
    if (std::string(sub).empty()) return l;
    // A sub-panel covers the menu: only its own texts and controls are seen.
    ScreenLayout s;
    std::vector<float> r2, g2;
    if (std::string(sub) == "sound") {
        // The build lays out the global rectangles, so it has to come before the loop that reads
        // them.
        buildSoundMenu(LAYOUT_RULE_W, LAYOUT_RULE_H, r2, g2);
        for (const PmBtn* b : {&g_sndClose, &g_sndSliderMaster, &g_sndToggleSfx, &g_sndToggleMusic, &g_sndSliderMusic})
            s.controls.push_back({"sound control", *b});
    } else {
        buildGraphicsMenu(LAYOUT_RULE_W, LAYOUT_RULE_H, r2, g2);
        s.panels.push_back({"the graphics panel", PmBtn{(LAYOUT_RULE_W - 640.0f) / 2, (LAYOUT_RULE_H - 540.0f) / 2, 640, 540}});
        // Only the controls listed here are checked; a button added to the graphics panel must be
        // added to this list too.
        for (const PmBtn* b :
             {&g_gfxClose, &g_gfxBtnLow, &g_gfxBtnMed, &g_gfxBtnHigh, &g_gfxSliderRenderDist, &g_gfxSliderGrass,
              &g_gfxSliderGrassFog, &g_gfxSliderFogDist, &g_gfxSliderFogDensity, &g_gfxSliderWeatherQ,
              &g_gfxSliderParallax, &g_gfxSliderNormal, &g_gfxSliderSpec, &g_gfxBtnWaterOff, &g_gfxBtnWaterHalf,
              &g_gfxBtnWaterOn, &g_gfxBtnCloudsOn, &g_gfxBtnCloudsOff, &g_gfxBtnReflOn, &g_gfxBtnReflOff,
              &g_gfxBtnWavesHigh, &g_gfxBtnWavesLow, &g_gfxBtnGrassOn, &g_gfxBtnGrassOff, &g_gfxBtnLODOn,
              &g_gfxBtnLODOff, &g_gfxBtnShadowOn, &g_gfxBtnShadowOff, &g_gfxBtnShadRes512, &g_gfxBtnShadRes1024,
              &g_gfxBtnShadRes2048, &g_gfxBtnShadRes4096, &g_gfxBtnFogOn, &g_gfxBtnFogOff, &g_gfxBtnFrustOn,
              &g_gfxBtnFrustOff, &g_gfxBtnParallaxOn, &g_gfxBtnParallaxOff, &g_gfxBtnNormalOn, &g_gfxBtnNormalOff,
              &g_gfxBtnSpecOn, &g_gfxBtnSpecOff, &g_gfxBtnVSyncOn, &g_gfxBtnVSyncOff})
            s.controls.push_back({"graphics control", *b});
    }
    for (const TextRun& t : textRuns(g2)) s.texts.push_back(t);
    return s;
}

// The statistics panel scrolled to `scroll` (clamped as it draws).
ScreenLayout statsPanel(float scroll) {
    ScreenLayout l;
    std::vector<float> rects, glyphs;
    // The scroll offset is a global, so it is set just for this build and put back to 0 afterwards
    // for the screens that follow. A huge value such as 1e6 is clamped and shows the bottom of the
    // list.
    g_statsScrollY = scroll;
    buildStatsPanel(LAYOUT_RULE_W, LAYOUT_RULE_H, rects, glyphs);
    g_statsScrollY = 0;
    // The panel and its close button come from the same layout function the tests of the panel
    // use, not from the lists drawn.
    const StatsPanelLayout s = statsPanelLayout(LAYOUT_RULE_W, LAYOUT_RULE_H);
    l.panels.push_back({"the statistics panel", s.panel});
    l.controls.push_back({"the close button", s.close});
    l.texts = textRuns(glyphs);
    return l;
}

// The benchmark panel at a low frame rate (the longest tip) with a world.
ScreenLayout perfPanel() {
    ScreenLayout l;
    std::vector<float> rects, glyphs;
    PerfSnapshot s;
    s.fpsAvg = 0.5f;
    // The widest figures: the read-out measures real frame times, and a
    // frame of a game drawing under one a second takes thousands of ms.
    s.frameMsAvg = s.frameMsWorst = s.frameMsBest = 59999.99f;
    // Frames must count as measured, or dashes would be drawn in place of the wide numbers.
    s.framesMeasured = 120;
    s.pendingMesh = s.pendingGen = 99999;
    s.chunksLoaded = 1500;
    s.trisTotal = 98765432;
    // A default world configuration is enough to bring in the grass line, which the panel leaves
    // out without a world.
    WorldConfig cfg;
    buildPerfMenu(LAYOUT_RULE_W, LAYOUT_RULE_H, s, &cfg, rects, glyphs);
    const PerfPanelLayout p = perfPanelLayout(LAYOUT_RULE_W, LAYOUT_RULE_H);
    l.panels.push_back({"the benchmark panel", p.panel});
    l.controls.push_back({"the close button", p.close});
    l.texts = textRuns(glyphs);
    return l;
}

// The guide on one tab, the cursor away from the strip.
ScreenLayout guide(int tab) {
    ScreenLayout l;
    std::vector<float> rects, glyphs;
    // The selected tab is a global too; it is set for this one build and returned to 0.
    g_guideTab = tab;
    buildGuidePanel(LAYOUT_RULE_W, LAYOUT_RULE_H, -1, -1, rects, glyphs);
    g_guideTab = 0;
    const GuideLayout g = guideLayout(LAYOUT_RULE_W, LAYOUT_RULE_H);
    l.panels.push_back({"the guide", g.panel()});
    // The tabs count as controls, so the text of the open tab may not run into the strip.
    for (int i = 0; i < GUIDE_TAB_COUNT; ++i) l.controls.push_back({"a guide tab", g.tab(i)});
    l.texts = textRuns(glyphs);
    return l;
}

// A centred panel of w x h holding every text of the lists.
ScreenLayout centredPanel(const char* name, float w, float h, const std::vector<float>& glyphs) {
    // The box is centred in the window: 466 x 524 gives x = 407 and y = 98. No controls are added
    // here; a caller that has some appends them to the result.
    ScreenLayout l;
    l.panels.push_back({name, PmBtn{(LAYOUT_RULE_W - w) / 2, (LAYOUT_RULE_H - h) / 2, w, h}});
    l.texts = textRuns(glyphs);
    return l;
}

// The bag without a station, so the three station contents are null. The build takes the cursor
// from the global pointer, which is moved away for the call and then put back so later screens see
// it unchanged.
ScreenLayout bag() {
    PlayerInventory inv;
    BagFrame f;
    inv.open = true;
    const double pointerX = g_mouseX, pointerY = g_mouseY;
    g_mouseX = g_mouseY = 0;  // the top-left corner, off the panel
    buildBagFrame(inv, LAYOUT_RULE_W, LAYOUT_RULE_H, nullptr, nullptr, nullptr, 0.0, f);
    g_mouseX = pointerX;
    g_mouseY = pointerY;
    return centredPanel("the bag panel", 466, 524, f.glyphs);
}

// The bag with a station beside it, every slot and button a control: the
// picture's texts stay off the slots and inside their panels.
enum class Station { Chest, Furnace, CraftingTable, Anvil, Cauldron };
ScreenLayout bagWith(Station st) {
    PlayerInventory inv;
    Inventory hotbar;
    // The inventory keeps only a pointer to the hotbar, so the local must live until the frame and
    // the layout are both done.
    inv.hotbar = &hotbar;
    std::array<ChestSlot, 27> chest{};
    FurnaceContents furnace{};
    CauldronContents cauldron{};
    inv.open = true;
    // Puts the inventory into the state of having this one station open; that state decides which
    // station panel appears beside the bag.
    switch (st) {
        case Station::Chest: inv.chestOpen = true; break;
        case Station::Furnace: inv.openFurnace({0, 0, 0}); break;
        case Station::CraftingTable: inv.openCraftingTable(); break;
        case Station::Anvil: inv.openAnvil(); break;
        case Station::Cauldron: inv.openCauldron({0, 0, 0}); break;
    }
    BagFrame f;
    const double pointerX = g_mouseX, pointerY = g_mouseY;
    g_mouseX = g_mouseY = -100;  // nothing hovered
    // All three contents are passed whichever station is open.
    buildBagFrame(inv, LAYOUT_RULE_W, LAYOUT_RULE_H, &chest, &furnace, &cauldron, 0.0, f);
    g_mouseX = pointerX;
    g_mouseY = pointerY;
    // The layout is asked with the same inventory, window and contents as the frame above, while
    // the station is still open. Otherwise the slots checked would not be the slots drawn.
    const BagLayout b = bagLayout(inv, LAYOUT_RULE_W, LAYOUT_RULE_H, &chest, &furnace, &cauldron, false);
    ScreenLayout l;
    l.texts = textRuns(f.glyphs);
    // The two panels stand side by side with the same lower edge and height; only the x and the
    // width of the station's panel differ.
    l.panels.push_back({"the bag panel", PmBtn{b.bx, b.by, BagLayout::BAG_W, BagLayout::BAG_H}});
    l.panels.push_back({"the station panel", PmBtn{b.sx, b.by, b.stationWidth, BagLayout::BAG_H}});
    // Slots are given by a corner and are 46 pixels square; the other controls bring their own
    // size through rect.
    auto slot = [&](const char* name, float x, float y) { l.controls.push_back({name, PmBtn{x, y, 46, 46}}); };
    auto rect = [&](const char* name, const PanelRect& r) { l.controls.push_back({name, PmBtn{r.x, r.y, r.w, r.h}}); };
    for (int i = 0; i < 27; ++i) slot("a bag slot", b.bagSlotX(i), b.bagSlotY(i));
    for (int j = 0; j < Inventory::SLOTS; ++j) slot("a hotbar slot", b.hotbarSlotX(j), b.hotbarSlotY());
    for (int k = 0; k < 9; ++k) slot("a grid box", b.gridSlotX(k), b.gridSlotY(k));
    slot("the craft output", b.outputX(), b.outputY());
    l.controls.push_back({"the bag's close button", PmBtn{b.closeX(), b.closeY(), 22, 22}});
    // Adds the controls of the open station. Each station's layout starts from the same corner,
    // b.sx and b.by, as its panel above. A new station needs a case here and one in the switch
    // that opens it.
    switch (st) {
        case Station::Chest:
            for (int i = 0; i < 27; ++i) slot("a chest slot", b.chestSlotX(i), b.chestSlotY(i));
            break;
        // The input, output and fuel boxes and the close button, all taken from the furnace's own
        // layout.
        case Station::Furnace: {
            const FurnacePanelLayout fl = furnacePanelLayout(b.sx, b.by);
            rect("INPUT", fl.input);
            rect("OUTPUT", fl.output);
            rect("FUEL", fl.fuel);
            rect("the furnace's close button", fl.close);
            break;
        }
        case Station::CraftingTable: {
            const CraftingTableLayout cl = craftingTableLayout(b.sx, b.by);
            // The table has two sets of cells, one for crafting and one for taking things apart,
            // and each cell is a control of its own.
            for (const PanelRect& r : cl.grid) rect("a craft cell", r);
            for (const PanelRect& r : cl.deconstruct) rect("a deconstruct cell", r);
            rect("the table's output", cl.output);
            rect("the uncraft slot", cl.uncraft);
            rect("the table's close button", cl.close);
            break;
        }
        case Station::Anvil: {
            const AnvilLayout al = anvilLayout(b.sx, b.by);
            // The slots and the APPLY button are separate controls, so a caption drawn across
            // either is found.
            for (const PanelRect& r : al.slot) rect("an anvil slot", r);
            rect("APPLY", al.apply);
            rect("the anvil's close button", al.close);
            break;
        }
        case Station::Cauldron: {
            const CauldronPanelLayout cl = cauldronPanelLayout(b.sx, b.by);
            // The herb slots and the brew are controls alike; the texts between them must stay
            // clear of both.
            for (const PanelRect& r : cl.herb) rect("a herb slot", r);
            rect("the brew", cl.brew);
            rect("the cauldron's close button", cl.close);
            break;
        }
    }
    return l;
}

ScreenLayout creative(int tab) {
    Inventory inv;
    CreativeScreen screen;
    inv.creativeOpen = true;
    screen.tab = tab;
    // The screen object is new, so both filter lists are built before the panel draws from them,
    // whichever tab is shown.
    rebuildBlockFilter(screen);
    rebuildItemFilter(screen);
    HotbarFrame f;
    buildCreativePanel(screen, inv, LAYOUT_RULE_W, LAYOUT_RULE_H, f);
    // Starts from the palette's box and texts and then adds the controls, which come from the
    // layout function rather than from the drawn lists.
    ScreenLayout l = centredPanel("the palette", CREATIVE_PANEL_W, CREATIVE_PANEL_H, f.glyphs);
    const CreativeLayout c = creativeLayout(LAYOUT_RULE_W, LAYOUT_RULE_H);
    auto add = [&](const char* name, const CreativeRect& r) { l.controls.push_back({name, PmBtn{r.x, r.y, r.w, r.h}}); };
    add("the BLOCKS tab", c.blocksTab);
    add("the ITEMS tab", c.itemsTab);
    add("scroll up", c.scrollUp);
    add("scroll down", c.scrollDown);
    l.controls.push_back({"close", c.close});
    add("the bin", c.bin);
    for (int i = 0; i < Inventory::SLOTS; ++i) add("a hotbar frame", c.hotbarFrame(i));
    // The whole grid of cells counts, whether or not the tab has enough entries to fill it, so no
    // text may lie over an empty cell either.
    for (int col = 0; col < CREATIVE_COLS; ++col)
        for (int row = 0; row < CREATIVE_ROWS; ++row) add("a palette cell", c.paletteCell(col, row));
    return l;
}

// The notices of every kind the game shows, stacked; each box holds its text.
ScreenLayout notices() {
    // The notices live in a global queue. It is emptied first so that only these five are stacked,
    // and again at the end so that none is left for later code.
    g_questNotifs.clear();
    for (const char* t : {"Game mode: NAVIGATOR  (Navi cam - float freely, interact)", "Game mode: CREATIVE",
                          "Game mode: SURVIVAL", "Saved.", "Nothing to save here."})
        notifyBack(t, 3.0f, 1, 1, 1);
    ScreenLayout l;
    std::vector<float> rects, glyphs;
    // The boxes are laid out once and serve both for drawing and as the panels checked, so the two
    // cannot disagree. The height of 26 is given here by hand, as only place and width are read
    // from the box.
    const auto boxes = layoutQuestNotifs(LAYOUT_RULE_W, LAYOUT_RULE_H);
    buildQuestNotifs(boxes, rects, glyphs);
    for (const NoticeBox& b : boxes) l.panels.push_back({"a notice box", PmBtn{b.x, b.y, b.w, 26}});
    l.texts = textRuns(glyphs);
    g_questNotifs.clear();
    return l;
}

// The HUD strip's own banners and read-outs.
ScreenLayout hudStrip() {
    // The three builders append to the same lists, as banners that can be on screen together. No
    // panel or control is given, so what is checked is the texts among themselves and within the
    // window.
    ScreenLayout l;
    std::vector<float> rects, glyphs;
    buildNaviBanner(LAYOUT_RULE_W, LAYOUT_RULE_H, 1.0f, 12.0f, rects, glyphs);
    WeatherBannerState weather;
    // The weather state is filled by hand to make its banner show at the same time as the other
    // two.
    weather.current = 1;
    weather.intensitySum = 1.0f;
    weather.description = "Rainy";
    buildWeatherBanner(LAYOUT_RULE_W, LAYOUT_RULE_H, weather, rects, glyphs);
    Camera cam;
    // The hat must be on before the read-out is built, or the row would not test its text.
    cam.runnerHat = true;
    buildHatReadout(LAYOUT_RULE_W, LAYOUT_RULE_H, cam, rects, glyphs);
    l.texts = textRuns(glyphs);
    return l;
}

// The minimap's panel far from the origin: every read-out line inside it.
ScreenLayout minimap() {
    ScreenLayout l;
    std::vector<float> rects, glyphs;
    // Weather, season, day and festival are all set, so the optional lines are drawn together with
    // the fixed ones.
    MinimapReadouts r;
    r.weather = 6;
    r.weatherDescription = "Sandstorm";
    r.season = 3;
    r.day = 358;
    r.festival = 3;
    // Seven-digit coordinates with a minus sign and a long place name make the widest lines the
    // panel has to hold.
    mm_buildPanel(LAYOUT_RULE_W, LAYOUT_RULE_H, glm::vec3(-1234567.0f, 255.0f, -7654321.0f), "Frozen Peaks Highlands", r, rects, glyphs);
    // The box is written here by hand: x runs from 1186 to 1278 and y from 544 to 726. It must
    // follow if the minimap's frame moves.
    l.panels.push_back({"the minimap panel", PmBtn{LAYOUT_RULE_W - 94.0f, LAYOUT_RULE_H - 176.0f, 92, 182}});
    l.texts = textRuns(glyphs);
    return l;
}

// The character screen on one tab, for a player far along (long level
// numbers): the tabs are the strip's controls, the content box holds the tab.
ScreenLayout characterScreen(int tab) {
    Player p;
    // The starting values come first and the levels are written over them; in the other order the
    // long numbers could be lost.
    setStartingPlayer(p);
    // Every third skill, beginning with number 0, gets the five-digit level and the others 99, so
    // long and short numbers stand next to each other.
    for (int s = 0; s < SKILL_COUNT; ++s) p.level[s] = s % 3 == 0 ? 10000 : 99;
    // The sum fits fifteen skills, five at 10000 and ten at 99, which makes 50990. It does not
    // follow SKILL_COUNT by itself.
    p.totalLevel = 10000 * 5 + 99 * 10;
    EquipmentManager equipment;
    PlayerHUD hud;
    // The HUD holds a pointer to the equipment, so that local is declared first and outlives it.
    hud.equipment = &equipment;
    hud.currentTab = tab;
    // The shapes share one list because they are not examined; the glyphs of frame and tab are
    // kept apart and both added to the texts below.
    std::vector<float> shapes, frameGlyphs, tabGlyphs;
    hud.buildPanelFrame(LAYOUT_RULE_W, LAYOUT_RULE_H, p, shapes, frameGlyphs);
    hud.buildTabContent(LAYOUT_RULE_W, LAYOUT_RULE_H, p, shapes, tabGlyphs);
    const CharacterScreenBox b = CharacterScreenBox::of(LAYOUT_RULE_W, LAYOUT_RULE_H);
    ScreenLayout l;
    // The outer panel holds the frame and the inner box the tab's content, with both derived from
    // the same CharacterScreenBox.
    l.panels.push_back({"the character screen", PmBtn{b.px, b.py + 20, 680, 520}});
    l.panels.push_back({"the tab's content box", PmBtn{b.x0, b.y0, CHARACTER_CONTENT_WIDTH, b.h}});
    // The tabs stand in a row from the panel's left edge, one pitch apart; for tab 2 the x is px
    // plus two pitches.
    for (int i = 0; i < PlayerHUD::TAB_COUNT; ++i)
        l.controls.push_back({"a tab", PmBtn{b.px + CHARACTER_TAB_PITCH * i, b.py + 476, CHARACTER_TAB_WIDTH, 36}});
    for (const TextRun& t : textRuns(frameGlyphs)) l.texts.push_back(t);
    for (const TextRun& t : textRuns(tabGlyphs)) l.texts.push_back(t);
    return l;
}

// The layout is a function, so a screen is built only when the test reaches its row, not while the
// table is being initialised. The globals a builder moves are therefore put back by that builder
// before the next row runs.
struct Row {
    const char* name;
    std::function<ScreenLayout()> layout;
};

// Each row needs a name that tells it apart in a failure, and a call that returns the finished
// layout. Screens with tabs have one row for each tab, as the texts differ between them.
const Row kScreens[] = {
    {"title", [] { return frontEnd(Menu::TITLE); }},
    {"create world, terrain", [] { return frontEnd(Menu::CREATE, 0); }},
    {"create world, dungeons", [] { return frontEnd(Menu::CREATE, 1); }},
    {"create world, structures", [] { return frontEnd(Menu::CREATE, 2); }},
    {"load world", [] { return frontEnd(Menu::LOAD); }},
    {"multiplayer", [] { return frontEnd(Menu::MULTIPLAYER); }},
    {"host server", [] { return frontEnd(Menu::HOST); }},
    {"settings", [] { return frontEnd(Menu::SETTINGS); }},
    {"mod consent", [] { return frontEnd(Menu::CONSENT); }},
    {"pause menu", [] { return pauseMenu(""); }},
    {"pause menu, sound", [] { return pauseMenu("sound"); }},
    {"pause menu, graphics", [] { return pauseMenu("graphics"); }},
    {"pause menu, statistics at the top", [] { return statsPanel(0); }},
    {"pause menu, statistics at the bottom", [] { return statsPanel(1e6f); }},
    {"pause menu, benchmark", [] { return perfPanel(); }},
    {"guide, Keys", [] { return guide(0); }},
    {"guide, World", [] { return guide(1); }},
    {"guide, Combat", [] { return guide(2); }},
    {"guide, Building", [] { return guide(3); }},
    {"guide, Social", [] { return guide(4); }},
    {"guide, Tutorial", [] { return guide(5); }},
    {"bag", [] { return bag(); }},
    {"bag with a chest", [] { return bagWith(Station::Chest); }},
    {"bag with a furnace", [] { return bagWith(Station::Furnace); }},
    {"bag with a crafting table", [] { return bagWith(Station::CraftingTable); }},
    {"bag with an anvil", [] { return bagWith(Station::Anvil); }},
    {"bag with a cauldron", [] { return bagWith(Station::Cauldron); }},
    {"creative palette, blocks", [] { return creative(0); }},
    {"creative palette, items", [] { return creative(1); }},
    {"notices", [] { return notices(); }},
    {"HUD strip", [] { return hudStrip(); }},
    {"minimap far out", [] { return minimap(); }},
    {"character screen, tab 0", [] { return characterScreen(0); }},
    {"character screen, tab 1", [] { return characterScreen(1); }},
    {"character screen, tab 2", [] { return characterScreen(2); }},
    {"character screen, tab 3", [] { return characterScreen(3); }},
    {"character screen, tab 4", [] { return characterScreen(4); }},
    {"character screen, tab 5", [] { return characterScreen(5); }},
    {"character screen, tab 6", [] { return characterScreen(6); }},
    {"character screen, tab 7", [] { return characterScreen(7); }},
    {"character screen, tab 8", [] { return characterScreen(8); }},
};

TEST(LayoutRule, EveryScreenKeepsItsTextsApartInsideAndUncovered) {
    for (const Row& row : kScreens) {
        // layoutFaults returns one text for each broken rule, and an empty list means the screen
        // passes.
        const std::vector<std::string> faults = layoutFaults(row.layout(), LAYOUT_RULE_W, LAYOUT_RULE_H);
        std::string all;
        // All faults of a screen are joined into one message, one to a line. EXPECT does not stop
        // the loop, so a single run reports on the whole table.
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << row.name << ":" << all;
    }
}

}  // namespace
