// Shadows, reflection, grass, flames, torches and the compute mesher against
// a real OpenGL context (Mesa's software renderer under Xvfb).
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "common/png_write.h"
#include "core/graphics_settings.h"
#include "effects_scene.h"
#include "core/game_globals.h"
#include "render/compute_mesher.h"
#include "render/torch_flames.h"
#include "render/world_renderer.h"
#include "support/gl_test_context.h"
#include "support/scratch_assets_dir.h"
#include "ui/pause/graphics_panel.h"

namespace fs = std::filesystem;

namespace {

// Draws small hand-built worlds into a 480 by 320 framebuffer and checks the pixels, GL state and
// instance counts that come out. The world tests fill chunks, mesh and upload them through
// meshAll, draw with frame and read single points back with pixel; the torch test swaps the flush
// hook for a recorder instead. Render settings are globals, so SavedSettings puts them back when a
// test ends. Pixels must be read before the next frame clears them, and cleanupGL runs while the
// world and its renderer are still alive.
constexpr int W = 480, H = 320;

// A fresh working directory with the painted colour atlas, or with an atlas
// of one flat grey (every block then differs by its light alone).
struct ScratchDir : ScratchAssetsDir {
    explicit ScratchDir(bool painted = true) {
        if (painted) {
            linkPaintedAtlas("block_atlas.png");
        } else {
            // All four bytes of each texel are 180, alpha included, in an image 48 wide and 6352
            // high.
            std::vector<uint8_t> grey(48 * 6352 * 4, 180);
            EXPECT_TRUE(writePngWhole("assets/Textures/block_atlas.png", 48, 6352, grey.data()));
        }
    }
};

// The member initialisers copy the globals before the constructor body changes any, and the
// destructor writes the copies back. Declare it before a test sets its own values, so that those
// are undone too, even when an ASSERT leaves the test early.
struct SavedSettings {
    int rd = g_renderDist, res = g_shadowRes;
    bool fog = g_fogEnabled, lod = g_lodEnabled, shadows = g_shadowsEnabled, grass = g_grassEnabled,
         lessWaves = g_lessWaves, frustum = g_frustumEnabled;
    SavedSettings() {
        // Only these four get a common value here; shadows, grass and waves are for the test to
        // set afterwards.
        g_renderDist = 4, g_fogEnabled = false, g_lodEnabled = false, g_frustumEnabled = false;
    }
    ~SavedSettings() {
        g_renderDist = rd, g_shadowRes = res, g_fogEnabled = fog, g_lodEnabled = lod, g_shadowsEnabled = shadows;
        g_grassEnabled = grass, g_lessWaves = lessWaves, g_frustumEnabled = frustum;
    }
};

using EffectsGL = GLSuite<W, H>;

// Builds each chunk that has no mesh yet on the calling thread. The claim must be held during
// buildMesh and is released before the upload. A failed claim ends this function only; the calling
// test goes on.
void meshAll(World& w) {
    for (auto& kv : w.chunks) {
        Chunk* c = kv.second;
        if (c->hasMesh.load()) continue;
        ASSERT_TRUE(c->tryClaim());
        w.buildMesh(*c);
        c->release();
        uploadFullMesh(w, *c);
    }
}

// Sets the viewport, clears, and turns on depth testing and back-face culling before the world is
// drawn. The default clear colour is pure magenta, which reads back as 255, 0, 255, so uncovered
// background can be counted.
void frame(World& w, WorldRenderer& wr, const glm::mat4& proj, const glm::mat4& view, const glm::vec3& eye,
           const SkyState& sky,
           std::function<void(const glm::mat4&, int)> casters = nullptr, glm::vec3 clear = {1, 0, 1}) {
    glViewport(0, 0, W, H);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    wr.render(w, proj, view, eye, sky, std::move(casters));
}

// Projects a world point and reads the colour at that place: after the divide by w, -1..1 becomes
// 0..W and 0..H, so the view's centre lands on pixel (240, 160). The point must lie in front of
// the camera and inside the view. Whatever is nearest there is returned, so nothing may stand
// between the eye and the point.
glm::ivec3 pixel(const glm::mat4& viewProj, const glm::vec3& p) {
    const glm::vec4 c = viewProj * glm::vec4(p, 1.0f);
    const int x = static_cast<int>((c.x / c.w * 0.5f + 0.5f) * W), y = static_cast<int>((c.y / c.w * 0.5f + 0.5f) * H);
    uint8_t rgba[4];
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// Writes the frame when DM_EFFECTS_SHOTS names a folder (to look at by eye).
void keepShot(const char* name) {
    const char* dir = std::getenv("DM_EFFECTS_SHOTS");
    if (!dir) return;
    std::vector<uint8_t> raw(W * H * 4), flipped(raw.size());
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL hands rows over from the bottom up and a PNG stores them from the top down, so output row
    // 0 comes from raw row 319.
    for (int y = 0; y < H; ++y) std::memcpy(&flipped[y * W * 4], &raw[(H - 1 - y) * W * 4], W * 4);
    // Blending can leave any alpha in the framebuffer; forcing 255 keeps the saved picture opaque.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    writePngWhole(std::string(dir) + "/" + name + ".png", W, H, flipped.data());
}

// Checks what a finished world pass leaves for later passes: block program bound, default
// framebuffer, full viewport, blending and clip plane off, back-face culling and depth writes on.
// It relies on frame having set the viewport and culling first.
void expectWorldPassExitState(const WorldRenderer& wr) {
    // The framebuffer starts at -1 so that a query that writes nothing cannot pass for framebuffer
    // 0.
    GLint prog = 0, fbo = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &prog);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    EXPECT_EQ(static_cast<GLuint>(prog), wr.blockProgram);
    EXPECT_EQ(fbo, 0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_CLIP_DISTANCE0));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[2], W);
    EXPECT_EQ(vp[3], H);
    GLint cull = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    EXPECT_EQ(cull, GL_BACK);
}

