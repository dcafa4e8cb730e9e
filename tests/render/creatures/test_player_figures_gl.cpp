// The player figures against a real context (Mesa under Xvfb): the painted
// skin on the head, the unused skin corner, and character shadows and the
// water reflection through the world pass.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/frame_view.h"
#include "app/render_resources.h"
#include "app/world_pass.h"
#include "core/game_globals.h"
#include "core/graphics_settings.h"
#include "body/camera.h"
#include "items/player.h"
#include "items/equipment.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/equipment_figure.h"
#include "render/creatures/avatar/avatar_hooks.h"
#include "render/mesh_upload.h"
#include "render/world_renderer.h"
#include "support/gl_test_context.h"
#include "support/scratch_assets_dir.h"
#include "support/world_fixture.h"
#include "render/creatures/avatar/skin_image.h"
#include "ui/items/equipment_panel.h"

namespace {

// Renders player figures into a 96 by 96 or 320 by 440 framebuffer and judges them by the pixels
// read back. One fixture draws the character alone from a hand-painted skin, one draws it through
// the equipment tab, and one runs the whole world pass over a small stone floor. The fixtures swap
// process-wide state (skin texture, character renderer, camera, graphics settings) and put it back
// in TearDown, so a new global touched here needs the same save and restore. Frames are cleared to
// magenta, which stands for "nothing drawn", and GL errors gathered during a test fail it at
// teardown.
constexpr int FIGURE_S = 96;

// The game's skin texture, made from the default skin (no skin file here).
struct DefaultSkin {
    unsigned saved = g_skinTex;
    DefaultSkin() {
        // The old handle was copied into saved by the member initialiser before this body runs, so
        // clearing it here loses nothing and the destructor can restore it.
        g_skinTex = 0;
        createSkinTexture("/nonexistent/skin.dat");
    }
    ~DefaultSkin() {
        // Needs a live GL context, so an object of this type has to end before the context does.
        glDeleteTextures(1, &g_skinTex);
        g_skinTex = saved;
    }
};

class FiguresGL : public GLSuite<FIGURE_S, FIGURE_S> {
protected:
    NPCManager m;
    CreatureRenderer creatures{m};
    // Held by pointer so that the texture is made after GLSuite::SetUp has succeeded and is
    // deleted inside TearDown, not later with the fixture's members.
    std::unique_ptr<DefaultSkin> skin;

