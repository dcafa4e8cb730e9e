/*
 * Checks who may build where, how that table survives a trip to disk, and how a home is measured
 * and rated. The permission tests fill a GroupPerms through its text-returning calls, then read
 * back its regions and members, directly or through a second object loaded from the same folder.
 * The hosting test works on the process-wide table and hook sets, so it copies them first and puts
 * them back last. The home tests build small rooms block by block and run the enclosure scan and
 * decor score over them.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/shell_hooks.h"
#include "guilds/group_perms.h"
#include "guilds/group_perms_hooks.h"
#include "guilds/home_rules.h"
#include "support/world_fixture.h"
#include "world/save_all.h"

namespace {

// Regions are tried in the order they were added, and the first that contains the point settles
// the answer. Point (3, 66, 7) lies in both regions; Eve belongs to b, yet she is refused because
// a comes first.
TEST(GroupPerms, FirstContainingRegionDecidesByMembership) {
    GroupPerms gp;
    EXPECT_TRUE(gp.canBuildAt({0, 0, 0}, ""));  // no regions: everyone
    gp.createGroup("a");
    gp.addPlayerToGroup("Bob", "a");
    gp.createGroup("b");
    gp.addPlayerToGroup("Eve", "b");
    // The two corners may come in any order: each axis is sorted on its own, so x 5 and 1 become 1
    // to 5 while z 5 and 9 stay. The empty region name falls back to the group's name.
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
    };
    // The first two cases are the region's extreme corners, so both bounds are inclusive. Names
    // are case-sensitive: "bob" is not Bob. A point outside both regions, such as (20, 0, 20), is
    // open to anyone.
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
    // Three regions exist, so valid indexes run from 0 to 2 and 3 is the first one past the end.
    EXPECT_EQ(gp.removeRegion(3), "Invalid region index");
    EXPECT_EQ(gp.removeRegion(-1), "Invalid region index");
    EXPECT_EQ(gp.deleteGroup("a"), "Deleted group 'a'");
    ASSERT_EQ(gp.regions.size(), 1u);
    // Regions one and three went with their group, so two, formerly at index 1, has moved to index
    // 0. An index kept from before a deletion may therefore name another region.
    EXPECT_EQ(gp.regions[0].name, "two");
    EXPECT_EQ(gp.deleteGroup(""), "Group '' not found");
}

TEST(GroupPerms, FilesRoundTripAndAreWrittenWhole) {
    const std::string dir = testing::TempDir() + "perms_roundtrip";
    // Clears what an earlier run left, so the files read below come from this save. The folder is
    // gone at this point, and save has to create it.
    std::filesystem::remove_all(dir);
    GroupPerms gp;
    gp.createGroup("builders");
    gp.addPlayerToGroup("Ann", "builders");
    gp.addPlayerToGroup("Bo", "builders");
    // A group without members or regions still has to come back from the file.
    gp.createGroup("empty");
    gp.addRegion("builders", {10, 60, -5}, {20, 70, 5}, "Market Hall");
    // The name is the rest of the line after one separating space, so its own leading space must
    // survive loading.
    gp.addRegion("builders", {0, 0, 0}, {1, 1, 1}, " lead space");
    ASSERT_TRUE(gp.save(dir));
    EXPECT_FALSE(std::filesystem::exists(dir + "/groups.dat.tmp"));
    std::ifstream r(dir + "/regions.dat");
    std::string first;
    std::getline(r, first);
    EXPECT_EQ(first, "R builders 10 60 -5 20 70 5 Market Hall");

    GroupPerms back;
    back.load(dir);
    EXPECT_TRUE(back.loadedFromDisk);
    EXPECT_EQ(back.groupMembers("builders"), (std::vector<std::string>{"Ann", "Bo"}));
    EXPECT_EQ(back.groups.count("empty"), 1u);
    ASSERT_EQ(back.regions.size(), 2u);
    EXPECT_EQ(back.regions[0].name, "Market Hall");
    EXPECT_EQ(back.regions[1].name, " lead space");
    EXPECT_EQ(back.regions[0].min, glm::ivec3(10, 60, -5));

    // A region line whose corners do not read is dropped, not guessed.
    std::ofstream(dir + "/regions.dat") << "R builders 1 2 x 4 5 6 Bad\nR builders 1 2 3 4 5 6\n";
    // The first line fails at the x in its third coordinate. The second has six good numbers and
    // no name, so it is kept and named after its group.
    GroupPerms partial;
    partial.load(dir);
    ASSERT_EQ(partial.regions.size(), 1u);
    EXPECT_EQ(partial.regions[0].name, "builders");
}

// Hosting reads the server folder's groups into the game's table; saves write
// that table back.
TEST(GroupPerms, HostingLoadsTheGroupsAndSavesWriteThem) {
    const std::string dir = testing::TempDir() + "perms_hooks";
    std::filesystem::remove_all(dir);
    GroupPerms host;
    host.createGroup("town");
    host.addRegion("town", {0, 0, 0}, {9, 9, 9}, "Square");
    ASSERT_TRUE(host.save(dir));

    const ShellHooks savedShell = g_shellHooks;
    const SaveAllHooks savedSave = g_saveHooks;
    GroupPerms& gp = GroupPerms::get();
    // gp is a reference to the shared table, so this copy is what allows the contents to be
    // restored at the end.
    const GroupPerms savedTable = gp;
    gp = GroupPerms{};
    installGroupPermHooks();
    ASSERT_TRUE(g_shellHooks.loadServerFiles && g_saveHooks.saveGroups);
    g_shellHooks.loadServerFiles(dir);
    EXPECT_TRUE(gp.loadedFromDisk);
    ASSERT_EQ(gp.regions.size(), 1u);
    gp.addRegion("town", {20, 0, 20}, {29, 9, 29}, "Harbour");
    EXPECT_TRUE(g_saveHooks.saveGroups(dir));
    GroupPerms back;
    back.load(dir);
    ASSERT_EQ(back.regions.size(), 2u);
    EXPECT_EQ(back.regions[1].name, "Harbour");

    gp = savedTable;
    g_shellHooks = savedShell;
    g_saveHooks = savedSave;
}

// A closed room of stone with an inside of n x 1 x 1 air cells starting at x = 1.
void room(World& w, int n) {
    // Builds a shell n + 2 long and 3 by 3 across, with air along y = 11, z = 1. Every cell is
    // written again, so calling it with a larger n turns the old end wall into air and sets a new
    // one further out.
    for (int x = 0; x <= n + 1; ++x)
        for (int y = 10; y <= 12; ++y)
            for (int z = 0; z <= 2; ++z) poke(w, x, y, z, (x >= 1 && x <= n && y == 11 && z == 1) ? B_AIR : B_STONE);
}

TEST(HomeRules, EnclosedRoomsFromEightCellsAndTheDecorScore) {
    World w(WorldThreads::None);
    glm::ivec3 lo(-99), hi(-99);
    // The deed at (1, 10, 1) is covered, so the fill starts above it... in
    // the room's first air cell (1, 11, 1).
    room(w, 7);
    // Seven air cells are one short of a home. A failed scan leaves lo and hi untouched, as the
    // -99 values show.
    EXPECT_FALSE(scanEnclosedVolume(&w, {1, 10, 1}, 3000, lo, hi));
    EXPECT_EQ(lo, glm::ivec3(-99));
    room(w, 8);
    ASSERT_TRUE(scanEnclosedVolume(&w, {1, 10, 1}, 3000, lo, hi));
    EXPECT_EQ(lo, glm::ivec3(1, 11, 1));
    EXPECT_EQ(hi, glm::ivec3(8, 11, 1));
    EXPECT_FALSE(scanEnclosedVolume(&w, {1, 10, 1}, 8, lo, hi));  // exactly the limit is too large
    poke(w, 9, 11, 1, B_AIR);  // a hole in the wall to unloaded, open space
    EXPECT_FALSE(scanEnclosedVolume(&w, {1, 10, 1}, 3000, lo, hi));
    EXPECT_FALSE(scanEnclosedVolume(nullptr, {1, 10, 1}, 3000, lo, hi));
    poke(w, 9, 11, 1, B_WATER);  // water fills the hole: the fill takes air only
    EXPECT_TRUE(scanEnclosedVolume(&w, {1, 10, 1}, 3000, lo, hi));

    // A room open to the top of the world: the fill stays within height 255,
    // so a floor and walls are enough there.
    for (int x = 19; x <= 24; ++x)
        for (int z = 19; z <= 22; ++z) {
            // The inside is 4 by 2 cells, x 20 to 23 and z 20 to 21: eight in all, just enough to
            // count as a room.
            const bool inside = x >= 20 && x <= 23 && z >= 20 && z <= 21;
            poke(w, x, 254, z, B_STONE);
            poke(w, x, 255, z, inside ? B_AIR : B_STONE);
        }
    ASSERT_TRUE(scanEnclosedVolume(&w, {20, 254, 20}, 3000, lo, hi));
    EXPECT_EQ(lo, glm::ivec3(20, 255, 20));
    EXPECT_EQ(hi, glm::ivec3(23, 255, 21));

    poke(w, 2, 11, 1, B_TORCH);
    poke(w, 3, 11, 1, B_TORCH);
    poke(w, 4, 11, 1, B_BED);
    // Two torches and a bed score 2, not 3.
    EXPECT_EQ(calcDecorScore(&w, {0, 10, 0}, {9, 12, 2}), 2);
    // The corners are not sorted here, unlike those of addRegion: with the high corner first the
    // score is 0, so callers must pass the low one first.
    EXPECT_EQ(calcDecorScore(&w, {9, 12, 2}, {0, 10, 0}), 0);
    // The scores sit on both sides of each step: Cabin starts at 3, Cottage at 6, Manor at 10 and
    // Estate at 14.
    const std::pair<int, const char*> titles[] = {{2, "Shack"}, {3, "Cabin"}, {5, "Cabin"}, {6, "Cottage"},
                                                  {9, "Cottage"}, {10, "Manor"}, {13, "Manor"}, {14, "Estate"}};
    for (auto [score, title] : titles) EXPECT_STREQ(homeTitle(score), title) << score;
}

}  // namespace
