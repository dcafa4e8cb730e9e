// The start-up render resources and the underwater overlay against a real GL
// context (test.sh runs it under its private X server).
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/frame_view.h"
#include "app/render_resources.h"
#include "app/world_pass.h"
#include "render/torch_flames.h"
#include "render/gl_context.h"

namespace {

// Runs the start-up render resources in a real 64 x 64 GL context and reads pixels and textures
// back to check them. Each test creates just the resources it needs, and most end by asking the
// context for GL errors. TearDown releases the resources before it closes the context, because GL
// objects can only be deleted while their context is current. The overlay helper draws over
// cleared black, so what it reads is the overlay's own share.
struct RenderGL : ::testing::Test {
    GLTestContext gl;
    void SetUp() override {
        if (!gl.open(64, 64)) DM_GL_UNAVAILABLE(gl.whyNot);
    }
    void TearDown() override {
        releaseRenderResources();
        gl.close();
    }
    static bool linked(unsigned program) {
        GLint ok = 0;
        if (program) glGetProgramiv(program, GL_LINK_STATUS, &ok);
        return ok == GL_TRUE;
    }
    // Mean colour of the default framebuffer after one overlay, and its
    // brightest blue.
    glm::vec3 overlay(const glm::vec3& sunDir, int* maxBlue = nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 64, 64);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SkyState sky;
        sky.sunDir = sunDir;
        FrameView fv;
        fv.width = fv.height = 64;
        fv.viewProj = frameProjection(1.0f);  // looking along -z from the origin
        drawUnderwaterOverlay(sky, fv);
        std::vector<uint8_t> px(64 * 64 * 4);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glm::vec3 sum(0);
        for (size_t i = 0; i < px.size(); i += 4) {
            sum += glm::vec3(px[i], px[i + 1], px[i + 2]);
            // Builds on the value already there, so the caller has to start it at 0.
            if (maxBlue) *maxBlue = std::max(*maxBlue, int(px[i + 2]));
        }
        return sum / float(64 * 64);
    }
};

}  // namespace

TEST_F(RenderGL, ProgramsLinkAndTheOverlayTintsTheScreenBlue) {
    createUnderwaterGL();
    createProjectileBillboards();
    EXPECT_TRUE(linked(g_underwaterGL.tintProgram));
    EXPECT_TRUE(linked(g_underwaterGL.shaftProgram));
    EXPECT_TRUE(linked(g_projShader));

    // The sun on the horizon gives no shafts: only the tint, 35 % over black.
    int tintMax = 0;
    const glm::vec3 tint = overlay({0, 0, -1}, &tintMax);
    // The tint's blue is 0.5 x 0.35 x 255, about 44.6. The limit of 46 leaves room for rounding
    // but not for a visible shaft.
    EXPECT_LE(tintMax, 46);
    EXPECT_NEAR(tint.r, 0.04f * 0.35f * 255, 1.0f);
    EXPECT_NEAR(tint.g, 0.18f * 0.35f * 255, 1.0f);
    EXPECT_NEAR(tint.b, 0.5f * 0.35f * 255, 1.0f);
    // A sun ahead adds faint shafts of light (weighted by their own
    // strength, so they stay subtle); they only ever add.
    int litMax = 0;
    const glm::vec3 lit = overlay(glm::normalize(glm::vec3(0, 0.35f, -1)), &litMax);
    EXPECT_GE(litMax, tintMax);
    EXPECT_GE(lit.b, tint.b);
    EXPECT_TRUE(gl.takeErrors().empty());
}

TEST_F(RenderGL, BillboardBatchDrawsTorchVerticesAndIsReleased) {
    createProjectileBillboards();
    // The flush hook is empty until createProjectileBillboards has set it.
    ASSERT_TRUE(g_flushProjVerts) << "torch flames draw through the billboard batch";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 64, 64);
    // Only the colour buffer is cleared here, so old depth values must not be able to hide the
    // triangle.
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // One orange triangle over the lower-left half, brightness 1.
    std::vector<float> v = {-1, -1, 0, 1, 0.5f, 0, 1,  1, -1, 0, 1, 0.5f, 0, 1,  -1, 1, 0, 1, 0.5f, 0, 1};
    // Each vertex is seven floats: position, colour, brightness. With the identity matrix the
    // positions are already clip coordinates, and the flush leaves the list empty for the next
    // batch.
    g_flushProjVerts(v, glm::mat4(1.0f));
    EXPECT_TRUE(v.empty());
    uint8_t px[4];
    glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_NEAR(px[1], 128, 1);
    EXPECT_EQ(px[2], 0);
    // The slanted edge runs from the top left to the bottom right corner, so (8, 8) is inside and
    // (56, 56) stays black.
    glReadPixels(56, 56, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 0);
    EXPECT_TRUE(gl.takeErrors().empty());
    // TearDown releases once more, so a second call with nothing left has to work.
    releaseRenderResources();
    EXPECT_FALSE(g_flushProjVerts);
}

TEST_F(RenderGL, ItemAtlasAndSkinTextures) {
    ItemAtlas atlas;
    // The folder does not exist, yet the atlas must still come out at its full 160 x 224.
    const ItemAtlasImage image = buildItemAtlasImage("/nonexistent/", atlas);
    const unsigned tex = createItemAtlasTexture(image);
    ASSERT_NE(tex, 0u);
    glBindTexture(GL_TEXTURE_2D, tex);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 224);
    std::vector<uint8_t> back(160 * 224 * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
    EXPECT_EQ(back, image.rgba);
    glDeleteTextures(1, &tex);

    // The process id keeps test runs at the same time from sharing a file.
    const std::string skin = "/tmp/dm_shell2_skin_" + std::to_string(getpid()) + ".dat";
    // 8192 bytes are 64 x 32 pixels of 4 bytes, the size checked below.
    std::ofstream(skin, std::ios::binary) << std::string(8192, '\x5a');
    createSkinTexture(skin.c_str());
    std::remove(skin.c_str());
    EXPECT_FALSE(g_skinDirty);
    glBindTexture(GL_TEXTURE_2D, g_skinTex);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
    std::vector<uint8_t> skinBack(8192);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, skinBack.data());
    EXPECT_EQ(skinBack, std::vector<uint8_t>(8192, 0x5a));
    EXPECT_TRUE(gl.takeErrors().empty());
}
