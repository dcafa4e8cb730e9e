// The full map's picture: the shading rule, where columns land, and where the
// surface is read from (loaded chunks first, the noise surface elsewhere).
#include <gtest/gtest.h>

#include <vector>

#include "support/world_fixture.h"
#include "ui/maps/full_map.h"
#include "ui/maps/full_map_picture.h"
#include "ui/maps/map_colors.h"
#include "ui/maps/map_pictures.h"

namespace {

// The defaulted comparison covers alpha as well as colour, so a texel left at the buffer's fill
// value cannot pass for an opaque one.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// Runs the shared shading rule for one block and height, passing zeros for the second and third
// arguments. The tests compare the result with texels from other places, so it fits only blocks
// whose colour does not depend on those arguments.
Rgba colourOf(BlockType b, int height) {
    unsigned char px[4];
    fm_texelColour(b, 0, 0, height, px);
    return {px[0], px[1], px[2], px[3]};
}

// Texels lie row by row, four bytes each: column 256 of row 255 starts at byte (255 * 512 + 256) *
// 4 = 523264. The index is unchecked, so c and r must stay within 0..FM_SIZE - 1.
Rgba pictureTexel(const std::vector<unsigned char>& px, int c, int r) {
    const unsigned char* p = &px[(r * FM_SIZE + c) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(FullMapPicture, HeightShadesFromSixtyPercentToFull) {
    struct Case {
        BlockType block;
        int height;
        Rgba want;
    };
    unsigned char sr, sg, sb;
    // Snow's colour is read from the palette, so its cases follow a palette change; the grass
    // cases hold literal numbers and must be edited with it.
    mm_blockColor(B_SNOW, 0, 0, sr, sg, sb);  // (235, 245, 255)
    // The factor runs from 0.6 at height 0 to 1 at 255. Height 128 gives 0.6 + 0.4 * 128 / 255 =
    // 0.80078, and grass green 148 becomes 118.5, stored as 118.
    const Case cases[] = {
        {B_SNOW, 255, {sr, sg, sb, 255}},                               // full brightness
        {B_SNOW, 0, {static_cast<int>(sr * 0.6f), static_cast<int>(sg * 0.6f), static_cast<int>(sb * 0.6f), 255}},
        {B_GRASS, 0, {43, 88, 32, 255}},                                // (72, 148, 54) x 0.6, truncated
        {B_GRASS, 128, {57, 118, 43, 255}},                             // x 0.80078...
    };
    for (const Case& c : cases) EXPECT_EQ(colourOf(c.block, c.height), c.want) << c.block << " at " << c.height;
}

TEST(FullMapPicture, AtZoomFourRowZeroIsFarNorthAndColumnZeroFarWest) {
    const glm::vec2 centre{100.4f, -50.6f};  // rounds to (100, -51)
    // Columns count from 256 and rows from 255, so the reach is lopsided: row 0 is 255 * 4 = 1020
    // north, row 511 is 256 * 4 = 1024 south.
    EXPECT_EQ(fm_texelWorld(0, 0, centre, 4.0f), glm::ivec2(100 - 1024, -51 + 1020));
    EXPECT_EQ(fm_texelWorld(511, 511, centre, 4.0f), glm::ivec2(100 + 1020, -51 - 1024));
    EXPECT_EQ(fm_texelWorld(256, 255, centre, 4.0f), glm::ivec2(100, -51));
}

TEST(FullMapPicture, WithNoChunkLoadedEveryTexelIsTheNoiseSurface) {
    World world(WorldThreads::None);
    std::vector<unsigned char> px(FM_SIZE * FM_SIZE * 4, 0);
    const glm::vec2 centre{300.0f, -700.0f};
    fm_fillPixels(world, centre, 4.0f, px.data());
    size_t kinds = 0;
    std::vector<bool> seen(1024, false);
    for (int r = 0; r < FM_SIZE; ++r)
        for (int c = 0; c < FM_SIZE; ++c) {
            // The result's y is the world's z, which is why w.y goes in as the second column
            // coordinate below.
            const glm::ivec2 w = fm_texelWorld(c, r, centre, 4.0f);
            int h = 0;
            const BlockType b = world.sampleSurfaceFast(w.x, w.y, &h);
            ASSERT_EQ(pictureTexel(px, c, r), colourOf(b, h)) << c << "," << r;
            // The modulo keeps large block ids inside the 1024 slots. Two ids 1024 apart share a
            // slot, so kinds may count too low but not too high, and the check below stays valid.
            if (!seen[b % 1024]) ++kinds, seen[b % 1024] = true;
        }
    // 2048 blocks of generated land are never one colour.
    EXPECT_GT(kinds, 1u);
}

TEST(FullMapPicture, LoadedColumnsComeFromTheChunkAndAirFallsBackToNoise) {
    World world(WorldThreads::None);
    poke(world, 0, 40, 0, B_GOLD_ORE);  // a lone block: its chunk is loaded, the rest of it Air
    // Starts at a height no column has, so the check for 40 proves that the call wrote it.
    int h = -1;
    EXPECT_EQ(fm_surfaceAt(world, 0, 0, h), B_GOLD_ORE);
    EXPECT_EQ(h, 40);
    int noiseH = 0;
    const BlockType noise = world.sampleSurfaceFast(1, 0, &noiseH);
    EXPECT_EQ(fm_surfaceAt(world, 1, 0, h), noise) << "an Air column of a loaded chunk reads the noise";
    EXPECT_EQ(h, noiseH);

    std::vector<unsigned char> px(FM_SIZE * FM_SIZE * 4, 0);
    fm_fillPixels(world, {0.0f, 0.0f}, 1.0f, px.data());
    EXPECT_EQ(pictureTexel(px, 256, 255), colourOf(B_GOLD_ORE, 40));
    EXPECT_EQ(pictureTexel(px, 257, 255), colourOf(noise, noiseH));
}

TEST(FullMapPicture, BelowOneBlockATexelNeighboursRepeatTheirColumn) {
    World world(WorldThreads::None);
    // Neighbouring columns differ in both block and height, so a texel copied from the wrong one
    // shows up.
    poke(world, 3, 50, -2, B_GOLD_ORE);
    poke(world, 4, 60, -2, B_ICE);
    std::vector<unsigned char> px(FM_SIZE * FM_SIZE * 4, 0);
    const glm::vec2 centre{0.0f, 0.0f};
    fm_fillPixels(world, centre, 0.5f, px.data());
    // Every texel shows its own column, whether it was looked up or copied.
    for (int r = 250; r < 262; ++r)
        for (int c = 260; c < 268; ++c) {
            // At zoom 0.5, texel columns 260 to 267 show x = 2, 2, 3, 3, 4, 4, 5, 5, which takes
            // in both placed blocks and the columns beside them.
            const glm::ivec2 w = fm_texelWorld(c, r, centre, 0.5f);
            int h = 0;
            const BlockType b = fm_surfaceAt(world, w.x, w.y, h);
            EXPECT_EQ(pictureTexel(px, c, r), colourOf(b, h)) << c << "," << r;
        }
    const glm::ivec2 gold = fm_texelWorld(262, 259, centre, 0.5f);
    EXPECT_EQ(gold, glm::ivec2(3, -2));
    EXPECT_EQ(pictureTexel(px, 262, 259), colourOf(B_GOLD_ORE, 50));
}

TEST(FullMapPicture, GeneratedLandMatchesTheTexelByTexelPicture) {
    World world(WorldThreads::None);
    // Generated chunks round (-40, 20), one loaded but empty chunk, a column
    // of nothing but canopy; beyond them the noise surface.
    for (int cx = -6; cx <= 1; ++cx)
        for (int cz = -2; cz <= 4; ++cz) world.generateChunk(*addChunk(world, cx, cz));
    addChunk(world, 2, 0);
    // Overwrites the full height, so no generated ground is left under the single leaf block at
    // 240.
    for (int y = 0; y < 256; ++y) poke(world, -50, y, 30, y == 240 ? B_OAK_LEAVES : B_AIR);
    struct Case {
        glm::vec2 centre;
        float zoom;
    };
    // Below 1 columns repeat, at 3 they are skipped. Zoom 0.75 repeats unevenly: texels 256 to 261
    // show offsets 0, 0, 1, 2, 3, 3.
    const Case cases[] = {{{-40.0f, 20.0f}, 0.5f}, {{-41.6f, 19.3f}, 0.75f}, {{-40.0f, 20.0f}, 1.0f},
                          {{-10.0f, 60.0f}, 3.0f}};
    for (const Case& k : cases) {
        // The fill of 7 also sets alpha, so a texel that is never written differs from the opaque
        // colour expected.
        std::vector<unsigned char> got(FM_SIZE * FM_SIZE * 4, 7);
        fm_fillPixels(world, k.centre, k.zoom, got.data());
        int firstDiff = -1;
        for (int r = 0; r < FM_SIZE && firstDiff < 0; ++r)
            for (int c = 0; c < FM_SIZE; ++c) {
                const glm::ivec2 w = fm_texelWorld(c, r, k.centre, k.zoom);
                int h = 0;
                // The reference looks up each texel afresh, so fm_fillPixels must agree with it
                // however it reuses lookups.
                const BlockType b = fm_surfaceAt(world, w.x, w.y, h);
                if (pictureTexel(got, c, r) != colourOf(b, h)) {
                    firstDiff = r * FM_SIZE + c;
                    break;
                }
            }
        EXPECT_EQ(firstDiff, -1) << "texel " << firstDiff % FM_SIZE << "," << firstDiff / FM_SIZE << " at zoom "
                                 << k.zoom;
    }
}
