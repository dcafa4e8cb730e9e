// Block claims as the game's start-up wiring installs them: the interact key
// claims a fresh billboard, the left click on a claimed block is refused to
// everyone but its owner and whitelist, and the file follows the holding rule
// at saves and at shutdown.
#include <filesystem>
#include <fstream>

#include "app/claims_wiring.h"
#include "app/shutdown.h"
#include "support/quiet_shutdown.h"
#include "guilds/block_perms.h"
#include "edit/world_edit.h"
#include "support/server_files_fixture.h"
#include "input/use/use_fixture.h"
#include "world/save_all.h"

namespace {
constexpr int BLOCK_CLAIMS_Y = InteractGame::FLOOR_Y;

// Runs the real claim wiring on top of the use fixture. The claims, hooks and shutdown steps are
// globals, so what a test installs has to be taken out again before the base fixture is torn down.
struct ClaimGame : UseGame {
    // A reference to the shared manager, not a copy: claims made here are the ones the installed
    // hooks consult.
    BlockPermManager& bp = BlockPermManager::get();
    void SetUp() override {
        UseGame::SetUp();
        bp.clear();
        installBlockClaims();
    }
    void TearDown() override {
        // Only this one hook goes back to its default, copied from a freshly built BlockEditHooks;
        // the other edit hooks are left as they are.
        g_blockEditHooks.claimRefuses = BlockEditHooks{}.claimRefuses;
        g_saveHooks = SaveAllHooks{};
        bp.clear();
        releaseServerFiles();
        g_serverFilesLoaded = false;
        UseGame::TearDown();
    }
    // Binary mode keeps line endings as they are on disk, which the byte comparisons need. A file
    // that cannot be opened reads as an empty string.
    static std::string fileText(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // The real claim step is assigned after quietShutdown so that the quiet setup cannot replace
    // it. The held argument tells runShutdown whether this process holds the server files; the
    // steps are put back to their defaults afterwards.
    void shutDown(bool held) {
        quietShutdown();
        g_shutdownSteps.saveBlockClaims = saveBlockClaims;
        runShutdown(held, "");
        g_shutdownSteps = ShutdownSteps{};
    }
};
}  // namespace

TEST_F(ClaimGame, EOnAFreshBillboardClaimsItForThePlayer) {
    const glm::ivec3 cell{0, BLOCK_CLAIMS_Y + 1, 3};
    bp.playedWorld = "Keep.vxl";
    put(cell, B_BILLBOARD);
    lookAtCell(cell, {0.5f, 0.5f, 0.01f});
    ASSERT_TRUE(g_useHooks.claimCell);
    pressE();
    ASSERT_NE(bp.find(cell), nullptr);
    // The played world's name ends the line as a w: field. The claims made in the save tests
    // below, where playedWorld is not set, are written without it.
    EXPECT_EQ(bp.text(), "0," + std::to_string(BLOCK_CLAIMS_Y + 1) + ",3|Player|1|2|wl:|bl:|w:Keep.vxl\n");
    g_billboardOpen = false;
}

TEST_F(ClaimGame, BreakingAClaimedBlock) {
    const glm::ivec3 cell{0, BLOCK_CLAIMS_Y, 3};  // the floor cell the player looks at
    struct Row {
        const char* player;
        const char* line;  // the claim on the block
        bool breaks;
    };
    const std::string at = "0," + std::to_string(BLOCK_CLAIMS_Y) + ",3|";
    // The owner passes with empty lists and Bob passes as the second name on the whitelist, but
    // the last row shows that the blacklist outranks ownership: Ann is refused on her own block.
    const Row rows[] = {
        {"Bob", "Ann|1|2|wl:|bl:", false},
        {"Bob", "Ann|1|2|wl:Cid,Bob|bl:", true},
        {"Ann", "Ann|1|2|wl:|bl:", true},
        {"Ann", "Ann|1|2|wl:|bl:Ann", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.player) + " on " + r.line);
        bp.clear();
        g_questNotifs.clear();
        ASSERT_EQ(bp.read(at + r.line), 0u);
        put(cell, B_BILLBOARD);
        world.setBillboard(cell, "Ann", "Sign");
        g_localUsername = r.player;
        leftClick();
        EXPECT_EQ(world.getBlock(cell.x, cell.y, cell.z) == B_AIR, r.breaks);
        // The owner's or a whitelisted break takes the claim along; a refused one keeps it.
        EXPECT_EQ(bp.find(cell) == nullptr, r.breaks);
        if (!r.breaks) {
            EXPECT_EQ(firstNotice(), "This area is protected.");
        }
    }
    // Through the protection test every road shares: no player at all is refused too.
    bp.clear();
    // A line without the wl: and bl: fields is read as well and still protects the block for its
    // owner.
    ASSERT_EQ(bp.read(at + "Ann|1|2"), 0u);
    EXPECT_FALSE(editPermitted("", cell));
    EXPECT_FALSE(editPermitted("Bob", cell));
    EXPECT_TRUE(editPermitted("Ann", cell));
    // The same empty name passes one cell further along x, so the refusal above comes from the
    // claim, which covers its own cell only.
    EXPECT_TRUE(editPermitted("", cell + glm::ivec3(1, 0, 0)));
}

