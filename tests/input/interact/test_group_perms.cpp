#include <filesystem>
#include <fstream>
#include <chrono>
#include <random>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/player_name.h"
#include "guilds/group_perms.h"
#include "guilds/group_perms_hooks.h"
#include "guilds/home_regions.h"
#include "guilds/home_rules.h"
#include "guilds/server_files.h"
#include "support/server_files_fixture.h"
#include "support/world_fixture.h"
#include "world/save_all.h"

namespace {

// Saving writes only in a process that holds the server files; these tests
// write their own folders and hold them for their length.
struct Holding {
    Holding() { g_serverFilesLoaded = true; }
    ~Holding() { g_serverFilesLoaded = false; }
};

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string freshDir(const std::string& name) {
    const std::string dir = testing::TempDir() + name + "_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(GroupPerms, FirstContainingRegionDecidesByMembership) {
    GroupPerms gp;
    EXPECT_TRUE(gp.canBuildAt({0, 0, 0}, ""));  // no regions: everyone
    gp.createGroup("a");
    gp.addPlayerToGroup("Bob", "a");
    gp.createGroup("b");
    gp.addPlayerToGroup("Eve", "b");
    EXPECT_EQ(gp.addRegion("a", {5, 70, 5}, {1, 64, 9}, ""), "Region 'a' [1,64,5 to 5,70,9] assigned to group 'a'");
    gp.addRegion("b", {0, 0, 0}, {10, 100, 10}, "");
    gp.addRegion("ghost", {50, 0, 50}, {60, 10, 60}, "");  // refused: no such group
    EXPECT_EQ(gp.regions.size(), 2u);
    struct Case {
        glm::ivec3 p;
        const char* who;
        bool allowed;
    } cases[] = {
        {{1, 64, 5}, "Bob", true},    {{5, 70, 9}, "Bob", true},   {{3, 66, 7}, "Eve", false},
        {{3, 66, 7}, "bob", false},   {{0, 0, 0}, "Eve", true},    {{0, 0, 0}, "Bob", false},
        {{20, 0, 20}, "anyone", true},
        // A group without members refuses everybody in its region, also once
        // its last member has gone (the group itself stays).
        {{40, 0, 40}, "Cy", false},   {{40, 0, 40}, "", false},
    };
    gp.createGroup("e");
    gp.addPlayerToGroup("Cy", "e");
    gp.addRegion("e", {40, 0, 40}, {41, 1, 41}, "");
    EXPECT_TRUE(gp.canBuildAt({40, 0, 40}, "Cy"));
    EXPECT_EQ(gp.removePlayerFromGroup("Cy", "e"), "Removed Cy from group 'e'");
    EXPECT_EQ(gp.groups.count("e"), 1u);
    EXPECT_TRUE(gp.groupMembers("e").empty());
    for (const Case& c : cases) EXPECT_EQ(gp.canBuildAt(c.p, c.who), c.allowed) << c.who << " " << c.p.x;
}

TEST(GroupPerms, DeletingAGroupTakesItsRegionsAndRefusalsChangeNothing) {
    GroupPerms gp;
    EXPECT_EQ(gp.createGroup(""), "Group name cannot be empty");
    gp.createGroup("a");
    gp.addPlayerToGroup("Bob", "a");
    EXPECT_EQ(gp.createGroup("a"), "Group 'a' already exists");
    EXPECT_EQ(gp.groupMembers("a"), std::vector<std::string>{"Bob"});
    EXPECT_EQ(gp.addPlayerToGroup("Bob", "a"), "Bob is already in group 'a'");
    gp.createGroup("b");
    gp.addRegion("a", {0, 0, 0}, {1, 1, 1}, "one");
    gp.addRegion("b", {0, 0, 0}, {1, 1, 1}, "two");
    gp.addRegion("a", {5, 5, 5}, {6, 6, 6}, "three");
    EXPECT_EQ(gp.removeRegion(3), "Invalid region index");
    EXPECT_EQ(gp.removeRegion(-1), "Invalid region index");
    gp.addRegion("b", {5, 5, 5}, {6, 6, 6}, "four");
    gp.addPlayerToGroup("Eve", "b");
    EXPECT_FALSE(gp.canBuildAt({6, 6, 6}, "Eve"));  // "three" decides, not "four"
    EXPECT_EQ(gp.deleteGroup("a"), "Deleted group 'a'");
    // Its regions went with it: their area is decided by what is left, and
    // the later regions moved down.
    ASSERT_EQ(gp.regions.size(), 2u);
    EXPECT_EQ(gp.regions[0].name, "two");
    EXPECT_EQ(gp.regions[1].name, "four");
    EXPECT_TRUE(gp.canBuildAt({6, 6, 6}, "Eve"));
    EXPECT_FALSE(gp.canBuildAt({6, 6, 6}, "Bob"));
    EXPECT_EQ(gp.removeRegion(1), "Removed region 'four'");
    EXPECT_TRUE(gp.canBuildAt({6, 6, 6}, "Bob"));  // nothing covers it any more
    EXPECT_EQ(gp.deleteGroup(""), "Group '' not found");
}

// Names the files could not carry do not enter; labels lose their line breaks.
TEST(GroupPerms, NamesTheFilesCannotCarryAreRefused) {
    GroupPerms gp;
    ASSERT_EQ(gp.createGroup("g"), "Created group 'g'");
    struct Case {
        std::string name, groupAnswer, playerAnswer;
    } cases[] = {
        {"", GROUP_NAME_EMPTY, PLAYER_NAME_RULE},
        {"a b", GROUP_NAME_RULE, PLAYER_NAME_RULE},
        {"a\tb", GROUP_NAME_RULE, PLAYER_NAME_RULE},
        {std::string("a\x01"), GROUP_NAME_RULE, PLAYER_NAME_RULE},
        {"a\x7f", GROUP_NAME_RULE, PLAYER_NAME_RULE},
        {"line\n", GROUP_NAME_RULE, PLAYER_NAME_RULE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gp.createGroup(c.name), c.groupAnswer) << c.name;
        EXPECT_EQ(gp.addRegion(c.name, {0, 0, 0}, {1, 1, 1}, "x"), c.groupAnswer) << c.name;
        EXPECT_EQ(gp.addPlayerToGroup(c.name, "g"), c.playerAnswer) << c.name;
    }
    EXPECT_EQ(gp.groups.size(), 1u);
    EXPECT_TRUE(gp.regions.empty());
    EXPECT_TRUE(gp.groupMembers("g").empty());
    // A missing group is still the first thing said.
    EXPECT_EQ(gp.addPlayerToGroup("a b", "nope"), "Group 'nope' not found");

    EXPECT_EQ(gp.addRegion("g", {0, 0, 0}, {1, 1, 1}, "Market\r\nHall\n"),
              "Region 'MarketHall' [0,0,0 to 1,1,1] assigned to group 'g'");
    EXPECT_EQ(gp.addRegion("g", {0, 0, 0}, {1, 1, 1}, "\n"), "Region 'g' [0,0,0 to 1,1,1] assigned to group 'g'");
    ASSERT_EQ(gp.regions.size(), 2u);
    EXPECT_EQ(gp.regions[0].name, "MarketHall");
    EXPECT_EQ(gp.regions[1].name, "g");
}

// The one player-name rule.
TEST(PlayerName, OneToTwentyFourPrintableCharactersWithoutTheSeparators) {
    struct Case {
        std::string name;
        bool valid;
    } cases[] = {
        {"A", true},
        {std::string(24, 'x'), true},
        {std::string(25, 'x'), false},
        {"", false},
        {"a b", false},          // 32
        {"a\x7f", false},        // 127
        {"!~", true},            // 33 and 126
        {"a\x1f", false},
        {"J\xc3\xb6rg", false},  // a two-byte letter
        {"Ann_Lee-2.0", true},
    };
    for (const Case& c : cases) EXPECT_EQ(isValidPlayerName(c.name), c.valid) << c.name;
    for (char refused : std::string("\"\\|,:{}[]")) EXPECT_FALSE(isValidPlayerName(std::string("a") + refused)) << refused;
}

TEST(GroupPerms, FilesRoundTripAndAreWrittenWhole) {
    const std::string dir = testing::TempDir() + "perms_roundtrip";
    std::filesystem::remove_all(dir);
    Holding holding;
    GroupPerms gp;
    gp.createGroup("builders");
    gp.addPlayerToGroup("Ann", "builders");
    gp.addPlayerToGroup("Bo", "builders");
    gp.createGroup("empty");
    gp.addRegion("builders", {10, 60, -5}, {20, 70, 5}, "Market Hall");
    gp.addRegion("builders", {0, 0, 0}, {1, 1, 1}, " lead space");
    ASSERT_TRUE(gp.save(dir));
    EXPECT_FALSE(std::filesystem::exists(dir + "/groups.dat.tmp"));
    std::ifstream r(dir + "/regions.dat");
    std::string first;
    std::getline(r, first);
    EXPECT_EQ(first, "R builders 10 60 -5 20 70 5 Market Hall");

    GroupPerms back;
    back.load(dir);
    EXPECT_EQ(back.groupMembers("builders"), (std::vector<std::string>{"Ann", "Bo"}));
    EXPECT_EQ(back.groups.count("empty"), 1u);
    ASSERT_EQ(back.regions.size(), 2u);
    EXPECT_EQ(back.regions[0].name, "Market Hall");
    EXPECT_EQ(back.regions[1].name, " lead space");
    EXPECT_EQ(back.regions[0].min, glm::ivec3(10, 60, -5));

    // A region line whose corners do not read is dropped, not guessed.
    std::ofstream(dir + "/regions.dat") << "R builders 1 2 x 4 5 6 Bad\nR builders 1 2 3 4 5 6\n";
    GroupPerms partial;
    partial.load(dir);
    ASSERT_EQ(partial.regions.size(), 1u);
    EXPECT_EQ(partial.regions[0].name, "builders");
}

// The example of the files: untagged regions are written as they always were.
TEST(GroupPermsFiles, TheExampleIsWrittenExactly) {
    const std::string dir = freshDir("perms_example");
    Holding holding;
    GroupPerms gp;
    gp.createGroup("builders");
    gp.addPlayerToGroup("Ann", "builders");
    gp.addPlayerToGroup("Bo", "builders");
    gp.addRegion("builders", {20, 70, 5}, {10, 60, -5}, "Market Hall");
    ASSERT_TRUE(gp.save(dir));
    EXPECT_EQ(slurp(dir + "/groups.dat"), "G builders\nM builders Ann\nM builders Bo\n");
    EXPECT_EQ(slurp(dir + "/regions.dat"), "R builders 10 60 -5 20 70 5 Market Hall\n");
    std::error_code ec;
    EXPECT_EQ(std::filesystem::directory_iterator(dir, ec)->path().extension() == ".tmp", false);

    // Loading twice adds the regions twice; groups and members once.
    GroupPerms back;
    back.load(dir);
    back.load(dir);
    EXPECT_EQ(back.groups.size(), 1u);
    EXPECT_EQ(back.groupMembers("builders"), (std::vector<std::string>{"Ann", "Bo"}));
    ASSERT_EQ(back.regions.size(), 2u);
    EXPECT_EQ(back.regions[1].name, "Market Hall");
}

// What the reader makes of lines the writer does not write.
TEST(GroupPermsFiles, LinesReadAsWritten) {
    GroupPerms gp;
    gp.readGroups("M late Cy\nG late\nM late Cy\nG late\nM late Di\n  G  spaced  \n");
    EXPECT_EQ(gp.groupMembers("late"), (std::vector<std::string>{"Cy", "Di"}));
    EXPECT_EQ(gp.groups.count("spaced"), 1u);
    // A file saved by an editor that ends lines with "\r\n" reads as the game wrote it.
    gp.readGroups("G crlf\r\nM crlf Ed\r\n");
    EXPECT_EQ(gp.groupMembers("crlf"), (std::vector<std::string>{"Ed"}));
    EXPECT_EQ(gp.readRegions("R late 1 2 3 4 5 6\n"            // ends after the sixth integer
                             "R late 9 9 9 0 0 0 down\n"       // high to low: kept as read
                             "R nogroup 20 0 20 30 9 30\n"     // no "G" line for it
                             "Rglued -1 -2 -3 -1 -2 -3  two\n"  // tag glued to its word; one space goes
                             "R late 0 0 0 1 1 1 -2147483648\n"),
              0u);
    ASSERT_EQ(gp.regions.size(), 5u);
    EXPECT_EQ(gp.regions[0].name, "late");
    EXPECT_EQ(gp.regions[1].min, glm::ivec3(9, 9, 9));
    EXPECT_EQ(gp.regions[1].max, glm::ivec3(0, 0, 0));
    EXPECT_EQ(gp.regions[3].group, "glued");
    EXPECT_EQ(gp.regions[3].name, " two");
    EXPECT_EQ(gp.regions[4].name, "-2147483648");
    gp.addPlayerToGroup("Cy", "late");
    EXPECT_TRUE(gp.canBuildAt({7, 7, 7}, "Zed"));           // the high-to-low box holds no cell...
    EXPECT_FALSE(gp.canBuildAt({2, 3, 4}, "Zed"));
    EXPECT_TRUE(gp.canBuildAt({2, 3, 4}, "Cy"));            // ...while the first one does
    EXPECT_FALSE(gp.canBuildAt({25, 5, 25}, "Cy"));         // a missing group refuses everybody
    EXPECT_FALSE(gp.canBuildAt({25, 5, 25}, ""));

    // Carriage returns left inside a line by a hand edit are no part of a
    // name: what is read is written and read back the same.
    GroupPerms cr;
    EXPECT_EQ(cr.readRegions("W far\r\r\nR a 9 9 9 0 0 0\r\r\r\nR a 1 2 3 4 5 6 gate\r\rway\r\r\n"), 0u);
    ASSERT_EQ(cr.regions.size(), 2u);
    EXPECT_EQ(cr.regions[0].world, "far");
    EXPECT_EQ(cr.regions[0].name, "a");  // nothing left of the label: the group's name
    EXPECT_EQ(cr.regions[1].name, "gateway");
    GroupPerms back;
    EXPECT_EQ(back.readRegions(cr.regionsText()), 0u);
    ASSERT_EQ(back.regions.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.regions[i].name, cr.regions[i].name);
        EXPECT_EQ(back.regions[i].world, cr.regions[i].world);
    }
}

