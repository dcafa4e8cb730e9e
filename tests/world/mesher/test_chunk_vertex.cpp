/*
 * Checks the packed form of chunk quads against plain float arithmetic. Block and face become a
 * tile cell, pushQuad or writeQuad packs four corners and a surface into QUAD_WORDS words, and
 * decodeChunkTriangles turns those into six vertices moved by the chunk's origin. The tests first
 * pin tileUV to hand-worked numbers, then use it as the reference for what the decoder returns.
 * Most decoded values are compared exactly, so a change in the order of float operations can fail
 * them.
 */
#include <gtest/gtest.h>

#include "mesh_scene.h"
#include "world/chunk_vertex.h"

namespace {

struct TileCase {
    int block, face;
    float u0, v0, u1, v1;
};

TEST(TileUV, RowsColumnsAndBorrowedTiles) {
    // The atlas height in texels: 397 rows of 16, numbered 0 to 396. The width of 48 holds three
    // 16-texel columns, one a face.
    const float H = 6352.0f;
    // Edges sit half a texel inside the tile: column 1 spans 16 to 32, so u runs from 16.5 to
    // 31.5. The red mushroom takes row 116 for face 0 but row 45 for face 2.
    const TileCase cases[] = {
        {B_STONE, 1, 16.5f / 48, 16.5f / H, 31.5f / 48, 31.5f / H},
        {B_AIR, 0, 0.5f / 48, 0.5f / H, 15.5f / 48, 15.5f / H},
        {B_MUSHROOM_RED, 0, 0.5f / 48, (16 * 116 + 0.5f) / H, 15.5f / 48, (16 * 116 + 15.5f) / H},
        {B_MUSHROOM_RED, 2, 32.5f / 48, (16 * 45 + 0.5f) / H, 47.5f / 48, (16 * 45 + 15.5f) / H},
        {B_SURF_RAMP, 1, 16.5f / 48, (16 * 88 + 0.5f) / H, 31.5f / 48, (16 * 88 + 15.5f) / H},
        {397, 0, 0.5f / 48, (16 * 397 + 0.5f) / H, 15.5f / 48, (16 * 397 + 15.5f) / H},  // past the atlas
    };
    for (const TileCase& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.block << "/" << k.face);
        const UV4 t = tileUV(static_cast<BlockType>(k.block), k.face);
        EXPECT_FLOAT_EQ(t.u0, k.u0);
        EXPECT_FLOAT_EQ(t.v0, k.v0);
        EXPECT_FLOAT_EQ(t.u1, k.u1);
        EXPECT_FLOAT_EQ(t.v1, k.v1);
    }
    // Row 397 is not clamped or wrapped: v0 is 6352.5 / 6352, just past 1.
    EXPECT_GT(tileUV(static_cast<BlockType>(397), 0).v0, 1.0f);
    for (int face = 0; face < 3; ++face) {
        const UV4 a = tileUV(B_SEAL_EGG, face), b = tileUV(B_CROW_EGG, face);
        EXPECT_EQ(a.u0, b.u0);
        EXPECT_EQ(a.v0, b.v0);
        EXPECT_EQ(a.u1, b.u1);
        EXPECT_EQ(a.v1, b.v1);
    }
}

// The diagonal joins the brighter pair of corners; both halves keep the
// winding, and the decoded triangles come in the order the corners name.
TEST(PushQuad, SplitFollowsCornerShadesAndDecodesToTheCorners) {
    struct Case {
        float ao[4];
        int tri[6];
    };
    // In the first case corners 0 and 2 sum to 2.0 against 0.9, so the diagonal runs 0-2. The
    // second swaps the shades and the diagonal becomes 1-3.
    const Case cases[] = {{{1.0f, 0.45f, 1.0f, 0.45f}, {0, 1, 2, 0, 2, 3}},
                          {{0.45f, 1.0f, 0.45f, 1.0f}, {0, 1, 3, 1, 2, 3}}};
    const uint32_t cell = tileCell(B_STONE, TILE_SIDE);
    const UV4 t = tileUV(B_STONE, TILE_SIDE);
    for (const Case& k : cases) {
        QuadCorner c[4];
        // The corners lie on a line, no real quad, so that x alone tells which corner a decoded
        // vertex came from.
        for (int i = 0; i < 4; ++i) c[i] = {float(i), 7.0f, 16.0f, k.ao[i]};
        std::vector<uint32_t> out;
        pushQuad(out, c, QuadSurface{cell, 0, 0, 0.5f, 3});
        ASSERT_EQ(out.size(), size_t(QUAD_WORDS));
        const auto v = decodeChunkTriangles(out.data(), out.size(), -32, 48);
        ASSERT_EQ(v.size(), 6u);
        // Corners go round the tile: 0 is (u0, v0), 1 is (u0, v1), 2 is (u1, v1) and 3 is (u1,
        // v0).
        const float us[4] = {t.u0, t.u0, t.u1, t.u1}, vs[4] = {t.v0, t.v1, t.v1, t.v0};
        for (int i = 0; i < 6; ++i) {
            const int corner = k.tri[i];
            EXPECT_EQ(v[i].x, float(corner - 32));
            EXPECT_EQ(v[i].y, 7.0f);
            // Local z 16 plus the origin's 48.
            EXPECT_EQ(v[i].z, 64.0f);
            EXPECT_EQ(v[i].u, us[corner]);
            EXPECT_EQ(v[i].v, vs[corner]);
            EXPECT_EQ(v[i].shade, k.ao[corner] * 0.5f);
            EXPECT_EQ(v[i].normal, 3.0f);
            EXPECT_EQ(v[i].tile.u0, t.u0);
            EXPECT_EQ(v[i].tile.v1, t.v1);
        }
    }
}

