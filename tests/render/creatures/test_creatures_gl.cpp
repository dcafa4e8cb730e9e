// The lit character program against a real context: one Human at the origin,
// seen from straight above, read back at the top of its head.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "core/lanterns.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/character_programs.h"
#include "support/gl_test_context.h"

namespace {

// Draws one default NPC through CreatureRenderer into an offscreen target and compares a single
// pixel, or the GL state left behind, with hand-computed values. A test sets the renderer's sun
// fields and the global lantern list, calls headTop() to clear, draw and read back, then checks
// the colour. The fixture creates the target before the renderer's GL objects and frees them in
// the opposite order.
constexpr int S = 64;
const glm::vec3 SKIN(0.95f, 0.78f, 0.62f);  // a male Human's skin, on the head's top face (shade 1)

class CreaturesGL : public GLSuite<S, S> {
protected:
    OffscreenTarget target;
    NPCManager m;
    // Members are built in declaration order, so the NPCManager has to stay above the renderer
    // that is constructed from it.
    CreatureRenderer draw{m};

    void SetUp() override {
        GLSuite::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so without this
        // check the GL calls below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(target.create(S, S));
        draw.initGL();
        ASSERT_NE(g_characterPrograms.litProgram, 0u);
        ASSERT_NE(g_characterPrograms.skinProgram, 0u);
        g_lanterns.clear();
    }
    void TearDown() override {
        if (target) {
            draw.releaseGL();
            target.destroy();
            const auto errors = gl.takeErrors();
            for (const auto& e : errors) ADD_FAILURE() << "GL error: " << e;
        }
        g_lanterns.clear();
    }
    // Draws the Human and returns the colour at the top of its head, 0..1.
    glm::vec3 headTop() {
        // Magenta matches no expected colour, so a draw that misses the pixel cannot pass, not
        // even where black is wanted.
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        // The view looks along -y, so the up vector must not be the usual +y: parallel vectors
        // give lookAt no valid basis.
        const glm::mat4 view = glm::lookAt(glm::vec3(0, 10, 0), glm::vec3(0), glm::vec3(0, 0, -1));
        const glm::mat4 proj = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 20.0f);
        NPC human;
        draw.renderSingleNPC(proj * view, human, 0.0f);
        uint8_t px[4] = {};
        glReadPixels(S / 2, S / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return glm::vec3(px[0], px[1], px[2]) / 255.0f;
    }
};

void expectLitNear(glm::vec3 got, glm::vec3 want, const char* what) {
    const float tol = 2.5f / 255.0f;
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
}

TEST_F(CreaturesGL, SunStraightUpGivesSkinTimesSunColour) {
    draw.sunDir = {0, 1, 0}, draw.sunColor = {1.0f, 0.8f, 0.6f}, draw.ambient = 0.3f;
    expectLitNear(headTop(), SKIN * glm::vec3(1.0f, 0.8f, 0.6f), "noon");
}

TEST_F(CreaturesGL, SunStraightDownGivesTheFullNightTint) {
    // The tint works out as (0.73, 0.76, 0.88), so red should read 0.95 * 0.5 * 0.73 = about
    // 0.347.
    draw.sunDir = {0, -1, 0}, draw.sunColor = {1, 1, 1}, draw.ambient = 0.5f;
    // dayBright = ambient; the tint weighs 0.6 towards (0.55, 0.6, 0.8).
    const glm::vec3 tint = glm::vec3(0.4f) + 0.6f * glm::vec3(0.55f, 0.6f, 0.8f);
    expectLitNear(headTop(), SKIN * 0.5f * tint, "midnight");
}

TEST_F(CreaturesGL, LanternAtTheFragmentAddsItsColourAndRadiusZeroNothing) {
    draw.sunDir = {0, -1, 0}, draw.sunColor = {1, 1, 1}, draw.ambient = 0.0f;  // no light but the lantern
    g_lanterns = {Lantern{{0, 1.675f, 0}, 8.0f, {0.5f, 0.5f, 0.5f}}};
    expectLitNear(headTop(), SKIN * 0.5f, "lantern at the head top");
    // The lantern stays in the list, so black here comes from its radius and not from an empty
    // list.
    g_lanterns[0].radius = 0.0f;
    expectLitNear(headTop(), glm::vec3(0.0f), "radius 0");
}

TEST_F(CreaturesGL, TenLanternsLightWithEight) {
    // At x = 100 with radius 8 none of them reaches the Human, yet the count must still be 8: it
    // is capped, not filtered by distance.
    g_lanterns.assign(10, Lantern{{100, 0, 0}, 8.0f, {1, 1, 1}});
    headTop();
    GLint n = -1;
    glGetUniformiv(g_characterPrograms.litProgram, g_characterPrograms.uNumLights, &n);
    EXPECT_EQ(n, 8);
}

TEST_F(CreaturesGL, EmptyBatchTouchesNoStateAndDrawsRestoreCulling) {
    glEnable(GL_CULL_FACE);
    glUseProgram(0);
    std::vector<float> empty;
    draw.flush(empty, glm::mat4(1.0f));
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    // A drawn batch turns culling off for itself only.
    draw.sunDir = {0, 1, 0};
    headTop();
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    // Starting with culling off as well catches a draw that simply enables it at the end instead
    // of restoring what it found.
    glDisable(GL_CULL_FACE);
    headTop();
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
}

}  // namespace
