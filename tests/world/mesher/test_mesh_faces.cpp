// Cube faces: culling, corner shading, canopy shade, greedy merging, the
// neighbourhood claim and the hand-over of the lists.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>

#include "mesh_scene.h"
#include "world/mesh/block_opacity.h"
#include "world/mesh/mesh_context.h"

namespace {

const int Y = 64;

TEST(MeshFaces, SingleStoneIsSixLitQuadsAndFreesNeighbours) {
    MeshScene s;
    s.set(5, Y, 5, B_STONE);
    const MeshLists m = s.mesh();
    ASSERT_EQ(m.opaque.size(), 36u);
    const int columns[6] = {0, 2, 1, 1, 1, 1};
    for (int n = 0; n < 6; ++n) {
        const auto face = withNormal(m.opaque, n);
        ASSERT_EQ(face.size(), 6u) << n;
        const UV4 t = tileUV(B_STONE, columns[n]);
        for (const Vtx& v : face) {
            EXPECT_FLOAT_EQ(v.shade, 1.0f);
            EXPECT_EQ(v.tile.u0, t.u0);
            EXPECT_EQ(v.tile.v0, t.v0);
            EXPECT_EQ(v.tile.u1, t.u1);
            EXPECT_EQ(v.tile.v1, t.v1);
            EXPECT_GE(v.x, 5.0f);
            EXPECT_LE(v.x, 6.0f);
            EXPECT_GE(v.y, float(Y));
            EXPECT_LE(v.y, float(Y + 1));
        }
    }
    // The top sits on y + 1, the bottom on y.
    for (const Vtx& v : withNormal(m.opaque, 0)) EXPECT_EQ(v.y, float(Y + 1));
    for (const Vtx& v : withNormal(m.opaque, 1)) EXPECT_EQ(v.y, float(Y));
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) EXPECT_FALSE(s.chunk(dx, dz)->busy.load());
    EXPECT_FALSE(s.chunk()->needsRemesh.load());
    EXPECT_TRUE(s.chunk()->readyFlag(s.chunk()->meshReady));
}

TEST(MeshFaces, TouchingStonesMergeAndHideTheSharedFaces) {
    MeshScene s;
    s.set(5, Y, 5, B_STONE);
    s.set(5, Y, 6, B_STONE);
    const MeshLists m = s.mesh();
    ASSERT_EQ(m.opaque.size(), 36u);  // six merged quads
    const auto top = withNormal(m.opaque, 0);
    const UV4 t = tileUV(B_STONE, 0);
    float maxU = 0, maxV = 0;
    for (const Vtx& v : top) maxU = std::max(maxU, v.u), maxV = std::max(maxV, v.v);
    EXPECT_FLOAT_EQ(maxU, t.u1);                      // one block along x
    EXPECT_FLOAT_EQ(maxV, t.v0 + 2 * (t.v1 - t.v0));  // two tiles along z
}

TEST(MeshFaces, FlatGrassLayerIsOneTopQuad) {
    MeshScene s;
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) s.set(x, Y, z, B_GRASS);
    const MeshLists m = s.mesh();
    const auto top = withNormal(m.opaque, 0);
    ASSERT_EQ(top.size(), 6u);
    const UV4 t = tileUV(B_GRASS, 0);
    float maxU = 0, maxV = 0;
    for (const Vtx& v : top) maxU = std::max(maxU, v.u), maxV = std::max(maxV, v.v);
    EXPECT_FLOAT_EQ(maxU, t.u0 + 16 * (t.u1 - t.u0));
    EXPECT_FLOAT_EQ(maxV, t.v0 + 16 * (t.v1 - t.v0));
}

TEST(MeshFaces, CornerShadeTable) {
    struct Case {
        bool s1, s2, d;
        float shade;
        int level;
    };
    const Case cases[] = {{false, false, false, 1.0f, 3}, {false, false, true, 0.8f, 2},
                          {true, false, true, 0.62f, 2},  {true, true, false, 0.45f, 1},
                          {true, true, true, 0.45f, 1},   {false, true, false, 0.8f, 2}};
    for (const Case& k : cases) {
        EXPECT_FLOAT_EQ(cornerShade(k.s1, k.s2, k.d), k.shade);
        EXPECT_EQ(aoLevel(cornerShade(k.s1, k.s2, k.d)), k.level);
    }
}

