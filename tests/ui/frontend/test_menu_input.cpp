#include <cmath>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "core/game_globals.h"
#include "core/graphics_settings.h"
#include "ui/frontend/menu.h"
#include "ui/frontend/menu_callbacks.h"

// Clicks, drags, keys and typing on the front end at 1280 x 720; positions
// are given from the bottom of the window, as the screens are laid out.

namespace {
constexpr int H = 720;
void press(Menu& m, float x, float y) { m.handleMouseButton(x, H - y, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS); }
void release(Menu& m, float x, float y) { m.handleMouseButton(x, H - y, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE); }
void click(Menu& m, float x, float y) {
    press(m, x, y);
    release(m, x, y);
}
void type(Menu& m, const std::string& s) {
    for (unsigned char c : s) m.handleChar(c);
}

// Restores the graphics settings a test changes.
struct SettingsGuard {
    int renderDist = g_renderDist;
    float fogStart = g_fogStartFrac, fogEnd = g_fogEndFrac, sharp = g_shadowSharpness, intensity = g_shadowIntensity;
    bool parallax = g_parallax, vulkan = g_vulkanShaders;
    ~SettingsGuard() {
        g_renderDist = renderDist;
        g_fogStartFrac = fogStart;
        g_fogEndFrac = fogEnd;
        g_shadowSharpness = sharp;
        g_shadowIntensity = intensity;
        g_parallax = parallax;
        g_vulkanShaders = vulkan;
    }
};
}  // namespace

TEST(MenuInput, TitleButtons) {
    struct Case {
        float y;
        int screen;
        bool finished, quit, construct;
    };
    const Case cases[] = {{492, Menu::CREATE, false, false, false},   {422, Menu::TITLE, true, false, true},
                          {352, Menu::LOAD, false, false, false},     {282, Menu::MULTIPLAYER, false, false, false},
                          {212, Menu::SETTINGS, false, false, false}, {142, Menu::TITLE, true, true, false},
                          {100, Menu::TITLE, false, false, false}};
    for (const Case& c : cases) {
        Menu m;
        click(m, 640, c.y);
        EXPECT_EQ(m.screen, c.screen) << c.y;
        EXPECT_EQ(m.finished, c.finished) << c.y;
        EXPECT_EQ(m.quitRequested, c.quit) << c.y;
        EXPECT_EQ(m.constructMode, c.construct) << c.y;
    }
    Menu m;
    click(m, 359, 492);  // just left of the buttons
    EXPECT_EQ(m.screen, Menu::TITLE);
}

// CREATE WORLD over BACK under the right column and the DUNGEONS switches
// right of them, clear of every slider row: each takes its own clicks, and
// the rows that ran under them take theirs.
TEST(MenuInput, ButtonsAndSwitchesBesideTheSliderRowsTakeTheirClicks) {
    Menu m;
    m.screen = Menu::CREATE;
    const float ridge = m.terrain[Menu::T_RIDGE_PEAKS];
    click(m, 760, 74);  // centre of CREATE WORLD (650..870, 54..94)
    EXPECT_TRUE(m.finished);
    EXPECT_FLOAT_EQ(m.terrain[Menu::T_RIDGE_PEAKS], ridge);
    Menu r;
    r.screen = Menu::CREATE;
    click(r, 520, 50);  // the "Ridge Peaks" bar
    EXPECT_FALSE(r.finished);
    EXPECT_NEAR(r.terrain[Menu::T_RIDGE_PEAKS], 500.0f / 600.0f, 1e-5f);
    Menu u;
    u.screen = Menu::CREATE;
    const float erosion = u.terrain[Menu::T_EROSION];
    click(u, 520, 92);  // where CREATE WORLD stood, between the left column's rows
    EXPECT_FALSE(u.finished);
    EXPECT_FLOAT_EQ(u.terrain[Menu::T_EROSION], erosion);

    Menu d;
    d.screen = Menu::CREATE;
    d.createTab = 1;
    const float lighthouse = d.structures[Menu::S_LIGHTHOUSE], groves = d.structures[Menu::S_SKYLAND_GROVES];
    click(d, 980, 87);  // centre of "Starter Structures" (880..1080, 69..105)
    click(d, 980, 45);  // centre of "Dungeons & Ruins" (880..1080, 27..63)
    EXPECT_FALSE(d.starterStructures);
    EXPECT_FALSE(d.dungeonsAndRuins);
    EXPECT_FLOAT_EQ(d.structures[Menu::S_LIGHTHOUSE], lighthouse);
    EXPECT_FLOAT_EQ(d.structures[Menu::S_SKYLAND_GROVES], groves);
    click(d, 530, 128);  // where the switches stood, the rows work
    click(d, 750, 128);
    EXPECT_NE(d.structures[Menu::S_LIGHTHOUSE], lighthouse);
    EXPECT_NE(d.structures[Menu::S_SKYLAND_GROVES], groves);
    EXPECT_TRUE(!d.starterStructures && !d.dungeonsAndRuins);
    click(d, 760, 74);  // CREATE WORLD, left of the switches
    EXPECT_TRUE(d.finished);
    d.finished = false;
    click(d, 760, 28);  // BACK, under it
    EXPECT_EQ(d.screen, Menu::TITLE);
    EXPECT_FALSE(d.finished);
}

