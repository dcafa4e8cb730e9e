/*
 * Drives the pause menu and its sound and graphics panels by drawing them into float lists and
 * then sending clicks at the rectangles that drawing left in globals. Open flags decide who gets a
 * click: an open panel that has been drawn takes it before the menu's own buttons do. Saving,
 * cursor changes and sound output go through replaceable hooks, which the tests swap for recorders
 * to see what ran, in what order and with which values. Because so much of this state is global,
 * the fixture resets it around each of its tests.
 */
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ui/hud/quest_notices.h"
#include "core/game_globals.h"
#include "core/graphics_settings.h"
#include "frame_probe.h"
#include "guilds/group_perms.h"
#include "body/camera.h"
#include "ui/pause/graphics_panel.h"
#include "ui/pause/pause_menu.h"
#include "ui/pause/sound_panel.h"
#include "world/world.h"

namespace {
constexpr int PAUSE_MENU_W = 1280, PAUSE_MENU_H = 720;

// Draws the menu once (so its rectangles exist) and opens it; puts every
// flag, hook and global this file touches back afterwards.
struct PauseFixture : ::testing::Test {
    std::vector<float> rects, glyphs;
    int cursorUpdates = 0;
    void SetUp() override {
        g_pauseMenuOpen = true;
        g_soundMenuOpen = g_graphicsMenuOpen = g_statsMenuOpen = g_perfMenuOpen = false;
        // An empty close rectangle marks a panel that has not been drawn; a test that wants a
        // drawn one fills it in.
        g_statsClose = g_perfClose = PmBtn{};
        // Counts the calls instead of changing a real cursor. The lambda holds this fixture's
        // address, so TearDown has to drop it before the fixture goes.
        g_pauseClickSteps.updateCursorMode = [this] { ++cursorUpdates; };
        g_questNotifs.clear();
        // The cursor at -1, -1 is over no button, so the menu is drawn unhovered.
        buildPauseMenu(PAUSE_MENU_W, PAUSE_MENU_H, -1, -1, rects, glyphs);
    }
    void TearDown() override {
        g_pauseMenuOpen = g_soundMenuOpen = g_graphicsMenuOpen = g_statsMenuOpen = g_perfMenuOpen = false;
        g_pauseClickSteps = PauseClickSteps{};
        // Tests point these globals at their own local objects, which no longer exist by the time
        // the next test starts.
        g_savePath = nullptr;
        g_world = nullptr;
        g_camera = nullptr;
        g_questNotifs.clear();
        g_soundPanelSteps = SoundPanelSteps{};
        g_soundSettings = SoundSettings{};
    }
    // Takes the rectangle's own coordinates, with y upwards, and skips the mouse button and press
    // check made by handlePauseMenuPress.
    static void clickCentre(const PmBtn& b) { handlePauseMenuClick(b.x + b.w / 2, b.y + b.h / 2); }
};
}  // namespace

TEST_F(PauseFixture, ButtonRectanglesAt1280x720) {
    const PmBtn* buttons[8] = {&pm_btnResume, &pm_btnSave,  &pm_btnSaveAs, &pm_btnSound,
                               &pm_btnGraphics, &pm_btnStats, &pm_btnPerf,   &pm_btnQuit};
    // The buttons are 52 apart, 40 high with a gap of 12, and centred across: (1280 - 240) / 2 =
    // 520.
    const float ys[8] = {510, 458, 406, 354, 302, 250, 198, 146};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(buttons[i]->x, 520) << i;
        EXPECT_FLOAT_EQ(buttons[i]->y, ys[i]) << i;
        EXPECT_FLOAT_EQ(buttons[i]->w, 240) << i;
        EXPECT_FLOAT_EQ(buttons[i]->h, 40) << i;
    }
    const auto hits = findTextIn(glyphs, "SAVE AS");
    ASSERT_EQ(hits.size(), 1u);
    // Seven glyphs of 16 make 112 pixels, which leaves 64 on either side and starts the label at
    // 584. Upwards it is 406 + (40 - 16) / 2 = 418.
    EXPECT_FLOAT_EQ(hits[0].x, 520 + (240 - 16 * 7) / 2.0f);
    EXPECT_FLOAT_EQ(hits[0].y, 418);
    EXPECT_FLOAT_EQ(hits[0].r, 0.92f);
    ASSERT_EQ(findTextIn(glyphs, "PAUSED").size(), 1u);
    EXPECT_TRUE(findQuad(quadsOf(rects), 0, 0, PAUSE_MENU_W, PAUSE_MENU_H).has_value());  // the shade
}

