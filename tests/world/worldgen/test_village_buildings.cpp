// The village buildings beside the cottage: the forge, the hall, the
// watchtower, the fishing hall and the barn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "village_fixture.h"

namespace {

// The values index kNames, so the two lists must keep one order. They are not the numbers that
// plotBuilding() and houseChestOffset() use, where the watchtower is 4 and not 2.
enum Building { FORGE, HALL, TOWER, FISHING_HALL, BARN };
const char* const kNames[] = {"forge", "hall", "watchtower", "fishing hall", "barn"};

void buildOne(VillageBuilder& vb, Building b, int x, int y, int z, uint32_t hash) {
    switch (b) {
    case FORGE: vb.house1(x, y, z, hash); break;
    case HALL: vb.house2(x, y, z, hash); break;
    case TOWER: vb.house4(x, y, z, hash); break;
    case FISHING_HALL: vb.fishingHall(x, y, z); break;
    case BARN: vb.barn(x, y, z); break;
    }
}

const int BUILDING_FLOOR = 120;

// Builds one building at (x, FLOOR, z) onto a copy of base; columns outside
// the canvas stand at `ground`.
CanvasCopy buildOn(const BaseRegion& base, Building b, int x, int z, uint32_t hash = 0u, Residents* res = nullptr,
                   int ground = BUILDING_FLOOR) {
    // Works on a copy, so one base can serve several builds and remain the untouched terrain to
    // compare with.
    CanvasCopy cc(base);
    VillageEnv env = envOnGround(ground, res);
    // The site's centre lies far from the canvas: the position comes from the direct call alone,
    // not from a plot.
    VillageBuilder vb(cc.cv(), villageSiteAt(100000, 100000, BUILDING_FLOOR), env);
    buildOne(vb, b, x, BUILDING_FLOOR, z, hash);
    return cc;
}

// ---------------------------------------------------------------- assembly across chunks

TEST(VillageBuildings, EachEqualsItsWholeBuildAcrossFourChunks) {
    // Ground 3 below the floor, with a ridge 6 above it along the chunk border x = 15 | 16.
    BaseRegion base = flatBase(0, 0, 2, 2, BUILDING_FLOOR - 2, BIOME_PLAINS);
    // heights holds the first free height, so BUILDING_FLOOR + 7 puts the ridge's top block 6
    // above the floor. Chunk (i, j) is entry i * 2 + j: x 15 is the last column of chunk 0, and x
    // 16 is column 0 of chunk 1.
    for (int j = 0; j < 2; ++j)
        for (int z = 0; z < 16; ++z) {
            base.heights[0 * 2 + j][15][z] = BUILDING_FLOOR + 7;
            base.heights[1 * 2 + j][0][z] = BUILDING_FLOOR + 7;
        }
    struct Case {
        Building b;
        int chests, residents;
    } cases[] = {{FORGE, 1, 1}, {HALL, 1, 1}, {TOWER, 1, 1}, {FISHING_HALL, 0, 1}, {BARN, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(kNames[k.b]);
        Residents res;
        VillageEnv env = envOnGround(BUILDING_FLOOR - 3, &res);
        // An origin on a chunk border splits the building between chunks. The fishing hall at z 12
        // is cut between the hall, whose wall stands at z 15, and the pond, whose rim begins at
        // 16.
        const int x = 16, z = k.b == FISHING_HALL ? 12 : 16;
        const StructBuild build = [&](StructCanvas& cv) {
            VillageBuilder vb(cv, villageSiteAt(100000, 100000, BUILDING_FLOOR), env);
            buildOne(vb, k.b, x, BUILDING_FLOOR, z, 0u);
        };
        const HarnessResult r = runBorderHarness(base, build, 9u + k.b, 4);
        EXPECT_GT(r.changedCells, 300);
        EXPECT_EQ(r.chests, k.chests);
        // The whole build and the chunk holding the origin each report once.
        ASSERT_EQ(res.got.size(), 2u * k.residents);
        for (auto& [o, p] : res.got) {
            EXPECT_EQ(o, glm::ivec3(x, BUILDING_FLOOR, z));
            EXPECT_EQ(p, glm::vec3(float(x), BUILDING_FLOOR + 1.5f, float(z)));
        }
    }
}

TEST(VillageBuildings, AChunkHoldingNoneOfItsColumnsGetsNothing) {
    BaseRegion base = flatBase(0, 0, 1, 1, BUILDING_FLOOR + 1, BIOME_PLAINS);
    // Each one just beyond the chunk's edge, on the side where it reaches furthest.
    struct Case {
        Building b;
        int x, z;
    } cases[] = {{FORGE, 20, 8},  {HALL, 22, 8},         {TOWER, 8, 19},         {FISHING_HALL, 8, -14},
                 {BARN, 22, 8},   {FISHING_HALL, 21, 8}, {BARN, 8, 20},          {TOWER, -4, 8}};
    // The chunk covers 0 to 15. The forge reaches 4 columns, so at x 20 it begins at 16; the hall
    // and the barn reach 6 with their roofs, from 22 to 16; the tower's clearance reaches 3, from
    // -4 to -1; the pond ends 13 beyond its origin, from -14 to -1.
    for (const Case& k : cases) {
        SCOPED_TRACE(kNames[k.b]);
        Residents res;
        CanvasCopy cc = buildOn(base, k.b, k.x, k.z, 7u, &res);
        for (int i = 0; i < CHUNK_CELLS; ++i) {
            ASSERT_EQ(cc.chunks[0]->get(i), base.at(0, 0).get(i)) << i;
            ASSERT_EQ(cc.chunks[0]->lava(i), 0) << i;
        }
        EXPECT_TRUE(cc.chests.empty());
        EXPECT_TRUE(res.got.empty());
    }
}

// ---------------------------------------------------------------- the layers on level ground

using Expect = std::optional<BlockType>;  // none: the terrain stays

// The cell functions give the block wanted at an offset from the building's origin, dy 0 being the
// floor. B_AIR means that the builder clears the cell; an empty result means that it must leave
// the terrain. The first match wins, so a part that cuts through another has to be asked first.
Expect forgeCell(int dx, int dy, int dz) {
    if (std::abs(dx) > 4 || std::abs(dz) > 4 || dy < 0) return {};
    const bool edge = std::abs(dx) == 4 || std::abs(dz) == 4, corner = std::abs(dx) == 4 && std::abs(dz) == 4;
    // Asked before the roof at dy 5 and the clearance up to 10, because the flue goes through both
    // and ends two cells higher.
    if (dx == -2 && dz == 3 && dy >= 4 && dy <= 12) return B_STONE_BRICKS;  // the flue
    if (dy == 0) return dx == -2 && dz == 2 ? B_OBSIDIAN : B_COBBLESTONE;
    if (dy >= 1 && dy <= 4) {
        if (corner) return B_DARK_OAK_LOG;
        // The corners have returned above, so the opening is the 7 columns between the posts, 2
        // high.
        if (edge) return dz == -4 && dy <= 2 ? B_AIR : B_STONE_BRICKS;  // the open front
        if (dy == 1) {
            if (dx == -2 && dz == 2) return B_LAVA;
            if ((dx == 1 && dz == 1) || (dx == 2 && dz == 3)) return B_IRON_BLOCK;
            if (dx == 2 && dz == 1) return B_WOOD_TOP;
            if (dx == 3 && dz == 3) return B_CHEST;
        }
        if ((dy == 2 || dy == 3) && dx == -2 && dz == 2) return B_STONE_BRICKS;  // the hood
        if (dy == 4 && dx == 0 && std::abs(dz) == 2) return B_COPPER_LAMP_LIT;
        return B_AIR;
    }
    if (dy == 5) return B_STONE_BRICKS;
    // Every second cell of the edge, corners included, 16 in all. % keeps the sign, so -3 % 2 is
    // -1, and comparing with 0 works on both sides of the origin.
    if (dy == 6) return edge && dx % 2 == 0 && dz % 2 == 0 ? B_STONE_BRICKS : B_AIR;
    if (dy <= 10) return B_AIR;
    return {};
}

Expect hallCell(int dx, int dy, int dz) {
    const int ax = std::abs(dx), az = std::abs(dz);
    const bool roof = (dy == 7 && az == 4) || (dy == 8 && az == 3) || (dy == 9 && az == 2) || (dy == 10 && az <= 1);
    // The roof overhangs the walls by one column at each end, ax 6 against 5, so it must be asked
    // before the bounds below turn those cells away. From dy 7 each layer steps one column
    // inwards, from az 4 to the ridge at dy 10.
    if (ax <= 6 && roof) return B_WOOD_TOP;
    if (ax > 5 || az > 5 || dy < 0) return {};
    const bool edge = ax == 5 || az == 5;
    const bool post = (ax == 5 && az == 5) || (dx == 0 && az == 5) || (ax == 5 && dz == 0);
    if (dy == 0) return B_STONE_BRICKS;
    if (dy >= 1 && dy <= 3) {
        if (post) return B_DARK_OAK_LOG;
        if (edge) {
            // The doorways are dx -1 and 1; the post at dx 0 between them has returned already.
            if (dz == -5 && ax == 1 && dy <= 2) return B_AIR;  // the two doorways
            if (dy == 2 && ax == 3 && az == 5) return B_GLASS_CLEAR;
            return B_STONE_BRICKS;
        }
        if (dy == 1) {
            if (dz == -2 && (dx == -3 || dx == 1)) return B_TABLE_UNIQUE;
            if (dz == -2 && ax == 2) return B_CHAIR_UNIQUE;
            if (dz == 3 && (dx == -3 || dx == -1 || dx == 1)) return B_CHAIR;
            if (dz == 4 && dx >= -3 && dx <= 1) return B_TABLE;
            if (dz == 4 && dx == 3) return B_CHEST;
        }
        if (dy == 3 && az == 3 && ax % 3 == 0) return B_COPPER_LAMP_LIT;
        return B_AIR;
    }
    if (dy == 4) return post ? B_DARK_OAK_LOG : B_OAK_PLANKS;
    if (dy == 5) {
        if (edge) {
            // The windows come before the posts: on this layer the glass at dx 0 takes the place
            // of the front and back walls' middle post. At the corners dx is odd, so the posts
            // stay.
            if ((az == 5 && dx % 2 == 0) || (ax == 5 && az == 2)) return B_GLASS_CLEAR;
            return post ? B_DARK_OAK_LOG : B_OAK_PLANKS;
        }
        return az == 4 && dx % 2 == 0 ? B_BED_UNIQUE : B_AIR;
    }
    if (dy == 6) {
        if (edge) return post ? B_DARK_OAK_LOG : B_OAK_PLANKS;
        return dz == 0 && ax % 3 == 0 ? B_COPPER_LAMP_LIT : B_AIR;
    }
    if (dy <= 13) return B_AIR;
    return {};
}

Expect towerCell(int dx, int dy, int dz) {
    const int ax = std::abs(dx), az = std::abs(dz);
    if (ax > 3 || az > 3) return {};
    // Three nested squares: the outer one, 3 out, is only cleared; the one at 2 is the wall; the 3
    // x 3 inside holds the ladder, floors and lamps. At dy 0 the outer one keeps its terrain.
    const bool clearance = ax == 3 || az == 3, ring = !clearance && (ax == 2 || az == 2);
    if (dy == 0) return clearance ? Expect{} : Expect{B_STONE_BRICKS};
    if (dy > 24 || dy < 0) return {};
    if (clearance) return B_AIR;
    if (ring) {
        if (dy <= 18) {
            const bool middle = dx == 0 || dz == 0;
            const int w = dy % 6;  // openings at 5-6, 11-12, 17-18
            if (middle && (w == 5 || w == 0)) return B_AIR;
            if (dx == 0 && dz == 2 && dy <= 2) return B_AIR;  // the doorway
            // The cobblestone bands at 3, 9 and 15 run all round; at 6, 12 and 18 the openings in
            // the middle of each side interrupt them.
            return dy % 3 == 0 ? B_COBBLESTONE : B_STONE_BRICKS;
        }
        return dy == 19 && dx % 2 == 0 && dz % 2 == 0 ? B_STONE_BRICKS : B_AIR;  // the merlons
    }
    // Ahead of the floors at 6, 12 and 18, so that the ladder runs unbroken through them up to the
    // platform.
    if (dx == 0 && dz == 1 && dy <= 18) return B_LADDER;
    if (dy == 6 || dy == 12 || dy == 18) return B_OAK_PLANKS;
    if (dx == 0 && dz == 0 && (dy == 7 || dy == 13 || dy == 19)) return B_COPPER_LAMP_LIT;
    if (dx == -1 && dz == -1 && dy == 19) return B_CHEST;
    return B_AIR;
}

Expect fishingHallCell(int dx, int dy, int dz) {
    const int ax = std::abs(dx), az = std::abs(dz);
    if (ax <= 5 && ((dy == 6 && az == 2) || (dy == 7 && az <= 1))) return B_WOOD_TOP;
    if (ax > 4) return {};
    if (az <= 3) {  // the hall
        if (dy == 0) return B_STONE_BRICKS;
        if (dy >= 1 && dy <= 5 && (ax == 4 || az == 3)) {
            if (ax == 4 && az == 3) return B_DARK_OAK_LOG;
            if (dx == 0 && dz == -3 && dy <= 2) return B_AIR;  // the door
            if (dy == 4 && ax == 2 && az == 3) return B_GLASS_CLEAR;
            return dy <= 2 ? B_STONE_BRICKS : B_OAK_PLANKS;
        }
        if (dy == 1) {
            if (dx == -2 && dz == -1) return B_LEADERBOARD_DOCK;
            if (dx == 2 && dz == -1) return B_FISH_CONTEST_BOARD;
            if (ax == 1 && dz == 1) return B_CHAIR;
            if (ax == 1 && dz == -1) return B_TABLE_UNIQUE;
            if (dx == 0 && dz == 2) return B_TROPHY_BLOCK;
        }
        if (dy == 3 && ax == 3 && az == 2) return B_COPPER_LAMP_LIT;
        if (dy >= 1 && dy <= 10) return B_AIR;
        return {};
    }
    if (dz == -4) {  // the side walls' front ends, with nothing under them
        if (ax == 4 && dy >= 1 && dy <= 5) return dy <= 2 ? B_STONE_BRICKS : B_OAK_PLANKS;
        return {};
    }
    if (dz < -4 || dz > 13) return {};
    // Leaves the water 7 columns wide and 8 long, ax up to 3 and dz 5 to 12, with the stone bed at
    // dy -1 under those cells alone.
    const bool rim = ax == 4 || dz == 4 || dz == 13;
    if (dy == -1) return rim ? Expect{} : Expect{B_STONE};
    if (dy == 0 || dy == 1) return rim ? B_STONE_BRICKS : B_WATER;
    if (dy == 2) {
        // At ax 4 the planks lie on the rim; at ax 3 they stand over the water and carry the torch
        // one cell higher.
        if ((dz == 5 || dz == 8 || dz == 11) && ax >= 3) return B_OAK_PLANKS;  // the jetties
        if (dx == 0 && dz == 4) return B_FISH_TANK;
    }
    if (dy == 3 && (dz == 5 || dz == 8 || dz == 11) && ax == 3) return B_TORCH;
    if (dy >= 2 && dy <= 6) return B_AIR;
    return {};
}

Expect barnCell(int dx, int dy, int dz) {
    const int ax = std::abs(dx), az = std::abs(dz);
    // az = 9 - dy draws the slope: 3 at dy 6, down to 0 at the ridge, dy 9. Like the hall's roof
    // it is asked first, since it reaches ax 6, beyond the bounds below.
    if (ax <= 6 && dy >= 6 && dy <= 9 && az == 9 - dy) return B_WOOD_TOP;
    if (ax > 5 || az > 4) return {};
    if (dy == 0) return B_DIRT;
    if (dy >= 1 && dy <= 5 && (ax == 5 || az == 4)) {
        if (dz == -4 && ax <= 2 && dy <= 4) return B_AIR;  // the doorway
        // Posts at dx -5, 0 and 5. The doorway has been asked before, so the front's middle post
        // is left with its cell at dy 5.
        if (az == 4 && dx % 5 == 0) return B_DARK_OAK_LOG;
        return B_OAK_PLANKS;
    }
    if (dy == 1) {
        if (dz == 3) return B_FENCE;
        if (dz == 2 && ax == 3) return B_DIRT;
        if (dz == 2 && dx == 0) return B_WATER;
        if (dz == -2 && (dx == -4 || dx == 3)) return B_DIRT;
        if (dz == -2 && (dx == -3 || dx == 4)) return B_WOOD;
    }
    if (dy == 2 && dz == 2 && ax == 3) return B_WOOD;
    if (dy == 4 && ax == 4 && az == 3) return B_TORCH;
    if (dy >= 1 && dy <= 12) return B_AIR;
    return {};
}

TEST(VillageBuildings, LayersOnLevelGround) {
    // Ground exactly at the floor: a column gets its floor cell and nothing under it.
    BaseRegion base = flatBase(0, 0, 2, 2, BUILDING_FLOOR + 1, BIOME_PLAINS);
    struct Case {
        Building b;
        Expect (*cell)(int, int, int);
    } cases[] = {{FORGE, forgeCell}, {HALL, hallCell}, {TOWER, towerCell}, {FISHING_HALL, fishingHallCell},
                 {BARN, barnCell}};
    // From here the box below covers x 8 to 24 and z 5 to 27, inside the 2 x 2 chunks. It goes
    // beyond the furthest reach of the cell functions, 6 in x, 13 in z and 24 in dy, so that stray
    // blocks are found.
    const int x = 16, z = 12;
    for (const Case& k : cases) {
        SCOPED_TRACE(kNames[k.b]);
        CanvasCopy cc = buildOn(base, k.b, x, z);
        int mismatches = 0;
        for (int dx = -8; dx <= 8; ++dx)
            for (int dz = -7; dz <= 15; ++dz)
                for (int dy = -3; dy <= 27; ++dy) {
                    const Expect e = k.cell(dx, dy, dz);
                    const BlockType want = e ? *e : base.at((x + dx) >> 4, (z + dz) >> 4).get(
                                                         cellIndex((x + dx) & 15, BUILDING_FLOOR + dy, (z + dz) & 15));
                    const BlockType got = cc.cv().get(x + dx, BUILDING_FLOOR + dy, z + dz);
                    // mismatches goes up for each wrong cell, but only the first five are printed;
                    // the check after the loops reports the full count.
                    if (got != want && mismatches++ < 5)
                        ADD_FAILURE() << "(" << dx << ", " << dy << ", " << dz << "): " << got << ", want " << want;
                }
        EXPECT_EQ(mismatches, 0);
    }
}

// ---------------------------------------------------------------- foundations

TEST(VillageBuildings, TheForgeHearthsLavaLevelLandsWithItsBlock) {
    // The origin in chunk 1, the hearth column (x - 2, z + 2) in chunk 0.
    BaseRegion base = flatBase(0, 0, 2, 1, BUILDING_FLOOR + 1, BIOME_PLAINS);
    const int x = 17, z = 8;
    Residents res;
    VillageEnv env = envOnGround(BUILDING_FLOOR, &res);
    for (int i = 0; i < 2; ++i) {
        CanvasCopy piece(base, i, 0, 1, 1);
        VillageBuilder(piece.cv(), villageSiteAt(100000, 100000, BUILDING_FLOOR), env).house1(x, BUILDING_FLOOR, z, 0u);
        const Chunk& c = *piece.chunks[0];
        for (int cell = 0; cell < CHUNK_CELLS; ++cell) {
            const bool hearth = i == 0 && cell == cellIndex(15, BUILDING_FLOOR + 1, 10);
            // Both chunks are checked cell by cell: a level without its lava, which could turn up
            // in chunk 1, fails as well as lava without its level.
            ASSERT_EQ(c.lava(cell), hearth ? 7 : 0) << "chunk " << i << " cell " << cell;
            ASSERT_EQ(c.get(cell) == B_LAVA, hearth) << "chunk " << i << " cell " << cell;
        }
    }
    EXPECT_EQ(res.got.size(), 1u);  // from chunk 1, which holds the origin
}

TEST(VillageBuildings, FoundationsOnHigherGround) {
    struct Case {
        Building b;
        // One column is raised so that its top block lies `above` cells over the floor. The list
        // gives the blocks wanted there, and a closing B_AIR, where there is one, shows that the
        // fill ends at the old ground.
        int dx, dz, above;
        std::vector<BlockType> column;  // dy 0 up
    };
    const BlockType SB = B_STONE_BRICKS, OP = B_OAK_PLANKS;
    std::vector<BlockType> shaft;
    // The ground stands 27 above the floor at the tower's centre, so bricks fill the shaft up to
    // there, past the usual clearance at 24, while planks and lamps keep their places.
    for (int dy = 0; dy <= 27; ++dy)
        shaft.push_back(dy == 6 || dy == 12 || dy == 18 ? OP
                                                         : (dy == 7 || dy == 13 || dy == 19 ? B_COPPER_LAMP_LIT : SB));
    // The building's own blocks win over the fill, which takes the cells that would be air: in the
    // hall's column the planks and the window at dy 4 to 6 stay, and bricks take 7 to 15.
    const Case cases[] = {
        // The forge's opening is filled where the ground stands 7 above.
        {FORGE, 0, -4, 7, {B_COBBLESTONE, SB, SB, SB, SB, SB, SB, SB, B_AIR}},
        {HALL, -4, -5, 15, {SB, SB, SB, SB, OP, B_GLASS_CLEAR, OP, SB, SB, SB, SB, SB, SB, SB, SB, SB, B_AIR}},
        {TOWER, 0, 0, 27, shaft},
    };
    const int x = 16, z = 16;
    for (const Case& k : cases) {
        SCOPED_TRACE(kNames[k.b]);
        BaseRegion base = flatBase(0, 0, 2, 2, BUILDING_FLOOR + 1, BIOME_PLAINS);
        const int wx = x + k.dx, wz = z + k.dz;
        // The index picks the chunk, then the column in it. For the forge, wx 16 and wz 12 give
        // entry 1 * 2 + 0 = 2 and column (0, 12).
        base.heights[(wx >> 4) * 2 + (wz >> 4)][wx & 15][wz & 15] = BUILDING_FLOOR + k.above + 1;
        CanvasCopy cc = buildOn(base, k.b, x, z);
        for (size_t dy = 0; dy < k.column.size(); ++dy)
            EXPECT_EQ(cc.cv().get(wx, BUILDING_FLOOR + int(dy), wz), k.column[dy]) << "dy " << dy;
    }
}

TEST(VillageBuildings, FoundationsOnLowerGround) {
    const int below = 5, x = 16, z = 12;
    BaseRegion base = flatBase(0, 0, 2, 2, BUILDING_FLOOR - below + 1, BIOME_PLAINS);
    auto at = [](CanvasCopy& cc, int dx, int dy, int dz) { return cc.cv().get(x + dx, BUILDING_FLOOR + dy, z + dz); };
    {
        // The ground passed on must match the base, because it is the height taken for columns
        // outside the canvas.
        CanvasCopy cc = buildOn(base, FISHING_HALL, x, z, 0u, nullptr, BUILDING_FLOOR - below);
        // Starts at -below: the bricks replace the old surface block too.
        for (int dy = -below; dy <= 0; ++dy) {
            EXPECT_EQ(at(cc, -4, dy, 0), B_STONE_BRICKS) << dy;  // the pier ring
            EXPECT_EQ(at(cc, 2, dy, 3), B_STONE_BRICKS) << dy;
        }
        EXPECT_EQ(at(cc, 0, -1, 0), B_AIR);  // inside the ring
        for (int sx = -4; sx <= 4; sx += 8) {
            EXPECT_EQ(at(cc, sx, 1, -4), B_STONE_BRICKS);  // the side wall's front end ...
            // Starts one higher, since -below is the old grass.
            for (int dy = -below + 1; dy <= 0; ++dy) EXPECT_EQ(at(cc, sx, dy, -4), B_AIR) << dy;  // ... hangs
            EXPECT_EQ(at(cc, sx, 0, 9), B_STONE_BRICKS);  // the rim ...
            EXPECT_EQ(at(cc, sx, -1, 9), B_AIR);          // ... with nothing under it
        }
        EXPECT_EQ(at(cc, 0, 0, 13), B_STONE_BRICKS);
        EXPECT_EQ(at(cc, 0, -1, 13), B_AIR);
        EXPECT_EQ(at(cc, 0, -1, 8), B_STONE);  // the pond's bed ...
        EXPECT_EQ(at(cc, 0, -2, 8), B_AIR);    // ... on nothing
        // The water stands level with the rim, one above the hall's floor.
        EXPECT_EQ(at(cc, 0, 1, 8), B_WATER);
        EXPECT_EQ(at(cc, 0, 2, 8), B_AIR);
        EXPECT_EQ(at(cc, 0, 0, 8), B_WATER);
        EXPECT_EQ(cc.cv().water(x, BUILDING_FLOOR + 1, z + 8), 0);  // a block kind alone
    }
    {  // the barn and the watchtower
        CanvasCopy cc = buildOn(base, BARN, x, z, 0u, nullptr, BUILDING_FLOOR - below);
        for (int dy = -below; dy < 0; ++dy) {
            EXPECT_EQ(at(cc, 5, dy, 4), B_STONE_BRICKS) << dy;
            // The barn stays hollow in the middle: grass at the old surface and air from there up
            // to its floor.
            EXPECT_EQ(at(cc, 0, dy, 0), dy == -below ? B_GRASS : B_AIR) << dy;
        }
        EXPECT_EQ(at(cc, 5, 0, 4), B_DIRT);
        EXPECT_EQ(at(cc, 0, 1, 2), B_WATER);  // the trough, a block kind alone
        EXPECT_EQ(cc.cv().water(x, BUILDING_FLOOR + 1, z + 2), 0);
        CanvasCopy t = buildOn(base, TOWER, x, z, 0u, nullptr, BUILDING_FLOOR - below);
        // Unlike the barn, the tower stands on a solid base: all 25 columns are filled from the
        // old surface up.
        for (int dx = -2; dx <= 2; ++dx)
            for (int dz = -2; dz <= 2; ++dz)
                for (int dy = -below; dy <= 0; ++dy) EXPECT_EQ(at(t, dx, dy, dz), B_STONE_BRICKS);
    }
}

// ---------------------------------------------------------------- chests

TEST(VillageBuildings, ChestCountsAndTheSameBlocksForEveryHash) {
    struct Case {
        Building b;
        uint32_t hash;
        // In slot order. The hash moves some of the counts, such as the hall's apples from 10 to
        // 14, while the kinds and their order stay and the torches remain 6.
        std::vector<std::pair<BlockType, int>> stacks;
    } cases[] = {
        {FORGE, 0u, {{B_IRON_ORE, 16}, {B_COAL_ORE, 12}, {B_GOLD_ORE, 4}, {B_COPPER_ORE, 8}}},
        {FORGE, 0xffffffffu, {{B_IRON_ORE, 23}, {B_COAL_ORE, 13}, {B_GOLD_ORE, 4}, {B_COPPER_ORE, 11}}},
        {HALL, 0u, {{B_APPLE, 10}, {B_TORCH, 6}, {B_WOOD, 8}}},
        {HALL, 100u, {{B_APPLE, 14}, {B_TORCH, 6}, {B_WOOD, 14}}},
        {HALL, 0xffffffffu, {{B_APPLE, 13}, {B_TORCH, 6}, {B_WOOD, 15}}},
        {TOWER, 0u, {{B_IRON_ORE, 8}, {B_TORCH, 6}, {B_APPLE, 4}}},
        {TOWER, 100u, {{B_IRON_ORE, 12}, {B_TORCH, 6}, {B_APPLE, 6}}},
        {TOWER, 0xffffffffu, {{B_IRON_ORE, 15}, {B_TORCH, 6}, {B_APPLE, 7}}},
    };
    BaseRegion base = flatBase(0, 0, 2, 2, BUILDING_FLOOR + 1, BIOME_PLAINS);
    const int x = 16, z = 16;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(kNames[k.b]) + " " + std::to_string(k.hash));
        CanvasCopy a = buildOn(base, k.b, x, z, k.hash);
        ASSERT_EQ(a.chests.size(), 1u);
        // houseChestOffset() takes the plot numbering, in which the forge is 1, the hall 2 and the
        // watchtower 4.
        const int type = k.b == FORGE ? 1 : (k.b == HALL ? 2 : 4);
        EXPECT_EQ(a.chests[0].pos, glm::ivec3(x, BUILDING_FLOOR, z) + houseChestOffset(type));
        EXPECT_EQ(a.cv().get(a.chests[0].pos.x, a.chests[0].pos.y, a.chests[0].pos.z), B_CHEST);
        const ChestContents& c = a.chests[0].slots;
        for (size_t i = 0; i < c.size(); ++i) {
            if (i < k.stacks.size()) {
                EXPECT_EQ(c[i].block, k.stacks[i].first) << i;
                EXPECT_EQ(static_cast<int>(c[i].count), k.stacks[i].second) << i;
                EXPECT_EQ(c[i].item, IT_NONE);
            } else {
                EXPECT_EQ(c[i].count, 0u) << i;
            }
        }
        // Another hash may change what lies in the chest, but no block of the building.
        CanvasCopy b = buildOn(base, k.b, x, z, 12345u);
        for (size_t n = 0; n < a.chunks.size(); ++n)
            for (int i = 0; i < CHUNK_CELLS; ++i) ASSERT_EQ(a.chunks[n]->get(i), b.chunks[n]->get(i));
    }
}