// The plain channel sum, 0 to 765, is enough to compare two points of the same material.
int brightness(const glm::ivec3& p) { return p.r + p.g + p.b; }

// A stone floor at y 60 with a 7 x 7 slab floating at y 66 over it, meshed
// and uploaded; a view of both under a high sun, and a point of the ground
// under the slab and one in the open.
struct SlabScene {
    World w{WorldThreads::None};
    WorldRenderer wr;
    const glm::vec3 eye{8.5f, 63.0f, -5.0f};
    const glm::mat4 proj = glm::perspective(glm::radians(80.0f), float(W) / H, 0.1f, 1200.0f);
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(8.5f, 61.0f, 6.0f), glm::vec3(0, 1, 0));
    // Both points lie on the floor's top face, at 61 because block 60 fills 60 to 61. The eye at y
    // 63 is below the slab, so the slab does not hide the ground beneath it.
    const glm::vec3 under{8.5f, 61.0f, 8.5f}, open{8.5f, 61.0f, 1.0f};
    SkyState sky;
    SlabScene() {
        // The shadow texture takes its size from g_shadowRes here, so a test sets that before it
        // builds the scene.
        wr.initGL(w);
        // Chunks -1 to 1 span blocks -16 to 31, which holds the whole floor from -8 to 23.
        for (int cx = -1; cx <= 1; ++cx)
            for (int cz = -1; cz <= 1; ++cz) addChunk(w, cx, cz);
        for (int x = -8; x < 24; ++x)
            for (int z = -8; z < 24; ++z) poke(w, x, 60, z, B_SMOOTH_STONE);
        for (int x = 5; x <= 11; ++x)
            for (int z = 5; z <= 11; ++z) poke(w, x, 66, z, B_SMOOTH_STONE);
        meshAll(w);
        sky = w.sky;
        // The slab's underside is 5 above the ground, so this sun shifts its shadow by 5 * 0.2 = 1
        // in -x and 0.5 in -z. It covers about x 4 to 11 and z 4.5 to 11.5: the point under the
        // slab is well inside, the open one at z 1 outside.
        sky.sunDir = glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f)), sky.sunColor = {1, 1, 1}, sky.ambient = 0.35f;
    }
};

}  // namespace

