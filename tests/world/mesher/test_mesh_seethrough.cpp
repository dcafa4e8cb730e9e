// See-through blocks, glass, rails, ramps and mod kinds.
#include <gtest/gtest.h>

#include <algorithm>

#include "mesh_scene.h"
#include "world/mesh/block_opacity.h"

namespace {

// Meshes single blocks in a test scene and checks the quads that come back: how many land in the
// opaque and glass lists, how they are shaded, and how rails and ramps turn with the block's meta.
// Every case starts from a fresh MeshScene, places its blocks round one fixed cell and only then
// calls mesh(), because the checks read the lists that call returns. inCell narrows a list to one
// kind in that cell, and withNormal then picks out a single face direction. The mod cube test also
// swaps a global predicate for the length of its mesh() call.
const int MESH_SEETHROUGH_Y = 70;
// The blocks placed round this cell span x 5 to 7 and z 5 to 9, away from the chunk's borders at 0
// and 15, so no adjoining chunk takes part.
const int MESH_SEETHROUGH_X = 6, MESH_SEETHROUGH_Z = 6;

// Vertices of the quads of kind `k` (by its atlas row) lying in the cell (MESH_SEETHROUGH_X, MESH_SEETHROUGH_Y, MESH_SEETHROUGH_Z).
std::vector<Vtx> inCell(const std::vector<Vtx>& list, BlockType k) {
    const int x = MESH_SEETHROUGH_X, y = MESH_SEETHROUGH_Y, z = MESH_SEETHROUGH_Z;
    // Face 1's atlas row stands for the whole kind, so a face drawn from another row is not
    // counted, and two kinds that share a row cannot be told apart here.
    const float row = tileUV(k, 1).v0;
    std::vector<Vtx> out;
    for (size_t q = 0; q + 6 <= list.size(); q += 6) {
        bool in = list[q].tile.v0 == row;
        // The bounds are inclusive because faces lie exactly on the cell's planes. A neighbour's
        // face on the shared plane therefore passes too if its tile is in the same row, which is
        // how leaves beside leaves reach 36 + 6 = 42.
        for (size_t i = q; i < q + 6; ++i)
            in = in && list[i].x >= x && list[i].x <= x + 1 && list[i].y >= y && list[i].y <= y + 1 &&
                 list[i].z >= z && list[i].z <= z + 1;
        if (in) out.insert(out.end(), list.begin() + q, list.begin() + q + 6);
    }
    return out;
}

// Counts are in vertices, six a quad: 36 is a full cube, 30 a cube with one face hidden, and 54
// the nine quads of a ramp.
struct KindCase {
    const char* name;
    BlockType kind;
    BlockType below, beside;  // under the cell, and at +MESH_SEETHROUGH_X
    size_t opaqueVerts;       // the cell's own vertices in the opaque list
    size_t glassVerts;
};

TEST(MeshSeeThrough, VertexCountsByKind) {
    // Water below hides the glass's bottom face, and glass hides the face towards its own kind but
    // not towards clear glass. The ramp keeps all 54 vertices even with stone below and beside it.
    const KindCase cases[] = {
        {"oak leaves in air", B_OAK_LEAVES, B_AIR, B_AIR, 36, 0},
        {"tall grass on grass", B_TALL_GRASS, B_GRASS, B_AIR, 30, 0},
        {"leaves beside stone", B_LEAVES, B_AIR, B_STONE, 30, 0},
        // Both faces between two leaves are drawn: the neighbour's lies on this cell's side.
        {"leaves beside leaves", B_LEAVES, B_AIR, B_LEAVES, 42, 0},
        {"torch on stone", B_TORCH, B_STONE, B_AIR, 30, 0},
        {"door", B_DOOR, B_AIR, B_AIR, 36, 0},
        {"rail on dirt", B_RAIL, B_DIRT, B_AIR, 30, 0},
        {"fire", B_FIRE, B_AIR, B_AIR, 0, 0},
        {"glass in air", B_GLASS, B_AIR, B_AIR, 0, 36},
        {"glass beside glass", B_GLASS, B_AIR, B_GLASS, 0, 30},
        {"glass beside clear glass", B_GLASS, B_AIR, B_GLASS_CLEAR, 0, 36},
        {"glass on water", B_GLASS, B_WATER, B_AIR, 0, 30},
        {"ramp buried in stone", B_SURF_RAMP, B_STONE, B_STONE, 54, 0},
        {"unregistered mod kind", static_cast<BlockType>(397), B_AIR, B_AIR, 36, 0},
    };
    for (const KindCase& k : cases) {
        SCOPED_TRACE(k.name);
        MeshScene s;
        s.set(MESH_SEETHROUGH_X, MESH_SEETHROUGH_Y, MESH_SEETHROUGH_Z, k.kind);
        // Both neighbours are written in every case, air included, so the table alone decides what
        // touches the block.
        s.set(MESH_SEETHROUGH_X, MESH_SEETHROUGH_Y - 1, MESH_SEETHROUGH_Z, k.below);
        s.set(MESH_SEETHROUGH_X + 1, MESH_SEETHROUGH_Y, MESH_SEETHROUGH_Z, k.beside);
        const MeshLists m = s.mesh();
        // Checking both lists catches a kind that has moved from one pass to the other, not just a
        // wrong face count.
        EXPECT_EQ(inCell(m.opaque, k.kind).size(), k.opaqueVerts);
        EXPECT_EQ(inCell(m.glass, k.kind).size(), k.glassVerts);
    }
}

TEST(MeshSeeThrough, GlassShading) {
    MeshScene s;
    s.set(MESH_SEETHROUGH_X, MESH_SEETHROUGH_Y, MESH_SEETHROUGH_Z, B_GLASS);
    const auto g = inCell(s.mesh().glass, B_GLASS);
    ASSERT_EQ(g.size(), 36u);
    // Normals 0 and 1, the top and bottom, keep full shade; the four sides get 0.8.
    for (const Vtx& v : g) EXPECT_FLOAT_EQ(v.shade, static_cast<int>(v.normal) <= 1 ? 1.0f : 0.8f);
}

TEST(MeshSeeThrough, TorchCornerUnderTwoStones) {
    MeshScene s;
    s.set(MESH_SEETHROUGH_X, MESH_SEETHROUGH_Y, MESH_SEETHROUGH_Z, B_TORCH);
    s.set(MESH_SEETHROUGH_X - 1, MESH_SEETHROUGH_Y + 1, MESH_SEETHROUGH_Z, B_STONE);
    s.set(MESH_SEETHROUGH_X, MESH_SEETHROUGH_Y + 1, MESH_SEETHROUGH_Z - 1, B_STONE);
    const auto top = withNormal(inCell(s.mesh().opaque, B_TORCH), 0);
    ASSERT_EQ(top.size(), 6u);
    for (const Vtx& v : top) {
        // Corner a, at the low x and z, touches both stones and gets 0.45. Corner c, diagonally
        // opposite, touches neither and stays at 1. The other two touch one stone each and get
        // 0.8.
        const bool a = v.x == MESH_SEETHROUGH_X && v.z == MESH_SEETHROUGH_Z, c = v.x == MESH_SEETHROUGH_X + 1 && v.z == MESH_SEETHROUGH_Z + 1;
        EXPECT_FLOAT_EQ(v.shade, a ? 0.45f : (c ? 1.0f : 0.8f)) << v.x << "," << v.z;
    }
}

TEST(MeshSeeThrough, LeafCanopyDarkensOnlyTheTop) {
    MeshScene s;
    s.set(MESH_SEETHROUGH_X, MESH_SEETHROUGH_Y, MESH_SEETHROUGH_Z, B_LEAVES);
    // The row of three leaves hangs two cells up, leaving the cell directly above empty. Its own
    // faces start at y + 2, so inCell does not count them.
    for (int i = 0; i < 3; ++i) s.set(MESH_SEETHROUGH_X - 1 + i, MESH_SEETHROUGH_Y + 2, MESH_SEETHROUGH_Z, B_LEAVES);
    const auto cell = inCell(s.mesh().opaque, B_LEAVES);
    ASSERT_EQ(cell.size(), 36u);
    for (const Vtx& v : cell) {
        // All the top's corners share one shade, 0.58, and the sides stay at full shade. The
        // bottom, normal 1, is left unchecked.
        if (static_cast<int>(v.normal) == 0) EXPECT_FLOAT_EQ(v.shade, 0.58f);
        else if (static_cast<int>(v.normal) != 1) EXPECT_FLOAT_EQ(v.shade, 1.0f);
    }
}

// A straight rail with meta 1 turns its picture a quarter; bends never turn.
TEST(MeshSeeThrough, RailMetaTurnsTheTopPicture) {
    struct Case {
        BlockType kind;
        // -1 means that no meta is set at all, which is not the same as setting 0.
        int meta;
        bool turned;
    };
    const Case cases[] = {{B_RAIL, -1, false}, {B_RAIL, 1, true}, {B_POWERED_RAIL_ON, 1, true},
                          {B_RAIL, 2, false}, {B_RAIL_BEND_NE, 1, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.kind << " meta " << k.meta);
        MeshScene s;
        s.set(MESH_SEETHROUGH_X, MESH_SEETHROUGH_Y, MESH_SEETHROUGH_Z, k.kind);
        if (k.meta >= 0) s.meta(MESH_SEETHROUGH_X, MESH_SEETHROUGH_Y, MESH_SEETHROUGH_Z, static_cast<uint8_t>(k.meta));
        const auto top = withNormal(inCell(s.mesh().opaque, k.kind), 0);
        ASSERT_EQ(top.size(), 6u);
        const UV4 t = tileUV(k.kind, 0);
        for (const Vtx& v : top) {
            // Untouched: (u0, v0) at (x0, z0). Turned: (u0, v0) at (x0, z1).
            const bool atU0V0 = v.u == t.u0 && v.v == t.v0;
            // Only the vertex holding the tile's low corner is looked at: a quarter turn moves it
            // from z 6 to z 7 while x stays at 6.
            if (atU0V0) EXPECT_EQ(v.z, k.turned ? MESH_SEETHROUGH_Z + 1 : MESH_SEETHROUGH_Z);
            if (atU0V0) EXPECT_EQ(v.x, MESH_SEETHROUGH_X);
        }
        EXPECT_EQ(corners(top).size(), 4u);
    }
}

TEST(MeshSeeThrough, RampRisesTowardItsMeta) {
    struct Case {
        int meta;
        // The two ends of the block's upper edge, as x and z in world coordinates.
        int highX0, highZ0, highX1, highZ1;  // the high edge
    };
    // Meta 1 rises towards +x, 2 towards -z and 3 towards -x. With no meta, or with 9, the ramp
    // rises towards +z.
    const Case cases[] = {{-1, MESH_SEETHROUGH_X, MESH_SEETHROUGH_Z + 1, MESH_SEETHROUGH_X + 1, MESH_SEETHROUGH_Z + 1}, {1, MESH_SEETHROUGH_X + 1, MESH_SEETHROUGH_Z, MESH_SEETHROUGH_X + 1, MESH_SEETHROUGH_Z + 1}, {2, MESH_SEETHROUGH_X, MESH_SEETHROUGH_Z, MESH_SEETHROUGH_X + 1, MESH_SEETHROUGH_Z},
                          {3, MESH_SEETHROUGH_X, MESH_SEETHROUGH_Z, MESH_SEETHROUGH_X, MESH_SEETHROUGH_Z + 1}, {9, MESH_SEETHROUGH_X, MESH_SEETHROUGH_Z + 1, MESH_SEETHROUGH_X + 1, MESH_SEETHROUGH_Z + 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.meta);
        MeshScene s;
        s.set(MESH_SEETHROUGH_X, MESH_SEETHROUGH_Y, MESH_SEETHROUGH_Z, B_SURF_RAMP);
        if (k.meta >= 0) s.meta(MESH_SEETHROUGH_X, MESH_SEETHROUGH_Y, MESH_SEETHROUGH_Z, static_cast<uint8_t>(k.meta));
        const auto cell = inCell(s.mesh().opaque, B_SURF_RAMP);
        ASSERT_EQ(cell.size(), 54u);
        // The slope's high corners are exactly the high edge.
        for (const Vtx& v : withNormal(cell, 0)) {
            // The slope's low corners carry normal 0 as well, so only those at the top height are
            // compared.
            if (v.y != MESH_SEETHROUGH_Y + 1) continue;
            const bool onEdge = (v.x == k.highX0 && v.z == k.highZ0) || (v.x == k.highX1 && v.z == k.highZ1);
            EXPECT_TRUE(onEdge) << v.x << "," << v.z;
        }
        // The back wall stands on that edge.
        for (const Vtx& v : withNormal(cell, NORMAL_NEG_Z)) {
            // The wall is looked up under the same normal for every meta, although its place turns
            // with the ramp. Its lower vertices must match too, since only x and z are compared.
            const bool onEdge = (v.x == k.highX0 && v.z == k.highZ0) || (v.x == k.highX1 && v.z == k.highZ1);
            EXPECT_TRUE(onEdge) << v.x << "," << v.z;
        }
    }
}

TEST(MeshSeeThrough, RegisteredModCubeIsOpaque) {
    // The mesher asks this global which mod kinds are full cubes; here 398 is the only one.
    g_modBlockIsCube = [](BlockType b) { return b == 398; };
    MeshScene s;
    s.set(MESH_SEETHROUGH_X, MESH_SEETHROUGH_Y, MESH_SEETHROUGH_Z, static_cast<BlockType>(398));
    s.set(MESH_SEETHROUGH_X + 1, MESH_SEETHROUGH_Y, MESH_SEETHROUGH_Z, B_STONE);
    s.set(MESH_SEETHROUGH_X, MESH_SEETHROUGH_Y, MESH_SEETHROUGH_Z + 3, static_cast<BlockType>(397));  // registered, but not a cube
    s.set(MESH_SEETHROUGH_X + 1, MESH_SEETHROUGH_Y, MESH_SEETHROUGH_Z + 3, B_STONE);
    const MeshLists m = s.mesh();
    // Put back straight after meshing, before the checks, so that later tests do not inherit the
    // predicate.
    g_modBlockIsCube = noModBlockIsCube;
    // The stone beside the cube hides its face; beside the other kind it shows it.
    int stoneWestFaces = 0;
    // Both stones have their west face on the plane x = 7. The one beside 398 is hidden and the
    // one beside 397 is drawn, which leaves one quad, six vertices.
    for (const Vtx& v : withNormal(m.opaque, NORMAL_NEG_X)) stoneWestFaces += v.x == MESH_SEETHROUGH_X + 1;
    EXPECT_EQ(stoneWestFaces, 6);
    // The cube loses its own face towards the stone as well, so five of its six faces remain.
    EXPECT_EQ(inCell(m.opaque, static_cast<BlockType>(398)).size(), 30u);
}

}  // namespace
