// Claims on single blocks: who may break a claimed block, the claims file's
// lines, its reader on damaged lines, and the holding rule for writing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "guilds/block_perms.h"
#include "support/server_files_fixture.h"
#include "world/save_all.h"

namespace {
struct Claims : ::testing::Test {
    BlockPermManager& bp = BlockPermManager::get();
    void SetUp() override { bp.clear(); }
    void TearDown() override {
        bp.clear();
        releaseServerFiles();
        g_serverFilesLoaded = false;
    }
    static std::string fileText(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};
constexpr glm::ivec3 AT{10, 64, -3};
}  // namespace

TEST_F(Claims, ANewClaimIsWrittenWithItsWorld) {
    ASSERT_EQ(bp.claim(AT, "Ann"), "");
    EXPECT_EQ(bp.text(), "10,64,-3|Ann|1|2|wl:|bl:\n");

    bp.clear();
    bp.playedWorld = "Keep.vxl";
    ASSERT_EQ(bp.claim(AT, "Ann"), "");
    EXPECT_EQ(bp.text(), "10,64,-3|Ann|1|2|wl:|bl:|w:Keep.vxl\n");

    // A line as older files hold it comes back unchanged, and counts in every world.
    bp.clear();
    EXPECT_EQ(bp.read("10,64,-3|Ann|1|2|wl:|bl:"), 0u);
    EXPECT_EQ(bp.text(), "10,64,-3|Ann|1|2|wl:|bl:\n");
    bp.playedWorld = "Other.vxl";
    EXPECT_TRUE(bp.refuses(AT, "Bob"));
}

TEST_F(Claims, ReaderTable) {
    struct Row {
        const char* name;
        const char* in;
        const char* out;  // the text written back after reading
        size_t skipped;
    };
    const Row rows[] = {
        {"four fields", "10,64,-3|Ann|1|2", "10,64,-3|Ann|1|2|wl:|bl:\n", 0},
        {"whitelist field without wl:", "1,2,3|Ann|1|2|xl:Bob|bl:Cy", "1,2,3|Ann|1|2|wl:|bl:Cy\n", 0},
        {"mode 258 is 2", "1,2,3|Ann|258|2|wl:|bl:", "1,2,3|Ann|2|2|wl:|bl:\n", 0},
        {"modes with space, sign and a tail", "1,2,3|Ann| 7x|-1", "1,2,3|Ann|7|255|wl:|bl:\n", 0},
        {"negative coordinates", "-5,0,-70000|Ann|1|2|wl:Bob,Cy|bl:", "-5,0,-70000|Ann|1|2|wl:Bob,Cy|bl:\n", 0},
        {"two lines for one block: the second wins", "1,2,3|Ann|1|2\n1,2,3|Bob|3|4|wl:Ann",
         "1,2,3|Bob|3|4|wl:Ann|bl:\n", 0},
        {"fewer than four fields", "1,2,3|Ann|1\n4,5,6|Ann|1|2", "4,5,6|Ann|1|2|wl:|bl:\n", 1},
        {"position that does not parse", "x,2,3|Ann|1|2\n1,2|Ann|1|2\n1,2,3000000000|Ann|1|2", "", 3},
        {"mode that does not parse", "1,2,3|Ann|one|2\n1,2,3|Ann|1|", "", 2},
        {"height outside the world", "1,256,3|Ann|1|2\n1,-1,3|Ann|1|2", "", 2},
        {"owner no player can have", "1,2,3||1|2\n1,2,3|A n|1|2\n1,2,3|A,n|1|2", "", 3},
        // Empty pieces and names a player cannot have are dropped, so what is
        // read is written back the same.
        {"empty list names", "1,2,3|Ann|1|2|wl:Bob,,Cy,|bl:,", "1,2,3|Ann|1|2|wl:Bob,Cy|bl:\n", 0},
        {"world field and surplus fields", "1,2,3|Ann|1|2|wl:|bl:|w:Keep.vxl|more",
         "1,2,3|Ann|1|2|wl:|bl:|w:Keep.vxl\n", 0},
        {"empty world field: every world", "1,2,3|Ann|1|2|wl:|bl:|w:", "1,2,3|Ann|1|2|wl:|bl:\n", 0},
        {"a seventh field of another kind", "1,2,3|Ann|1|2|wl:|bl:|x:Keep", "1,2,3|Ann|1|2|wl:|bl:\n", 0},
        {"line ends and empty lines", "\r\n1,2,3|Ann|1|2\r\n\n", "1,2,3|Ann|1|2|wl:|bl:\n", 0},
        {"one block in two worlds", "1,2,3|Ann|1|2|wl:|bl:|w:A\n1,2,3|Bob|1|2|wl:|bl:|w:B",
         "1,2,3|Ann|1|2|wl:|bl:|w:A\n1,2,3|Bob|1|2|wl:|bl:|w:B\n", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        bp.clear();
        EXPECT_EQ(bp.read(r.in), r.skipped);
        EXPECT_EQ(bp.text(), r.out);
        // What was written reads back as itself.
        BlockPermManager again;
        EXPECT_EQ(again.read(bp.text()), 0u);
        EXPECT_EQ(again.text(), bp.text());
    }
}

TEST_F(Claims, WhoMayBreakAClaimedBlock) {
    ASSERT_EQ(bp.read("10,64,-3|Ann|1|2|wl:Bob,Eve|bl:Eve,Ann"), 0u);
    ASSERT_EQ(bp.read("1,2,3|Ann|1|2|wl:Bob|bl:"), 0u);
    struct Row {
        glm::ivec3 at;
        const char* actor;
        bool refused;
    };
    const Row rows[] = {
        {{1, 2, 3}, "Ann", false},   // the owner
        {{1, 2, 3}, "Bob", false},   // whitelisted
        {{1, 2, 3}, "Cid", true},    // anyone else
        {{1, 2, 3}, "", true},       // no player at all (weather, blasts)
        {{1, 2, 3}, "ann", true},    // names are exact
        {AT, "Bob", false},
        {AT, "Eve", true},           // blacklisted beats whitelisted
        {AT, "Ann", true},           // even the owner, once blacklisted
        {{1, 2, 4}, "", false},      // an unclaimed block next to it
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.actor) + " at " + std::to_string(r.at.z));
        EXPECT_EQ(bp.refuses(r.at, r.actor), r.refused);
    }
}

