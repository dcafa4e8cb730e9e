// Far-distance meshes: merged tops and water, per-cell sides on every border.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "mesh_scene.h"

namespace {

using LodVtx = ChunkVertex;

std::vector<LodVtx> lodMesh(MeshScene& s, int cx = 0, int cz = 0) {
    Chunk* c = s.chunk(cx, cz);
    EXPECT_TRUE(c->tryClaim());
    s.w.buildMeshLOD(*c);
    c->release();
    std::lock_guard<std::mutex> lk(c->meshMutex);
    EXPECT_TRUE(c->lodReady);
    const auto v = decode(c->lodVerts, cx * CHUNK_W, cz * CHUNK_W);
    // Far quads are drawn over the whole atlas.
    for (const LodVtx& x : v) {
        EXPECT_EQ(x.tile.u0, 0.0f);
        EXPECT_EQ(x.tile.v1, 1.0f);
    }
    return v;
}

std::map<int, int> quadsByNormal(const std::vector<LodVtx>& v) {
    std::map<int, int> n;
    for (size_t i = 0; i < v.size(); i += 6) n[static_cast<int>(v[i].normal)]++;
    return n;
}

TEST(MeshLod, SingleBlockHasFiveFacesAndNoBottom) {
    MeshScene s(false);
    s.set(5, 10, 5, B_STONE);
    const auto v = lodMesh(s);
    ASSERT_EQ(v.size(), 30u);
    EXPECT_EQ(quadsByNormal(v), (std::map<int, int>{{0, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    for (const LodVtx& x : v) EXPECT_EQ(x.shade, 1.0f);
}

TEST(MeshLod, FlatLayerIsOneTopAndEveryBorderShowsItsWall) {
    MeshScene s(false);
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) s.set(x, 20, z, B_GRASS);
    const auto v = lodMesh(s);
    EXPECT_EQ(quadsByNormal(v), (std::map<int, int>{{0, 1}, {2, 16}, {3, 16}, {4, 16}, {5, 16}}));
    const UV4 t = tileUV(B_GRASS, 0);
    for (size_t i = 0; i < 6; ++i) {
        ASSERT_EQ(v[i].normal, 0.0f);
        // One tile over the whole top: far vertices have no tile bounds to repeat it within.
        EXPECT_TRUE(v[i].u == t.u0 || v[i].u == t.u1);
        EXPECT_TRUE(v[i].v == t.v0 || v[i].v == t.v1);
        // The near mesher's way round: (u0, v0) at the low corner.
        if (v[i].u == t.u0 && v[i].v == t.v0) {
            EXPECT_EQ(std::make_pair(v[i].x, v[i].z), std::make_pair(0.0f, 0.0f));
        }
    }
}

// A face's picture lies the same way round in the far mesh as in the near
// mesh: every corner of every face the two share takes the same atlas point.
TEST(MeshLod, TexturesLieAsInTheNearMesh) {
    MeshScene s(false);
    const BlockType kinds[] = {B_GRASS, B_WOOD, B_FURNACE, B_BRICKS};
    for (int i = 0; i < 4; ++i) s.set(2 + 3 * i, 40, 7, kinds[i]);  // apart: nothing merges
    using Key = std::tuple<int, float, float, float>;               // normal, corner
    std::map<Key, std::pair<float, float>> nearUV;
    for (const Vtx& v : s.mesh().opaque) {
        const auto uv = std::make_pair(v.u, v.v);
        const auto [it, fresh] = nearUV.emplace(Key{static_cast<int>(v.normal), v.x, v.y, v.z}, uv);
        EXPECT_EQ(it->second, uv) << "one atlas point per corner";
    }
    int matched = 0;
    for (const LodVtx& v : lodMesh(s)) {
        const auto it = nearUV.find(Key{static_cast<int>(v.normal), v.x, v.y, v.z});
        ASSERT_NE(it, nearUV.end()) << "normal " << v.normal << " at " << v.x << "," << v.y << "," << v.z;
        // Equal up to rounding: a texel is more than 1e-4 across.
        EXPECT_NEAR(it->second.first, v.u, 1e-6f) << "u, normal " << v.normal << " at " << v.x << "," << v.y << "," << v.z;
        EXPECT_NEAR(it->second.second, v.v, 1e-6f) << "v, normal " << v.normal << " at " << v.x << "," << v.y << "," << v.z;
        ++matched;
    }
    EXPECT_EQ(matched, 4 * 30);  // five faces of each block, six vertices a face
}

TEST(MeshLod, KindsSplitAndWaterMerges) {
    MeshScene s(false);
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) {
            s.set(x, 20, z, x < 8 ? B_STONE : B_DIRT);
            s.set(x, 21, z, z < 8 ? B_WATER : B_SWAMP_WATER);
        }
    s.set(3, 22, 3, B_STONE);  // water under a block has no surface there
    s.set(12, 22, 12, B_LAVA);  // nor under lava
    const auto v = lodMesh(s);
    const auto n = quadsByNormal(v);
    EXPECT_EQ(n.at(0), 3);  // both halves of the ground under the water, the stone on it
    EXPECT_GE(n.at(6), 3);           // the water surface goes round the two gaps
    int waterCells = 0;
    for (size_t i = 0; i < v.size(); i += 6) {
        if (v[i].normal != 6.0f) continue;
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
        for (size_t k = i; k < i + 6; ++k) {
            lo[0] = std::min(lo[0], v[k].x), hi[0] = std::max(hi[0], v[k].x);
            lo[1] = std::min(lo[1], v[k].z), hi[1] = std::max(hi[1], v[k].z);
            EXPECT_EQ(v[k].y, 22.0f);
        }
        waterCells += static_cast<int>((hi[0] - lo[0]) * (hi[1] - lo[1]));
    }
    EXPECT_EQ(waterCells, 256 - 2);
    // Without the stone above, the two kinds of ground stay two tops.
    MeshScene t(false);
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) t.set(x, 20, z, x < 8 ? B_STONE : B_DIRT);
    EXPECT_EQ(quadsByNormal(lodMesh(t)).at(0), 2);
}

TEST(MeshLod, SidesFaceOpenCellsOnly) {
    MeshScene s(false);
    for (int x = 4; x <= 6; ++x)
        for (int y = 10; y <= 12; ++y)
            for (int z = 4; z <= 6; ++z) s.set(x, y, z, B_STONE);
    s.set(7, 11, 5, B_LAVA);  // open: the stone beside it shows a face
    const auto n = quadsByNormal(lodMesh(s));
    EXPECT_EQ(n.at(2), 9);
    EXPECT_EQ(n.at(3), 9);
    EXPECT_EQ(n.at(4), 9);
    EXPECT_EQ(n.at(5), 9);
    EXPECT_EQ(n.at(0), 1);
}

}  // namespace
