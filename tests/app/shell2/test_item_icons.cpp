// The item icons the build paints: one per sprite-table row, recognisable.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "items/item_atlas.h"
#include "render/atlas_image.h"

namespace {

const std::string DIR = std::string(DM_SOURCE_DIR) + "/assets/Textures/Generated/ItemSprites/PNG/";

struct Icons : ::testing::Test {
    static std::map<std::string, RgbaImage> images;
    static void SetUpTestSuite() {
        for (const SpriteRow& r : SPRITE_TABLE) images[r.stem] = decodeImageFile(DIR + r.stem + ".png");
    }
    // The picture's name without its id: "iron_sword".
    static std::string name(const std::string& stem) { return stem.substr(stem.find('_') + 1); }
    // Mean colour of the opaque pixels, ignoring the dark outline; with a
    // reference picture, only of the pixels that differ from it (the part
    // that carries the material).
    static std::array<float, 3> meanColour(const RgbaImage& img, const RgbaImage* reference = nullptr) {
        std::array<float, 3> m{0, 0, 0};
        int n = 0;
        for (size_t i = 0; i < img.pixels.size(); i += 4) {
            const uint8_t* p = &img.pixels[i];
            if (p[3] == 0 || p[0] + p[1] + p[2] < 150) continue;
            if (reference) {
                const uint8_t* q = &reference->pixels[i];
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 24) continue;
            }
            for (int c = 0; c < 3; ++c) m[c] += p[c];
            ++n;
        }
        for (float& v : m) v /= n ? static_cast<float>(n) : 1.0f;
        return m;
    }
    static const RgbaImage& byName(const std::string& n) {
        for (const SpriteRow& r : SPRITE_TABLE)
            if (name(r.stem) == n) return images[r.stem];
        static const RgbaImage none;
        return none;
    }
};
std::map<std::string, RgbaImage> Icons::images;

}  // namespace

TEST_F(Icons, EveryRowHasASixteenPixelPictureThatIsNotBlank) {
    for (const SpriteRow& r : SPRITE_TABLE) {
        SCOPED_TRACE(r.stem);
        const RgbaImage& img = images[r.stem];
        ASSERT_TRUE(img.ok());
        EXPECT_EQ(img.width, 16);
        EXPECT_EQ(img.height, 16);
        int opaque = 0;
        std::set<uint32_t> colours;
        for (size_t i = 0; i < img.pixels.size(); i += 4) {
            if (!img.pixels[i + 3]) continue;
            ++opaque;
            colours.insert(img.pixels[i] << 16 | img.pixels[i + 1] << 8 | img.pixels[i + 2]);
        }
        // A shape with room around it, in more than a flat colour and its outline.
        EXPECT_GE(opaque, 30);
        EXPECT_LT(opaque, 256);
        EXPECT_GE(colours.size(), 4u);
    }
}

TEST_F(Icons, NoTwoPicturesOfDifferentThingsAreAlike) {
    // Rows that name the same thing (the two magic wands, the two NPC wands)
    // may share a picture; any two others differ in a good number of pixels.
    for (size_t i = 0; i < SPRITE_TABLE_SIZE; ++i)
        for (size_t j = i + 1; j < SPRITE_TABLE_SIZE; ++j) {
            const std::string a = SPRITE_TABLE[i].stem, b = SPRITE_TABLE[j].stem;
            if (name(a) == name(b)) continue;
            const RgbaImage &x = images[a], &y = images[b];
            ASSERT_TRUE(x.ok() && y.ok());
            int differing = 0;
            for (size_t p = 0; p < x.pixels.size(); p += 4)
                for (int c = 0; c < 4; ++c)
                    if (std::abs(x.pixels[p + c] - y.pixels[p + c]) > 24) {
                        ++differing;
                        break;
                    }
            EXPECT_GE(differing, 12) << a << " and " << b;
        }
}

TEST_F(Icons, ToolsAndArmourTakeTheColourOfTheirMaterial) {
    // gold reads yellow, mithril blue, adamantite green, runite teal
    struct Case {
        const char* material;
        bool (*looks)(const std::array<float, 3>&);
    };
    const Case cases[] = {
        {"gold", [](const std::array<float, 3>& m) { return m[0] > m[2] + 40 && m[1] > m[2] + 20; }},
        {"mithril", [](const std::array<float, 3>& m) { return m[2] > m[0] + 30; }},
        {"adamantite", [](const std::array<float, 3>& m) { return m[1] > m[0] + 20 && m[1] > m[2]; }},
        {"runite", [](const std::array<float, 3>& m) { return m[1] > m[0] + 20 && m[2] > m[0] + 20; }},
    };
    // Each piece against the same piece of a plain material, so the handle
    // and grip do not count.
    const std::pair<const char*, const char*> pieces[] = {{"sword", "stone"},    {"pickaxe", "stone"},
                                                          {"axe", "stone"},      {"helmet", "iron"},
                                                          {"chestplate", "iron"}, {"boots", "iron"}};
    for (const Case& c : cases)
        for (const auto& [piece, plain] : pieces) {
            const std::string n = std::string(c.material) + "_" + piece;
            const RgbaImage& img = byName(n);
            ASSERT_TRUE(img.ok()) << n;
            const auto m = meanColour(img, &byName(std::string(plain) + "_" + piece));
            EXPECT_TRUE(c.looks(m)) << n << " mean " << m[0] << "," << m[1] << "," << m[2];
        }
}

TEST_F(Icons, PotionsShowTheirColour) {
    const auto health = meanColour(images["220_health_potion"]);
    const auto mana = meanColour(images["221_mana_potion"]);
    const auto poison = meanColour(images["355_potion_poison"]);
    EXPECT_GT(health[0], health[2] + 30);
    EXPECT_GT(mana[2], mana[0] + 30);
    EXPECT_GT(poison[1], poison[0]);
}
