/*
 * Checks one full save of a world and the choice of a file name for a new one. The fixture
 * replaces the global save hooks with recorders sharing one call list, so tests can compare order
 * and arguments, while the world file itself is really written to a temporary folder and loaded
 * back. Hooks and flags are globals of the process, so they are reset before and after each
 * fixture test. The naming test does without the fixture and refills its own folder for each case.
 */
#include <gtest/gtest.h>

#include "core/game_globals.h"
#include "world/save_all.h"
#include "world_file_helpers.h"

namespace {

// newWorldSavePath is expected to stamp in local time too, so a fixed text would not fit every
// time zone. The result is 15 characters long.
std::string stampOf(std::time_t t) {
    char buf[32];
    std::tm local{};
    localtime_r(&t, &local);
    std::strftime(buf, sizeof buf, "%Y%m%d_%H%M%S", &local);
    return buf;
}

struct SaveAllScene : ::testing::Test {
    TempDir dir;
    World world{WorldThreads::None};
    std::vector<std::string> calls;
    void SetUp() override {
        g_saveHooks = SaveAllHooks{};
        g_serverFilesLoaded = false;
        // Makes a hook that logs its label and argument, then returns the fixed result:
        // rec("npcs", true) called with "a" adds "npcs a".
        auto rec = [this](const char* what, bool ok) {
            return [this, what, ok](const std::string& arg) {
                calls.push_back(std::string(what) + " " + arg);
                return ok;
            };
        };
        g_saveHooks.saveNPCs = rec("npcs", true);
        g_saveHooks.savePlayer = rec("player", false);  // fails: the rest still run
        g_saveHooks.saveGuilds = rec("guilds", true);
        g_saveHooks.saveReputation = rec("reputation", true);
        g_saveHooks.saveClaims = rec("claims", true);
        g_saveHooks.saveGroups = rec("groups", true);
        g_saveHooks.saveShops = rec("shops", true);
        g_saveHooks.saveCircuits = rec("circuits", true);
        g_saveHooks.savePortals = rec("portals", true);
        g_saveHooks.saveGEOffers = rec("ge", true);
        // Logs into the same list, so a report's place among the calls is checked too.
        g_saveHooks.reportFailure = [this](const std::string&, const char* what) {
            calls.push_back(std::string("failed ") + what);
        };
    }
    void TearDown() override {
        // The recorders hold a pointer to this fixture, which is destroyed after the test.
        g_saveHooks = SaveAllHooks{};
        g_serverFilesLoaded = false;
    }
};

}  // namespace

TEST_F(SaveAllScene, WritesEveryFileInOrderAndGoesOnPastFailures) {
    std::string savePath = dir.file("w.vxl");
    world.setGuildBlock({1, 2, 3}, {"a", "b", "c"});
    testing::internal::CaptureStderr();
    EXPECT_TRUE(saveEverything(savePath, world, {4.0f, 80.0f, 4.0f}));
    testing::internal::GetCapturedStderr();
    // With g_serverFilesLoaded false, the guilds, reputation, claims and groups hooks stay out of
    // the list. The failure entry comes right after the player's, before the shops.
    const std::vector<std::string> expected = {"npcs " + savePath + ".npcs", "player " + savePath + ".player",
                                               "failed the player file", "shops " + savePath + ".shops", "circuits " + savePath + ".circuits", "portals " + savePath + ".portals",
                                               "ge " + savePath + ".ge"};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(std::filesystem::exists(savePath));
    EXPECT_TRUE(std::filesystem::exists(savePath + ".guildblocks"));
    // No camera yet: the fallback position is stored.
    World back(WorldThreads::None);
    glm::vec3 pos(0.0f);
    ASSERT_TRUE(back.load(savePath, &pos));
    EXPECT_EQ(pos, glm::vec3(4.0f, 80.0f, 4.0f));
}

TEST_F(SaveAllScene, ServerFilesOnlyByTheProcessThatLoadedThem) {
    std::string savePath = dir.file("w.vxl");
    g_serverFilesLoaded = true;
    // This hook wins over the fallback position, which is all zeros here.
    g_saveHooks.playerPosition = [] { return std::optional<glm::vec3>(glm::vec3(1, 2, 3)); };
    testing::internal::CaptureStderr();
    saveEverything(savePath, world, {});
    testing::internal::GetCapturedStderr();
    // Stops before the indexing below could run past the end. Entries 0 to 2 are npcs, player and
    // the player's failure report.
    ASSERT_GE(calls.size(), 7u);
    EXPECT_EQ(calls[3], "guilds saves");
    EXPECT_EQ(calls[4], "reputation saves");
    EXPECT_EQ(calls[5], "claims saves");
    EXPECT_EQ(calls[6], "groups saves");
    glm::vec3 pos(0.0f);
    World back(WorldThreads::None);
    ASSERT_TRUE(back.load(savePath, &pos));
    EXPECT_EQ(pos, glm::vec3(1, 2, 3));
}

TEST_F(SaveAllScene, EmptyPathSavesNothing) {
    std::string savePath;
    EXPECT_FALSE(saveEverything(savePath, world, {}));
    // The running game's save reads the same empty path (a joined game), and
    // with no world being played it has nothing to write either.
    g_savePath = &savePath;
    // Both globals point at objects that die with this test, so they are cleared before it ends.
    g_mainWorld = &world;
    EXPECT_FALSE(saveRunningGame());
    g_mainWorld = nullptr;
    EXPECT_FALSE(saveRunningGame());
    g_savePath = nullptr;
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

TEST(NewWorldSavePath, NamesAndTakenNames) {
    TempDir dir;
    const std::string saves = dir.file("saves");
    const std::time_t t = 1700000000;
    const std::string stamp = stampOf(t);
    struct Case {
        const char* name;
        std::vector<std::string> existing;  // files present before the call
        std::string expected;
    };
    // A space turns into an underscore and "!" is dropped. A taken name gets the stamp, then _2,
    // then _3; "!!!" leaves nothing to use, so its name is world_ with the stamp.
    const Case cases[] = {
        {"My Castle!", {}, "/My_Castle.vxl"},
        {"My Castle!", {"/My_Castle.vxl"}, "/My_Castle_" + stamp + ".vxl"},
        {"My Castle!", {"/My_Castle.vxl", "/My_Castle_" + stamp + ".vxl"}, "/My_Castle_" + stamp + "_2.vxl"},
        {"!!!", {}, "/world_" + stamp + ".vxl"},
        {"", {"/world_" + stamp + ".vxl", "/world_" + stamp + "_2.vxl"}, "/world_" + stamp + "_3.vxl"},
        {"a-b_c d", {}, "/a-b_c_d.vxl"},
    };
    for (const Case& c : cases) {
        // Files left by the case before would count as taken names.
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        for (const auto& e : c.existing) writeFile(saves + e, "x");
        EXPECT_EQ(newWorldSavePath(c.name, t, saves), saves + c.expected) << c.name;
    }
    // The folder is made when missing; a directory counts as taken too.
    std::filesystem::remove_all(saves);
    EXPECT_EQ(newWorldSavePath("Keep", t, saves), saves + "/Keep.vxl");
    EXPECT_TRUE(std::filesystem::is_directory(saves));
    std::filesystem::create_directory(saves + "/Keep.vxl");
    EXPECT_EQ(newWorldSavePath("Keep", t, saves), saves + "/Keep_" + stamp + ".vxl");
}