TEST_F(ClaimGame, ASinglePlayerExitLeavesTheFileByteIdentical) {
    TempHome home("dm_claims_solo_");
    std::filesystem::create_directories("saves");
    // The file starts with another host's claim that is never loaded here, while the manager holds
    // a different one at 4,5,6. A write at the save or at the exit would therefore change the
    // text.
    const std::string hosts = "1,2,3|Host|1|2|wl:|bl:\n";
    { std::ofstream("saves/block_perms.dat", std::ios::binary) << hosts; }
    // An empty string from claim means success; the claim has to exist in memory or there would be
    // nothing to keep out of the file.
    ASSERT_EQ(bp.claim({4, 5, 6}, "Player"), "");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(saveEverything("saves/solo.vxl", world, {0.0f, 80.0f, 0.0f}));
    testing::internal::GetCapturedStderr();
    shutDown(false);
    // Asserted because the hook is called two lines below, and calling an empty std::function
    // throws. It must be installed and still return false when the files are not held.
    ASSERT_TRUE(g_saveHooks.saveClaims);
    saveBlockClaims();  // even when called directly
    EXPECT_FALSE(g_saveHooks.saveClaims("saves"));
    EXPECT_EQ(fileText("saves/block_perms.dat"), hosts);
}

TEST_F(ClaimGame, TheHoldingProcessReadsAndWritesAtSavesAndAtShutdown) {
    TempHome home("dm_claims_host_");
    std::filesystem::create_directories("saves");
    { std::ofstream("saves/block_perms.dat", std::ios::binary) << "1,2,3|Host|1|2|wl:Ann|bl:\n"; }
    testing::internal::CaptureStdout();
    // Loading the server files is what sets this test apart from the solo one: it brings in the
    // host's claim and makes this process the one that may write.
    ASSERT_TRUE(loadServerFiles("saves"));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(bp.refuses({1, 2, 3}, "Bob"));

    ASSERT_EQ(bp.claim({4, 5, 6}, "Player"), "");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(saveEverything("saves/host.vxl", world, {0.0f, 80.0f, 0.0f}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(fileText("saves/block_perms.dat"), "1,2,3|Host|1|2|wl:Ann|bl:\n4,5,6|Player|1|2|wl:|bl:\n");

    // Removed after the save, so the file still lists this claim until the shutdown writes it
    // again. The check below can pass only through that second write.
    bp.removeACL({1, 2, 3});
    shutDown(true);
    EXPECT_EQ(fileText("saves/block_perms.dat"), "4,5,6|Player|1|2|wl:|bl:\n");
    EXPECT_FALSE(std::filesystem::exists("saves/block_perms.dat.tmp"));
}