    void SetUp() override {
        GLSuite::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the GL calls below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        creatures.initGL();
        skin = std::make_unique<DefaultSkin>();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a skipped or failed SetUp, so the GL releases are
        // guarded here as well.
        if (!ok) return;
        // Both releases come before takeErrors, so an error raised while deleting objects also
        // fails the test.
        skin.reset();
        creatures.releaseGL();
        const auto errors = gl.takeErrors();
        for (const auto& e : errors) ADD_FAILURE() << "GL error: " << e;
    }
    // Fills the half-open texel rectangle from (x0, y0) up to but excluding (x1, y1) with one RGBA
    // value, then uploads. paint(56, 16, 64, 32, c) writes 8 * 16 = 128 texels. Nothing is
    // clipped, so the caller must stay inside the skin.
    void paint(int x0, int y0, int x1, int y1, std::array<uint8_t, 4> c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                std::copy(c.begin(), c.end(), &g_skinPixels[static_cast<size_t>(y) * SKIN_W * 4 + x * 4]);
        // The pixels were written directly into the shared array, so the flag has to be raised by
        // hand before the upload call.
        g_skinDirty = true;
        skinUploadIfDirty();
    }
    // Draws one figure over magenta and returns the frame as RGBA bytes, bottom row first. Byte
    // offset i belongs to pixel i / 4, at x = i / 4 % 96 and y = i / 4 / 96.
    std::vector<uint8_t> draw(const glm::mat4& viewProj) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, FIGURE_S, FIGURE_S);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        creatures.renderCharacterTextured(viewProj, {}, 0.0f, 0.0f, false, 0.0f, g_skinTex, nullptr, -1, 0.0f);
        std::vector<uint8_t> px(FIGURE_S * FIGURE_S * 4);
        glReadPixels(0, 0, FIGURE_S, FIGURE_S, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
};

TEST_F(FiguresGL, RedHeadSectionIsRedTimesTheLightOnEveryVisibleFace) {
    paint(0, 0, 32, 16, {255, 0, 0, 255});
    // The sun stands straight overhead, at right angles to the side faces' normals, yet the test
    // expects the same red on the sides as on the top: 0.8 * 255 = 204, within 2.
    creatures.sunDir = {0, 1, 0}, creatures.sunColor = {0.8f, 0.7f, 0.6f}, creatures.ambient = 0.3f;
    const glm::vec3 head(0.0f, 1.425f, 0.0f);
    // The bottom face sits inside the body's top and is never seen.
    const struct {
        // The top view takes +z as its up vector, because lookAt breaks down when up is parallel
        // to the viewing direction.
        glm::vec3 dir, up;
        const char* face;
    } views[] = {{{0, 1, 0}, {0, 0, 1}, "top"}, {{1, 0, 0}, {0, 1, 0}, "+x"}, {{-1, 0, 0}, {0, 1, 0}, "-x"},
                 {{0, 0, 1}, {0, 1, 0}, "front"}, {{0, 0, -1}, {0, 1, 0}, "back"}};
    // The orthographic window is only 0.24 wide and centred on the head, so the head face must
    // fill the frame. That is why the loop can demand red from every pixel, with no allowance for
    // background.
    const glm::mat4 proj = glm::ortho(-0.12f, 0.12f, -0.12f, 0.12f, 0.1f, 20.0f);
    for (const auto& v : views) {
        const auto px = draw(proj * glm::lookAt(head + 3.0f * v.dir, head, v.up));
        for (size_t i = 0; i < px.size(); i += 4) {
            // ASSERT stops at the first wrong pixel; EXPECT could report up to 96 * 96 = 9216
            // failures for one view.
            ASSERT_NEAR(px[i], 0.8f * 255.0f, 2.0f) << v.face << " pixel " << i / 4;
            ASSERT_EQ(px[i + 1], 0) << v.face;
            ASSERT_EQ(px[i + 2], 0) << v.face;
        }
    }
}

TEST_F(FiguresGL, UnusedSkinCornerChangesNoPixel) {
    paint(56, 16, 64, 32, {0, 255, 0, 255});
    creatures.sunDir = glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f)), creatures.sunColor = {1, 1, 1}, creatures.ambient = 0.4f;
    const glm::mat4 proj = glm::perspective(glm::radians(40.0f), 1.0f, 0.1f, 30.0f);
    std::vector<std::vector<uint8_t>> painted;
    // Four sides, then above and below. The last two are shifted by 0.5 in x and z so that the
    // line of sight is not parallel to the up vector.
    const glm::vec3 eyes[] = {{0, 1.5f, 4}, {0, 1.5f, -4}, {4, 1.5f, 0}, {-4, 1.5f, 0}, {0.5f, 5, 0.5f}, {0.5f, -3, 0.5f}};
    // All painted views are taken before the corner is repainted, since every draw samples the
    // same texture.
    for (const glm::vec3& e : eyes) painted.push_back(draw(proj * glm::lookAt(e, {0, 0.8f, 0}, {0, 1, 0})));
    // Both colour and alpha change here, from opaque green to transparent black, so a face
    // sampling the corner would show a difference either way.
    paint(56, 16, 64, 32, {0, 0, 0, 0});
    for (size_t i = 0; i < std::size(eyes); ++i) {
        const auto clear = draw(proj * glm::lookAt(eyes[i], {0, 0.8f, 0}, {0, 1, 0}));
        EXPECT_EQ(clear, painted[i]) << "view " << i;
        // The figure is there at all: some pixel is not the magenta background.
        size_t drawn = 0;
        for (size_t p = 0; p < clear.size(); p += 4) drawn += !(clear[p] == 255 && clear[p + 1] == 0 && clear[p + 2] == 255);
        // Two empty frames would also compare equal, so the comparison above means something only
        // if a figure was drawn.
        EXPECT_GT(drawn, 100u) << "view " << i;
    }
}

