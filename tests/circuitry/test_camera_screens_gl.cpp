// Camera views and television screens drawn for real (Mesa under Xvfb): the
// preview leaves the GL state as it found it, and televisions linked to two
// cameras in a small world show each its own camera's picture until one
// camera is switched off from a terminal.
#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "circuitry/pass_screens.h"
#include "circuitry/circuitry.h"
#include "circuitry/install_circuitry.h"
#include "circuitry/preview_world_render.h"
#include "core/hud_pass_hooks.h"
#include "core/graphics_settings.h"
#include "render/mesh_upload.h"
#include "render/render_params.h"
#include "render/world_renderer.h"
#include "support/gl_test_context.h"
#include "support/scratch_assets_dir.h"
#include "support/world_fixture.h"

namespace {
constexpr int W = 640, H = 360;
using CameraScreensGL = GLSuite<W, H, 3, 3>;

// The thirteen items of GL state a camera view saves and puts back.
struct GLState {
    GLint fbo, viewport[4], cullMode, program, vao, tex, blend[4];
    GLboolean culling, depthTest, depthMask, blending;
    GLfloat clear[4];
    static GLState read() {
        GLState s{};
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s.fbo);
        glGetIntegerv(GL_VIEWPORT, s.viewport);
        glGetIntegerv(GL_CULL_FACE_MODE, &s.cullMode);
        glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &s.vao);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.tex);
        glGetIntegerv(GL_BLEND_SRC_RGB, &s.blend[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &s.blend[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &s.blend[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &s.blend[3]);
        s.culling = glIsEnabled(GL_CULL_FACE);
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
        s.blending = glIsEnabled(GL_BLEND);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clear);
        return s;
    }
};
void expectSame(const GLState& a, const GLState& b) {
    EXPECT_EQ(a.fbo, b.fbo);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.viewport[i], b.viewport[i]) << "viewport " << i;
    EXPECT_EQ(a.cullMode, b.cullMode);
    EXPECT_EQ(a.program, b.program);
    EXPECT_EQ(a.vao, b.vao);
    EXPECT_EQ(a.tex, b.tex);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.blend[i], b.blend[i]) << "blend factor " << i;
    EXPECT_EQ(a.culling, b.culling);
    EXPECT_EQ(a.depthTest, b.depthTest);
    EXPECT_EQ(a.depthMask, b.depthMask);
    EXPECT_EQ(a.blending, b.blending);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.clear[i], b.clear[i]) << "clear " << i;
}
std::array<int, 3> texel(GLuint tex, int x, int y, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
    return {p[0], p[1], p[2]};
}
}  // namespace

TEST_F(CameraScreensGL, ThePreviewRendersTheChosenDeviceAndPutsTheStateBack) {
    Circuitry c;
    c.initGL();
    const glm::ivec3 cam{0, 64, 0};
    c.blockTypes[cam] = B_CAMERA;
    c.placeCameraDevice(cam, B_CAMERA);
    c.cameras.at(cam).lookDir = {1, 0, 0};
    c.cameras.at(cam).fov = 60.0f;
    c.terminalOpen = true;
    c.periphTabs = {{"CAM-001", "camera", cam, B_CAMERA}};
    c.terminalTab = 2;

    // A state nobody would leave by chance: another target bound, odd viewport,
    // front culling off, depth test off, no depth writes, a program, an array,
    // a texture, blending on with four unusual factors and a clear colour.
    OffscreenTarget other;
    ASSERT_TRUE(other.create(64, 32));
    glViewport(3, 5, 61, 27);
    glCullFace(GL_FRONT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(c.screenShader);
    glBindVertexArray(c.termVAO);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, c.termFontTex);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_DST_COLOR, GL_ONE, GL_ZERO, GL_SRC_ALPHA);
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    const GLState before = GLState::read();

    int calls = 0;
    glm::mat4 seen(0.0f);
    glm::vec3 seenEye(0.0f);
    GLint seenViewport[4] = {}, seenFbo = 0;
    GLboolean seenCull = GL_FALSE, seenDepth = GL_FALSE;
    c.renderPreviewFBO([&](const glm::mat4& viewProj, glm::vec3 eye) {
        ++calls;
        seen = viewProj;
        seenEye = eye;
        glGetIntegerv(GL_VIEWPORT, seenViewport);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &seenFbo);
        seenCull = glIsEnabled(GL_CULL_FACE);
        seenDepth = glIsEnabled(GL_DEPTH_TEST);
        // Everything a world renderer might touch, changed.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 7, 7);
        glDisable(GL_CULL_FACE);
        glCullFace(GL_FRONT_AND_BACK);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glUseProgram(c.termShader);
        glBindVertexArray(c.screenVAO);
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, c.tvTex);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, c.mirrorTex);
        glDisable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
        glClearColor(0, 0, 0, 0);
        // It draws into the preview: the picture turns red.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(seenFbo));
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenFbo, static_cast<GLint>(c.previewFBO));
    EXPECT_EQ(seenViewport[2], 160);
    EXPECT_EQ(seenViewport[3], 90);
    EXPECT_TRUE(seenCull);
    EXPECT_TRUE(seenDepth);
    const Circuitry::CameraSource src{c.cameras.at(cam).worldPos, {1, 0, 0}, 60.0f};
    EXPECT_EQ(seen, Circuitry::cameraViewProj(src));
    EXPECT_EQ(seenEye, glm::vec3(0.5f, 64.5f, 0.5f));
    expectSame(GLState::read(), before);
    EXPECT_EQ(texel(c.previewTex, 80, 45, 160, 90), (std::array<int, 3>{255, 0, 0}));
    EXPECT_TRUE(gl.takeErrors().empty());

    // Without a source (camera disabled, no feed) nothing renders.
    c.cameras.at(cam).enabled = false;
    c.renderPreviewFBO([&](const glm::mat4&, glm::vec3) { ++calls; });
    EXPECT_EQ(calls, 1);
    // The state the next test starts from.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, W, H);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glClearColor(0, 0, 0, 1);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    other.destroy();
    c.releaseGL();
}