// ---------------------------------------------------------------- the plots

// A cell only the building of its kind has, clear of the plot's post.
struct Signature {
    int dx, dy, dz;
    BlockType b;
};
// Indexed by plotBuilding()'s number, so the order of the rows is fixed.
const Signature kSignatures[] = {
    {3, 1, -1, B_CHEST},        // 0: the cottage
    {-2, 0, 2, B_OBSIDIAN},     // 1: the forge
    {3, 1, 4, B_CHEST},         // 2: the hall
    {-4, 1, 3, B_FENCE},        // 3: the barn
    {-1, 19, -1, B_CHEST},      // 4: the watchtower
    {0, 2, 4, B_FISH_TANK},     // 5: the fishing hall
};

// Villages whose fishing-hall plot's own variant is 0, 1, 2, 3, 4 and 2, the
// halls on plots 6, 4, 4, 4, 0 and 2 (vh is even: never an odd plot).
TEST(VillagePlots, TheFishingHallTakesPlotVhAnd7AndEveryPlotIsBuilt) {
    // Worked for the first: 3525877166 & 7 = 6, so the hall is on plot 6; shifted right by 4 * 6 =
    // 24 bits the hash is 210, and 210 % 5 = 0, the plot's own variant. Between them the hashes
    // make the hall replace each of the five variants.
    const std::pair<uint32_t, uint32_t> hashes[] = {{3525877166u, 0}, {395604244u, 1},  {1115273948u, 2},
                                                    {3672860100u, 3}, {2735305224u, 4}, {3597969202u, 2}};
    const int vy = 120;
    BaseRegion base = flatBase(0, 0, 8, 8, vy + 1, BIOME_PLAINS);
    for (auto [vh, variant] : hashes) {
        SCOPED_TRACE(vh);
        ASSERT_EQ((vh >> (4 * (vh & 7u))) % 5u, variant);
        const VillageSpot s = villageSiteAt(64, 64, vy, vh);
        CanvasCopy cc(base);
        Residents res;
        VillageEnv env = envOnGround(vy, &res);
        VillageBuilder(cc.cv(), s, env).build();
        int halls = 0, residents = 0;
        for (int k = 0; k < 8; ++k) {
            const int b = plotBuilding(vh, k);
            const int x = s.cx + VILLAGE_PLOTS[k][0], z = s.cz + VILLAGE_PLOTS[k][1];
            const Signature& g = kSignatures[b];
            EXPECT_EQ(cc.cv().get(x + g.dx, vy + g.dy, z + g.dz), g.b) << "plot " << k;
            // Looks for the trophy on each plot, whatever is meant to stand there, so that a
            // second fishing hall would be counted too.
            halls += cc.cv().get(x, vy + 1, z + 2) == B_TROPHY_BLOCK;
            // The barn, number 3, houses nobody; each of the other kinds reports one resident.
            residents += b != 3;
            // Hall and barn open to -z and the pond lies to +z, whatever the
            // plot; no post shuts the hall's door or stands before the tower's.
            if (b == 5) {
                EXPECT_EQ(cc.cv().get(x, vy + 1, z - 3), B_AIR) << "plot " << k;
                EXPECT_EQ(cc.cv().get(x, vy + 2, z - 3), B_AIR) << "plot " << k;
                EXPECT_EQ(cc.cv().get(x, vy + 1, z + 8), B_WATER) << "plot " << k;
            }
            if (b == 4) {
                for (int dz = 2; dz <= 3; ++dz)
                    for (int dy = 1; dy <= 2; ++dy) EXPECT_EQ(cc.cv().get(x, vy + dy, z + dz), B_AIR) << "plot " << k;
            }
            if (b == 3) {
                // The barn's doorway is 5 wide and 4 high; a post standing in it would fail here.
                for (int dx = -2; dx <= 2; ++dx)
                    for (int dy = 1; dy <= 4; ++dy) EXPECT_EQ(cc.cv().get(x + dx, vy + dy, z - 4), B_AIR);
            }
        }
        EXPECT_EQ(halls, 1);
        EXPECT_EQ(static_cast<int>(res.got.size()), residents);  // no barn reports
        // Chunks beyond the reach skip the pass: nothing may stand there.
        for (int x = 0; x < 128; ++x)
            for (int z = 0; z < 128; ++z) {
                // The reach is a square round the centre: a column is passed over only when it
                // lies within it on both axes. Beyond it the base must be as it was, stone below,
                // grass at vy and air above.
                if (std::abs(x - s.cx) <= VILLAGE_REACH && std::abs(z - s.cz) <= VILLAGE_REACH) continue;
                for (int y = vy - 20; y <= vy + 30; ++y)
                    ASSERT_EQ(cc.cv().get(x, y, z), y < vy ? B_STONE : (y == vy ? B_GRASS : B_AIR));
            }
    }
}

}  // namespace