TEST_F(PauseFixture, HoveredButtonIsLitWithAWhiteLabel) {
    std::vector<float> r, g;
    // Drawing takes the cursor with y from the top of the window, while rectangles count from the
    // bottom. The flip puts it at 520, inside RESUME's 510 to 550.
    buildPauseMenu(PAUSE_MENU_W, PAUSE_MENU_H, 530, PAUSE_MENU_H - 520, r, g);  // over RESUME
    const auto fill = findQuad(quadsOf(r), 520, 510, 240, 40);
    ASSERT_TRUE(fill.has_value());
    EXPECT_NEAR(fill->r, 0.28f, 1e-5f);
    EXPECT_FLOAT_EQ(findTextIn(g, "RESUME").at(0).r, 1.0f);
    EXPECT_FLOAT_EQ(findTextIn(g, "QUIT").at(0).r, 0.92f);
}

TEST_F(PauseFixture, ButtonsOpenPanelsAndCloseTheMenu) {
    clickCentre(pm_btnSound);
    EXPECT_TRUE(g_soundMenuOpen && g_pauseMenuOpen);
    // The panel has to be closed by hand, since an open one can take the click meant for the next
    // button.
    g_soundMenuOpen = false;
    clickCentre(pm_btnGraphics);
    EXPECT_TRUE(g_graphicsMenuOpen);
    g_graphicsMenuOpen = false;
    g_soundMenuOpen = false;
    clickCentre(pm_btnResume);
    EXPECT_FALSE(g_pauseMenuOpen);
    // One call for RESUME alone: opening the two panels left the cursor mode as it was.
    EXPECT_EQ(cursorUpdates, 1);
    // Between two buttons: everything closes.
    g_pauseMenuOpen = g_perfMenuOpen = true;
    g_perfMenuOpen = false;
    // SAVE starts at 458 and SAVE AS ends at 446, so 452 falls in the gap between them.
    handlePauseMenuClick(640, pm_btnSave.y - 6);
    EXPECT_FALSE(g_pauseMenuOpen);
    EXPECT_EQ(cursorUpdates, 2);
    // Only a left press acts, but the menu swallows every event while open.
    g_pauseMenuOpen = true;
    const float cx = pm_btnResume.x + 10, cy = pm_btnResume.y + 10;
    EXPECT_TRUE(handlePauseMenuPress(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, cx, cy, PAUSE_MENU_W, PAUSE_MENU_H));
    EXPECT_TRUE(handlePauseMenuPress(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, cx, cy, PAUSE_MENU_W, PAUSE_MENU_H));
    EXPECT_TRUE(g_pauseMenuOpen);
    EXPECT_TRUE(handlePauseMenuPress(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, pm_btnResume.x + pm_btnResume.w,
                                     pm_btnResume.y + pm_btnResume.h, PAUSE_MENU_W, PAUSE_MENU_H));  // the corner counts
    EXPECT_FALSE(g_pauseMenuOpen);
    // With the menu closed the press is reported as not handled, so the caller can use it
    // elsewhere.
    EXPECT_FALSE(handlePauseMenuPress(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, cx, cy, PAUSE_MENU_W, PAUSE_MENU_H));
}

TEST_F(PauseFixture, EscapeClosesTheTopPanelFirst) {
    // The first Escape closes the sound panel, the second the menu, and the third opens the menu
    // again. The statistics flag is not touched by the second, and the cursor mode is updated only
    // when the menu itself opens or closes.
    g_soundMenuOpen = g_statsMenuOpen = true;
    pauseMenuEscape();
    EXPECT_FALSE(g_soundMenuOpen);
    EXPECT_TRUE(g_pauseMenuOpen);
    pauseMenuEscape();
    EXPECT_FALSE(g_pauseMenuOpen);
    EXPECT_TRUE(g_statsMenuOpen);
    EXPECT_EQ(cursorUpdates, 1);
    pauseMenuEscape();
    EXPECT_TRUE(g_pauseMenuOpen);
    EXPECT_EQ(cursorUpdates, 2);
}