// Broken lines are dropped one by one; the rest loads and the count line follows.
TEST(GroupPermsFiles, BrokenLinesAreDroppedAndTheRestLoads) {
    const std::string dir = freshDir("perms_broken");
    std::ofstream(dir + "/groups.dat") << "G a\nG\n   \nM a\nM a Ann\n\t\nX what\nM a Bo";
    std::ofstream(dir + "/regions.dat") << "R a 1 2 3 4 5 6 good one\n"
                                           "R a 1 two 3 4 5 6 letters\n"
                                           "R a 1 2 3 4 5 6x glued\n"
                                           "R a 1 2 3 4 5 2147483648 too large\n"
                                           "R a 1 2 3 4 5 -2147483649 too small\n"
                                           "R a +1 2 3 4 5 6 plus\n"
                                           "R a 1 2 3 4 5\n"
                                           "R\n"
                                           "  \t \n"
                                           "\n"
                                           "Q a 1 2 3 4 5 6 other tag\n"
                                           "R a -7 0 0 -7 0 0 last, no line feed";
    GroupPerms gp;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    gp.load(dir);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "GroupPerms: loaded 1 groups, 2 regions\n");
    EXPECT_NE(err.find("dropped 2 unreadable lines of groups.dat"), std::string::npos) << err;
    EXPECT_NE(err.find("dropped 7 unreadable lines of regions.dat"), std::string::npos) << err;
    EXPECT_EQ(gp.groupMembers("a"), (std::vector<std::string>{"Ann", "Bo"}));
    ASSERT_EQ(gp.regions.size(), 2u);
    EXPECT_EQ(gp.regions[0].name, "good one");
    EXPECT_EQ(gp.regions[1].name, "last, no line feed");
    EXPECT_EQ(gp.regions[1].min, glm::ivec3(-7, 0, 0));

    // Neither file there: nothing read, the count line all the same.
    GroupPerms none;
    testing::internal::CaptureStdout();
    none.load(dir + "/missing");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GroupPerms: loaded 0 groups, 0 regions\n");
}