// The ground under a floating slab is darker than open ground with shadows on,
// and the same with them off; creatures cast through the callback.
TEST_F(EffectsGL, FloatingSlabShadowsTheGround) {
    ScratchDir d(false);
    SavedSettings saved;
    g_shadowRes = 1024, g_grassEnabled = false;
    SlabScene scene;
    World& w = scene.w;
    WorldRenderer& wr = scene.wr;
    const glm::vec3 &eye = scene.eye, &under = scene.under, &open = scene.open;
    const glm::mat4 &proj = scene.proj, &view = scene.view;
    const SkyState& sky = scene.sky;

    std::vector<int> cascades;
    g_shadowsEnabled = true;
    // The callback runs once per cascade, nearest first, and must get the same matrix the renderer
    // keeps for that cascade, or creatures' shadows would not line up with those of the blocks.
    frame(w, wr, proj, view, eye, sky, [&](const glm::mat4& m, int i) {
        cascades.push_back(i);
        EXPECT_EQ(m, wr.lightSpaceMatrices[i]);
    });
    keepShot("shadow_on");
    const int shadedOn = brightness(pixel(proj * view, under)), openOn = brightness(pixel(proj * view, open));
    // Shaded must be under three quarters of open, kept in integers: with open at 600, 449 passes
    // and 450 does not.
    EXPECT_LT(shadedOn * 4, openOn * 3) << shadedOn << " vs " << openOn;
    EXPECT_EQ(cascades, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(wr.cascadeSplits[2], 350.0f);
    expectWorldPassExitState(wr);

    g_shadowsEnabled = false;
    frame(w, wr, proj, view, eye, sky);
    keepShot("shadow_off");
    const int shadedOff = brightness(pixel(proj * view, under)), openOff = brightness(pixel(proj * view, open));
    // With no shadow both points have the same material, face direction and light; 3 levels over
    // the three channel sum leave room for rounding.
    EXPECT_NEAR(shadedOff, openOff, 3);
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}

// Choosing a finer shadow map in the graphics panel, with the game's own
// wiring, makes a new depth texture of that size: the slab's shadow stays on
// the ground (the old 512 texture sampled as 2048 lost it).
TEST_F(EffectsGL, FinerShadowMapFromThePanelKeepsTheShadow) {
    ScratchDir d(false);
    SavedSettings saved;
    g_shadowRes = 512, g_grassEnabled = false, g_shadowsEnabled = true;
    SlabScene scene;
    World& w = scene.w;
    WorldRenderer& wr = scene.wr;
    // Asks GL for the width of the texture itself, since the setting alone could change without a
    // new texture being made.
    auto shadowWidth = [&] {
        GLint width = 0;
        glBindTexture(GL_TEXTURE_2D_ARRAY, wr.shadowTex);
        glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_WIDTH, &width);
        glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
        return width;
    };
    EXPECT_EQ(shadowWidth(), 512);

    World* before = g_world;
    WorldRenderer* beforeRenderer = g_worldRenderer;
    // The click handler receives only coordinates, so this scene's world and renderer stand in the
    // globals while it runs.
    g_world = &w;
    g_worldRenderer = &wr;
    std::vector<float> rects, glyphs;
    buildGraphicsMenu(W, H, rects, glyphs);
    // The button's rectangle is read after the menu has been laid out, and the click goes to its
    // centre.
    const PmBtn& b = g_gfxBtnShadRes2048;
    handleGraphicsMenuClick(b.x + b.w / 2, b.y + b.h / 2);
    // Put back before the ASSERT below, which could otherwise leave the globals pointing at
    // objects that die with this test.
    g_world = before;
    g_worldRenderer = beforeRenderer;
    ASSERT_EQ(g_shadowRes, 2048);
    EXPECT_EQ(shadowWidth(), 2048);

    frame(w, wr, scene.proj, scene.view, scene.eye, scene.sky);
    keepShot("shadow_2048");
    const glm::mat4 viewProj = scene.proj * scene.view;
    const int shaded = brightness(pixel(viewProj, scene.under)), lit = brightness(pixel(viewProj, scene.open));
    EXPECT_LT(shaded * 4, lit * 3) << shaded << " vs " << lit;
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}

