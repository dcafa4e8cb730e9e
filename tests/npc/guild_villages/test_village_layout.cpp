// The plan of a guild village: sizes, the special sites, the streets from
// the village's own generator, the plateau blend and the five blueprints.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "npc/villages/village_blueprints.h"
#include "npc/villages/village_layout.h"
#include "world/block_type.h"

namespace {

// The rows fit 40 + 8 per member, held at 120, with the radius as half the size: 3 members give
// 64, 9 give 112, and 25 would give 240 but stop at 120. Ten members are the first to reach the
// cap.
TEST(VillageLayout, SizeFollowsTheMembersUpToTheCap) {
    const struct {
        int members, size, radius;
    } rows[] = {{3, 64, 32}, {4, 72, 36}, {9, 112, 56}, {10, 120, 60}, {25, 120, 60}};
    for (const auto& r : rows) {
        const VillageDims d = villageDims(r.members);
        EXPECT_EQ(d.size, r.size) << r.members;
        EXPECT_EQ(d.radius, r.radius) << r.members;
    }
}

TEST(VillageLayout, SpecialSitesSitOnTheDiagonalsWithPathsFromThePlaza) {
    // Distance 15 runs along the diagonal, which is about 10.6 on each axis; the expected offset
    // is the whole part, 10.
    EXPECT_EQ(specialDistance(32), 15);
    EXPECT_EQ(specialOffset(32), 10);
    const auto sites = specialSites(0, 0, 32, 50);
    ASSERT_EQ(sites.size(), 4u);
    // Each row is x, z and type. The order of the sites is checked as well, and it is not the
    // order of the types: 1, 3, 2, 4.
    const int expect[4][3] = {{10, 10, 1}, {-10, 10, 3}, {10, -10, 2}, {-10, -10, 4}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(std::tie(sites[i].ex, sites[i].ez, sites[i].type),
                  std::tie(expect[i][0], expect[i][1], expect[i][2]));
        // 16 path steps, three cobbles each, from the centre to the site.
        ASSERT_EQ(sites[i].path.size(), 48u);
        EXPECT_EQ(sites[i].path.front().cell, glm::ivec3(0, 50, 0));
        // Three cobbles a step put the sixteenth step at indexes 45 to 47, so 45 is its first
        // cobble and must lie on the site's own column.
        EXPECT_EQ(sites[i].path[45].cell, glm::ivec3(expect[i][0], 50, expect[i][1]));
        for (const CellEdit& e : sites[i].path) EXPECT_EQ(e.block, B_COBBLESTONE);
    }
}

// Flattens the plan to its distinct (x, z) columns, so a cell paved by two crossing streets counts
// once and the height plays no part.
std::set<std::pair<int, int>> cobbles(const StreetPlan& p) {
    std::set<std::pair<int, int>> out;
    for (const CellEdit& e : p.cells) out.insert({e.cell.x, e.cell.z});
    return out;
}

TEST(VillageLayout, FirstStreetsRunTwentySixBlocksAndAllStayInside) {
    const int R = 32;
    const StreetPlan p = layStreets(0, 0, R, 60);
    const auto c = cobbles(p);
    // The 26 cells of each arm are offsets 0 to 25 with the centre counted in, which is why offset
    // 26 must be bare on all four sides.
    for (int i = 0; i < 26; ++i) {
        EXPECT_TRUE(c.count({i, 0}) && c.count({-i, 0}) && c.count({0, i}) && c.count({0, -i})) << i;
    }
    EXPECT_FALSE(c.count({26, 0}) || c.count({-26, 0}) || c.count({0, 26}) || c.count({0, -26}));
    for (const CellEdit& e : p.cells) {
        EXPECT_EQ(e.cell.y, 60);
        EXPECT_LE(std::abs(e.cell.x), R);
        EXPECT_LE(std::abs(e.cell.z), R);
    }
    // From centre (1, 0) two branches run into the edge: each stops one
    // short of R - 1, with its side cells no further than R.
    bool reachedEdge = false;
    for (const CellEdit& e : layStreets(1, 0, R, 60).cells) {
        // Offsets are taken from the centre at x = 1, not from the origin. With R = 32 the last
        // middle cell of a branch that meets the edge is at 30, and one such cell is enough to set
        // the flag.
        const int dx = std::abs(e.cell.x - 1), dz = std::abs(e.cell.z);
        EXPECT_LE(dx, R);
        EXPECT_LE(dz, R);
        reachedEdge |= dx == R - 2 || dz == R - 2;
    }
    EXPECT_TRUE(reachedEdge);
    for (const VillageSite& s : p.sites) {
        // A site lies at most 28 from the centre, so a house floor reaching three cells further
        // ends at 31, still inside the radius of 32. Its y is one above the street, 60 + 1.
        EXPECT_LT(std::abs(s.x), R - 3);
        EXPECT_LT(std::abs(s.z), R - 3);
        EXPECT_EQ(s.y, 61);
        EXPECT_EQ(s.type, 0);
    }
}

TEST(VillageLayout, TheSameCentreLaysTheSameVillage) {
    // Two calls in a row must agree, so no generator state may carry over from the first to the
    // second.
    const StreetPlan a = layStreets(100, 200, 32, 64), b = layStreets(100, 200, 32, 64);
    EXPECT_EQ(a.sites, b.sites);
    ASSERT_EQ(a.cells.size(), b.cells.size());
    for (size_t i = 0; i < a.cells.size(); ++i) EXPECT_EQ(a.cells[i].cell, b.cells[i].cell);
    // Fixed sites in the order they are planned. A change to the generator, to its seeding or to
    // the order of its draws moves them, even when both calls above still agree with each other.
    const std::vector<VillageSite> golden = {{105, 65, 187, 0}, {95, 65, 213, 0}, {113, 65, 208, 0}, {87, 65, 218, 0},
                                             {87, 65, 205, 0},  {78, 65, 213, 0}, {88, 65, 187, 0},  {113, 65, 195, 0},
                                             {123, 65, 187, 0}, {113, 65, 213, 0}};
    // This must stop the test on a short plan: begin() + 10 below would otherwise run past the end
    // of the sites.
    ASSERT_GE(a.sites.size(), golden.size());
    EXPECT_EQ(std::vector<VillageSite>(a.sites.begin(), a.sites.begin() + golden.size()), golden);
}

TEST(VillageLayout, PlateauIsFlatAndBlendsOverFourteenBlocks) {
    // Old ground at 70 around a plateau at 45.
    const struct {
        int x, z, want;
    } rows[] = {{0, 0, 45},  {32, 32, 45}, {33, 0, 45 + 0},  // d = 1: 25 * 0.0146 rounds to 0
                {39, 0, 58}, {46, 0, 70},  {80, -80, 70}, {-39, 5, 58}};
    // At x = 39 the column is 7 of 14 blocks out, where the weight is one half: 25 * 0.5 = 12.5
    // rounds to 13, giving 58. The offset is rounded before it is added. Downwards, -12.5 becomes
    // -13 and gives 32, while rounding the finished 32.5 would give 33.
    for (const auto& r : rows) EXPECT_EQ(levelledHeight(r.x, r.z, 0, 0, 32, 45, 70), r.want) << r.x << "," << r.z;
    // A blend downwards rounds half away from zero too; a column without
    // ground counts as the plateau.
    EXPECT_EQ(levelledHeight(39, 0, 0, 0, 32, 45, 20), 32);  // 45 - 12.5, away from zero
    // An old height of 0 means no ground. Blended like a real height, this column, 8 blocks out,
    // would sink to about 18.
    EXPECT_EQ(levelledHeight(40, 0, 0, 0, 32, 45, 0), 45);
    // The ground is 40 on one half and 50 on the other, and the plateau takes the level between
    // them; the 7 passed in does not show in the result.
    EXPECT_EQ(plateauHeight(0, 0, 32, 7, [](int x, int) { return x < 0 ? 40 : 50; }), 45);
}

TEST(VillageLayout, MonumentHasPlazaWellPillarsAndCanopy) {
    std::map<std::tuple<int, int, int>, BlockType> last;
    // Edits apply in order and a later one replaces an earlier one in the same cell, so the map
    // keeps only the final block of each cell.
    for (const CellEdit& e : monumentEdits(0, 0, 40)) last[{e.cell.x, e.cell.y, e.cell.z}] = e.block;
    auto at = [&](int x, int y, int z) {
        const auto it = last.find({x, y, z});
        return it == last.end() ? B_AIR : it->second;
    };
    EXPECT_EQ(at(5, 40, -5), B_STONE_BRICKS);
    EXPECT_EQ(at(0, 40, 0), B_WATER);
    // The lookup returns air for a cell that was never edited too, so the count is needed to prove
    // that the air above the well is a real edit.
    EXPECT_EQ(last.count({0, 41, 0}), 1u);
    EXPECT_EQ(at(0, 41, 0), B_AIR);
    EXPECT_EQ(at(1, 41, 1), B_COBBLESTONE);
    EXPECT_EQ(at(-5, 52, -5), B_STONE_BRICKS);
    EXPECT_EQ(at(4, 45, 4), B_MOSSY_COBBLESTONE);
    EXPECT_EQ(at(0, 46, -4), B_COBBLESTONE);  // the low beam
    EXPECT_EQ(at(0, 70, 0), B_STONE_BRICKS);
    EXPECT_EQ(at(4, 71, 0), B_COBBLESTONE);
    EXPECT_EQ(at(4, 72, 4), B_TORCH);
    EXPECT_EQ(at(0, 72, 0), B_GOLD_BLOCK);
}

int countOf(const std::vector<NPC::BuildTask::PlaceOp>& ops, BlockType b) {
    return static_cast<int>(std::count_if(ops.begin(), ops.end(), [&](const auto& o) { return o.block == b; }));
}

TEST(VillageBlueprints, EveryBuildingHasItsBlockCount) {
    const struct {
        int type;
        size_t ops;
    } rows[] = {{0, 199}, {1, 396}, {2, 130}, {3, 275}, {4, 343}, {7, 199}};
    // The sizes count placements, not distinct cells. Type 7 yields the same number as type 0.
    for (const auto& r : rows) EXPECT_EQ(villageBlueprint(r.type, 5, 40, -5).size(), r.ops) << r.type;
}

TEST(VillageBlueprints, AHouseGoesUpTorchesFirstAndFloorLast) {
    const auto ops = villageBlueprint(0, 10, 40, 20);
    EXPECT_EQ(ops[0].block, B_CRAFTING_TABLE);
    // The table stands one east, one up and one north of the given position (10, 40, 20).
    EXPECT_EQ(std::tie(ops[0].x, ops[0].y, ops[0].z), std::make_tuple(11, 41, 19));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(ops[i].block, B_TORCH);
    const auto firstWall =
        std::find_if(ops.begin(), ops.end(), [](const auto& o) { return o.block == B_WOOD; }) - ops.begin();
    // The table and the three torches take indexes 0 to 3, so the walls can start at 4 at the
    // earliest.
    EXPECT_GT(firstWall, 3);
    // The last 49 placements are the 7 x 7 floor, at the very height passed in.
    for (size_t i = ops.size() - 49; i < ops.size(); ++i) {
        EXPECT_EQ(ops[i].block, B_OAK_PLANKS);
        EXPECT_EQ(ops[i].y, 40);
    }
    // The door: only the lintel of column (x, z + 3).
    for (int y = 41; y <= 43; ++y)
        EXPECT_FALSE(std::any_of(ops.begin(), ops.end(), [&](const auto& o) { return o.x == 10 && o.z == 23 && o.y == y; }));
}

TEST(VillageBlueprints, TheWatchTowerOpensToPlusZAndItsStepsStartAtThree) {
    const auto ops = villageBlueprint(3, 0, 40, 0);
    auto has = [&](int x, int y, int z) {
        return std::any_of(ops.begin(), ops.end(), [&](const auto& o) { return o.x == x && o.y == y && o.z == z; });
    };
    // The opening is three blocks high, 3 to 5 above the base of 40; the wall closes again at 46,
    // and the opposite side is solid at the same height.
    for (int y = 43; y <= 45; ++y) EXPECT_FALSE(has(0, y, 2)) << y;
    EXPECT_TRUE(has(0, 46, 2));
    EXPECT_TRUE(has(0, 43, -2));
    const auto step = std::find_if(ops.begin(), ops.end(), [](const auto& o) {
        return o.x == 0 && o.z == -1 && o.block == B_COBBLESTONE;
    });
    // Stops the test before the end iterator is dereferenced. The search returns the first match
    // in placement order, so 43 is the step placed first in that column.
    ASSERT_NE(step, ops.end());
    EXPECT_EQ(step->y, 43);
    EXPECT_EQ(ops[ops.size() - 6].block, B_TORCH);
    EXPECT_EQ(ops[ops.size() - 6].y, 54);
    EXPECT_EQ(countOf(ops, B_COBBLESTONE), 12 + 5);
}

TEST(VillageBlueprints, TheStableStandsOnDirtUnderItsPlanks) {
    const auto ops = villageBlueprint(4, 0, 40, 0);
    EXPECT_EQ(ops[0].block, B_DIRT);
    // The dirt goes one below the given base of 40 and comes before the first plank.
    EXPECT_EQ(ops[0].y, 39);
    EXPECT_EQ(ops[1].block, B_OAK_PLANKS);
    EXPECT_EQ(countOf(ops, B_WOOD_TOP), 77);
}

}  // namespace