// A file that cannot be written costs only itself: the other is written, the
// old one stays whole, no temporary file is left, the table is unchanged.
TEST(GroupPermsFiles, AFailedWriteLosesNothing) {
    const std::string dir = freshDir("perms_failed_write");
    Holding holding;
    GroupPerms gp;
    gp.createGroup("g");
    gp.addRegion("g", {0, 0, 0}, {1, 1, 1}, "old");
    ASSERT_TRUE(gp.save(dir));
    const std::string oldRegions = slurp(dir + "/regions.dat");
    gp.addPlayerToGroup("Ann", "g");
    gp.addRegion("g", {5, 5, 5}, {6, 6, 6}, "new");

    std::filesystem::create_directory(dir + "/regions.dat.tmp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gp.save(dir));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "GroupPerms: cannot write regions.dat\n");
    EXPECT_EQ(slurp(dir + "/groups.dat"), "G g\nM g Ann\n");
    EXPECT_EQ(slurp(dir + "/regions.dat"), oldRegions);
    EXPECT_EQ(gp.regions.size(), 2u);
    std::filesystem::remove(dir + "/regions.dat.tmp");

    // A rename that fails (a folder holding a file stands at the path): the
    // temporary file is gone again.
    std::filesystem::remove(dir + "/groups.dat");
    std::filesystem::create_directories(dir + "/groups.dat/in");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gp.save(dir));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "GroupPerms: cannot write groups.dat\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/groups.dat.tmp"));
    EXPECT_NE(slurp(dir + "/regions.dat"), oldRegions);  // the other file was written
}

