/*
 * Drives the autosave clock, the clock for edits, the save step inside shutdown and the full save
 * routine, and checks what is reported when a write fails. The clocks take the save routine as an
 * argument and shutdown takes its steps from a global table, so those tests use lambdas that count
 * calls or record names and write no world. The last test saves a real world into a temporary
 * directory. Notices, the autosave clock and the shutdown steps are shared by the whole process,
 * so the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include "app/autosave.h"
#include "ui/hud/quest_notices.h"
#include "app/shutdown.h"
#include "support/quiet_shutdown.h"
#include "world/persistence/temp_dir.h"
#include "world/save_all.h"
#include "world/world.h"

namespace {

// Compares the whole text, so a notice with other wording counts as absent.
bool hasNotice(const std::string& text) {
    for (const QuestNotif& n : g_questNotifs)
        if (n.text == text) return true;
    return false;
}

struct SavingTest : ::testing::Test {
    void SetUp() override {
        g_questNotifs.clear();
        g_autosaveClock = 0.0f;
    }
    void TearDown() override {
        g_questNotifs.clear();
        // The steps hold lambdas that capture a test's locals by reference; left in place, they
        // would dangle once that test returns.
        g_shutdownSteps = ShutdownSteps{};
    }
};

TEST_F(SavingTest, AutosaveEveryFiveMinutesTellsThePlayerTheTruth) {
    struct Case {
        const char* name;
        std::string path;
        bool installed, works;
        int saves;
        bool autosavedNotice, failureNotice;
    } cases[] = {
        {"saved", "saves/w.vxl", true, true, 1, true, false},
        {"failed", "saves/w.vxl", true, false, 1, false, true},
        {"no save path", "", true, true, 0, false, false},
        {"no routine", "saves/w.vxl", false, true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_questNotifs.clear();
        g_autosaveClock = 0.0f;
        int saves = 0;
        SaveRoutine save;
        // Without an installed routine the variable stays empty, and the clock has to cope with
        // that: no save, no notice, no error output.
        if (c.installed) save = [&] {
            ++saves;
            return c.works;
        };
        testing::internal::CaptureStderr();
        // Whole seconds add up exactly in a float, so 299 ticks stop one second short and the next
        // one lands on 300.
        for (int i = 0; i < 299; ++i) tickAutosave(1.0f, c.path, save);
        EXPECT_EQ(saves, 0) << "not before 300 s";
        const bool saved = tickAutosave(1.0f, c.path, save);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(saved, c.autosavedNotice) << "true only when the world was written";
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(g_autosaveClock, 0.0f) << "the clock restarts whether or not it saved";
        EXPECT_EQ(hasNotice("World autosaved."), c.autosavedNotice);
        EXPECT_EQ(!err.empty(), c.failureNotice);
        // The count also rules out a second notice beside the expected one, and it is what shows
        // that a failed save raised a notice, since that text is not compared.
        EXPECT_EQ(g_questNotifs.size(), (c.autosavedNotice || c.failureNotice) ? 1u : 0u);
    }
}

TEST_F(SavingTest, EditsSaveAtMostOnceAMinute) {
    EditSaveClock clock;
    int saves = 0;
    bool works = true;
    SaveRoutine save = [&] {
        ++saves;
        return works;
    };
    const std::string path = "saves/host.vxl";
    // A player breaking a block every 0.1 s for 130 s.
    for (int i = 0; i < 1300; ++i) {
        // Marked again before each tick, so an edit is always waiting when the minute is up.
        clock.markDirty();
        clock.tick(100.0 + 0.1 * i, path, save);
    }
    // The ticks run from 100.0 to 229.9. The first edit is saved at once, the next saves follow at
    // about 160 and 220, and the edits after the last one leave the clock dirty.
    EXPECT_EQ(saves, 3) << "at 0, 60 and 120 s";
    EXPECT_TRUE(clock.dirty());
    // Clears the pending mark without calling the routine, so the tick at 300 writes nothing
    // although more than a minute has passed.
    clock.saved(230.0);  // an autosave covered the rest
    EXPECT_FALSE(clock.tick(300.0, path, save));
    EXPECT_EQ(saves, 3);

    // A failed save stays pending and is tried again a minute later, not before.
    clock.markDirty();
    works = false;
    testing::internal::CaptureStderr();
    // True means that a save was attempted, not that it worked: the routine returns false here and
    // the clock stays dirty.
    EXPECT_TRUE(clock.tick(300.0, path, save));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not write saves/host.vxl"), std::string::npos);
    EXPECT_TRUE(clock.dirty());
    // A failed attempt starts the minute anew just as a good one does: 59 s after the try at 300
    // is refused, 60 s is accepted.
    EXPECT_FALSE(clock.tick(359.0, path, save));
    works = true;
    EXPECT_TRUE(clock.tick(360.0, path, save));
    EXPECT_FALSE(clock.dirty());
    // Three saves while digging, the failed one and its retry.
    EXPECT_EQ(saves, 5);

    // Nothing pending, nothing written; no save path, nothing written.
    EditSaveClock idle;
    EXPECT_FALSE(idle.tick(500.0, path, save));
    idle.markDirty();
    EXPECT_FALSE(idle.tick(500.0, "", save));
    EXPECT_EQ(saves, 5);
}

TEST_F(SavingTest, ShutdownRunsItsStepsInOrder) {
    std::vector<std::string> order;
    // Builds a step that appends its name when run. The inner lambda copies the pointer n, which
    // is gone once rec returns, but refers to the vector, which must outlive the run.
    auto rec = [&](const char* n) { return [&order, n] { order.push_back(n); }; };
    ShutdownSteps& s = g_shutdownSteps;
    s.deleteMapTextures = rec("mapTextures");
    s.unloadMods = rec("unloadMods");
    s.releaseCircuitryGL = rec("circuitryGL");
    s.releaseCreatureGL = rec("creatureGL");
    s.stopSound = rec("sound");
    s.writeReputation = rec("reputation");
    s.saveBlockClaims = rec("claims");
    s.putAwayCarried = rec("putAway");
    s.saveGame = [&] {
        order.push_back("save");
        return true;
    };
    s.releaseFrameGL = rec("frameGL");
    s.stopDetachedWork = rec("workers");
    s.closeNetwork = rec("network");
    s.deinitNetworkLibrary = rec("enet");
    s.terminateWindowSystem = rec("glfw");

    EXPECT_TRUE(runShutdown(true, "saves/w.vxl"));
    // Carried items are put away before the save so that the save can include them, and GL objects
    // are released before the window system ends because they need a live context.
    const std::vector<std::string> hosting = {"mapTextures", "unloadMods", "circuitryGL", "creatureGL", "sound",
                                              "reputation",  "claims",     "putAway",     "save",       "frameGL",
                                              "workers",     "network",    "enet",        "glfw"};
    EXPECT_EQ(order, hosting);

    // A game that never loaded the server files leaves them alone; a game
    // with no save path writes no world.
    order.clear();
    EXPECT_TRUE(runShutdown(false, ""));
    const std::vector<std::string> alone = {"mapTextures", "unloadMods", "circuitryGL", "creatureGL", "sound",
                                            "putAway",     "frameGL",    "workers",     "network",    "enet", "glfw"};
    // Reputation, claims and save drop out; the other eleven steps keep their order.
    EXPECT_EQ(order, alone);
}

TEST_F(SavingTest, AFailedSaveAtExitIsReportedAndTheRestStillRuns) {
    std::vector<std::string> order;
    quietShutdown();
    ShutdownSteps& s = g_shutdownSteps;
    s.saveGame = [] { return false; };
    s.releaseFrameGL = [&] { order.push_back("frameGL"); };
    s.terminateWindowSystem = [&] { order.push_back("glfw"); };
    testing::internal::CaptureStderr();
    EXPECT_FALSE(runShutdown(false, "saves/full_disk.vxl"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("saves/full_disk.vxl"), std::string::npos);
    // The failed save changes the result of runShutdown but does not cut the sequence short.
    EXPECT_EQ(order, (std::vector<std::string>{"frameGL", "glfw"}));
}

// A file beside the world file that cannot be written is told to the player;
// a failed world file is left to the caller, which reports the routine's result.
TEST_F(SavingTest, SideFilesThatCannotBeWrittenAreToldToThePlayer) {
    TempDir dir;
    World world(WorldThreads::None);
    const std::string path = dir.file("w.vxl");
    installSaveFailureNotices();
    // A directory occupying the temporary name makes opening it as a file fail, even for a user
    // whom file permissions would not stop.
    std::filesystem::create_directory(path + ".guildblocks.tmp");  // the guild-block file cannot be written
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Still true with the guild blocks unsaved, because the result answers for the world file.
    EXPECT_TRUE(saveEverything(path, world, {}));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(hasNotice("Could not save the guild blocks."));
    EXPECT_EQ(g_questNotifs.size(), 1u);

    g_questNotifs.clear();
    // Unblocks the first file so that the world file is the one obstacle left.
    std::filesystem::remove(path + ".guildblocks.tmp");
    std::filesystem::create_directory(path + ".tmp");  // now the world file cannot be written
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveEverything(path, world, {}));
    const std::string err = testing::internal::GetCapturedStderr();
    // Ends the capture begun before the first save; it spans both saves.
    testing::internal::GetCapturedStdout();
    EXPECT_NE(err.find("the world file was not written"), std::string::npos);
    EXPECT_TRUE(g_questNotifs.empty());
    // The fixture does not reset the save hooks, so the test does it itself.
    g_saveHooks = SaveAllHooks{};
}

}  // namespace
