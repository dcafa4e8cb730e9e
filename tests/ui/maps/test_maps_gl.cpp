// The maps' pictures under a real context: the minimap's refresh lands in its
// texture and on screen with the largest z at the top, the full map's picture
// fills its square the same way round.
#include <array>
#include <cstring>

#include "app/map_textures.h"
#include "support/panel_gl_fixture.h"
#include "support/world_fixture.h"
#include "ui/maps/full_map.h"
#include "ui/maps/map_colors.h"
#include "ui/maps/minimap.h"
#include "kit/overlay.h"

namespace {

class MapsGL : public PanelGL {
protected:
    static void SetUpTestSuite() {
        PanelGL::SetUpTestSuite();
        if (!ok) return;
        pm_initGL();
        createMapTextures();
    }
    static void TearDownTestSuite() {
        if (ok) {
            deleteMapTextures();
            pm_cleanupGL();
        }
        PanelGL::TearDownTestSuite();
    }
    static bool near(std::array<int, 3> a, std::array<int, 3> b, int tol = 2) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tol) return false;
        return true;
    }
};

std::array<int, 3> minimapShadeOnScreen(BlockType b, int h) {
    unsigned char r, g, bl;
    mm_blockColor(b, 0, 0, r, g, bl);
    const float s = 0.7f + static_cast<float>(h) / 850.0f;
    return {static_cast<int>(r * s), static_cast<int>(g * s), static_cast<int>(bl * s)};
}

}  // namespace

TEST_F(MapsGL, TheMinimapRefreshShowsNorthUpAndThePlayerInTheMiddle) {
    World world(WorldThreads::None);
    poke(world, 10, 85, 10, B_GOLD_ORE);     // 10 east, 10 north: column 50, row 29
    poke(world, -30, 40, -30, B_WATER);      // 30 west, 30 south: column 10, row 69
    const glm::vec3 player{0.5f, 86.0f, 0.5f};
    mm_update(&world, player);
    mm_draw(W, H, player, &world);
    ASSERT_TRUE(gl.takeErrors().empty());
    const float L = W - 88.0f, B = H - 102.0f;
    // Texel (column j, row k) covers x L + j .. L + j + 1 and y B + 79 - k .. B + 80 - k.
    EXPECT_TRUE(near(pixel(L + 50.5f, B + 80 - 29.5f), minimapShadeOnScreen(B_GOLD_ORE, 85)));
    EXPECT_TRUE(near(pixel(L + 10.5f, B + 80 - 69.5f), minimapShadeOnScreen(B_WATER, 40)));
    EXPECT_TRUE(near(pixel(L + 40.5f, B + 80 - 40.5f), {255, 255, 255}));
    EXPECT_TRUE(near(pixel(L + 20.5f, B + 60.5f), {14, 14, 17}));
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
}

TEST_F(MapsGL, TheFullMapPictureFillsItsSquareRowZeroOnTop) {
    for (int i = 0; i < FM_SIZE * FM_SIZE; ++i) {
        const unsigned char blue[4] = {0, 0, 200, 255};
        std::memcpy(fm_pixels + i * 4, blue, 4);
    }
    const unsigned char red[4] = {220, 10, 10, 255};
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) std::memcpy(fm_pixels + (r * FM_SIZE + c) * 4, red, 4);
    uploadMapPicture(fm_tex, FM_SIZE, fm_pixels);
    fm_draw(W, H, glm::vec3(1.0e6f, 0.0f, 1.0e6f));  // the player's cross far off the picture
    ASSERT_TRUE(gl.takeErrors().empty());
    const FullMapSquare sq = fm_square(W, H);
    const float texel = sq.side / 512.0f;
    EXPECT_TRUE(near(pixel(sq.left + 8 * texel, sq.top - 8 * texel), {220, 10, 10}));   // top-left corner
    EXPECT_TRUE(near(pixel(sq.left + 8 * texel, sq.bottom + 40 * texel), {0, 0, 200}));  // near the bottom
    EXPECT_TRUE(near(pixel(sq.right - 100, sq.top - 100), {0, 0, 200}));
    // Outside the square only the darkened backdrop and the frame.
    EXPECT_TRUE(near(pixel(sq.left - 2, H / 2.0f), {153, 166, 191}));
    EXPECT_TRUE(near(pixel(20, H / 2.0f), {0, 0, 0}));
}