// A writer killed at any moment leaves each file with its old or its new
// content, never a mixture or a stump.
TEST(GroupPermsFiles, AWriterKilledAtAnyMomentLeavesOldOrNew) {
    const std::string dir = freshDir("perms_killed");
    Holding holding;
    GroupPerms a, b;
    // Large enough that writing the bytes, not only the flush, takes time:
    // a kill then often lands inside a write.
    for (int i = 0; i < 2000; ++i) {
        a.createGroup("a" + std::to_string(i));
        a.addPlayerToGroup("P" + std::to_string(i), "a" + std::to_string(i));
        a.addRegion("a" + std::to_string(i), {i, 0, i}, {i + 5, 9, i + 5}, "Region A " + std::to_string(i));
    }
    for (int i = 0; i < 500; ++i) {
        b.createGroup("b" + std::to_string(i));
        b.addRegion("b" + std::to_string(i), {-i, 1, -i}, {i, 2, i}, "B " + std::to_string(i));
    }
    ASSERT_TRUE(a.save(dir));
    const std::string groupsA = a.groupsText(), regionsA = a.regionsText();
    const std::string groupsB = b.groupsText(), regionsB = b.regionsText();
    // Kill moments spread over two rounds of saving, however fast this disk is.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(b.save(dir));
    ASSERT_TRUE(a.save(dir));
    const auto cycleUs = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    std::mt19937 rng(84);
    std::uniform_int_distribution<int> delayUs(0, static_cast<int>(std::max<long long>(2 * cycleUs.count(), 100)));
    for (int round = 0; round < 200; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Saves the two tables in turn until killed.
            for (int k = 0;; ++k) (k % 2 ? a : b).save(dir);
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string g = slurp(dir + "/groups.dat"), r = slurp(dir + "/regions.dat");
        ASSERT_TRUE(g == groupsA || g == groupsB) << "round " << round << ": groups.dat of " << g.size() << " bytes";
        ASSERT_TRUE(r == regionsA || r == regionsB) << "round " << round << ": regions.dat of " << r.size() << " bytes";
        GroupPerms back;
        testing::internal::CaptureStdout();
        back.load(dir);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(back.regions.size(), r == regionsA ? 2000u : 500u);
    }
    // The next save after a killed one writes over its temporary files.
    ASSERT_TRUE(a.save(dir));
    EXPECT_FALSE(std::filesystem::exists(dir + "/groups.dat.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/regions.dat.tmp"));
    EXPECT_EQ(slurp(dir + "/regions.dat"), regionsA);
}