TEST(MenuInput, SliderJumpsBesideTheKnobAndDragsFromIt) {
    Menu m;
    m.screen = Menu::CREATE;
    const Menu::CreateGeometry g = m.createGeometry();
    const float y = g.barY(Menu::T_SCALE) + 5;
    click(m, 20 + 0.25f * g.B, y);  // beside the knob: jump, no drag
    EXPECT_NEAR(m.terrain[Menu::T_SCALE], 0.25f, 1e-5f);
    EXPECT_EQ(m.activeSlider, -1);
    m.handleCursor(20 + 0.9f * g.B, H - y);
    EXPECT_NEAR(m.terrain[Menu::T_SCALE], 0.25f, 1e-5f);
    press(m, 20 + 0.25f * g.B + 10, y);  // on the knob: drag
    EXPECT_EQ(m.activeSlider, Menu::T_SCALE);
    m.handleCursor(20 + 2 * g.B, H - y);  // past the end of the bar
    release(m, 20 + 2 * g.B, y);
    EXPECT_FLOAT_EQ(m.terrain[Menu::T_SCALE], 1.0f);
    m.handleCursor(20, H - y);
    EXPECT_FLOAT_EQ(m.terrain[Menu::T_SCALE], 1.0f);
}

TEST(MenuInput, TextFieldsKeepWhatTheyAllow) {
    Menu m;
    m.screen = Menu::CREATE;
    const Menu::CreateGeometry g = m.createGeometry();
    click(m, 100, g.Y - g.X / 2);  // SEED
    ASSERT_EQ(m.focusedField, Menu::SEED);
    m.seedText.clear();
    type(m, "1234567890123");
    EXPECT_EQ(m.seedText, "123456789012");
    click(m, 400, g.Y - g.X / 2);  // NAME
    type(m, "My Castle!_-\xc3\xa9\t");
    type(m, std::string(30, 'x'));
    EXPECT_EQ(m.worldName, "My Castle_-" + std::string(13, 'x'));
    EXPECT_EQ(m.worldName.size(), 24u);
    m.handleChar(0x263A);  // above 127
    m.handleKey(GLFW_KEY_BACKSPACE, GLFW_PRESS);
    m.handleKey(GLFW_KEY_BACKSPACE, GLFW_REPEAT);
    m.handleKey(GLFW_KEY_BACKSPACE, GLFW_RELEASE);
    EXPECT_EQ(m.worldName.size(), 22u);

    Menu p;
    p.screen = Menu::MULTIPLAYER;
    click(p, 640 - 100, H - 392);  // PORT field
    ASSERT_EQ(p.focusedField, Menu::PORT);
    type(p, "123");
    EXPECT_EQ(p.portText, "25565" "1");
    click(p, 100, 100);  // elsewhere: focus cleared
    EXPECT_EQ(p.focusedField, Menu::NO_FIELD);
}

