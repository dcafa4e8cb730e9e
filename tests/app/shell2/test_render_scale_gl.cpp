// The normal view at a reduced render scale against a real GL context: the
// scene drawn small reaches the whole window, the HUD stays sharp, and passes
// that draw into framebuffers of their own come back to the scene's.
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/frame_steps.h"
#include "app/render_scale_start.h"
#include "app/frame_step_table.h"
#include "core/frame_state.h"
#include "core/graphics_settings.h"
#include "render/scene_target.h"
#include "render/world_renderer.h"
#include "support/gl_test_context.h"
#include "support/quiet_frame_views.h"
#include "support/scratch_assets_dir.h"
#include "world/world.h"

namespace {

TEST(RenderScale, ParsesFractionsFromAQuarterToOne) {
    // An empty optional means the text is refused. Both bounds are accepted, and anything after
    // the number, even a space, spoils it. NaN needs its own care because every ordered comparison
    // with it is false, so a plain "below or above the range" test would let it through.
    const struct {
        const char* text;
        std::optional<float> scale;
    } cases[] = {
        {"0.5", 0.5f}, {"1", 1.0f},       {"0.25", 0.25f},   {".75", 0.75f},       {"1.0", 1.0f},
        {nullptr, {}}, {"", {}},          {"0", {}},         {"0.2", {}},          {"1.01", {}},
        {"2", {}},     {"-0.5", {}},      {"half", {}},      {"0.5x", {}},         {"nan", {}},
        {"inf", {}},   {"1e-1", {}},      {"0.5 ", {}},
    };
    for (const auto& c : cases) {
        const std::optional<float> got = parseRenderScale(c.text);
        // A std::string must not be built from a null pointer. The quotes make the trailing space
        // of "0.5 " visible in a failure message.
        const std::string what = c.text ? std::string("\"") + c.text + "\"" : "(null)";
        // Asserted, not just expected: otherwise the comparison below could read an optional that
        // holds nothing.
        ASSERT_EQ(got.has_value(), c.scale.has_value()) << what;
        if (got) EXPECT_FLOAT_EQ(*got, *c.scale) << what;
    }
}

TEST(RenderScale, TheEnvironmentSetsTheScaleOrSaysWhyNot) {
    const float before = g_renderScale;
    const struct {
        const char* value;  // null: unset
        float scale;
        const char* out;
        bool complains;
    } cases[] = {
        {nullptr, 1.0f, "", false},
        {"", 1.0f, "", false},
        {"0.5", 0.5f, "Render scale 0.5 from DM_RENDER_SCALE\n", false},
        {"0.1", 1.0f, "", true},
        {"fast", 1.0f, "", true},
    };
    for (const auto& c : cases) {
        // Reset for each case, so that the 0.5 of one case cannot pass for the result of the next.
        g_renderScale = 1.0f;
        if (c.value) ::setenv("DM_RENDER_SCALE", c.value, 1);
        else ::unsetenv("DM_RENDER_SCALE");
        // Both streams are captured before the call and fetched right after it, since a stream can
        // have only one capture open at a time.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        applyStartupRenderScale();
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string what = c.value ? c.value : "(unset)";
        EXPECT_FLOAT_EQ(g_renderScale, c.scale) << what;
        EXPECT_EQ(out, c.out) << what;
        // Checked in both directions: refused values must bring the complaint, and unset, empty or
        // good ones must not.
        EXPECT_EQ(err.find("is no render scale") != std::string::npos, c.complains) << what << ": " << err;
    }
    ::unsetenv("DM_RENDER_SCALE");
    g_renderScale = before;
}

TEST(RenderScale, SceneSizeIsTheWindowScaledAndNeverEmpty) {
    // Sides are rounded to the nearest pixel: 101 x 0.5 = 50.5 gives 51, and 5 x 0.25 = 1.25 gives
    // 1. Even a 0 x 0 window gives 1 x 1.
    const struct {
        int w, h;
        float scale;
        glm::ivec2 size;
    } cases[] = {
        {1280, 720, 0.5f, {640, 360}}, {1280, 720, 1.0f, {1280, 720}}, {1280, 720, 0.25f, {320, 180}},
        {101, 51, 0.5f, {51, 26}},     {5, 3, 0.25f, {1, 1}},          {0, 0, 0.5f, {1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sceneTargetSize(c.w, c.h, c.scale), c.size) << c.w << "x" << c.h << " at " << c.scale;
}

// Both sides are even, so half scale is exactly 32 x 24 and one scene pixel maps to a whole 2 x 2
// block.
constexpr int SCALE_W = 64, SCALE_H = 48;

// One normal view into a W x H target standing for the window, with test
// passes in the frame's slots; the game's own slots and scale come back after.
class ScaledView : public GLSuite<SCALE_W, SCALE_H> {
protected:
    // Copied when the fixture is constructed, before SetUp empties the table, so TearDown has
    // valid values even if SetUp returned early.
    FrameStepTable savedSteps = g_frameSteps;
    float savedScale = g_renderScale;
    OffscreenTarget window;

    // What GL had bound when a pass ran. The -1 defaults match no real viewport, so a pass that
    // was never called fails the viewport checks.
    struct Seen {
        GLint framebuffer = -1;
        GLint viewport[4] = {-1, -1, -1, -1};
    };
    static Seen seen() {
        Seen s;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s.framebuffer);
        glGetIntegerv(GL_VIEWPORT, s.viewport);
        return s;
    }
    // Fills the part of the current viewport from (x0, y0) to (x1, y1), given
    // as fractions of its size, with one colour.
    static void paint(float x0, float y0, float x1, float y1, float r, float g, float b) {
        // Sizes come from the viewport in force, so the same fractions fit either scale: 0.5 of
        // the width ends at pixel 16 in the scene and 32 in the window. The viewport's origin is
        // not added, so it has to be at (0, 0).
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        const int ax = static_cast<int>(x0 * vp[2]), ay = static_cast<int>(y0 * vp[3]);
        // glClear ignores the viewport but obeys the scissor box. The test is switched off again
        // below, or the box would clip later drawing and framebuffer copies.
        glEnable(GL_SCISSOR_TEST);
        glScissor(ax, ay, static_cast<int>(x1 * vp[2]) - ax, static_cast<int>(y1 * vp[3]) - ay);
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    std::vector<uint8_t> pixels() const {
        std::vector<uint8_t> px(SCALE_W * SCALE_H * 4);
        // Binds the window for reading explicitly, so the result does not depend on what the frame
        // left bound.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, window.fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, SCALE_W, SCALE_H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    using RGB = std::array<int, 3>;
    static RGB at(const std::vector<uint8_t>& px, int x, int y) {
        // glReadPixels delivers the bottom row first, so y counts upwards here.
        const uint8_t* p = &px[(static_cast<size_t>(y) * SCALE_W + x) * 4];
        return {p[0], p[1], p[2]};
    }
    void SetUp() override {
        GLSuite::SetUp();
        // Without a GL context nothing below may run; TearDown tests the same flag before it frees
        // anything.
        if (!ok) return;
        // Starting from an empty table, a test sets just the slots it wants to observe.
        g_frameSteps = FrameStepTable{};
        quietFrameViews();
        ASSERT_TRUE(window.create(SCALE_W, SCALE_H));
        // Grey is none of the colours the tests expect, so a window pixel the frame never reached
        // shows up as wrong.
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void TearDown() override {
        if (ok) {
            releaseNormalViewTarget();
            window.destroy();
        }
        // The slots hold lambdas that refer to the test's locals, which are gone by now, so the
        // saved table must replace them even without a context.
        g_frameSteps = savedSteps;
        g_renderScale = savedScale;
    }
    // Hands over the full window size whatever the scale; the scale itself comes from
    // g_renderScale, which a test sets beforehand.
    void frame() {
        FrameContext f;
        f.width = SCALE_W;
        f.height = SCALE_H;
        renderNormalView(f);
    }
};

TEST_F(ScaledView, HalfScaleSceneCoversTheWholeWindowAndTheHudStaysSharp) {
    g_renderScale = 0.5f;
    Seen scene, strip, hud;
    g_frameSteps.worldPass = [&](FrameContext& f) {
        scene = seen();
        EXPECT_EQ(f.width, SCALE_W);  // the passes still think in window pixels
        EXPECT_EQ(f.height, SCALE_H);
        // Left half red, right half green, the top scene row blue.
        paint(0.0f, 0.0f, 0.5f, 1.0f, 1, 0, 0);
        paint(0.5f, 0.0f, 1.0f, 1.0f, 0, 1, 0);
        // Starts at 23/24 of the height, the last of 24 scene rows. Doubled, it covers window rows
        // 46 and 47. It is painted last, over the red and green halves.
        paint(0.0f, 1.0f - 1.0f / static_cast<float>(SCALE_H / 2), 1.0f, 1.0f, 0, 0, 1);
    };
    g_frameSteps.hudStrip = [&](FrameContext&) { strip = seen(); };
    g_frameSteps.hudPass = [&](FrameContext&) {
        // The fractions below make one pixel only if the viewport is the full 64 x 48.
        hud = seen();
        // One window pixel in the bottom-left corner.
        paint(0.0f, 0.0f, 1.0f / SCALE_W, 1.0f / SCALE_H, 1, 1, 1);
    };
    frame();

    EXPECT_NE(scene.framebuffer, static_cast<GLint>(window.fbo)) << "the scene is drawn off-screen";
    EXPECT_EQ(std::vector<GLint>(scene.viewport, scene.viewport + 4), (std::vector<GLint>{0, 0, SCALE_W / 2, SCALE_H / 2}));
    for (const Seen& s : {strip, hud}) {
        EXPECT_EQ(s.framebuffer, static_cast<GLint>(window.fbo)) << "the HUD goes to the window bound before";
        EXPECT_EQ(std::vector<GLint>(s.viewport, s.viewport + 4), (std::vector<GLint>{0, 0, SCALE_W, SCALE_H}));
    }

    const std::vector<uint8_t> px = pixels();
    const RGB red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    int wrong = 0;
    for (int y = 0; y < SCALE_H; ++y) {
        for (int x = 0; x < SCALE_W; ++x) {
            // Each scene pixel covers 2 x 2 window pixels, copied exactly.
            RGB want = y >= SCALE_H - 2 ? blue : x < SCALE_W / 2 ? red : green;
            if (x == 0 && y == 0) want = white;  // the HUD's own pixel, not doubled
            // The count rises only on a mismatch, because && skips it otherwise. A broken frame
            // thus reports five pixels and then the total instead of 3072 failures.
            if (at(px, x, y) != want && wrong++ < 5)
                ADD_FAILURE() << "window pixel (" << x << ", " << y << ") is " << testing::PrintToString(at(px, x, y));
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
}

TEST_F(ScaledView, FullScaleDrawsStraightIntoTheWindow) {
    g_renderScale = 1.0f;
    Seen scene;
    g_frameSteps.worldPass = [&](FrameContext&) {
        scene = seen();
        paint(0.0f, 0.0f, 1.0f, 1.0f, 1, 0, 0);
    };
    frame();
    EXPECT_EQ(scene.framebuffer, static_cast<GLint>(window.fbo));
    EXPECT_EQ(std::vector<GLint>(scene.viewport, scene.viewport + 4), (std::vector<GLint>{0, 0, SCALE_W, SCALE_H}));
    const std::vector<uint8_t> px = pixels();
    // The far corner is read because it would stay grey if the viewport were smaller than the
    // window.
    EXPECT_EQ(at(px, SCALE_W - 1, SCALE_H - 1), (RGB{255, 0, 0}));
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
}

TEST_F(ScaledView, ReflectionAndShadowPassesReturnToTheScenesFramebuffer) {
    ScratchAssetsDir assets;  // no atlases: the programs build all the same
    World world(WorldThreads::None);
    WorldRenderer renderer;
    // What initGL prints to stderr is captured and dropped, which keeps it out of the test's
    // output.
    testing::internal::CaptureStderr();
    renderer.initGL(world);
    testing::internal::GetCapturedStderr();
    // Making the world's targets left the default framebuffer bound: the
    // frame starts in the stand-in window again.
    glBindFramebuffer(GL_FRAMEBUFFER, window.fbo);
    // GL does not change the viewport when a framebuffer is bound, so it is set separately.
    glViewport(0, 0, SCALE_W, SCALE_H);
    // 0 is GL's name for no object. Without a real program and shadow framebuffer, the passes
    // below would prove nothing.
    ASSERT_NE(renderer.blockProgram, 0u);
    ASSERT_NE(renderer.shadowFBO, 0u);
    const bool shadows = g_shadowsEnabled;
    // Forced on so that the result does not hang on the current setting; the old value returns
    // right after the frame.
    g_shadowsEnabled = true;
    // Points well above the horizon, with y about 0.94 after normalising.
    world.sky.sunDir = glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f));

    g_renderScale = 0.5f;
    // The later two are compared with the first, as the test cannot know the name of the scene's
    // framebuffer beforehand.
    Seen scene, afterReflection, afterWorld;
    g_frameSteps.worldPass = [&](FrameContext& f) {
        scene = seen();
        // The window's aspect is 64 / 48, the same as the half-size scene's 32 / 24, so the
        // projection suits both.
        const glm::mat4 proj = glm::perspective(glm::radians(80.0f), float(f.width) / float(f.height), 0.1f, 1200.0f);
        const glm::vec3 eye(0.0f, 80.0f, 0.0f);
        const glm::mat4 view = glm::lookAt(eye, eye + glm::vec3(0, -0.3f, -1), glm::vec3(0, 1, 0));
        // The reflection target follows the view's size: remade here, at the scene's.
        renderer.renderReflectionPass(world, proj, view, eye, world.sky, nullptr);
        afterReflection = seen();
        renderer.render(world, proj, view, eye, world.sky, nullptr);
        afterWorld = seen();
        // Painted after the world: had a pass left its own framebuffer bound, this green would go
        // there and miss the window.
        paint(0.0f, 0.0f, 1.0f, 1.0f, 0, 1, 0);
    };
    frame();
    g_shadowsEnabled = shadows;

    // The target takes the size of the viewport in force, 32 x 24, not the window size in the
    // frame context.
    EXPECT_EQ(renderer.reflWidth, SCALE_W / 2);
    EXPECT_EQ(renderer.reflHeight, SCALE_H / 2);
    for (const Seen& s : {afterReflection, afterWorld}) {
        EXPECT_EQ(s.framebuffer, scene.framebuffer);
        EXPECT_EQ(std::vector<GLint>(s.viewport, s.viewport + 4), (std::vector<GLint>{0, 0, SCALE_W / 2, SCALE_H / 2}));
    }
    // What the world pass drew last reached the window.
    const std::vector<uint8_t> px = pixels();
    EXPECT_EQ(at(px, 0, 0), (RGB{0, 255, 0}));
    EXPECT_EQ(at(px, SCALE_W - 1, SCALE_H - 1), (RGB{0, 255, 0}));
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    // Has to run while the context, the renderer and the world all still exist. The error check
    // comes before it, so it covers the frame and not the cleanup.
    renderer.cleanupGL(world);
}

}  // namespace
