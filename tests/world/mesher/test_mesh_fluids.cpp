// Fluid surfaces by level, neighbours and cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "mesh_scene.h"

namespace {

const int MESH_FLUIDS_Y = 80;
const int X = 5, Z = 5;

struct FluidCase {
    const char* name;
    BlockType kind;
    uint8_t level;
    // Scene around the cell at (X, MESH_FLUIDS_Y, Z).
    void (*setup)(MeshScene&);
    int topQuads;        // 0 or 1
    float corner[4];     // top corner heights above MESH_FLUIDS_Y: (x0,z0), (x0,z1), (x1,z1), (x1,z0)
    int sideQuads;
    float sideTop;       // H above MESH_FLUIDS_Y
};

void nothing(MeshScene&) {}
void fullWaterAround(MeshScene& s) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz)
            if (dx || dz) s.water(X + dx, MESH_FLUIDS_Y, Z + dz, B_WATER, 8);
}
void waterAbove(MeshScene& s) { s.water(X, MESH_FLUIDS_Y + 1, Z, B_WATER, 8); }
void stoneAbove(MeshScene& s) { s.set(X, MESH_FLUIDS_Y + 1, Z, B_STONE); }
void level2Beside(MeshScene& s) { s.water(X - 1, MESH_FLUIDS_Y, Z - 1, B_WATER, 2); }
void neighbourKinds(MeshScene& s) {
    s.set(X + 1, MESH_FLUIDS_Y, Z, B_STONE);
    s.set(X - 1, MESH_FLUIDS_Y, Z, B_GLASS);
    s.set(X, MESH_FLUIDS_Y, Z - 1, B_OAK_LEAVES);
    s.water(X, MESH_FLUIDS_Y, Z + 1, B_SWAMP_WATER, 8);
}

TEST(MeshFluids, SurfacesByLevelAndSurroundings) {
    const FluidCase cases[] = {
        {"level 4 in air", B_WATER, 4, nothing, 1, {0.5f, 0.5f, 0.5f, 0.5f}, 4, 0.5f},
        {"level 1 in air", B_WATER, 1, nothing, 1, {0.125f, 0.125f, 0.125f, 0.125f}, 4, 0.125f},
        {"level 1, level 2 at a corner", B_WATER, 1, level2Beside, 1, {0.1875f, 0.125f, 0.125f, 0.125f}, 4, 0.125f},
        {"level 3 in a lake", B_WATER, 3, fullWaterAround, 1, {1, 1, 1, 1}, 0, 0},
        {"full cell in air", B_WATER, 8, nothing, 1, {1, 1, 1, 1}, 0, 0},
        {"level 0 is full", B_WATER, 0, nothing, 1, {1, 1, 1, 1}, 0, 0},
        {"covered by water", B_WATER, 8, waterAbove, 0, {}, 4, 1.0f},
        {"under stone, level 5", B_WATER, 5, stoneAbove, 0, {}, 4, 0.625f},
        {"under stone, full", B_WATER, 8, stoneAbove, 0, {}, 0, 0},
        {"lava level 7", B_LAVA, 7, nothing, 1, {0.875f, 0.875f, 0.875f, 0.875f}, 4, 0.875f},
        // Stone gets a face; glass, leaves and swamp water do not; the full cell shows no face to air.
        {"beside stone, glass, leaves, swamp", B_WATER, 8, neighbourKinds, 1, {1, 1, 1, 1}, 1, 1.0f},
    };
    for (const FluidCase& k : cases) {
        SCOPED_TRACE(k.name);
        MeshScene s;
        s.water(X, MESH_FLUIDS_Y, Z, k.kind, k.level);
        k.setup(s);
        const MeshLists m = s.mesh();
        const auto& list = k.kind == B_LAVA ? m.lava : m.water;
        if (k.kind == B_LAVA) EXPECT_TRUE(m.water.empty());
        // Only the cell's own faces: other fluid cells of the scene lie elsewhere.
        std::vector<Vtx> own;
        for (size_t q = 0; q < list.size(); q += 6) {
            bool mine = true;
            for (size_t i = q; i < q + 6; ++i)
                mine = mine && list[i].x >= X && list[i].x <= X + 1 && list[i].z >= Z && list[i].z <= Z + 1 &&
                       list[i].y >= MESH_FLUIDS_Y && list[i].y <= MESH_FLUIDS_Y + 1;
            if (mine) own.insert(own.end(), list.begin() + q, list.begin() + q + 6);
        }
        const auto top = withNormal(own, 0);
        ASSERT_EQ(top.size(), 6u * k.topQuads);
        const UV4 t = tileUV(k.kind, 0);
        for (const Vtx& v : top) {
            const int ci = v.x == X ? (v.z == Z ? 0 : 1) : (v.z == Z + 1 ? 2 : 3);
            EXPECT_FLOAT_EQ(v.y - MESH_FLUIDS_Y, k.corner[ci]) << "corner " << ci;
            EXPECT_FLOAT_EQ(v.shade, 1.0f);
        }
        const size_t sides = own.size() - top.size();
        ASSERT_EQ(sides, 6u * k.sideQuads);
        for (const Vtx& v : own) {
            EXPECT_EQ(v.tile.v0, t.v0);  // every face shows the kind's top tile
            if (static_cast<int>(v.normal) == 0) continue;
            EXPECT_FLOAT_EQ(v.shade, 0.8f);
            EXPECT_TRUE(v.y == MESH_FLUIDS_Y || std::abs(v.y - MESH_FLUIDS_Y - k.sideTop) < 1e-5f) << v.y;
        }
    }
}