// What a vertex carries comes back exactly as the float arithmetic of the
// meshers made it: tiles of every kind, repeats of merged faces, fluid heights
// between layers, far quads over the whole atlas.
TEST(PushQuad, DecodingGivesBackTheMeshersFloats) {
    // Runs well past the atlas's 397 rows, so cells for ids without a row of their own must also
    // match tileUV. ASSERT stops at the first mismatch instead of printing thousands.
    for (int b = 0; b < 2048; ++b)
        for (int face = 0; face < 3; ++face) {
            const UV4 want = tileUV(static_cast<BlockType>(b), face), got = tileCellUV(tileCell(static_cast<BlockType>(b), face));
            ASSERT_EQ(got.u0, want.u0) << b;
            ASSERT_EQ(got.v0, want.v0) << b;
            ASSERT_EQ(got.u1, want.u1) << b;
            ASSERT_EQ(got.v1, want.v1) << b;
        }
    struct Case {
        const char* name;
        float y;  // corner 2's height
        // 0 means the face is not merged and ends at the tile's own edge; 1 or more is a count of
        // tiles. 1 has its own case because u0 + (u1 - u0) may round differently from u1.
        int repeatU, repeatV;
        bool wholeAtlas;
    };
    // Fluid corners average up to four levels in eighths, and never go below an eighth.
    const Case cases[] = {{"block", 200.0f, 0, 0, false},         {"top of the world", 256.0f, 0, 0, false},
                          {"merged 16 x 256", 0.0f, 16, 256, false}, {"merged once", 5.0f, 1, 1, false},
                          {"fluid thirds", 63.0f + 11.0f / 24.0f, 0, 0, false},
                          {"fluid quarters", 255.0f + 31.0f / 32.0f, 0, 0, false},
                          {"fluid eighth", 12.0f + 0.125f, 0, 0, false}, {"far", 99.0f, 0, 0, true}};
    const BlockType kind = B_PLANKS;
    const UV4 t = tileUV(kind, TILE_TOP);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Corners 0 and 2 sum to 1.8 against 0.95, which keeps the diagonal at 0-2 and makes the
        // third decoded vertex corner 2. Only that corner's height varies between cases.
        const QuadCorner c[4] = {{0, 1, 0, 1.0f}, {0, 1, 16, 0.62f}, {16, k.y, 16, 0.8f}, {16, 1, 0, 0.33f}};
        uint32_t w[QUAD_WORDS];
        const float brightness = 0.58f;
        writeQuad(w, c, QuadSurface{tileCell(kind, TILE_TOP), k.repeatU, k.repeatV, brightness, NORMAL_POS_Y, k.wholeAtlas});
        const auto v = decodeChunkTriangles(w, QUAD_WORDS, 1600, -16);
        ASSERT_EQ(v.size(), 6u);
        const ChunkVertex& far = v[2];  // corner 2 of an unsplit quad
        EXPECT_EQ(far.x, 1616.0f);
        EXPECT_EQ(far.y, k.y);
        EXPECT_EQ(far.z, 0.0f);  // -16 + 16
        EXPECT_EQ(far.shade, 0.8f * brightness);
        // With 16 repeats u ends 16 tile widths past u0, beyond the tile itself.
        EXPECT_EQ(far.u, k.repeatU ? t.u0 + float(k.repeatU) * (t.u1 - t.u0) : t.u1);
        EXPECT_EQ(far.v, k.repeatV ? t.v0 + float(k.repeatV) * (t.v1 - t.v0) : t.v1);
        EXPECT_EQ(v[0].u, t.u0);
        EXPECT_EQ(v[0].v, t.v0);
        // A far quad changes only the tile bounds, to 0 and 1; its corners keep the coordinates of
        // the planks tile.
        EXPECT_EQ(far.tile.u0, k.wholeAtlas ? 0.0f : t.u0);
        EXPECT_EQ(far.tile.v1, k.wholeAtlas ? 1.0f : t.v1);
    }
}

}  // namespace