// The equipment tab's figure, drawn by the published character renderer
// (g_creatureRenderer): at once into the paper doll's box while the creatures
// exist, wearing the chest item in its tier's colour.
class EquipmentFigureGL : public GLSuite<320, 440> {
protected:
    NPCManager m;
    CreatureRenderer creatures{m};
    EquipmentManager eq;
    Player player;
    // Captured while the fixture is constructed, before SetUp can change the globals, so TearDown
    // has valid values to restore even when SetUp returned early.
    CreatureRenderer* savedRenderer = g_creatureRenderer;
    NPCManager* savedNpcs = g_npcs;

    void SetUp() override {
        GLSuite::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        creatures.initGL();
        creatures.sunDir = {0, 1, 0}, creatures.sunColor = {1, 1, 1}, creatures.ambient = 0.5f;
        // The game publishes its character renderer at start-up.
        g_creatureRenderer = &creatures;
    }
    void TearDown() override {
        // Restored before the ok check: the global may point at the creatures member, which dies
        // with the fixture.
        g_creatureRenderer = savedRenderer;
        g_npcs = savedNpcs;
        if (!ok) return;
        creatures.releaseGL();
        for (const auto& e : gl.takeErrors()) ADD_FAILURE() << "GL error: " << e;
    }
    // The tab drawn at the origin with height 428; the framebuffer read back.
    std::vector<uint8_t> tab() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 320, 440);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // These two lists are handed to the panel and then dropped without being drawn, so the
        // framebuffer holds only what the call draws by itself. That makes a count of 0 possible
        // for a tab without a figure.
        std::vector<float> shapes, icons;
        drawEquipmentPanel(eq, shapes, icons, 0, 0, 652, 428, player, 0, 0, 652, 440);
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        EXPECT_EQ(vp[2], 320);  // the tab's own viewport comes back
        std::vector<uint8_t> px(320 * 440 * 4);
        glReadPixels(0, 0, 320, 440, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    // Counts pixels whose RGB is not exactly the clear colour (255, 0, 255); alpha is ignored.
    static size_t notBackground(const std::vector<uint8_t>& px) {
        size_t n = 0;
        for (size_t p = 0; p < px.size(); p += 4) n += !(px[p] == 255 && px[p + 1] == 0 && px[p + 2] == 255);
        return n;
    }
};

TEST_F(EquipmentFigureGL, TheTabShowsTheFigureWearingItsChestItem) {
    g_npcs = nullptr;
    EXPECT_EQ(notBackground(tab()), 0u);  // no creatures, no figure
    g_npcs = &m;
    const std::vector<uint8_t> bare = tab();
    // Two units of body at 55 pixels a unit: thousands of pixels.
    EXPECT_GT(notBackground(bare), 2000u);
    eq.slots[SLOT_CHEST].item = IT_GOLD_CHESTPLATE;
    eq.slots[SLOT_CHEST].count = 1;
    const std::vector<uint8_t> dressed = tab();
    // A pixel counts as gold when its red differs from the bare figure and its colour is
    // yellowish: (200, 160, 40) would pass, while the magenta background fails on green and blue.
    size_t gold = 0;
    for (size_t p = 0; p < dressed.size(); p += 4)
        gold += dressed[p] != bare[p] && dressed[p] > 150 && dressed[p + 1] > 100 && dressed[p + 2] < 90;
    EXPECT_GT(gold, 500u);
}

