// The skin texture against a real GL context: a saved skin comes back after a
// restart, painting reaches the texture, and the editor draws the canvas.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/render_resources.h"
#include "input/panel_state.h"
#include "support/gl_test_context.h"
#include "kit/overlay.h"
#include "ui/skin/skin_editor.h"
#include "render/creatures/avatar/skin_image.h"
#include "ui/skin/skin_wiring.h"

namespace {

// Gives each test its own window context, a scratch folder named after the process id, the
// installed editor and a brush that paints. The folder goes with the test, so a file such as
// none.dat is missing unless the test saves it.
struct SkinGL : ::testing::Test {
    GLTestContext gl;
    std::filesystem::path dir;
    void SetUp() override {
        if (!gl.open(1280, 720)) DM_GL_UNAVAILABLE(gl.whyNot);
        dir = std::filesystem::temp_directory_path() / ("dm_skin_gl_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        installSkinEditor();
        g_skinErasing = false;
    }
    void TearDown() override {
        // The texture is deleted while its context is still open. The id then returns to 0, so
        // that the next test cannot take a name from a closed context for a live texture.
        if (g_skinTex) glDeleteTextures(1, &g_skinTex);
        g_skinTex = 0;
        pm_cleanupGL();
        gl.close();
        std::filesystem::remove_all(dir);
    }
    // Reads level 0 back from GL, so a test compares what was uploaded and not what g_skinPixels
    // holds. The bytes come row by row, and pixel (x, y) starts at y * 256 + x * 4.
    static std::vector<uint8_t> textureBytes() {
        std::vector<uint8_t> back(SKIN_BYTES);
        glBindTexture(GL_TEXTURE_2D, g_skinTex);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return back;
    }
};

}  // namespace

TEST_F(SkinGL, SavedPixelIsInTheTextureAfterARestart) {
    skinInitDefault();
    g_skinPaintR = 1, g_skinPaintG = 2, g_skinPaintB = 3, g_skinPaintA = 255;
    skinPaintPixel(10, 3);
    const std::string file = (dir / "saves" / "skin.dat").string();
    ASSERT_TRUE(skinSave(file));

    g_skinPixels.fill(0);  // as a fresh start finds it
    createSkinTexture(file.c_str());
    ASSERT_NE(g_skinTex, 0u);
    const std::vector<uint8_t> tex = textureBytes();
    // Pixel (10, 3) starts at byte 3 * 256 + 10 * 4 = 808.
    EXPECT_EQ(std::vector<uint8_t>(tex.begin() + 808, tex.begin() + 812), (std::vector<uint8_t>{1, 2, 3, 255}));
    EXPECT_EQ(std::vector<uint8_t>(tex.begin(), tex.begin() + 4), (std::vector<uint8_t>{229, 192, 140, 255}));
    EXPECT_TRUE(gl.errors.empty());
}

TEST_F(SkinGL, PaintingReachesTheTextureAtTheNextUpload) {
    createSkinTexture((dir / "none.dat").string().c_str());  // the default skin
    // Creating the texture must leave the flag down, or finding it up after the edit would prove
    // nothing about painting.
    ASSERT_FALSE(g_skinDirty);
    g_skinErasing = true;
    skinPaintPixel(0, 0);
    ASSERT_TRUE(g_skinDirty);
    skinUploadIfDirty();
    EXPECT_FALSE(g_skinDirty);
    const std::vector<uint8_t> tex = textureBytes();
    EXPECT_EQ(std::vector<uint8_t>(tex.begin(), tex.begin() + 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(tex[4], 229);  // its neighbour keeps the skin tone
    EXPECT_TRUE(gl.errors.empty());
}

TEST_F(SkinGL, EditorDrawsTheSkinOnTheCanvas) {
    pm_initGL();
    createSkinTexture((dir / "none.dat").string().c_str());
    g_skinPaintR = 255, g_skinPaintG = 0, g_skinPaintB = 0, g_skinPaintA = 255;
    // The texture exists already, so this edit stays in memory until drawSkinEditor uploads it.
    skinPaintPixel(20, 10);  // a red head pixel
    g_skinCanvasZoom = 6;
    glViewport(0, 0, 1280, 720);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawSkinEditor(1280, 720);
    glFinish();
    // GL counts y from the bottom of the window, as the canvas does. Alpha is read but left out of
    // the comparison.
    auto at = [](int x, int y) {
        uint8_t p[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // cell of pixel (x, y) centred at (372 + 6x + 3, 108 + 6(31 - y) + 3)
    EXPECT_EQ(at(372 + 6 * 2 + 3, 108 + 6 * 29 + 3), (std::vector<int>{229, 192, 140}));  // head (2, 2)
    // Row 10 is drawn 31 - 10 = 21 cells above the canvas bottom, which puts the point at (495,
    // 237).
    EXPECT_EQ(at(372 + 6 * 20 + 3, 108 + 6 * 21 + 3), (std::vector<int>{255, 0, 0}));     // the red pixel
    EXPECT_EQ(at(372 + 6 * 40 + 3, 108 + 6 * 25 + 3), (std::vector<int>{64, 115, 200}));  // body (40, 6)
    EXPECT_FALSE(g_skinDirty);  // the editor refreshed the texture
    EXPECT_TRUE(gl.errors.empty());
}