namespace {
// A small world in the painted atlas: a red wall north of the cameras and a
// blue one south of them, under plain white light from above.
struct WallScene {
    ScratchAssetsDir dir;
    int rd = g_renderDist;
    bool fog = g_fogEnabled, lod = g_lodEnabled, shadows = g_shadowsEnabled, frustum = g_frustumEnabled,
         grass = g_grassEnabled;
    World w{WorldThreads::None};
    WorldRenderer wr;
    WallScene() {
        dir.linkPaintedAtlas("block_atlas.png");
        g_renderDist = 8, g_fogEnabled = false, g_lodEnabled = false, g_shadowsEnabled = false;
        g_frustumEnabled = false, g_grassEnabled = false;
        g_seasonSource = [] { return 0; };
        w.config.waterLevel = 200;
        wr.initGL(w);
        w.sky.sunDir = {0, 1, 0}, w.sky.sunColor = {1, 1, 1}, w.sky.ambient = 1.0f, w.sky.fogColor = {0, 0, 0};
        for (int x = -20; x < 20; ++x)
            for (int y = 52; y < 78; ++y) {
                poke(w, x, y, 13, B_WOOL_RED);
                poke(w, x, y, -14, B_WOOL_BLUE);
            }
        for (auto& kv : w.chunks) {
            Chunk* ch = kv.second;
            EXPECT_TRUE(ch->tryClaim());
            w.buildMesh(*ch);
            ch->release();
            EXPECT_TRUE(uploadFullMesh(w, *ch));
        }
    }
    ~WallScene() {
        wr.cleanupGL(w);
        g_renderDist = rd, g_fogEnabled = fog, g_lodEnabled = lod, g_shadowsEnabled = shadows;
        g_frustumEnabled = frustum, g_grassEnabled = grass;
        g_seasonSource = springSeason;
    }
};
}  // namespace

TEST_F(CameraScreensGL, EachTelevisionShowsItsOwnCameraUntilItIsSwitchedOff) {
    WallScene scene;
    World& w = scene.w;
    const Circuitry::PreviewRender render = worldOnlyPreviewRender(&w, &scene.wr);
    Circuitry c;
    c.initGL();
    const glm::ivec3 north{0, 64, 0}, south{0, 64, -1}, tvA{-2, 100, 0}, tvB{1, 100, 0};
    for (auto [p, b] : {std::pair{north, B_CAMERA}, {south, B_CAMERA}, {tvA, B_TELEVISION}, {tvB, B_TELEVISION}}) {
        c.blockTypes[p] = b;
        c.placeCameraDevice(p, b);
    }
    c.cameras.at(north).lookDir = {0, 0, 1};
    c.cameras.at(south).lookDir = {0, 0, -1};
    c.televisions.at(tvA).feedName = c.cameras.at(north).name;
    c.televisions.at(tvB).feedName = c.cameras.at(south).name;

    // The player stands south of the two screens, looking north at them.
    const glm::vec3 eye{0.0f, 100.5f, 6.0f};
    const glm::mat4 viewProj = glm::perspective(glm::radians(80.0f), float(W) / H, 0.1f, 1200.0f) *
                               glm::lookAt(eye, glm::vec3(0.0f, 100.5f, 0.0f), glm::vec3(0, 1, 0));
    c.viewProjection = viewProj;
    const Circuitry::WorldToScreen project = [&](glm::vec3 p, glm::vec2& s) {
        const glm::vec4 q = viewProj * glm::vec4(p, 1.0f);
        if (q.w <= 0.0f || q.z / q.w > 1.0f) return false;
        s = {W * 0.5f * (q.x / q.w + 1.0f), H * (1.0f - 0.5f * (q.y / q.w + 1.0f))};
        return true;
    };
    auto centreOf = [&](glm::ivec3 tv) {
        glm::vec2 s;
        EXPECT_TRUE(project(glm::vec3(tv) + glm::vec3(0.5f, 0.5f, 1.0f), s));
        std::array<int, 3> rgb{};
        uint8_t p[4] = {};
        glReadPixels(static_cast<int>(s.x), H - 1 - static_cast<int>(s.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        rgb = {p[0], p[1], p[2]};
        return rgb;
    };
    auto frame = [&](float time) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, W, H);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);  // as the world pass leaves it
        glCullFace(GL_BACK);
        c.drawTelevisions(W, H, project, time, eye, &render);
    };

    frame(0.0f);
    EXPECT_TRUE(gl.takeErrors().empty());
    ASSERT_EQ(c.tvCameraViews.size(), 2u);
    const auto a = centreOf(tvA), b = centreOf(tvB);
    EXPECT_GT(a[0], a[2] + 30) << "north camera: red wall " << a[0] << "," << a[1] << "," << a[2];
    EXPECT_GT(b[2], b[0] + 30) << "south camera: blue wall " << b[0] << "," << b[1] << "," << b[2];

    // Switched off from a terminal: its screen turns to the text page, whose
    // middle is the page's background.
    ComputerData terminal;
    terminal.pos = {40, 64, 40};
    EXPECT_EQ(c.cmdCamera(terminal, {"camera", c.cameras.at(south).name, "disable"}),
              c.cameras.at(south).name + " disabled.");
    frame(0.2f);
    const auto a2 = centreOf(tvA), b2 = centreOf(tvB);
    EXPECT_EQ(a2, a);
    EXPECT_NEAR(b2[0], 5, 3);
    EXPECT_NEAR(b2[1], 38, 3);
    EXPECT_NEAR(b2[2], 5, 3);
    EXPECT_EQ(c.tvCameraViews.count(c.cameras.at(south).name), 0u);  // its view is let go
    // Culling comes back on after the screens.
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(gl.takeErrors().empty());

    c.releaseGL();
}