// A pixel of water below a bright block shows the block's colour; without a
// reflection pass it does not.
TEST_F(EffectsGL, WaterMirrorsABrightBlock) {
    ScratchDir d;
    SavedSettings saved;
    g_lessWaves = false, g_shadowsEnabled = false, g_grassEnabled = false;
    const glm::vec3 eye(8.5f, 62.5f, 0.5f);
    const glm::mat4 proj = glm::perspective(glm::radians(80.0f), float(W) / H, 0.1f, 1200.0f);
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(8.5f, 60.5f, 10.0f), glm::vec3(0, 1, 0));
    // Each run builds its own world and renderer, so the run without a reflection pass cannot show
    // an image left over from the run with one.
    auto scene = [&](bool reflect) {
        World w(WorldThreads::None);
        WorldRenderer wr;
        w.config.waterLevel = 60;  // plane at 60.9
        wr.initGL(w);
        for (int cx = -1; cx <= 1; ++cx)
            for (int cz = -1; cz <= 1; ++cz) addChunk(w, cx, cz);
        for (int x = -8; x < 24; ++x)
            for (int z = -8; z < 24; ++z) {
                poke(w, x, 59, z, B_SAND);
                poke(w, x, 60, z, B_WATER);
                int cx, cz, lx, lz;
                worldToChunk(x, z, cx, cz, lx, lz);
                // The cell index takes coordinates within the chunk, so world x -8 becomes chunk
                // -1, local 8. The water amount is stored apart from the block type and has to be
                // set as well.
                w.chunks.at({cx, cz})->setWater(cellIndex(lx, 60, lz), 8);
            }
        for (int x = 4; x <= 12; ++x)
            for (int y = 61; y <= 64; ++y) poke(w, x, y, 12, B_WOOL_RED);
        meshAll(w);
        SkyState sky = w.sky;
        // The sun leans toward -z, the side the eye is on, so it lights the face of the wall that
        // the water mirrors.
        sky.sunDir = glm::normalize(glm::vec3(0.3f, 1.0f, -0.4f)), sky.sunColor = {1, 1, 1}, sky.ambient = 0.5f;
        sky.skyColor = sky.fogColor = {0.5f, 0.7f, 0.9f};
        glViewport(0, 0, W, H);
        if (reflect) {
            // Runs before the frame because the water drawn there samples its result. It must hand
            // back the default framebuffer and the full viewport.
            wr.renderReflectionPass(w, proj, view, eye, sky, nullptr);
            GLint fbo = -1, vp[4];
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
            glGetIntegerv(GL_VIEWPORT, vp);
            EXPECT_EQ(fbo, 0);
            EXPECT_EQ(vp[2], W);
            EXPECT_FALSE(glIsEnabled(GL_CLIP_DISTANCE0));
            EXPECT_EQ(wr.reflWidth, W);  // re-created at the viewport's size
            EXPECT_EQ(wr.reflHeight, H);
        }
        frame(w, wr, proj, view, eye, sky);
        keepShot(reflect ? "reflection_on" : "reflection_off");
        // Where the eye sees the wall's mirror image: toward its image below the plane.
        const glm::vec3 image(8.5f, 2.0f * 60.9f - 62.5f, 12.5f);
        // Fraction of the way to the image at which the line crosses the water. The wall's height
        // 62.5 mirrors to 59.3, so t = 1.6 / 3.2 = 0.5 and the pixel read is that of (8.5, 60.9,
        // 6.5).
        const float t = (eye.y - 60.9f) / (eye.y - image.y);
        const glm::ivec3 p = pixel(proj * view, eye + t * (image - eye));
        expectWorldPassExitState(wr);
        EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
        wr.cleanupGL(w);
        return p;
    };
    const glm::ivec3 with = scene(true), without = scene(false);
    // Red minus blue measures the tint apart from overall brightness. If it is -50 without the
    // pass, it must be above -25 with it.
    EXPECT_GT(with.r - with.b, without.r - without.b + 25) << with.r << "," << with.g << "," << with.b << " vs "
                                                           << without.r << "," << without.g << "," << without.b;
}