TEST(MeshFluids, BorderTowardAbsentChunkHasNoSideAndFullCorners) {
    MeshScene s(false);  // no neighbours at all
    s.water(15, MESH_FLUIDS_Y, 5, B_WATER, 4);
    s.set(15, MESH_FLUIDS_Y, 5, B_WATER);
    const MeshLists m = s.mesh();
    EXPECT_TRUE(withNormal(m.water, NORMAL_POS_X).empty());
    EXPECT_EQ(withNormal(m.water, NORMAL_NEG_X).size(), 6u);
    for (const Vtx& v : withNormal(m.water, 0)) {
        // Corners on the absent side count its two cells as full: (0.5 + 1 + 1) / 3.
        if (v.x == 16) EXPECT_NEAR(v.y - MESH_FLUIDS_Y, 2.5f / 3.0f, 1e-5f);
        else EXPECT_FLOAT_EQ(v.y - MESH_FLUIDS_Y, 0.5f);
    }
}

TEST(MeshFluids, WaterAndLavaMeetAtTheLava) {
    MeshScene s;
    s.water(X, MESH_FLUIDS_Y, Z, B_WATER, 4);
    s.water(X + 1, MESH_FLUIDS_Y, Z, B_LAVA, 4);
    const MeshLists m = s.mesh();
    // Lava is opaque: the water shows a face toward it; the lava none toward water.
    int waterFacesAtBoundary = 0, lavaFacesAtBoundary = 0;
    for (const Vtx& v : withNormal(m.water, NORMAL_POS_X)) waterFacesAtBoundary += v.x == X + 1;
    for (const Vtx& v : withNormal(m.lava, NORMAL_NEG_X)) lavaFacesAtBoundary += v.x == X + 1;
    EXPECT_EQ(waterFacesAtBoundary, 6);
    EXPECT_EQ(lavaFacesAtBoundary, 0);
}

}  // namespace

// The mesher reads a row's levels through the row: every cell of every row
// reads as it does alone, in bands written, bands never written, and at the
// ends of a band's heights.
TEST(MeshFluids, RowLevelsReadAsTheCellsDo) {
    auto c = std::make_unique<Chunk>(ChunkPos{0, 0});
    uint32_t seed = 7;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    const int heights[] = {0, 15, 16, 31, 100, 255};
    for (int y : {15, 16, 100})  // bands 0, 1 and 6; the others stay unwritten
        for (int lx = 0; lx < CHUNK_W; ++lx)
            for (int lz = 0; lz < CHUNK_W; ++lz) {
                c->setLava(cellIndex(lx, y, lz), static_cast<uint8_t>(next() % 9));
                c->setWater(cellIndex(lx, y, lz), static_cast<uint8_t>(next() % 9));
            }
    for (int y : heights)
        for (int lx = 0; lx < CHUNK_W; ++lx) {
            const uint8_t* lava = c->lavaRow(cellIndex(lx, y, 0));
            const uint8_t* water = c->waterRow(cellIndex(lx, y, 0));
            const bool written = y / 16 == 0 || y / 16 == 1 || y / 16 == 6;
            EXPECT_EQ(lava != nullptr, written) << y;
            EXPECT_EQ(water != nullptr, written) << y;
            for (int lz = 0; lz < CHUNK_W; ++lz) {
                EXPECT_EQ(FluidLevels::rowLevel(lava, lz), c->lava(cellIndex(lx, y, lz))) << lx << ' ' << y << ' ' << lz;
                EXPECT_EQ(FluidLevels::rowLevel(water, lz), c->water(cellIndex(lx, y, lz))) << lx << ' ' << y << ' ' << lz;
            }
        }
}