// Corner A of a face takes the shade of its level; the others their own value.
TEST(MeshFaces, OccludersDarkenTheTouchingCorners) {
    MeshScene s;
    s.set(5, Y, 5, B_STONE);
    s.set(4, Y + 1, 5, B_STONE);  // side cell of corner A of the top face
    s.set(5, Y + 1, 4, B_STONE);  // its other side cell
    std::vector<Vtx> top;
    for (const Vtx& v : withNormal(s.mesh().opaque, 0))
        if (v.y == Y + 1) top.push_back(v);  // the occluders have their own tops above
    ASSERT_EQ(top.size(), 6u);
    for (const Vtx& v : top) {
        if (v.x == 5 && v.z == 5) EXPECT_FLOAT_EQ(v.shade, 0.33f);       // A: both sides, level 1
        else if (v.x == 5 && v.z == 6) EXPECT_FLOAT_EQ(v.shade, 0.8f);   // B: one side
        else if (v.x == 6 && v.z == 5) EXPECT_FLOAT_EQ(v.shade, 0.8f);   // D: one side
        else EXPECT_FLOAT_EQ(v.shade, 1.0f);                             // C: clear
    }
}

TEST(MeshFaces, CanopyShadeAndGlowingTops) {
    struct Case {
        int leafDy, leaves;
        BlockType block;
        float brightness;
    };
    const Case cases[] = {
        {3, 1, B_STONE, 232.0f / 255.0f},  // one leaf three above: 0.09
        {1, 1, B_STONE, 1.0f},             // directly on the face: not counted
        {2, 9, B_STONE, 147.0f / 255.0f},  // nine leaves: capped at 0.42
        {2, 9, B_RUNITE_ORE, 1.35f},       // glows whatever is above
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.leafDy << " " << k.leaves << " " << k.block);
        MeshScene s;
        s.set(5, Y, 5, k.block);
        for (int i = 0; i < k.leaves; ++i) s.set(4 + i % 3, Y + k.leafDy, 4 + i / 3, B_OAK_LEAVES);
        // The block's own top: the clear corner C carries the face brightness.
        const UV4 t = tileUV(k.block, 0);
        float brightest = 0.0f;
        int n = 0;
        for (const Vtx& v : withNormal(s.mesh().opaque, 0))
            if (v.y == Y + 1 && v.tile.v0 == t.v0) brightest = std::max(brightest, v.shade), ++n;
        EXPECT_EQ(n, 6);
        EXPECT_FLOAT_EQ(brightest, k.brightness);
    }
}

// A lone block reads its neighbour chunks one layer down, one up (corners) and
// up to five up (leaves over its top), across the 64-layer words the build
// keeps its layer sets in; the neighbours hold nothing else.
TEST(MeshFaces, NeighbourCellsAtTheEndsOfWhatABlockReads) {
    struct Case {
        int x, y, z;     // the chunk's block
        int nx, ny, nz;  // the neighbour's cell
        BlockType nb;
        int normal;
    };
    const Case cases[] = {
        {5, 63, 0, 5, 64, -1, B_STONE, NORMAL_POS_Y},        // -Z end column, one up, next word
        {5, 64, 15, 5, 63, 16, B_STONE, NORMAL_NEG_Y},       // +Z end column, one down, word before
        {0, 63, 5, -1, 64, 5, B_STONE, NORMAL_POS_Y},        // -X slab
        {15, 64, 5, 16, 63, 5, B_STONE, NORMAL_NEG_Y},       // +X slab
        {0, 63, 0, -1, 64, -1, B_STONE, NORMAL_POS_Y},       // corner column
        {15, 59, 15, 16, 64, 16, B_OAK_LEAVES, NORMAL_POS_Y},  // leaves five up, corner column
        {5, 59, 0, 5, 64, -1, B_OAK_LEAVES, NORMAL_POS_Y},   // leaves five up, end column
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.x << " " << k.y << " " << k.z << " / " << k.nx << " " << k.ny << " " << k.nz);
        auto darkest = [&](bool withNeighbour) {
            MeshScene s;
            s.set(k.x, k.y, k.z, B_STONE);
            if (withNeighbour) s.set(k.nx, k.ny, k.nz, k.nb);
            float d = 2.0f;
            int n = 0;
            for (const Vtx& v : withNormal(s.mesh().opaque, k.normal)) d = std::min(d, v.shade), ++n;
            EXPECT_EQ(n, 6);
            return d;
        };
        EXPECT_FLOAT_EQ(darkest(false), 1.0f);
        // Leaves four layers above the top's layer take 0.18 / 4 off it.
        if (k.nb == B_OAK_LEAVES) EXPECT_FLOAT_EQ(darkest(true), 243.0f / 255.0f);
        else EXPECT_LT(darkest(true), 1.0f);
    }
}