// Grass stands on the grass blocks and fire burns over a Fire block; neither
// changes the state the later passes expect.
TEST_F(EffectsGL, GrassAndFlamesAreDrawn) {
    ScratchDir d;
    SavedSettings saved;
    g_shadowsEnabled = false;
    World w(WorldThreads::None);
    WorldRenderer wr;
    wr.initGL(w);
    for (int cx = -1; cx <= 1; ++cx)
        for (int cz = -1; cz <= 1; ++cz) addChunk(w, cx, cz);
    for (int x = -16; x < 32; ++x)
        for (int z = -16; z < 32; ++z) poke(w, x, 60, z, B_GRASS);
    // Stone replaces the grass block under the fire, leaving 48 * 48 - 1 = 2303 grass blocks.
    poke(w, 12, 60, 10, B_STONE);
    poke(w, 12, 61, 10, B_FIRE);
    meshAll(w);
    const glm::vec3 eye(8.5f, 62.0f, 0.5f);
    const glm::mat4 proj = glm::perspective(glm::radians(70.0f), float(W) / H, 0.1f, 1200.0f);
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(10.5f, 61.3f, 10.0f), glm::vec3(0, 1, 0));
    SkyState sky = w.sky;
    sky.sunDir = glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f)), sky.sunColor = {1, 1, 1}, sky.ambient = 0.5f;

    auto countPixels = [&](auto pred) {
        std::vector<uint8_t> px(W * H * 4);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        int n = 0;
        for (size_t i = 0; i < px.size(); i += 4) n += pred(px[i], px[i + 1], px[i + 2]);
        return n;
    };
    auto magenta = [](int r, int g, int b) { return r == 255 && g == 0 && b == 255; };
    // Red has to lead green by more than 40 and blue stay low, so (230, 140, 40) counts while
    // grey, white and the magenta background do not.
    auto flame = [](int r, int g, int b) { return r > 150 && g > 60 && b < 100 && r > g + 40; };

    g_grassEnabled = false;
    frame(w, wr, proj, view, eye, sky);
    // The same view without grass is the baseline: any background lost in the next frame was
    // covered by blades.
    const int skyOff = countPixels(magenta);
    g_grassEnabled = true;
    frame(w, wr, proj, view, eye, sky);
    keepShot("grass_and_fire");
    const int skyOn = countPixels(magenta);
    EXPECT_GT(wr.grassInstanceCount, 1000);
    EXPECT_EQ(wr.flameInstanceCount, 3);
    EXPECT_LT(skyOn, skyOff - 500) << "blades stand against the background";
    expectWorldPassExitState(wr);
    // The flames glow orange over a dark sky.
    frame(w, wr, proj, view, eye, sky, nullptr, glm::vec3(0.0f));
    keepShot("fire_at_night");
    EXPECT_GT(countPixels(flame), 30);

    // Put out: gone at the next rebuild, which the block write triggers for grass
    // and the 4-block move for the flames.
    w.setBlock(12, 61, 10, B_AIR);
    // Only the eye argument moves, from z 0.5 to -3.5; the view matrix stays as it was, since just
    // the instance count is checked.
    frame(w, wr, proj, view, eye + glm::vec3(0.0f, 0.0f, -4.0f), sky);
    EXPECT_EQ(wr.flameInstanceCount, 0);
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}

// Puts a recorder in place of the vertex flush, so each batch is seen with the GL state in force
// at the moment it would be drawn.
TEST_F(EffectsGL, TorchBatchesWithTheirBlending) {
    World w(WorldThreads::None);
    poke(w, -3, 64, -5, B_TORCH);
    poke(w, 2, 65, 1, B_COPPER_TORCH);
    // The torches lie in chunks (-1, -1) and (0, 0). Meshing comes first because torches are found
    // through the lists that it fills.
    for (int cx = -1; cx <= 0; ++cx)
        for (int cz = -1; cz <= 0; ++cz) meshAndUpload(w, cx, cz);
    struct Call {
        size_t floats;
        GLint dst;
        GLboolean depthWrites;
    };
    std::vector<Call> calls;
    g_flushProjVerts = [&](std::vector<float>& v, const glm::mat4&) {
        Call c{v.size(), 0, GL_FALSE};
        glGetIntegerv(GL_BLEND_DST_RGB, &c.dst);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &c.depthWrites);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
        calls.push_back(c);
        v.clear();
    };
    // renderTorches takes no world argument and looks for torches in the global one.
    World* before = g_world;
    g_world = &w;
    // Turned on first, so that finding it off inside the recorder shows that renderTorches
    // switched it, and finding it on at the end shows it was restored.
    glEnable(GL_CULL_FACE);
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 66, 0), glm::vec3(-3, 64, -5), glm::vec3(0, 1, 0));
    renderTorches(glm::mat4(1.0f), view, glm::vec3(0, 66, 0), 3.0f);
    ASSERT_EQ(calls.size(), 2u);
    // Both torches share one batch. Sticks go first with ordinary alpha blending and write depth
    // like solid things.
    EXPECT_EQ(calls[0].floats, size_t(2 * TORCH_STICK_VERTICES * TORCH_VERTEX_FLOATS));
    EXPECT_EQ(calls[0].dst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(calls[0].depthWrites);
    EXPECT_EQ(calls[1].floats, size_t(2 * TORCH_GLOW_VERTICES * TORCH_VERTEX_FLOATS));
    // Glows add their light to what is behind them, and without depth writes one glow cannot cut a
    // hole in another.
    EXPECT_EQ(calls[1].dst, GL_ONE);
    EXPECT_FALSE(calls[1].depthWrites);
    // Nothing in range: no batch, and the state ends as after any call.
    calls.clear();
    renderTorches(glm::mat4(1.0f), view, glm::vec3(500, 66, 500), 3.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint dst = 0;
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    g_world = before;
    // The recorder captures the local call list by reference, so it must be gone before this test
    // returns.
    g_flushProjVerts = nullptr;
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
}