TEST_F(PauseFixture, AnOpenSubPanelTakesEveryClick) {
    g_soundMenuOpen = true;
    std::vector<float> r, g;
    // Drawing the panel sets g_sndClose, which the click further down needs.
    buildSoundMenu(PAUSE_MENU_W, PAUSE_MENU_H, r, g);
    clickCentre(pm_btnQuit);  // behind the panel... and beside its controls
    clickCentre(pm_btnResume);
    EXPECT_TRUE(g_soundMenuOpen && g_pauseMenuOpen);
    clickCentre(g_sndClose);
    EXPECT_FALSE(g_soundMenuOpen);
    EXPECT_TRUE(g_pauseMenuOpen);
    // A drawn statistics panel holds the clicks until its close button.
    g_statsMenuOpen = true;
    // A close rectangle with a size makes the panel count as drawn, without building it. The click
    // at 110, 110 is its centre.
    g_statsClose = PmBtn{100, 100, 20, 20};
    clickCentre(pm_btnResume);
    EXPECT_TRUE(g_statsMenuOpen && g_pauseMenuOpen);
    handlePauseMenuClick(110, 110);
    EXPECT_FALSE(g_statsMenuOpen);
}

// The graphics panel takes a press on its first frame, before it was ever
// drawn, and on a later one: GRAPHICS, then Clouds OFF at once.
TEST_F(PauseFixture, GraphicsPanelActsOnItsFirstFrameAndALaterOne) {
    // The fixture does not put this setting back, so the test keeps it and restores it at the end.
    const bool clouds = g_cloudsEnabled;
    // The rectangles are global and keep their last place between tests. One missing from this
    // list could still hold a usable position, and the first pass would then no longer stand for a
    // panel that was never drawn.
    PmBtn* const graphicsRects[] = {
        &g_gfxClose, &g_gfxBtnLow, &g_gfxBtnMed, &g_gfxBtnHigh, &g_gfxSliderRenderDist, &g_gfxSliderGrass,
        &g_gfxSliderGrassFog, &g_gfxSliderFogDist, &g_gfxSliderFogDensity, &g_gfxSliderWeatherQ,
        &g_gfxSliderParallax, &g_gfxSliderNormal, &g_gfxSliderSpec, &g_gfxBtnWaterOff, &g_gfxBtnWaterHalf,
        &g_gfxBtnWaterOn, &g_gfxBtnCloudsOn, &g_gfxBtnCloudsOff, &g_gfxBtnReflOn, &g_gfxBtnReflOff,
        &g_gfxBtnWavesHigh, &g_gfxBtnWavesLow, &g_gfxBtnGrassOn, &g_gfxBtnGrassOff, &g_gfxBtnLODOn,
        &g_gfxBtnLODOff, &g_gfxBtnShadowOn, &g_gfxBtnShadowOff, &g_gfxBtnShadRes512, &g_gfxBtnShadRes1024,
        &g_gfxBtnShadRes2048, &g_gfxBtnShadRes4096, &g_gfxBtnFogOn, &g_gfxBtnFogOff, &g_gfxBtnFrustOn,
        &g_gfxBtnFrustOff, &g_gfxBtnParallaxOn, &g_gfxBtnParallaxOff, &g_gfxBtnNormalOn, &g_gfxBtnNormalOff,
        &g_gfxBtnSpecOn, &g_gfxBtnSpecOff, &g_gfxBtnVSyncOn, &g_gfxBtnVSyncOff};
    const float gx = pm_btnGraphics.x + pm_btnGraphics.w / 2, gy = pm_btnGraphics.y + pm_btnGraphics.h / 2;
    // Both passes press the same point, the middle of Clouds OFF: 320 + 510 + 24 = 854 across and
    // 90 + 428 + 9 = 527 up. Only the second pass draws the panel before that press.
    for (bool drawn : {false, true}) {
        for (PmBtn* r : graphicsRects) *r = PmBtn{};  // never drawn
        g_cloudsEnabled = true;
        g_graphicsMenuOpen = false;
        EXPECT_TRUE(handlePauseMenuPress(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, gx, gy, PAUSE_MENU_W, PAUSE_MENU_H));
        ASSERT_TRUE(g_graphicsMenuOpen);
        if (drawn) {
            std::vector<float> r, g;
            buildGraphicsMenu(PAUSE_MENU_W, PAUSE_MENU_H, r, g);
        }
        // Clouds OFF: the panel's corner is (320, 90) at 1280 x 720, the button
        // 510 right and 428 up from it, 48 x 18.
        EXPECT_TRUE(handlePauseMenuPress(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 854, 527, PAUSE_MENU_W, PAUSE_MENU_H));
        EXPECT_FALSE(g_cloudsEnabled) << (drawn ? "on a later frame" : "on the first frame");
        EXPECT_TRUE(g_graphicsMenuOpen && g_pauseMenuOpen);
    }
    g_cloudsEnabled = clouds;
}