// Regions belong to the world they were made in; untagged ones to every world.
TEST(GroupPermsWorlds, ARegionHoldsInItsWorldOnly) {
    const std::string dir = freshDir("perms_worlds");
    Holding holding;
    EXPECT_EQ(GroupPerms::worldOf("saves/Castle.vxl"), "Castle.vxl");
    {
        // An untagged file (the old format) and a region made while hosting A.
        std::ofstream(dir + "/regions.dat") << "R town 100 0 100 101 9 101 Old Square\n";
        GroupPerms host;
        host.playedWorld = "A.vxl";
        testing::internal::CaptureStdout();
        host.load(dir);
        testing::internal::GetCapturedStdout();
        host.createGroup("keep");
        host.addRegion("keep", {0, 60, 0}, {9, 70, 9}, "Keep");
        EXPECT_FALSE(host.canBuildAt({5, 64, 5}, "Player"));
        ASSERT_TRUE(host.save(dir));
        EXPECT_EQ(slurp(dir + "/regions.dat"),
                  "R town 100 0 100 101 9 101 Old Square\nW A.vxl\nR keep 0 60 0 9 70 9 Keep\n");
    }
    struct Case {
        const char* world;
        glm::ivec3 cell;
        bool allowed;
    } cases[] = {
        {"A.vxl", {5, 64, 5}, false},    {"B.vxl", {5, 64, 5}, true},    {"", {5, 64, 5}, true},
        {"A.vxl", {100, 5, 100}, false}, {"B.vxl", {100, 5, 100}, false}, {"", {100, 5, 100}, false},
    };
    for (const Case& c : cases) {
        GroupPerms later;
        later.playedWorld = c.world;
        testing::internal::CaptureStdout();
        later.load(dir);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(later.canBuildAt(c.cell, "Player"), c.allowed) << c.world << " " << c.cell.x;
    }

    // SAVE AS in A: the regions of A hold under the new name too, right after
    // their originals; A keeps its own; the writer keeps every world's.
    GroupPerms gp;
    gp.playedWorld = "A.vxl";
    testing::internal::CaptureStdout();
    gp.load(dir);
    testing::internal::GetCapturedStdout();
    gp.createGroup("late");
    gp.addRegion("late", {50, 0, 50}, {51, 1, 51}, "Late");
    gp.continueWorldAs("A2.vxl");
    EXPECT_EQ(gp.playedWorld, "A2.vxl");
    EXPECT_FALSE(gp.canBuildAt({5, 64, 5}, "Player"));
    EXPECT_FALSE(gp.canBuildAt({50, 0, 50}, "Player"));
    ASSERT_TRUE(gp.save(dir));
    EXPECT_EQ(slurp(dir + "/regions.dat"),
              "R town 100 0 100 101 9 101 Old Square\n"
              "W A.vxl\nR keep 0 60 0 9 70 9 Keep\n"
              "W A2.vxl\nR keep 0 60 0 9 70 9 Keep\n"
              "W A.vxl\nR late 50 0 50 51 1 51 Late\n"
              "W A2.vxl\nR late 50 0 50 51 1 51 Late\n");
    // An untagged region after tagged ones is written after a lone "W ".
    gp.playedWorld.clear();
    gp.addRegion("late", {7, 7, 7}, {7, 7, 7}, "Everywhere");
    ASSERT_TRUE(gp.save(dir));
    GroupPerms back;
    back.playedWorld = "B.vxl";
    testing::internal::CaptureStdout();
    back.load(dir);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(back.regions.size(), gp.regions.size());
    for (size_t i = 0; i < gp.regions.size(); ++i) {
        EXPECT_EQ(back.regions[i].world, gp.regions[i].world) << i;
        EXPECT_EQ(back.regions[i].name, gp.regions[i].name) << i;
    }
    EXPECT_EQ(back.regions.back().world, "");
    EXPECT_FALSE(back.canBuildAt({7, 7, 7}, "Player"));
}

