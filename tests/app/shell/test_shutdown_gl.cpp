// The shutdown's release of the frame's GL objects, against a real context.
#include <gtest/gtest.h>

#include <vector>

#include "app/shutdown.h"
#include "kit/font_texture.h"
#include "render/fx/hud_overlay.h"
#include "support/gl_test_context.h"

namespace {

using ShutdownGL = GLSuite<64, 64>;

// Everything the frame made on first use goes with the rest: the world
// labels' program and buffers, and the kit's fonts; after the release every
// one of them is gone from the context.
TEST_F(ShutdownGL, ReleasingTheFrameLetsGoOfWhatTheFirstDrawsMade) {
    std::vector<float> label;
    hudRect(label, 8.0f, 8.0f, 16.0f, 16.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    drawHudList(label, 64, 64);
    ASSERT_TRUE(g_hudInit);
    const unsigned program = g_hudShader, vao = g_hudVAO, vbo = g_hudVBO;
    ASSERT_TRUE(glIsProgram(program));
    const unsigned font = uiFontTexture(FontTextureVariant{FontWeight::Regular, false, false});
    ASSERT_TRUE(glIsTexture(font));

    // No program current, so a deleted one is gone at once rather than
    // flagged until it is no longer used.
    glUseProgram(0);
    releaseFrameGL();

    EXPECT_FALSE(glIsProgram(program)) << "the labels' program outlived the shutdown";
    EXPECT_FALSE(glIsVertexArray(vao));
    EXPECT_FALSE(glIsBuffer(vbo));
    EXPECT_FALSE(g_hudInit);
    EXPECT_FALSE(glIsTexture(font));
    EXPECT_EQ(uiFontTextureCount(), 0);
    EXPECT_TRUE(gl.takeErrors().empty());
}

}  // namespace