TEST_F(PauseFixture, APanelThatNeverDrewDoesNotLockTheMenu) {
    // The performance panel's close rectangle is still empty here, so there would be nothing to
    // click to leave it. The next click therefore reaches the menu, which closes that panel and
    // opens the one chosen.
    clickCentre(pm_btnPerf);
    EXPECT_TRUE(g_perfMenuOpen);
    clickCentre(pm_btnSound);
    EXPECT_FALSE(g_perfMenuOpen);
    EXPECT_TRUE(g_soundMenuOpen);
}

namespace {
// Records the save path at each run of the save step, and holds the success or failure that the
// step reports back.
struct SaveProbe {
    std::vector<std::string> pathsSaved;
    bool result = true;
};
}  // namespace

TEST_F(PauseFixture, SaveRunsTheWholeSaveRoutineAndSaysHowItWent) {
    World world{WorldThreads::None};
    Camera camera;
    std::string path = "saves/keep.vxl";
    SaveProbe probe;
    g_world = &world;
    g_camera = &camera;
    // The global points at the local string, so a new name chosen by SAVE AS shows up in path
    // itself.
    g_savePath = &path;
    g_pauseClickSteps.saveGame = [&] {
        probe.pathsSaved.push_back(*g_savePath);
        return probe.result;
    };
    clickCentre(pm_btnSave);
    EXPECT_EQ(probe.pathsSaved, std::vector<std::string>{"saves/keep.vxl"});
    ASSERT_FALSE(g_questNotifs.empty());
    // The newest notice is at the front, which is why later checks can read front() without
    // clearing the older ones.
    EXPECT_EQ(g_questNotifs.front().text, "Saved.");
    EXPECT_FALSE(g_pauseMenuOpen);

    g_pauseMenuOpen = true;
    probe.result = false;
    clickCentre(pm_btnSave);
    EXPECT_EQ(g_questNotifs.front().text, "Save failed.");

    // SAVE AS names the world anew before the routine runs, so every side
    // file is written under the new name; the world's build regions hold
    // under that name too, before they are saved.
    GroupPerms& gp = GroupPerms::get();
    // The permission table is one shared object, so its contents are copied here and put back
    // after the SAVE AS part.
    const GroupPerms savedTable = gp;
    gp = GroupPerms{};
    gp.playedWorld = "keep.vxl";
    gp.createGroup("g");
    gp.addRegion("g", {0, 0, 0}, {3, 3, 3}, "Keep");
    size_t regionsWhenSaved = 0;
    g_pauseClickSteps.saveGame = [&] {
        probe.pathsSaved.push_back(*g_savePath);
        // Counted inside the save step, because a count taken afterwards could not tell whether
        // the regions were copied before or after saving.
        regionsWhenSaved = gp.regions.size();
        return probe.result;
    };
    g_pauseMenuOpen = true;
    probe.result = true;
    clickCentre(pm_btnSaveAs);
    ASSERT_EQ(probe.pathsSaved.size(), 3u);
    EXPECT_EQ(probe.pathsSaved[2], path);
    // The name carries the current time, so only its start and its length can be checked.
    EXPECT_EQ(path.rfind("saves/world_", 0), 0u);
    EXPECT_EQ(path.size(), std::string("saves/world_20250101_120000.vxl").size());
    EXPECT_EQ(g_questNotifs.front().text, "Saved.");
    // The region held under keep.vxl stays, and a copy of it is added for the new name.
    EXPECT_EQ(regionsWhenSaved, 2u);
    // substr(6) drops "saves/", since the table knows a world by its file name alone.
    EXPECT_EQ(gp.playedWorld, path.substr(6));
    // The block lies inside the region from 0 to 3, and "Player" was never added to group g, so
    // the copied region must refuse it under the new name.
    EXPECT_FALSE(gp.canBuildAt({1, 1, 1}, "Player"));
    gp = savedTable;

    // A joined game has no save path: nothing runs, and the player is told.
    path.clear();
    g_pauseMenuOpen = true;
    clickCentre(pm_btnSave);
    // Still three saves, so the save step did not run for the empty path.
    EXPECT_EQ(probe.pathsSaved.size(), 3u);
    EXPECT_EQ(g_questNotifs.front().text, "Nothing to save here.");
    EXPECT_FALSE(g_pauseMenuOpen);
    // The local World is destroyed as this body ends, before TearDown runs, so the global must let
    // go of it here.
    g_world = nullptr;
}