// A stone floor at y 60 (its top at 61) around the origin chunk, seen from
// straight above, with the camera published; the pass draws the fixture's creatures.
class WorldPassGL : public GLSuite<FIGURE_S, FIGURE_S> {
protected:
    ScratchAssetsDir dir;
    NPCManager m;
    CreatureRenderer creatures{m};
    Player player;
    Camera camera;
    // This and the settings below are copied at construction, before SetUp overwrites them.
    Camera* savedCamera = g_camera;
    int rd = g_renderDist, res = g_shadowRes;
    bool fog = g_fogEnabled, lod = g_lodEnabled, shadows = g_shadowsEnabled, refl = g_reflEnabled,
         less = g_lessWaves;
    std::unique_ptr<World> w;
    WorldRenderer wr;

    void SetUp() override {
        GLSuite::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dir.linkPaintedAtlas("block_atlas.png");
        g_renderDist = 4, g_fogEnabled = false, g_lodEnabled = false, g_shadowRes = 1024;
        w = std::make_unique<World>(WorldThreads::None);
        wr.initGL(*w);
        // Three by three chunks give the origin chunk all its neighbours before its mesh is built.
        // Only the origin chunk receives a floor and a mesh.
        for (int cx = -1; cx <= 1; ++cx)
            for (int cz = -1; cz <= 1; ++cz) addChunk(*w, cx, cz);
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z) poke(*w, x, 60, z, B_SMOOTH_STONE);
        Chunk* c = w->chunks.at({0, 0});
        // The claim is held just for the mesh build and released before the upload. If it cannot
        // be taken, the ASSERT ends the set-up.
        ASSERT_TRUE(c->tryClaim());
        w->buildMesh(*c);
        c->release();
        uploadFullMesh(*w, *c);
        creatures.initGL();
        m.player = &player;
        g_camera = &camera;
    }
    void TearDown() override {
        if (!ok) return;
        // w stays null when SetUp returned before building the world. The clean-up takes the world
        // as an argument, so it must run while w is alive.
        if (w) wr.cleanupGL(*w);
        creatures.releaseGL();
        g_camera = savedCamera;
        g_renderDist = rd, g_shadowRes = res, g_fogEnabled = fog, g_lodEnabled = lod, g_shadowsEnabled = shadows;
        g_reflEnabled = refl, g_lessWaves = less;
        const auto errors = gl.takeErrors();
        for (const auto& e : errors) ADD_FAILURE() << "GL error: " << e;
    }
    FrameView view(glm::vec3 eye, glm::vec3 at, glm::vec3 up) const {
        FrameView v;
        v.width = v.height = FIGURE_S;
        v.aspect = 1.0f;
        v.proj = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 400.0f);
        v.view = glm::lookAt(eye, at, up);
        v.viewProj = v.proj * v.view;
        v.eye = eye;
        return v;
    }
    // The pass with the fixture's creatures, or with none.
    void frame(const FrameView& v, int viewMode, CreatureRenderer* drawing) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, FIGURE_S, FIGURE_S);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        const int worn[4] = {0, 0, 0, 0};
        drawWorldPass(*w, wr, drawing, v, 1.0f, viewMode, worn);
    }
    // Sums red, green and blue (0 to 765) at the pixel where world point p lands. Dividing by w
    // gives -1 to 1, which is scaled to the window: 0 becomes 0.5 * 96 = 48. It reads the frame
    // last drawn, so call frame() with the same view first, and keep p inside the view.
    int brightness(const FrameView& v, glm::vec3 p) const {
        const glm::vec4 c = v.viewProj * glm::vec4(p, 1.0f);
        const int x = static_cast<int>((c.x / c.w * 0.5f + 0.5f) * FIGURE_S), y = static_cast<int>((c.y / c.w * 0.5f + 0.5f) * FIGURE_S);
        uint8_t px[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return px[0] + px[1] + px[2];
    }
};