TEST(MenuInput, TypingReachesOnlyAFieldOnTheScreenShown) {
    Menu m;
    m.screen = Menu::CREATE;
    m.focusedField = Menu::SEED;
    m.createTab = 1;  // the field row is on every tab
    type(m, "7");
    EXPECT_EQ(m.seedText, "13377");
    m.handleKey(GLFW_KEY_ESCAPE, GLFW_PRESS);
    ASSERT_EQ(m.screen, Menu::TITLE);
    type(m, "9");
    m.handleKey(GLFW_KEY_BACKSPACE, GLFW_PRESS);
    EXPECT_EQ(m.seedText, "13377");
}

TEST(MenuInput, EscapeReturnsToTheTitleThenQuits) {
    Menu m;
    m.screen = Menu::SETTINGS;
    m.handleKey(GLFW_KEY_ESCAPE, GLFW_PRESS);
    EXPECT_EQ(m.screen, Menu::TITLE);
    EXPECT_FALSE(m.quitRequested);
    m.handleKey(GLFW_KEY_ENTER, GLFW_PRESS);
    m.handleKey(GLFW_KEY_ESCAPE, GLFW_RELEASE);
    EXPECT_FALSE(m.finished);
    m.handleKey(GLFW_KEY_ESCAPE, GLFW_PRESS);
    EXPECT_TRUE(m.finished && m.quitRequested);
}

// The settings screen shows the settings as they stand and changes one only
// when its slider moves.
TEST(MenuInput, SettingsScreenChangesOnlyWhatThePlayerMoves) {
    SettingsGuard guard;
    g_renderDist = 16;
    g_fogEndFrac = 1.0f;
    g_fogStartFrac = 0.6f;
    Menu m;
    click(m, 640, 212);  // SETTINGS
    ASSERT_EQ(m.screen, Menu::SETTINGS);
    for (int i = 0; i < 3; ++i) m.buildFrame(1280, 720, 0);
    EXPECT_EQ(g_renderDist, 16);
    EXPECT_FLOAT_EQ(g_fogEndFrac, 1.0f);
    EXPECT_FLOAT_EQ(g_fogStartFrac, 0.6f);
    const float U = 720 - 170;
    click(m, 390, U - 40 + 5);  // Chunk Radius, left end
    EXPECT_EQ(g_renderDist, 4);
    click(m, 890, U - 40 + 5);  // right end
    EXPECT_EQ(g_renderDist, 40);
    click(m, 390, U - 200 + 5);  // Fog Distance, left end: the nearest fog allowed
    EXPECT_FLOAT_EQ(g_fogEndFrac, 0.3f);
    EXPECT_FLOAT_EQ(g_fogStartFrac, 0.6f);
    // Dragging a knob writes its setting as it moves.
    press(m, 390, U - 120 + 5 + 0);  // Fog Start jumps to 0 ...
    EXPECT_FLOAT_EQ(g_fogStartFrac, 0.0f);
    press(m, 390, U - 120 + 5);  // ... then its knob is under the cursor
    m.handleCursor(640, H - (U - 120 + 5));
    EXPECT_NEAR(g_fogStartFrac, 0.5f, 1e-5f);
    release(m, 640, U - 115);
    click(m, 640, U - 420);  // Parallax button
    EXPECT_EQ(g_parallax, !guard.parallax);
    click(m, 640, 85);  // BACK
    EXPECT_EQ(m.screen, Menu::TITLE);
}

TEST(MenuInput, SettingsScrollbarAndWheel) {
    Menu m;
    m.openSettings();
    m.buildFrame(1280, 720, 0);
    m.handleScroll(-2);
    EXPECT_FLOAT_EQ(m.settingsScroll, 60);
    m.handleScroll(-10);
    EXPECT_FLOAT_EQ(m.settingsScroll, 138);
    m.handleScroll(10);
    click(m, 914, 130);  // on the track below the thumb: the page jumps
    EXPECT_NEAR(m.settingsScroll, 138.0f * (550 - 130) / 430, 1e-3f);
    Menu tall;
    tall.openSettings();
    tall.buildFrame(1280, 900, 0);
    tall.handleScroll(-3);
    EXPECT_FLOAT_EQ(tall.settingsScroll, 0);
}