TEST(PauseSaveAs, NameIsFreeOrTheWorldsOwn) {
    namespace fs = std::filesystem;
    // Save paths are relative, so the test works inside its own folder and has to return to the
    // old one afterwards.
    const fs::path old = fs::current_path();
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("dm_saveas_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "saves");
    fs::current_path(dir);
    std::tm t{};
    // tm counts years from 1900 and months from 0, so this is 2 January 2025, 03:04:05. mktime
    // reads it as local time and -1 lets it work out daylight saving, so the expected name holds
    // in whatever zone the test runs.
    t.tm_year = 125, t.tm_mon = 0, t.tm_mday = 2, t.tm_hour = 3, t.tm_min = 4, t.tm_sec = 5, t.tm_isdst = -1;
    const std::time_t now = std::mktime(&t);
    const std::string first = "saves/world_20250102_030405.vxl";
    EXPECT_EQ(saveAsPath(now, "saves/other.vxl"), first);
    std::ofstream(first) << "x";
    // The file exists now, but it belongs to the world being saved, so its name is kept. Another
    // world gets the first free number instead, counting from 2.
    EXPECT_EQ(saveAsPath(now, first), first);  // this world saved twice in one second
    EXPECT_EQ(saveAsPath(now, "saves/other.vxl"), "saves/world_20250102_030405_2.vxl");
    std::ofstream("saves/world_20250102_030405_2.vxl") << "x";
    EXPECT_EQ(saveAsPath(now, "saves/other.vxl"), "saves/world_20250102_030405_3.vxl");
    // Leave the folder before deleting it, as some systems refuse to remove the current directory.
    fs::current_path(old);
    fs::remove_all(dir);
}

TEST_F(PauseFixture, SoundPanel) {
    std::vector<float> r, g;
    buildSoundMenu(PAUSE_MENU_W, PAUSE_MENU_H, r, g);
    EXPECT_FLOAT_EQ(g_sndSliderMaster.x, 660);
    EXPECT_FLOAT_EQ(g_sndSliderMaster.y, 404);
    EXPECT_FLOAT_EQ(g_sndToggleMusic.y, 324);
    std::vector<float> gains;
    std::vector<std::string> calls;
    g_soundMenuOpen = true;
    // The engine's own steps, with no device open: only the settings change.
    handlePauseMenuClick(g_sndSliderMaster.x + 45, g_sndSliderMaster.y + 8);
    // The slider is 180 wide, so a click 45 in from its left end gives 45 / 180 = 0.25.
    EXPECT_FLOAT_EQ(g_soundSettings.sfxVolume, 0.25f);
    // From here on the steps are recorded. The click above came earlier, so it adds nothing to
    // gains.
    g_soundPanelSteps.setListenerGain = [&](float v) { gains.push_back(v); };
    g_soundPanelSteps.advanceMusicTrack = [&] { calls.push_back("advance"); };
    g_soundPanelSteps.stopMusicLayers = [&] { calls.push_back("stop"); };
    g_soundPanelSteps.setMusicLayer = [&](int layer, float gain, bool pitch) {
        calls.push_back("layer" + std::to_string(layer) + (pitch ? "p" : "") + ":" + std::to_string(gain));
    };
    clickCentre(g_sndToggleSfx);  // effects off: listener silent
    EXPECT_FALSE(g_soundSettings.sfxEnabled);
    handlePauseMenuClick(g_sndSliderMaster.x + g_sndSliderMaster.w, g_sndSliderMaster.y);
    EXPECT_FLOAT_EQ(g_soundSettings.sfxVolume, 1.0f);
    // Both the toggle and the slider send a gain of 0: while effects are off the slider stores the
    // new volume but the listener stays silent. The stored 1.0 is sent once effects come back on.
    EXPECT_EQ(gains, (std::vector<float>{0.0f, 0.0f}));
    clickCentre(g_sndToggleSfx);
    EXPECT_EQ(gains.back(), 1.0f);
    clickCentre(g_sndToggleMusic);  // music off: layers stop
    handlePauseMenuClick(g_sndSliderMusic.x + 90, g_sndSliderMusic.y + 1);  // volume set, music not started
    EXPECT_FLOAT_EQ(g_soundSettings.musicVolume, 0.5f);
    // At volume 0.5 the first two layers get 0.33 and 0.77 of it, 0.165 and 0.385, and the other
    // two get 0. The p marks a layer set with its pitch flag. The levels are sent even with music
    // off, but no track is advanced until music is switched on again.
    const std::vector<std::string> want = {"stop", "layer0p:0.165000", "layer1p:0.385000", "layer2:0.000000",
                                           "layer3:0.000000"};
    EXPECT_EQ(calls, want);
    clickCentre(g_sndToggleMusic);
    EXPECT_EQ(calls.back(), "advance");
    calls.clear();
    handlePauseMenuClick(g_sndSliderMusic.x - 30, g_sndSliderMusic.y + 40);  // on the panel, on no control
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(g_soundMenuOpen);
}