// The 2D pass's two slots as start-up fills them: the question whether a
// television shows a feed, and the preview of the terminal's camera tab
// rendered from the circuitry's world.
TEST_F(CameraScreensGL, TheTwoDPassPreviewThroughTheStartUpWiring) {
    // Nothing of an earlier test stays current (its objects are gone).
    glUseProgram(0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    WallScene scene;
    // The game's world renderer, as start-up publishes it beside the world.
    WorldRenderer* savedRenderer = g_worldRenderer;
    g_worldRenderer = &scene.wr;
    installCircuitry();
    setCircuitryWorld(scene.w);
    Circuitry& c = Circuitry::get();
    c.initGL();
    const glm::ivec3 cam{0, 64, 0}, tv{5, 64, 0};
    for (auto [p, b] : {std::pair{cam, B_CAMERA}, {tv, B_TELEVISION}}) {
        c.blockTypes[p] = b;
        c.placeCameraDevice(p, b);
    }
    const std::string name = c.cameras.at(cam).name;
    EXPECT_FALSE(televisionFeedsShown());
    c.televisions.at(tv).feedName = name;
    EXPECT_TRUE(televisionFeedsShown());
    c.cameras.at(cam).enabled = false;
    EXPECT_FALSE(televisionFeedsShown());
    c.cameras.at(cam).enabled = true;

    // The camera's tab, looking north at the red wall, then south at the blue.
    c.terminalOpen = true;
    c.periphTabs = {{name, "camera", cam, B_CAMERA}};
    c.terminalTab = 2;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, W, H);
    const GLState before = GLState::read();
    c.cameras.at(cam).lookDir = {0, 0, 1};
    renderCameraPreview();
    const auto north = texel(c.previewTex, 80, 45, 160, 90);
    EXPECT_GT(north[0], north[2] + 30) << north[0] << "," << north[1] << "," << north[2];
    // With the sun's shadow cascades on, the picture still goes into the
    // preview (the cascades put the camera's target back), and the window
    // keeps what it held.
    c.cameras.at(cam).lookDir = {0, 0, -1};
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(before.clear[0], before.clear[1], before.clear[2], before.clear[3]);
    g_shadowsEnabled = true;
    renderCameraPreview();
    g_shadowsEnabled = false;
    const auto south = texel(c.previewTex, 80, 45, 160, 90);
    uint8_t window[4] = {};
    glReadPixels(W / 2, H / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, window);
    EXPECT_EQ((std::array<int, 3>{window[0], window[1], window[2]}), (std::array<int, 3>{0, 255, 0}));
    EXPECT_GT(south[2], south[0] + 30) << south[0] << "," << south[1] << "," << south[2];
    expectSame(GLState::read(), before);
    // With the window closed nothing shows the preview: a feed alone
    // renders nothing into it (the televisions keep their own views).
    c.terminalOpen = false;
    c.cameras.at(cam).lookDir = {0, 0, 1};
    renderCameraPreview();
    EXPECT_EQ(texel(c.previewTex, 80, 45, 160, 90), south);
    EXPECT_TRUE(gl.takeErrors().empty());

    c.releaseGL();
    c.periphTabs.clear();
    c.terminalTab = 0;
    c.cameras.clear();
    c.cameraNames.clear();
    c.televisions.clear();
    c.blockTypes.clear();
    c.nextCameraId = 1;
    c.world = c.readWorld = nullptr;
    g_worldRenderer = savedRenderer;
}