TEST_F(WorldPassGL, VillagerAndPlayerShadeTheGroundOnTheirShadowSide) {
    g_reflEnabled = false;
    w->sky.sunDir = glm::normalize(glm::vec3(0.6f, 1.0f, 0.0f));  // about noon, shadows fall towards -x
    w->sky.sunColor = {1, 1, 1}, w->sky.ambient = 0.35f;
    NPC villager;
    villager.pos = {4.5f, 61.0f, 8.5f};
    villager.gender = 1;
    ASSERT_NE(m.admit(villager), NO_NPC);
    // The second caster is the player, placed through the published camera; the Player object gets
    // no position here.
    camera.position = {11.5f, 61.0f, 8.5f};
    // The eye is 15 above the floor with a 60 degree field, so it sees 15 * tan(30), about 8.66,
    // to each side of x 8: the full 16-block chunk.
    const FrameView v = view({8.0f, 76.0f, 8.01f}, {8.0f, 61.0f, 8.0f}, {0, 0, 1});
    // The run with shadows off proves that the darker spot comes from the shadow and not from the
    // floor or the probe points.
    for (bool on : {true, false}) {
        g_shadowsEnabled = on;
        frame(v, 1, &creatures);
        for (float x : {4.5f, 11.5f}) {
            // The sun leans 0.6 sideways per unit of height, so a point 0.9 towards -x is shaded
            // by the part of the figure 0.9 / 0.6 = 1.5 above the ground. The other probe lies on
            // the sunward side.
            const int shade = brightness(v, {x - 0.9f, 61.0f, 8.5f});
            const int open = brightness(v, {x + 1.4f, 61.0f, 8.5f});
            EXPECT_GT(open, 60) << "caster at x " << x;
            if (on) EXPECT_LT(shade, open - 20) << "caster at x " << x;
            else EXPECT_NEAR(shade, open, 6) << "caster at x " << x << ", shadows off";
        }
    }
    // A dead player casts none.
    g_shadowsEnabled = true;
    player.hp = 0.0f;
    frame(v, 1, &creatures);
    // The same two probe points as above for the caster at 11.5: 11.5 - 0.9 and 11.5 + 1.4.
    EXPECT_NEAR(brightness(v, {10.6f, 61.0f, 8.5f}), brightness(v, {12.9f, 61.0f, 8.5f}), 6);
}

TEST_F(WorldPassGL, ReflectionShowsTheAvatarOnlyOutsideFirstPerson) {
    g_shadowsEnabled = false, g_reflEnabled = true, g_lessWaves = false;
    w->config.waterLevel = 61;  // the plane at 61.9, over the floor: the figure stands on the water
    w->sky.sunDir = {0, 1, 0}, w->sky.sunColor = {1, 1, 1}, w->sky.ambient = 0.4f;
    // This fixture makes no skin of its own. As a local it is deleted at the end of the test body,
    // before TearDown releases the rest.
    const DefaultSkin skin;
    camera.position = {8.5f, 62.0f, 8.5f};
    // Low over the water in front of the figure, looking at its feet.
    const FrameView v = view({8.5f, 64.0f, 3.0f}, {8.5f, 62.0f, 8.5f}, {0, 1, 0});
    // Draws a frame, then reads the reflection texture instead of the screen, so an avatar visible
    // directly in the view cannot affect the result. The buffer is sized after the draw, from the
    // dimensions in force for that frame.
    auto reflection = [&](int viewMode, CreatureRenderer* drawing) {
        frame(v, viewMode, drawing);
        std::vector<uint8_t> px(static_cast<size_t>(wr.reflWidth) * wr.reflHeight * 4);
        glBindTexture(GL_TEXTURE_2D, wr.reflTex);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    const auto firstPerson = reflection(0, &creatures);
    const auto thirdPerson = reflection(1, &creatures);
    const auto noAvatar = reflection(1, nullptr);  // no creature renderer: no avatar to draw
    ASSERT_EQ(firstPerson.size(), noAvatar.size());
    // Byte equality with the picture that had no creature renderer shows that first person adds
    // nothing at all to the reflection.
    EXPECT_EQ(firstPerson, noAvatar);
    size_t differ = 0;
    for (size_t i = 0; i < thirdPerson.size(); i += 4)
        differ += thirdPerson[i] != noAvatar[i] || thirdPerson[i + 1] != noAvatar[i + 1] || thirdPerson[i + 2] != noAvatar[i + 2];
    EXPECT_GT(differ, 50u);
}

}  // namespace
