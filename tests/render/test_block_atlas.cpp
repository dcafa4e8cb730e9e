// The painted block atlases, as the build leaves them in assets/Textures/.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "items/inventory.h"
#include "render/atlas_image.h"
#include "world/mesh/block_opacity.h"
#include "world/block_type.h"

namespace {

const std::string DIR = std::string(DM_SOURCE_DIR) + "/assets/Textures/";

struct Atlas : ::testing::Test {
    static RgbaImage color, normal, specular;
    static void SetUpTestSuite() {
        color = decodeImageFile(DIR + "block_atlas.png");
        normal = decodeImageFile(DIR + "block_atlas_normal.png");
        specular = decodeImageFile(DIR + "block_atlas_specular.png");
    }
    // Texel (x, y) of a tile; y = 0 is the lower edge of a side face.
    static const uint8_t* at(const RgbaImage& img, int kind, int face, int x, int y) {
        return &img.pixels[((static_cast<size_t>(kind) * 16 + y) * 48 + face * 16 + x) * 4];
    }
    static int opaqueTexels(int kind, int face) {
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) n += at(color, kind, face, x, y)[3] != 0;
        return n;
    }
    // Mean colour of the opaque texels of some rows of a tile.
    static std::array<float, 3> mean(int kind, int face, int y0 = 0, int y1 = 16) {
        std::array<float, 3> m{0, 0, 0};
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint8_t* p = at(color, kind, face, x, y);
                if (!p[3]) continue;
                for (int i = 0; i < 3; ++i) m[i] += p[i];
                ++n;
            }
        for (float& v : m) v /= n ? n : 1;
        return m;
    }
    static float distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
};
RgbaImage Atlas::color, Atlas::normal, Atlas::specular;

}  // namespace

TEST_F(Atlas, ThreeImagesOfTheAtlasGeometry) {
    for (const RgbaImage* img : {&color, &normal, &specular}) {
        ASSERT_TRUE(img->ok());
        EXPECT_EQ(img->width, 48);
        EXPECT_EQ(img->height, 6352);
    }
}

TEST_F(Atlas, EveryNamedKindHasAPictureOnEveryFace) {
    ASSERT_TRUE(color.ok());
    for (int kind = 1; kind < BUILTIN_BLOCK_COUNT; ++kind) {
        if (!Inventory::BLOCK_NAMES[kind] || !*Inventory::BLOCK_NAMES[kind]) continue;
        for (int face = 0; face < 3; ++face)
            EXPECT_GE(opaqueTexels(kind, face), 4) << Inventory::BLOCK_NAMES[kind] << " face " << face;
    }
}

// Cut-out only: alpha is 0 or 255, and only kinds drawn see-through have holes.
TEST_F(Atlas, HolesOnlyWhereTheMesherDrawsSeeThrough) {
    ASSERT_TRUE(color.ok());
    for (int kind = 1; kind < BUILTIN_BLOCK_COUNT; ++kind)
        for (int face = 0; face < 3; ++face)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const uint8_t a = at(color, kind, face, x, y)[3];
                    ASSERT_TRUE(a == 0 || a == 255) << kind;
                    if (isOpaque(static_cast<BlockType>(kind))) ASSERT_EQ(a, 255) << "hole in opaque kind " << kind;
                }
    EXPECT_EQ(opaqueTexels(B_LAVA, 0), 256);
    EXPECT_EQ(opaqueTexels(B_LAVA, 1), 256);
    EXPECT_LT(opaqueTexels(B_LEAVES, 1), 240);       // leaves show gaps
    EXPECT_LT(opaqueTexels(B_GLASS, 1), 128);        // glass is mostly clear
    EXPECT_LT(opaqueTexels(B_FLOWER_RED, 1), 128);   // a plant is a cut-out
    EXPECT_EQ(opaqueTexels(B_AIR, 0), 0);
}

// What a player recognises: grass, logs and ores.
TEST_F(Atlas, GrassLogsAndOresLookTheirPart) {
    ASSERT_TRUE(color.ok());
    // Grass is green on top; its sides are green along the upper edge and earthy below.
    const auto top = mean(B_GRASS, 0), sideTop = mean(B_GRASS, 1, 15, 16), sideLow = mean(B_GRASS, 1, 0, 8);
    EXPECT_GT(top[1], top[0] * 1.3f);
    EXPECT_GT(top[1], top[2] * 1.3f);
    EXPECT_GT(sideTop[1], sideTop[0]);
    EXPECT_GT(sideLow[0], sideLow[1]);  // brown: more red than green
    EXPECT_LT(distance(sideLow, mean(B_DIRT, 1)), 60.0f);
    // Logs: rings on the cut ends, bark on the sides.
    for (BlockType log : {B_WOOD, B_BIRCH_LOG, B_SPRUCE_LOG, B_DARK_OAK_LOG}) {
        EXPECT_GT(distance(mean(log, 0), mean(log, 1)), 40.0f) << log;
        EXPECT_LT(distance(mean(log, 0), mean(log, 2)), 12.0f) << log;  // both ends cut
    }
    // Ores show texels of their ore among the stone.
    struct OreRow {
        BlockType kind;
        int channel;  // the colour that stands out
    };
    for (const OreRow& r : {OreRow{B_GOLD_ORE, 0}, OreRow{B_EMERALD_ORE, 1}, OreRow{B_SAPPHIRE_ORE, 2}, OreRow{B_RUBY_ORE, 0}}) {
        int flecks = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint8_t* p = at(color, r.kind, 1, x, y);
                const int other = (p[0] + p[1] + p[2] - p[r.channel]) / 2;
                flecks += p[r.channel] > other + 60;
            }
        EXPECT_GE(flecks, 6) << r.kind;
    }
    const auto stone = mean(B_STONE, 1);
    EXPECT_LT(std::abs(stone[0] - stone[1]) + std::abs(stone[1] - stone[2]), 12.0f);  // stone is grey
}

TEST_F(Atlas, MaterialAtlasesFollowTheSurfaces) {
    ASSERT_TRUE(normal.ok() && specular.ok());
    // Normals point out of the face (blue up), and shiny metal outshines dirt.
    for (int kind : {B_STONE, B_BRICKS, B_OAK_PLANKS})
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) EXPECT_GT(at(normal, kind, 1, x, y)[2], 180) << kind;
    EXPECT_GT(at(specular, B_GOLD_BLOCK, 1, 8, 8)[0], at(specular, B_DIRT, 1, 8, 8)[0] + 100);
}