TEST(MenuInput, LoadAndHostScreens) {
    Menu m;
    m.screen = Menu::LOAD;
    m.saveFiles = {"saves/a.vxl", "saves/b.vxl"};
    click(m, 540, 90);  // LOAD with nothing selected
    EXPECT_FALSE(m.finished);
    click(m, 640, H - 200 - 54 - 20);  // second row
    EXPECT_EQ(m.selectedSave, 1);
    click(m, 540, 90);
    EXPECT_TRUE(m.loadRequested && m.finished);
    EXPECT_EQ(m.chosenSavePath, "saves/b.vxl");

    Menu h;
    h.screen = Menu::HOST;
    h.saveFiles = {"saves/a.vxl"};
    click(h, 540, 85);  // HOST with the new-world row selected
    EXPECT_TRUE(h.hostRequested && h.finished);
    EXPECT_EQ(h.hostSavePath, "");
    Menu h2;
    h2.screen = Menu::HOST;
    h2.saveFiles = {"saves/a.vxl"};
    click(h2, 640, H - 254 - 20);  // the first save row
    click(h2, 540, 85);
    EXPECT_EQ(h2.hostSavePath, "saves/a.vxl");
}

TEST(MenuInput, LoadButtonOverTheLastRowLoads) {
    Menu m;
    m.screen = Menu::LOAD;
    for (int i = 0; i < 9; ++i) m.saveFiles.push_back("saves/w" + std::to_string(i) + ".vxl");
    m.selectedSave = 2;
    click(m, 540, H - 610);  // where an eighth row would run under LOAD
    EXPECT_TRUE(m.loadRequested);
    EXPECT_EQ(m.chosenSavePath, "saves/w2.vxl");
    // Seven rows show: the nine saves scroll by two.
    Menu s;
    s.screen = Menu::LOAD;
    s.saveFiles = m.saveFiles;
    click(s, 640 + 280, H - 570);  // "v DOWN"
    EXPECT_EQ(s.saveScroll, 1);
    click(s, 640 + 280, H - 570);
    EXPECT_EQ(s.saveScroll, 2);
    click(s, 640 + 280, H - 570);
    EXPECT_EQ(s.saveScroll, 2);  // the last row is showing
    click(s, 640 + 280, H - 195);  // "^ UP"
    EXPECT_EQ(s.saveScroll, 1);
}

TEST(MenuInput, ConstructRows) {
    Menu m;
    m.screen = Menu::CREATE;
    m.createTab = 2;
    for (int i = 0; i < 7; ++i) m.constructFiles.push_back("/c/k" + std::to_string(i) + ".vcs");
    m.constructSettings.resize(7);
    const Menu::CreateGeometry g = m.createGeometry();
    ASSERT_EQ(g.visibleConstructRows(), 5);
    const float r0 = g.Y - 2.3f * g.X;
    click(m, 60, r0 + 20);  // ON/OFF
    EXPECT_TRUE(m.constructSettings[0].enabled);
    for (int i = 0; i < 14; ++i) click(m, 460, r0 + 20);  // Biome button, round the fourteen names
    EXPECT_EQ(m.constructSettings[0].biome, 0);
    click(m, 460, r0 + 20);
    EXPECT_EQ(m.constructSettings[0].biome, 1);
    press(m, 220, r0 + 30);  // rarity: jump and drag
    EXPECT_FLOAT_EQ(m.constructSettings[0].rarity, 0.5f);
    EXPECT_EQ(m.activeSlider, 500);
    m.handleCursor(400, 0);
    EXPECT_FLOAT_EQ(m.constructSettings[0].rarity, 1.0f);
    release(m, 400, r0 + 30);
    click(m, 1250, 110);  // down arrow
    EXPECT_EQ(m.constructScroll, 1);
    click(m, 1250, H - 85 - 2 * g.X);  // up arrow
    EXPECT_EQ(m.constructScroll, 0);
}