// A world's homes are protected in every run that plays it: what the server
// files did not bring back is rebuilt from the player file's records.
TEST(GroupPermsWorlds, HomesGetTheirGroupAndRegionBackOnce) {
    GroupPerms gp;
    gp.playedWorld = "Mine.vxl";
    std::unordered_map<std::string, HomeData> homes;
    HomeData ann;
    ann.regionMin = {10, 60, 10};
    ann.regionMax = {4, 70, 20};  // corners in any order
    ann.guestGroup = "home_Ann";
    homes["Ann"] = ann;
    HomeData bo;
    bo.regionMin = {100, 0, 100};
    bo.regionMax = {101, 1, 101};
    bo.guestGroup = "home_Bo";
    homes["Bo"] = bo;
    // Bo's group and region came back with the server files, with a guest.
    gp.createGroup("home_Bo");
    gp.addPlayerToGroup("Bo", "home_Bo");
    gp.addPlayerToGroup("Cy", "home_Bo");
    gp.addRegion("other", {0, 0, 0}, {1, 1, 1}, "");  // refused: no such group
    gp.createGroup("other");
    gp.addRegion("other", {0, 0, 0}, {1, 1, 1}, "");
    gp.addRegion("home_Bo", {100, 0, 100}, {101, 1, 101}, "Bo's Home");

    restoreHomeRegions(gp, homes);
    restoreHomeRegions(gp, homes);  // a second time changes nothing
    ASSERT_EQ(gp.regions.size(), 3u);
    EXPECT_EQ(gp.regions[2].name, "Ann's Home");
    EXPECT_EQ(gp.regions[2].min, glm::ivec3(4, 60, 10));
    EXPECT_EQ(gp.regions[2].world, "Mine.vxl");
    EXPECT_EQ(homes["Ann"].regionIndex, 2);
    EXPECT_EQ(homes["Bo"].regionIndex, 1);
    EXPECT_EQ(gp.groupMembers("home_Ann"), std::vector<std::string>{"Ann"});
    EXPECT_EQ(gp.groupMembers("home_Bo"), (std::vector<std::string>{"Bo", "Cy"}));
    EXPECT_TRUE(gp.canBuildAt({5, 65, 15}, "Ann"));
    EXPECT_FALSE(gp.canBuildAt({5, 65, 15}, "Bo"));

    // Another world's copy of the region does not count here.
    GroupPerms elsewhere = gp;
    elsewhere.playedWorld = "Yours.vxl";
    restoreHomeRegions(elsewhere, homes);
    EXPECT_EQ(elsewhere.regions.size(), 5u);
    EXPECT_FALSE(elsewhere.canBuildAt({5, 65, 15}, "Bo"));
}

// Hosting takes the folder's lock, reads the groups into the game's table;
// saves write that table back.
TEST(ServerFiles, HostingLoadsTheGroupsAndSavesWriteThem) {
    const std::string dir = freshDir("perms_hooks");
    {
        Holding holding;
        GroupPerms host;
        host.createGroup("town");
        host.addRegion("town", {0, 0, 0}, {9, 9, 9}, "Square");
        ASSERT_TRUE(host.save(dir));
    }
    const SaveAllHooks savedSave = g_saveHooks;
    GroupPerms& gp = GroupPerms::get();
    const GroupPerms savedTable = gp;
    gp = GroupPerms{};
    installGroupPermHooks();
    ASSERT_TRUE(g_saveHooks.saveGroups);
    EXPECT_FALSE(g_saveHooks.saveGroups(dir));  // not held yet: nothing written
    testing::internal::CaptureStdout();
    EXPECT_TRUE(loadServerFiles(dir));
    EXPECT_TRUE(loadServerFiles(dir));  // held already: not read twice
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GroupPerms: loaded 1 groups, 1 regions\n");
    EXPECT_TRUE(holdsServerFiles());
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + SERVER_LOCK_FILE));
    ASSERT_EQ(gp.regions.size(), 1u);
    gp.addRegion("town", {20, 0, 20}, {29, 9, 29}, "Harbour");
    EXPECT_TRUE(g_saveHooks.saveGroups(dir));
    {
        // A second game on this machine cannot have them meanwhile.
        OtherGameHoldsLock other(dir + "/" + SERVER_LOCK_FILE);
        EXPECT_FALSE(other.locked);
    }
    releaseServerFiles();
    EXPECT_FALSE(holdsServerFiles());
    GroupPerms back;
    testing::internal::CaptureStdout();
    back.load(dir);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(back.regions.size(), 2u);
    EXPECT_EQ(back.regions[1].name, "Harbour");

    gp = savedTable;
    g_saveHooks = savedSave;
}

