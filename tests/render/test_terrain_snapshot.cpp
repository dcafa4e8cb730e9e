// Generated terrain through the whole world renderer, at noon and at midnight.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "render/atlas_image.h"
#include "render_snapshot/snapshot.h"
#include "support/gl_test_context.h"

namespace fs = std::filesystem;

TEST(TerrainSnapshot, NoonShowsSkyAboveAndVariedTerrainBelow) {
    if (const std::string why = missingDisplay(); !why.empty()) DM_GL_UNAVAILABLE(why);
    const fs::path old = fs::current_path();
    fs::current_path(DM_SOURCE_DIR);  // where the painted atlases are
    char tmpl[] = "/tmp/dm_snapshot_XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    TerrainSnapshots s;
    std::string error;
    const bool ok = renderTerrainSnapshots(dir, 1337, s, error);
    fs::current_path(old);
    ASSERT_TRUE(ok) << error;

    // The files on disk are the pictures.
    const RgbaImage noon = decodeImageFile(dir + "/noon.png"), night = decodeImageFile(dir + "/midnight.png");
    ASSERT_TRUE(noon.ok() && night.ok());
    ASSERT_EQ(noon.width, s.width);
    ASSERT_EQ(noon.pixels, s.noon);
    ASSERT_EQ(night.pixels, s.midnight);
    const int W = s.width, H = s.height;
    auto px = [&](const std::vector<uint8_t>& img, int x, int y) { return &img[(static_cast<size_t>(y) * W + x) * 4]; };

    // Top rows: the sky. Its gradient runs from half the sky colour at the
    // horizon to the full colour overhead; clouds only lighten it toward white.
    int sky = 0, total = 0;
    for (int y = 0; y < H / 20; ++y)
        for (int x = 0; x < W; x += 3, ++total) {
            const uint8_t* p = px(s.noon, x, y);
            bool inside = p[2] >= p[0];
            for (int c = 0; c < 3; ++c) {
                const float lo = 0.5f * s.noonSky[c] * 255.0f - 8.0f;
                const float hi = (s.noonSky[c] + 0.5f * (1.0f - s.noonSky[c])) * 255.0f + 8.0f;
                inside = inside && p[c] >= lo && p[c] <= hi;
            }
            sky += inside;
        }
    EXPECT_GT(sky, total * 9 / 10);

    // Lower half: terrain of many colours.
    std::set<int> colours;
    double noonLight = 0, nightLight = 0;
    for (int y = H / 2; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const uint8_t* p = px(s.noon, x, y);
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            noonLight += p[0] + p[1] + p[2];
            const uint8_t* q = px(s.midnight, x, y);
            nightLight += q[0] + q[1] + q[2];
        }
    EXPECT_GE(colours.size(), 12u);
    // Midnight is much darker.
    EXPECT_LT(nightLight, noonLight * 0.5);
    fs::remove_all(dir);
}