// A press acts whether its screen has been drawn or not: on the screen's first
// frame (right after the press that brought it up, before any draw) and on a
// later one. Title, then create world, its DUNGEONS tab and a switch on it.
TEST(MenuInput, APressActsOnTheFirstFrameAndOnALaterOne) {
    struct Step {
        const char* what;
        float x, y;
        bool (*acted)(const Menu&);
    };
    const Step steps[] = {
        {"PLAY", 640, 492, [](const Menu& m) { return m.screen == Menu::CREATE; }},
        {"DUNGEONS tab", 640, 651, [](const Menu& m) { return m.createTab == 1; }},
        {"Starter Structures", 980, 87, [](const Menu& m) { return !m.starterStructures; }},
        {"CREATE WORLD", 760, 74, [](const Menu& m) { return m.finished; }},
    };
    for (bool drawn : {false, true}) {
        Menu m;
        for (const Step& s : steps) {
            if (drawn) {
                m.buildFrame(1280, H, 0.0);
                m.buildFrame(1280, H, 0.5);
            }
            click(m, s.x, s.y);
            EXPECT_TRUE(s.acted(m)) << s.what << (drawn ? " on a later frame" : " on the first frame");
        }
    }
}

// A quick hand on a slow frame: the row is pressed, the pointer is already on
// LOAD when the frame reads its events. Each press counts where the moves
// before it had put the pointer, not where the pointer is when it is read.
TEST(MenuInput, APressCountsWhereTheMovesBeforeItHadPutThePointer) {
    Menu m;
    m.screen = Menu::LOAD;
    m.saveFiles = {"saves/a.vxl", "saves/b.vxl"};
    Menu* const before = g_menu;
    g_menu = &m;
    const auto clickAt = [](double x, double yTop) {
        menuCursorCallback(nullptr, x, yTop);
        menuMouseButtonCallback(nullptr, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
        menuMouseButtonCallback(nullptr, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    };
    clickAt(640, 200 + 54 + 20);  // the second row
    EXPECT_EQ(m.selectedSave, 1);
    clickAt(540, H - 90);  // LOAD
    g_menu = before;
    EXPECT_TRUE(m.loadRequested);
    EXPECT_EQ(m.chosenSavePath, "saves/b.vxl");
}

namespace {
// Whether the built frame holds the reason strip: a red quad across the
// window along the bottom.
bool reasonStripBuilt(const Menu& m) {
    for (const MenuBatch& b : m.frame) {
        if (b.kind != MenuBatch::Plain) continue;
        for (size_t i = 0; i + 8 <= b.verts.size(); i += 8) {
            const float* v = &b.verts[i];
            if (std::abs(v[4] - 0.55f) < 0.01f && std::abs(v[5] - 0.08f) < 0.01f && std::abs(v[6] - 0.08f) < 0.01f &&
                v[1] == Menu::LEFT_REASON_Y)
                return true;
        }
    }
    return false;
}
}  // namespace

TEST(MenuInput, AGameThatCouldNotGoOnReturnsToTheMultiplayerScreenWithItsReason) {
    Menu m;
    m.buildFrame(1280, H, 0.0);
    click(m, 640, 720 - 438);  // MULTIPLAYER
    ASSERT_EQ(m.screen, Menu::MULTIPLAYER);
    m.joinRequested = m.finished = true;
    m.returnWithReason("Disconnected: You are banned from this server");
    EXPECT_FALSE(m.finished);
    EXPECT_FALSE(m.joinRequested);
    EXPECT_EQ(m.screen, Menu::MULTIPLAYER);
    EXPECT_EQ(m.leftReason, "Disconnected: You are banned from this server");

    struct Case {
        int screen;
        bool strip;
    };
    for (const Case c : {Case{Menu::MULTIPLAYER, true}, Case{Menu::TITLE, true}, Case{Menu::CREATE, false},
                         Case{Menu::LOAD, false}}) {
        SCOPED_TRACE(c.screen);
        m.screen = c.screen;
        m.buildFrame(1280, H, 0.0);
        EXPECT_EQ(reasonStripBuilt(m), c.strip);
    }
    m.leftReason.clear();
    m.screen = Menu::MULTIPLAYER;
    m.buildFrame(1280, H, 0.0);
    EXPECT_FALSE(reasonStripBuilt(m));

    // The front end works again: CONNECT asks for a join.
    m.leftReason = "Could not connect to 127.0.0.1:25565";
    m.buildFrame(1280, H, 0.0);
    click(m, 530, 720 - 465);
    EXPECT_TRUE(m.joinRequested);
    EXPECT_TRUE(m.finished);
}
