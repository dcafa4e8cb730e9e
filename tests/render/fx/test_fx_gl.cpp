// The glow program through flushProjVerts, and a frame of projectiles,
// confetti, damage numbers and a label, against a real GL context.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render_resources.h"
#include "core/projectile_hooks.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/fx/glow_batch.h"
#include "render/fx/hud_overlay.h"
#include "render/torch_flames.h"
#include "support/gl_test_context.h"

namespace {

constexpr int S = 128;

class FxGL : public GLSuite<S, S> {
protected:
    OffscreenTarget target;

    void SetUp() override {
        GLSuite::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(target.create(S, S));
        createProjectileBillboards();
        ASSERT_NE(g_projShader, 0u);
        g_projectiles.clear();
        g_confetti.clear();
    }
    void TearDown() override {
        g_projectiles.clear();
        g_confetti.clear();
        if (!target) return;
        releaseRenderResources();
        target.destroy();
        for (const auto& e : gl.takeErrors()) ADD_FAILURE() << "GL error: " << e;
    }
    static glm::u8vec4 pixel(int x, int y) {
        glm::u8vec4 p;
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p[0]);
        return p;
    }
    static void clear() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

// A full-screen square of one glow colour and brightness, with blending off.
void fullScreen(float r, float g, float b, float bright) {
    std::vector<float> v;
    const float c[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const auto& p : c) v.insert(v.end(), {p[0], p[1], 0, r, g, b, bright});
    flushProjVerts(v, glm::mat4(1.0f));
    EXPECT_TRUE(v.empty());
}

TEST_F(FxGL, GlowBrightnessScalesColourAndSetsAlpha) {
    const struct {
        float bright;
        glm::vec4 expect;
    } cases[] = {
        {2.0f, {0.6f, 0.4f, 0.2f, 0.65f}},       // over-bright and translucent
        {1.05f, {0.315f, 0.21f, 0.105f, 1.0f}},  // up to 1.1 it stays opaque
        {1.2f, {0.36f, 0.24f, 0.12f, 0.13f}},
    };
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    for (const auto& c : cases) {
        clear();
        fullScreen(0.3f, 0.2f, 0.1f, c.bright);
        const glm::u8vec4 p = pixel(S / 2, S / 2);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(p[i], c.expect[i] * 255.0f, 1.5f) << c.bright << " channel " << i;
    }
    glEnable(GL_DEPTH_TEST);
}

TEST_F(FxGL, AFrameOfEffectsAndPopupsLeavesTheStateAsFound) {
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    const glm::mat4 proj = glm::perspective(glm::radians(80.0f), 1.0f, 0.1f, 1200.0f);
    clear();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // A fire bolt up and to the left, confetti down and to the right.
    ASSERT_TRUE(spawnProjectile({-2.0f, 2.0f, -5.5f}, {0, 0, 1}, 1, 0.0f, 5.0f, 1.0f));
    updateProjectiles(0.01f);
    spawnConfetti({2.0f, -2.0f, -5.0f}, 30);
    spawnWandMuzzle({2.0f, -2.0f, -5.0f}, {0, 1, 0}, 1, 0, 0, 12, 1.0f);
    drawProjectilesAndConfetti(proj * view, view);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    // The bolt's core, where it projects: (-2, 2, -5) lands at about (-0.48, 0.48).
    const int bx = static_cast<int>((1.0f - 2.0f / 5.0f / std::tan(glm::radians(40.0f))) * S / 2);
    const int by = S - bx;
    // Its body adds to the glow drawn first in the same plane (the glow alone
    // would give about 107 and 48).
    const glm::u8vec4 bolt = pixel(bx, by);
    EXPECT_EQ(bolt.r, 255);
    EXPECT_GT(bolt.g, 200);

    NPCManager m;
    CreatureRenderer draw{m};
    m.spawnDmgNumber({0, 0, -5}, 12);
    m.spawnHologram({0, 1.5f, -5}, "Hi 7!", 0.2f, 1.0f, 0.4f);
    ASSERT_FALSE(g_hudInit);
    draw.drawDmgNumbers(proj, view, S, S);
    EXPECT_TRUE(g_hudInit);
    GLint linked = 0;
    ASSERT_NE(g_hudShader, 0u);
    glGetProgramiv(g_hudShader, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // The number "12" sits on the centre in orange-red over its dark frame: the
    // 2's middle bar crosses the anchor row just right of the centre.
    const glm::u8vec4 mid = pixel(S / 2 + 9, S / 2);
    EXPECT_GT(mid.r, 200);
    EXPECT_LT(mid.b, 80);
    // A second frame reuses the program.
    const unsigned program = g_hudShader;
    draw.drawDmgNumbers(proj, view, S, S);
    EXPECT_EQ(g_hudShader, program);
    EXPECT_TRUE(gl.takeErrors().empty());
}

}  // namespace

namespace {

// One context after another, as one test binary's suites open them: each
// draws a world label's rectangle over the middle of its window. The labels'
// program and buffers belong to the context that made them, so closing it
// lets them go and the next context's first label makes its own.
TEST(FxHudProgramAcrossContexts, EachContextDrawsLabelsWithItsOwnProgram) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the first context" : "the context opened after it closed");
        GLTestContext gl;
        if (!gl.open(S, S)) DM_GL_UNAVAILABLE(gl.whyNot);
        OffscreenTarget target;
        ASSERT_TRUE(target.create(S, S));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        std::vector<float> label;
        hudRect(label, S / 4.0f, S / 4.0f, S / 2.0f, S / 2.0f, 0.0f, 1.0f, 0.0f, 1.0f);
        drawHudList(label, S, S);
        glm::u8vec4 mid;
        glReadPixels(S / 2, S / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &mid[0]);
        EXPECT_EQ(mid, glm::u8vec4(0, 255, 0, 255));
        EXPECT_TRUE(g_hudInit);
        EXPECT_TRUE(glIsProgram(g_hudShader));
        EXPECT_TRUE(gl.takeErrors().empty());
        target.destroy();
        gl.close();
        EXPECT_FALSE(g_hudInit) << "the labels' program outlived its context";
        EXPECT_EQ(g_hudShader, 0u);
    }
}

}  // namespace