TEST(MeshFaces, NeighboursAreClaimedOnlyWhenFinishedAndFree) {
    enum Nb { Present, Missing, Busy, Unfinished };
    struct Case {
        Nb nb;
        bool wallFaces, remesh;
    };
    const Case cases[] = {{Present, false, false}, {Missing, true, false}, {Busy, true, true}, {Unfinished, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.nb));
        MeshScene s;
        for (int y = 60; y < 64; ++y)
            for (int z = 0; z < 16; ++z) {
                s.set(15, y, z, B_STONE);
                s.set(16, y, z, B_STONE);  // the +X neighbour's own wall
            }
        Chunk* nb = s.chunk(1, 0);
        if (k.nb == Missing) {
            std::lock_guard<std::mutex> lk(s.w.chunkMutex);
            s.w.chunks.erase({1, 0});
        } else if (k.nb == Busy) {
            ASSERT_TRUE(nb->tryClaim());
        } else if (k.nb == Unfinished) {
            nb->genDone.store(false);
        }
        const auto east = withNormal(s.mesh().opaque, NORMAL_POS_X);
        EXPECT_EQ(!east.empty(), k.wallFaces);
        EXPECT_EQ(s.chunk()->needsRemesh.load(), k.remesh);
        if (k.nb == Missing) delete nb;
        else EXPECT_EQ(nb->busy.load(), k.nb == Busy);
        // Corner samples in an absent chunk are empty: the wall's faces stay bright.
        for (const Vtx& v : east) EXPECT_FLOAT_EQ(v.shade, 1.0f);
    }
}

TEST(MeshFaces, HandOverLightsAndUnfinishedChunks) {
    MeshScene empty;
    const MeshLists none = empty.mesh();
    EXPECT_TRUE(none.opaque.empty() && none.water.empty() && none.lava.empty() && none.glass.empty());
    EXPECT_TRUE(none.lights.empty());
    EXPECT_TRUE(empty.chunk()->readyFlag(empty.chunk()->meshReady));

    // A torch at local (3, 70, 12) of chunk (-1, 2).
    MeshScene far(false);
    addChunk(far.w, -1, 2);
    far.set(-16 + 3, 70, 32 + 12, B_TORCH);
    const MeshLists lit = far.mesh(-1, 2);
    ASSERT_EQ(lit.lights.size(), 1u);
    const ChunkLight& l = lit.lights[0];
    EXPECT_EQ(std::make_tuple(l.x, l.y, l.z), std::make_tuple(-13.0f, 70.0f, 44.0f));
    EXPECT_EQ(std::make_tuple(l.r, l.g, l.b), std::make_tuple(1.0f, 0.82f, 0.35f));

    // Two builds before an upload: only the newest lists wait.
    MeshScene twice;
    twice.set(5, Y, 5, B_STONE);
    Chunk* c = twice.chunk();
    ASSERT_TRUE(c->tryClaim());
    twice.w.buildMesh(*c);
    twice.set(5, Y, 5, B_AIR);
    twice.w.buildMesh(*c);
    c->release();
    EXPECT_TRUE(c->opaqueVerts.empty());

    // Builds one after another on this thread, with a lava layer's 256 lights,
    // then one torch, then none, then the lava again: each chunk holds exactly
    // its own lights (nothing of a list it handed over earlier), with little
    // spare room.
    MeshScene lake, lamp, dark;
    for (int x = 0; x < CHUNK_W; ++x)
        for (int z = 0; z < CHUNK_W; ++z) lake.set(x, Y, z, B_LAVA);
    lamp.set(2, Y, 9, B_TORCH);
    dark.set(2, Y, 9, B_STONE);
    struct Step {
        MeshScene* scene;
        size_t lights;
    };
    const Step steps[] = {{&lake, 256}, {&lamp, 1}, {&dark, 0}, {&lake, 256}, {&lake, 256}, {&lamp, 1}};
    for (const Step& st : steps) {
        const MeshLists got = st.scene->mesh();
        ASSERT_EQ(got.lights.size(), st.lights);
        for (const ChunkLight& li : got.lights) EXPECT_EQ(li.y, static_cast<float>(Y));
        if (st.lights == 1) EXPECT_EQ(std::make_tuple(got.lights[0].x, got.lights[0].z), std::make_tuple(2.0f, 9.0f));
        const std::vector<ChunkLight>& kept = st.scene->chunk()->lights;
        EXPECT_LE(kept.capacity(), 2 * kept.size() + 64);
    }

    // An unfinished chunk is not meshed.
    MeshScene raw;
    raw.chunk()->genDone.store(false);
    raw.set(5, Y, 5, B_STONE);
    raw.mesh();
    EXPECT_FALSE(raw.chunk()->readyFlag(raw.chunk()->meshReady));
}

