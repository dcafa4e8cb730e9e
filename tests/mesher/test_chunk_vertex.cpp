/*
 * Checks the geometry helpers behind chunk meshes by comparing their output with numbers worked
 * out by hand. The first case asks tileUV for single tiles and compares the four texture edges;
 * the second feeds pushQuad a made-up quad and decodes the floats it appends. The cases share no
 * state, so they can run in either order.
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
    // The atlas is 48 texels wide, three 16-texel columns, and 6352 = 16 * 397 high, so its rows
    // run from 0 to 396. Each edge lies half a texel inside its tile: column 1 spans 16.5 to 31.5.
    const float H = 6352.0f;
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
    // Row 397 starts at 6352.5 / 6352, just over 1: the row is not clamped into the atlas.
    EXPECT_GT(tileUV(static_cast<BlockType>(397), 0).v0, 1.0f);
    // Two blocks that share one tile must agree on each face exactly, hence EXPECT_EQ and not a
    // float tolerance.
    for (int face = 0; face < 3; ++face) {
        const UV4 a = tileUV(B_SEAL_EGG, face), b = tileUV(B_CROW_EGG, face);
        EXPECT_EQ(a.u0, b.u0);
        EXPECT_EQ(a.v0, b.v0);
        EXPECT_EQ(a.u1, b.u1);
        EXPECT_EQ(a.v1, b.v1);
    }
}

// The diagonal joins the brighter pair of corners; both halves keep the winding.
TEST(PushQuad, SplitFollowsCornerShadesAndLayoutIsEleven) {
    struct Case {
        float ao[4];
        int tri[6];
    };
    const Case cases[] = {{{1.0f, 0.45f, 1.0f, 0.45f}, {0, 1, 2, 0, 2, 3}},
                          {{0.45f, 1.0f, 0.45f, 1.0f}, {0, 1, 3, 1, 2, 3}}};
    for (const Case& k : cases) {
        QuadCorner c[4];
        // x carries the corner's number, so the decoded vertices tell which corner each one came
        // from.
        for (int i = 0; i < 4; ++i) c[i] = {float(i), 0.0f, 0.0f, k.ao[i]};
        const UV4 uv{0.1f, 0.2f, 0.3f, 0.4f}, tile{0.5f, 0.6f, 0.7f, 0.8f};
        std::vector<float> out;
        pushQuad(out, c, uv, tile, 0.5f, 3.0f);
        // Two triangles of three vertices at 11 floats each make 66; decode relies on that layout.
        ASSERT_EQ(out.size(), 66u);
        const auto v = decode(out);
        const float us[4] = {0.1f, 0.1f, 0.3f, 0.3f}, vs[4] = {0.2f, 0.4f, 0.4f, 0.2f};
        for (int i = 0; i < 6; ++i) {
            const int corner = k.tri[i];
            EXPECT_EQ(v[i].x, float(corner));
            EXPECT_EQ(v[i].u, us[corner]);
            EXPECT_EQ(v[i].v, vs[corner]);
            EXPECT_FLOAT_EQ(v[i].shade, k.ao[corner] * 0.5f);
            EXPECT_EQ(v[i].normal, 3.0f);
            EXPECT_EQ(v[i].tile.u0, 0.5f);
            EXPECT_EQ(v[i].tile.v1, 0.8f);
        }
    }
}

}  // namespace