// While another game holds the folder, this one reads nothing, writes nothing
// and says why, once.
TEST(ServerFiles, AFolderHeldByAnotherGameIsNeitherLoadedNorWritten) {
    const std::string dir = freshDir("perms_held_elsewhere");
    {
        Holding holding;
        GroupPerms host;
        host.createGroup("town");
        host.addRegion("town", {0, 0, 0}, {9, 9, 9}, "Square");
        ASSERT_TRUE(host.save(dir));
    }
    releaseServerFiles();
    GroupPerms& gp = GroupPerms::get();
    const GroupPerms savedTable = gp;
    gp = GroupPerms{};
    OtherGameHoldsLock other(dir + "/" + SERVER_LOCK_FILE);
    ASSERT_TRUE(other.locked);
    const auto before = folderBytes(dir);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadServerFiles(dir));
    EXPECT_FALSE(loadServerFiles(dir));
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_TRUE(gp.groups.empty() && gp.regions.empty());
    EXPECT_FALSE(holdsServerFiles());
    EXPECT_EQ(serverFilesNotHeldReason(), "another game holds the server files");
    const std::string why = "another game on this machine holds them";
    ASSERT_NE(err.find(why), std::string::npos) << err;
    EXPECT_EQ(err.find(why, err.find(why) + 1), std::string::npos) << "said twice: " << err;

    gp.createGroup("mine");
    EXPECT_FALSE(gp.save(dir));
    EXPECT_FALSE(gp.saveIfLoaded());
    EXPECT_FALSE(writeServerFile(dir + "/groups.dat", "G x\n"));
    EXPECT_EQ(folderBytes(dir), before);
    gp = savedTable;
    releaseServerFiles();
}
// A closed stone room whose inside (air) runs from lo to hi, inclusive.
void room(World& w, glm::ivec3 lo, glm::ivec3 hi) {
    for (int x = lo.x - 1; x <= hi.x + 1; ++x)
        for (int y = lo.y - 1; y <= hi.y + 1; ++y)
            for (int z = lo.z - 1; z <= hi.z + 1; ++z) {
                const bool inside = x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y && z >= lo.z && z <= hi.z;
                poke(w, x, y, z, inside ? B_AIR : B_STONE);
            }
}

// How many cells a closed room's fill takes: the least limit that still
// accepts it, minus one; -1 when no limit up to `upTo` does.
int roomCells(World& w, glm::ivec3 deed, int upTo) {
    glm::ivec3 lo, hi;
    for (int limit = 9; limit <= upTo; ++limit)
        if (scanEnclosedVolume(&w, deed, limit, lo, hi)) return limit - 1;
    return -1;
}