// Oracle: over random chunks every quad winds counter-clockwise seen from its
// normal, and painting the quads back covers exactly the visible cell faces.
TEST(MeshFaces, GreedyMergeCoversExactlyTheVisibleFaces) {
    std::mt19937 rng(7);
    const BlockType kinds[] = {B_STONE, B_DIRT, B_GRASS, B_SAND};
    for (int round = 0; round < 200; ++round) {
        MeshScene s;
        const int y0 = 100, h = 1 + round % 12;
        std::uniform_int_distribution<int> pick(0, 7);
        // The centre chunk and a border strip of each neighbour.
        for (int x = -1; x <= 16; ++x)
            for (int z = -1; z <= 16; ++z)
                for (int y = y0; y < y0 + h; ++y) {
                    const int r = pick(rng);
                    if (r < 4) s.set(x, y, z, kinds[r % (1 + round % 4)]);
                }
        const MeshWords raw = [&] {
            Chunk* c = s.chunk();
            EXPECT_TRUE(c->tryClaim());
            s.w.buildMesh(*c);
            c->release();
            std::lock_guard<std::mutex> lk(c->meshMutex);
            return c->opaqueVerts;
        }();
        ASSERT_EQ(raw.size() % QUAD_WORDS, 0u);
        const auto v = decode(raw);
        static const int N[6][3] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
        std::multiset<std::tuple<int, int, int, int>> painted;  // (normal, cell x, y, z)
        for (size_t q = 0; q < v.size(); q += 6) {
            const int n = static_cast<int>(v[q].normal);
            for (int t = 0; t < 2; ++t) {
                const Vtx &a = v[q + 3 * t], &b = v[q + 3 * t + 1], &c = v[q + 3 * t + 2];
                const float e1[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, e2[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
                const float cr[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                     e1[0] * e2[1] - e1[1] * e2[0]};
                ASSERT_GT(cr[0] * N[n][0] + cr[1] * N[n][1] + cr[2] * N[n][2], 0.0f) << "winding";
            }
            float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
            for (size_t i = q; i < q + 6; ++i) {
                const float p[3] = {v[i].x, v[i].y, v[i].z};
                for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], p[a]), hi[a] = std::max(hi[a], p[a]);
            }
            int axis = N[n][0] ? 0 : (N[n][1] ? 1 : 2);
            const int sign = N[n][axis];
            const int layer = static_cast<int>(lo[axis]) - (sign > 0 ? 1 : 0);
            int c0[3], c1[3];
            for (int a = 0; a < 3; ++a) {
                c0[a] = a == axis ? layer : static_cast<int>(lo[a]);
                c1[a] = a == axis ? layer + 1 : static_cast<int>(hi[a]);
            }
            for (int x = c0[0]; x < c1[0]; ++x)
                for (int y = c0[1]; y < c1[1]; ++y)
                    for (int z = c0[2]; z < c1[2]; ++z) painted.insert({n, x, y, z});
        }
        std::multiset<std::tuple<int, int, int, int>> visible;
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z)
                for (int y = y0 - 1; y <= y0 + h; ++y) {
                    if (!isOpaque(s.w.getBlock(x, y, z))) continue;
                    for (int n = 0; n < 6; ++n)
                        if (!isOpaque(s.w.getBlock(x + N[n][0], y + N[n][1], z + N[n][2]))) visible.insert({n, x, y, z});
                }
        ASSERT_EQ(painted, visible) << "round " << round;
    }
}

}  // namespace