TEST_F(Claims, ATakeoverIsRefusedAndTheOwnersOwnClaimStartsAfresh) {
    ASSERT_EQ(bp.read("10,64,-3|Ann|9|9|wl:Bob|bl:Cid"), 0u);
    EXPECT_EQ(bp.claim(AT, "Bob"), "This block belongs to Ann.");
    EXPECT_EQ(bp.text(), "10,64,-3|Ann|9|9|wl:Bob|bl:Cid\n");
    EXPECT_EQ(bp.claim(AT, "Ann"), "");
    EXPECT_EQ(bp.text(), "10,64,-3|Ann|1|2|wl:|bl:\n");
    // Names the file could not carry are never stored.
    for (const char* bad : {"", "A|n", "A,n", "Ann\nx"}) EXPECT_NE(bp.claim({0, 5, 0}, bad), "");
    bp.playedWorld = "Bad|World.vxl";
    EXPECT_NE(bp.claim({0, 5, 0}, "Ann"), "");
    EXPECT_EQ(bp.all().size(), 1u);
    // Once the block is gone the claim goes, and the place is free for another.
    bp.playedWorld.clear();
    EXPECT_TRUE(bp.removeACL(AT));
    EXPECT_FALSE(bp.removeACL(AT));  // nothing left: nothing happens
    EXPECT_EQ(bp.claim(AT, "Bob"), "");
    EXPECT_EQ(bp.find(AT)->owner, "Bob");
}

TEST_F(Claims, ClaimsBelongToTheirWorld) {
    bp.playedWorld = "A.vxl";
    ASSERT_EQ(bp.claim(AT, "Ann"), "");
    EXPECT_TRUE(bp.refuses(AT, "Bob"));
    bp.playedWorld = "B.vxl";
    EXPECT_FALSE(bp.refuses(AT, "Bob"));  // kept, not enforced
    EXPECT_EQ(bp.find(AT), nullptr);
    ASSERT_EQ(bp.claim(AT, "Bob"), "");   // B's own block
    EXPECT_TRUE(bp.removeACL(AT));        // takes only B's claim
    ASSERT_EQ(bp.all().size(), 1u);
    EXPECT_EQ(bp.all()[0].world, "A.vxl");
    // SAVE AS: A goes on as C, with its claims; A keeps its own.
    bp.playedWorld = "A.vxl";
    bp.continueWorldAs("C.vxl");
    EXPECT_TRUE(bp.refuses(AT, "Bob"));
    EXPECT_EQ(bp.text(), "10,64,-3|Ann|1|2|wl:|bl:|w:A.vxl\n10,64,-3|Ann|1|2|wl:|bl:|w:C.vxl\n");
}

TEST_F(Claims, OnlyTheHoldingProcessWritesTheFile) {
    TempHome home("dm_claims_single_");
    std::filesystem::create_directories("saves");
    const std::string hosts = "1,2,3|Host|1|2|wl:|bl:\n";
    { std::ofstream("saves/block_perms.dat", std::ios::binary) << hosts; }
    ASSERT_EQ(bp.claim(AT, "Solo"), "");
    EXPECT_FALSE(bp.save("saves"));
    EXPECT_EQ(fileText("saves/block_perms.dat"), hosts);

    // Hosting reads the file among the server files and writes it whole.
    bp.clear();
    ASSERT_TRUE(loadServerFiles("saves"));
    EXPECT_EQ(bp.text(), hosts);
    ASSERT_EQ(bp.claim(AT, "Ann"), "");
    EXPECT_TRUE(bp.save("saves"));
    EXPECT_EQ(fileText("saves/block_perms.dat"), hosts + "10,64,-3|Ann|1|2|wl:|bl:\n");
    EXPECT_FALSE(std::filesystem::exists("saves/block_perms.dat.tmp"));
}

TEST_F(Claims, AnOversizedFileIsNotRead) {
    TempHome home("dm_claims_big_");
    std::filesystem::create_directories("saves");
    {
        std::ofstream f("saves/block_perms.dat", std::ios::binary);
        const std::string line = "1,2,3|Ann|1|2|wl:|bl:\n";
        for (size_t n = 0; n <= (16u << 20) / line.size(); ++n) f << line;
    }
    testing::internal::CaptureStderr();
    bp.load("saves");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not read"), std::string::npos);
    EXPECT_TRUE(bp.all().empty());
}