TEST(HomeRules, TheRoomAroundADeed) {
    World w(WorldThreads::None);
    glm::ivec3 lo(-99), hi(-99);
    const glm::ivec3 in0(1, 11, 1), in1(3, 13, 3);
    // A 3 x 3 x 3 room, the deed on its floor: 26 cells, the inside as the box,
    // both with the deed set and before it is (its cell counts as wall).
    for (BlockType deedCell : {B_HOME_DEED, B_AIR}) {
        room(w, in0, in1);
        poke(w, 2, 11, 2, deedCell);
        EXPECT_EQ(roomCells(w, {2, 11, 2}, 40), 26) << int(deedCell);
        ASSERT_TRUE(scanEnclosedVolume(&w, {2, 11, 2}, 3000, lo, hi));
        EXPECT_EQ(lo, in0);
        EXPECT_EQ(hi, in1);
    }
    // Water is room: a flooded floor changes nothing, and water through a
    // hole in the wall leads out into the open.
    for (int x = 1; x <= 3; ++x)
        for (int z = 1; z <= 3; ++z)
            if (x != 2 || z != 2) poke(w, x, 11, z, B_WATER);
    EXPECT_EQ(roomCells(w, {2, 11, 2}, 40), 26);
    poke(w, 4, 11, 1, B_WATER);
    EXPECT_FALSE(scanEnclosedVolume(&w, {2, 11, 2}, 3000, lo, hi));
    // A deed right under the ceiling starts the fill in its own cell.
    room(w, in0, in1);
    poke(w, 2, 13, 2, B_HOME_DEED);
    EXPECT_EQ(roomCells(w, {2, 13, 2}, 40), 27);
    // 7 cells are not a home, 8 are.
    room(w, {1, 31, 1}, {7, 31, 1});
    EXPECT_FALSE(scanEnclosedVolume(&w, {1, 30, 1}, 3000, lo, hi));
    room(w, {1, 31, 1}, {8, 31, 1});
    EXPECT_TRUE(scanEnclosedVolume(&w, {1, 30, 1}, 3000, lo, hi));
    EXPECT_FALSE(scanEnclosedVolume(nullptr, {1, 30, 1}, 3000, lo, hi));

    // 3,000 cells are too many, 2,999 are a home.
    lo = hi = glm::ivec3(-99);
    room(w, {1, 41, 1}, {10, 70, 10});
    EXPECT_FALSE(scanEnclosedVolume(&w, {5, 40, 5}, 3000, lo, hi));
    EXPECT_EQ(lo, glm::ivec3(-99));
    poke(w, 10, 70, 10, B_STONE);
    ASSERT_TRUE(scanEnclosedVolume(&w, {5, 40, 5}, 3000, lo, hi));
    EXPECT_EQ(lo, glm::ivec3(1, 41, 1));
    EXPECT_EQ(hi, glm::ivec3(10, 70, 10));

    // At the top of the world the fill starts above the deed, in the open.
    for (int x = 19; x <= 24; ++x)
        for (int z = 19; z <= 22; ++z) {
            const bool inside = x >= 20 && x <= 23 && z >= 20 && z <= 21;
            poke(w, x, 254, z, B_STONE);
            poke(w, x, 255, z, inside ? B_AIR : B_STONE);
        }
    poke(w, 21, 255, 20, B_HOME_DEED);
    EXPECT_FALSE(scanEnclosedVolume(&w, {21, 255, 20}, 3000, lo, hi));
    EXPECT_FALSE(scanEnclosedVolume(&w, {21, 254, 20}, 3000, lo, hi));  // a room open to the sky

    // A room whose wall would stand in a chunk that is not loaded leaks.
    for (int y = 80; y <= 82; ++y)
        for (int x = 12; x <= 15; ++x)
            for (int z = 0; z <= 4; ++z) {
                const bool inside = x >= 13 && y == 81 && z >= 1 && z <= 3;
                poke(w, x, y, z, inside ? B_AIR : B_STONE);
            }
    EXPECT_FALSE(scanEnclosedVolume(&w, {13, 80, 2}, 3000, lo, hi));
    for (int y = 80; y <= 82; ++y)
        for (int z = 0; z <= 4; ++z) poke(w, 16, y, z, B_STONE);
    EXPECT_TRUE(scanEnclosedVolume(&w, {13, 80, 2}, 3000, lo, hi));
}

TEST(HomeRules, DecorationKindsCountOnce) {
    World w(WorldThreads::None);
    for (int i = 0; i < 10; ++i) poke(w, i, 11, 1, B_TORCH);
    const int torches = calcDecorScore(&w, {0, 10, 0}, {9, 12, 2});
    EXPECT_EQ(torches, 1);
    EXPECT_STREQ(homeTitle(torches), "Shack");
    for (int i = 0; i < 10; ++i) poke(w, i, 11, 1, B_AIR);
    poke(w, 1, 11, 1, B_BED);
    poke(w, 2, 11, 1, B_BED_UNIQUE);
    poke(w, 3, 11, 1, B_CHAIR);
    poke(w, 4, 11, 1, B_STONE);
    const int three = calcDecorScore(&w, {0, 10, 0}, {9, 12, 2});
    EXPECT_EQ(three, 3);
    EXPECT_STREQ(homeTitle(three), "Cabin");
    EXPECT_EQ(calcDecorScore(&w, {9, 12, 2}, {0, 10, 0}), 0);  // corners the wrong way round
    // A box reaching into chunks that are not loaded counts what is loaded.
    EXPECT_EQ(calcDecorScore(&w, {-40, 10, -40}, {40, 12, 40}), 3);
    const std::pair<int, const char*> titles[] = {{2, "Shack"}, {3, "Cabin"}, {5, "Cabin"}, {6, "Cottage"},
                                                  {9, "Cottage"}, {10, "Manor"}, {13, "Manor"}, {14, "Estate"}};
    for (auto [score, title] : titles) EXPECT_STREQ(homeTitle(score), title) << score;
}

}  // namespace
