// The guide's own glow program and a rendered frame of it, against a real
// GL context.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render_resources.h"
#include "npc/guide/navi.h"
#include "npc/npc_manager.h"
#include "render/fx/hud_overlay.h"
#include "render/navi/navi_renderer.h"
#include "support/gl_test_context.h"

namespace {

// Draws the guide into a small offscreen target and reads the pixels back. The fixture creates the
// target and the renderer's GL objects before each test and releases them afterwards, reporting GL
// errors that are still queued. One test compares the guide's glow program with the projectile
// one, pixel for pixel; the other renders a settled guide, finds its glow and checks that the GL
// state is put back. Both need a working context, without which the fixture stops early.
constexpr int GL_NAVI_W = 160, GL_NAVI_H = 120;
// The channels add up to about 510 of 765, which leaves room for a glow to stand out by as much as
// 255.
const glm::vec3 SKY(0.45f, 0.65f, 0.9f);

class NaviGL : public GLSuite<GL_NAVI_W, GL_NAVI_H> {
protected:
    OffscreenTarget target;
    // Declared before the renderer, which is built from it and draws its later state; members are
    // initialised in this order.
    Navi navi;
    NaviRenderer renderer{navi};

    void SetUp() override {
        GLSuite::SetUp();
        // A skip or fatal failure in the base SetUp doesn't stop this function by itself, and the
        // GL calls below need the context.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(target.create(GL_NAVI_W, GL_NAVI_H));
        renderer.initGL();
        ASSERT_NE(renderer.program, 0u);
    }
    void TearDown() override {
        // Without a target SetUp ended early and there is nothing here to release.
        if (!target) return;
        renderer.releaseGL();
        target.destroy();
        // Read after the releases, so errors raised by those are reported as well.
        for (const auto& e : gl.takeErrors()) ADD_FAILURE() << "GL error: " << e;
    }
    static glm::u8vec4 pixel(int x, int y) {
        glm::u8vec4 p;
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p[0]);
        return p;
    }
    static void clearTo(glm::vec3 c) {
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

TEST_F(NaviGL, TheGuidesProgramIsItsOwnInstanceOfTheGlowProgram) {
    createProjectileBillboards();
    ASSERT_NE(g_projShader, 0u);
    EXPECT_NE(renderer.program, g_projShader);
    // With depth test and blending off, the pixel read back is what the program wrote, including
    // its alpha.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    for (float bright : {1.69f, 1.0f, 0.25f}) {
        glm::u8vec4 seen[2];
        for (int k = 0; k < 2; ++k) {
            clearTo(glm::vec3(0.0f));
            std::vector<float> v;
            // Two triangles that cover the whole target, since the identity matrix takes these
            // corners straight to clip space.
            const float c[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            // Seven floats a vertex: position, colour, brightness.
            for (const auto& p : c) v.insert(v.end(), {p[0], p[1], 0, 0.5f, 0.4f, 0.3f, bright});
            if (k == 0)
                renderer.flush(v, glm::mat4(1.0f));
            else
                flushProjVerts(v, glm::mat4(1.0f));
            // Either flush has to leave the list empty, so a caller can fill it again for the next
            // draw.
            EXPECT_TRUE(v.empty());
            seen[k] = pixel(GL_NAVI_W / 2, GL_NAVI_H / 2);
        }
        EXPECT_EQ(seen[0], seen[1]) << bright;
        // A mote at life 1.3 is translucent: alpha 0.45.
        if (bright == 1.69f) {
            EXPECT_NEAR(seen[0].a, 0.45f * 255.0f, 1.5f);
        }
        if (bright == 1.0f) {
            EXPECT_EQ(seen[0].a, 255);
        }
    }
    // Restores the depth test for whatever uses this context next.
    glEnable(GL_DEPTH_TEST);
    releaseRenderResources();
}

TEST_F(NaviGL, AGuideAtRestGlowsUpAndRightOfTheViewsCentreAndItsReadoutRaisesNoError) {
    // The player at the origin looking down -z; the guide settles by its
    // resting point with nothing to inspect.
    NPCManager npcs;
    const glm::vec3 eye(0.0f), look(0.0f, 0.0f, -1.0f);
    // 240 frames are 4 s, enough to settle and well short of the first scan at 12 s.
    for (int f = 0; f < 240; ++f) navi.update(1.0f / 60.0f, eye, look, npcs);
    ASSERT_EQ(navi.mode, 0);
    const glm::mat4 view = glm::lookAt(eye, eye + look, glm::vec3(0, 1, 0));
    const glm::mat4 proj = glm::perspective(glm::radians(80.0f), float(GL_NAVI_W) / GL_NAVI_H, 0.1f, 1200.0f);
    clearTo(SKY);
    glEnable(GL_DEPTH_TEST);
    // Culling on and blending off is the state set before the draw; the checks after it make sure
    // the renderer puts back what it changes for the glow.
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    renderer.render(proj * view, view, proj, GL_NAVI_W, GL_NAVI_H);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);

    // The brightest pixel against the sky, and how many stand out.
    const glm::ivec3 sky = glm::ivec3(glm::round(SKY * 255.0f));
    int bestX = -1, bestY = -1, best = 0, bright = 0;
    std::vector<glm::u8vec4> px(GL_NAVI_W * GL_NAVI_H);
    glReadPixels(0, 0, GL_NAVI_W, GL_NAVI_H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (int y = 0; y < GL_NAVI_H; ++y)
        for (int x = 0; x < GL_NAVI_W; ++x) {
            const glm::u8vec4 p = px[static_cast<size_t>(y * GL_NAVI_W + x)];
            // Summed over the channels and signed, so a pixel darker than the sky gives a negative
            // gain and can't become the best.
            const int gain = p.r + p.g + p.b - (sky.r + sky.g + sky.b);
            if (gain > 60) ++bright;
            if (gain > best) best = gain, bestX = x, bestY = y;
        }
    EXPECT_GT(best, 150) << "the body glows well above the sky";
    EXPECT_GT(bright, 4) << "a cluster, not a stray pixel";
    EXPECT_GT(bestX, GL_NAVI_W / 2) << "right of the centre";
    EXPECT_GT(bestY, GL_NAVI_H / 2) << "above the centre (rows count from the bottom)";
    // Near where its resting point projects.
    const glm::vec4 clip = proj * view * glm::vec4(navi.anchor, 1.0f);
    // From -1..1 to pixels. The anchor (2.6, 2.4, -4.5) lands near x 121, y 98 of 160 by 120; the
    // 12 pixels allowed below cover the guide's drift around it.
    const float ax = (clip.x / clip.w + 1.0f) * GL_NAVI_W / 2.0f, ay = (clip.y / clip.w + 1.0f) * GL_NAVI_H / 2.0f;
    EXPECT_LT(std::hypot(bestX - ax, bestY - ay), 12.0f);

    // The readout over an inspected creature.
    navi.nameLabel = "Bob";
    navi.levelLabel = "LV.7";
    navi.dispositionLabel = "FRIENDLY";
    // Set by hand because no creature was inspected; a running timer is what makes the readout
    // appear.
    navi.readoutTimer = 2.0f;
    clearTo(SKY);
    renderer.render(proj * view, view, proj, GL_NAVI_W, GL_NAVI_H);
    EXPECT_TRUE(g_hudInit);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(gl.takeErrors().empty());
}

}  // namespace
