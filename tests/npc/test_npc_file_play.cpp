// The NPC file in its slots: the save-everything routine's third step and
// entering play, with the real writer and reader behind them.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/enter_play.h"
#include "support/quiet_enter_play.h"
#include "core/notices.h"
#include "body/camera.h"
#include "npc/npc_file_hooks.h"
#include "npc/npc_manager.h"
#include "npc_file_fixture.h"
#include "world/persistence/temp_dir.h"
#include "world/save_all.h"
#include "world/world.h"

namespace {

// Each test gets its own temporary directory, and the NPC file sits beside the world path as save
// + ".npcs". dir must stay declared before save, because save is built from it.
struct NpcFileSlots : ::testing::Test {
    TempDir dir;
    std::string save = dir.file("w.vxl");
    NPCManager npcs;
    // The hooks and notices are globals shared by the whole test binary, so whatever an earlier
    // test left goes first. Installing comes after the reset, which would otherwise wipe the hooks
    // again.
    void SetUp() override {
        g_saveHooks = SaveAllHooks{};
        g_questNotifs.clear();
        installNpcFileHooks(npcs);
    }
    // The installed hooks work on npcs, and one test's reportFailure captures a local by
    // reference. Neither may outlive the test.
    void TearDown() override {
        g_saveHooks = SaveAllHooks{};
        g_questNotifs.clear();
    }
    // A save with two NPCs: a trader and the wolf that follows it.
    void writeSave() {
        // A separate manager writes the file, so the fixture's npcs stays empty and whatever a
        // test later finds there was read from disk.
        NPCManager src;
        const NpcId trader = src.admit(npcfix::trader());
        NPC wolf;
        wolf.kind = MobKind::Wolf;
        wolf.persistent = true;
        wolf.isCompanion = true;
        wolf.owner = ownerFromNpc(trader);
        src.admit(wolf);
        ASSERT_TRUE(src.saveNPCs(save + ".npcs"));
    }
};

// What enterSave saw while entering play ran. The NPC count has to be noted midway, because the
// final count says nothing about order.
struct Entered {
    EnterPlayResult result;
    size_t npcsAtPlayerFile = 0;
    bool storyPlaced = false;
    std::string err;
};

Entered enterSave(const std::string& save, NPCManager& npcs) {
    Entered e;
    EnterPlayServices s = quietEnterPlay();
    s.loadNpcs = [&npcs](const std::string& p) { return loadNpcFileOfSave(npcs, p); };  // the game's own
    // The world load succeeds without a file, so in these tests the outcome turns on the NPC file
    // alone.
    s.loadWorld = [](const std::string&, glm::vec3* pos) {
        *pos = glm::vec3(1.0f, 70.0f, 2.0f);
        return true;
    };
    s.loadPlayerFile = [&](const std::string&) {
        e.npcsAtPlayerFile = npcs.npcs.size();
        return true;
    };
    // Stays false both when the step is never called and when it is told the NPCs were loaded.
    s.placeStory = [&](bool npcsLoaded) { e.storyPlaced = !npcsLoaded; };
    PlayChoice c;
    c.loadSave = true;
    c.loadPath = save;
    World world(WorldThreads::None);
    Camera camera;
    std::string savePath;
    testing::internal::CaptureStderr();
    e.result = enterPlayWith(s, c, world, camera, savePath);
    e.err = testing::internal::GetCapturedStderr();
    return e;
}

}  // namespace

TEST_F(NpcFileSlots, EnteringASaveBringsTheNpcsBackBeforeThePlayerFile) {
    writeSave();
    const Entered e = enterSave(save, npcs);
    EXPECT_TRUE(e.result.loaded);
    EXPECT_EQ(e.npcsAtPlayerFile, 2u);
    EXPECT_FALSE(e.storyPlaced);
    ASSERT_EQ(npcs.npcs.size(), 2u);
    // Compared with the id the trader has now, not the one it had in the manager that wrote the
    // file.
    EXPECT_EQ(npcs.npcs[1].owner, ownerFromNpc(npcs.npcs[0].id));
    EXPECT_TRUE(g_questNotifs.empty());
}

TEST_F(NpcFileSlots, ATruncatedNpcFileLoadsTheWorldSaysSoAndPlacesTheStory) {
    writeSave();
    // The wolf's record (462 bytes) and the companion count (4) come last: cut inside the record.
    std::filesystem::resize_file(save + ".npcs", std::filesystem::file_size(save + ".npcs") - 4 - 100);
    const Entered e = enterSave(save, npcs);
    EXPECT_FALSE(e.result.loadFailed);  // the world itself loaded
    // The world stub returned true, so this flag is false because of the NPC file.
    EXPECT_FALSE(e.result.loaded);
    EXPECT_TRUE(e.storyPlaced);
    // The first record is whole; the second is cut and left out.
    EXPECT_EQ(npcs.npcs.size(), 1u);
    EXPECT_NE(e.err.find("damaged"), std::string::npos) << e.err;
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_NE(g_questNotifs[0].text.find("NPC file"), std::string::npos);
}

TEST_F(NpcFileSlots, AMissingNpcFileIsQuietAndPlacesTheStory) {
    const Entered e = enterSave(save, npcs);
    EXPECT_FALSE(e.result.loaded);
    EXPECT_TRUE(e.storyPlaced);
    EXPECT_TRUE(g_questNotifs.empty());
}

TEST_F(NpcFileSlots, SaveEverythingNamesTheNpcFileWhenItCannotBeWritten) {
    std::vector<std::string> failures;
    g_saveHooks.reportFailure = [&](const std::string&, const char* what) { failures.push_back(what); };
    World world(WorldThreads::None);
    npcs.admit(npcfix::trader());
    testing::internal::CaptureStderr();
    ASSERT_TRUE(saveEverything(save, world, glm::vec3(0.0f, 80.0f, 0.0f)));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(failures.empty());
    const std::string before = readFile(save + ".npcs");
    EXPECT_EQ(before, npcs.npcFileBytes());

    // A second trader makes the manager differ from the file on disk. Without it, the last check
    // could not tell a kept file from a rewritten one.
    npcs.admit(npcfix::trader());
    // A directory already holding the temporary file's name makes the write fail, and the finished
    // file must come through with its old bytes.
    std::filesystem::create_directory(save + ".npcs.tmp");
    testing::internal::CaptureStderr();
    saveEverything(save, world, glm::vec3(0.0f, 80.0f, 0.0f));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failures, std::vector<std::string>{"the NPC file"});
    EXPECT_NE(err.find("the NPC file"), std::string::npos) << err;
    EXPECT_EQ(readFile(save + ".npcs"), before);
}
