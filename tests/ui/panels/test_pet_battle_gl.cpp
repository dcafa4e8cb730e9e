// The pet battle screen and the companion picker against a real context at
// 1280 x 720: the inset views inside their boxes, the GL state they leave.
#include <GL/glew.h>

#include <array>
#include <cstdlib>

#include "input/panel_state.h"
#include "npc/companions/pet_battle_state.h"
#include "npc/companions/pet_power.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/fx/glow_program.h"
#include "render/torch_flames.h"
#include "support/panel_gl_fixture.h"
#include "kit/overlay.h"
#include "ui/panels/companion_picker.h"
#include "ui/panels/pet_battle_screen.h"

namespace {

// Each test gets its own creature renderer and glow program, while the battle itself lives in
// globals that SetUp fills and TearDown clears. The tests draw one whole frame and then read back
// pixels or GL state.
class BattleGL : public PanelGL {
protected:
    NPCManager m;
    // The renderer is built on m, so m has to stay declared above it: members are constructed in
    // order and destroyed in reverse.
    CreatureRenderer draw{m};
    unsigned glowProgram = 0, glowVao = 0, glowVbo = 0;

    void SetUp() override {
        PanelGL::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the GL calls below would run with no usable context.
        if (IsSkipped() || HasFatalFailure()) return;
        pm_initGL();
        draw.initGL();
        glowProgram = linkGlowProgram("battle test");
        createGlowVertexArray(glowVao, glowVbo);
        ASSERT_NE(glowProgram, 0u);
        // The callback captures this and reads the glow handles when it is called, so it must not
        // outlive the fixture. TearDown clears it before it deletes those handles.
        g_flushProjVerts = [this](std::vector<float>& v, const glm::mat4& mvp) {
            flushGlowBatch(glowProgram, glowVao, glowVbo, v, mvp);
        };
        g_mouseX = g_mouseY = 0.0;
        g_petBattleOpen = true;
        g_battleUseAnimalNPCs = true;
        g_battlePhase = 0;
        g_battleBagOpen = false;
        g_battleOrbitAngle = 0.4f;
        NPC foe;
        foe.kind = MobKind::Sheep;
        foe.hp = foe.maxHp = 20.0f;
        NPC mine;
        mine.kind = MobKind::Wolf;
        mine.isCompanion = true;
        mine.owner = 0;
        // Two powers, which is the count the first test passes to petBattleLayout to find the same
        // boxes.
        mine.powers = {PP_TACKLE, PP_GROWL};
        g_battleEnemyAnimalNPC = foe;
        g_battlePlayerAnimalNPC = mine;
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when there are no GL objects to release. The
        // battle globals are reset outside this check in either case.
        if (!IsSkipped()) {
            g_flushProjVerts = nullptr;
            glDeleteProgram(glowProgram);
            glDeleteVertexArrays(1, &glowVao);
            glDeleteBuffers(1, &glowVbo);
            draw.releaseGL();
            pm_cleanupGL();
            // Errors are collected after the releases, so one raised while cleaning up fails the
            // test too.
            for (const auto& e : gl.takeErrors()) ADD_FAILURE() << "GL error: " << e;
        }
        g_petBattleOpen = g_battleUseAnimalNPCs = false;
        g_battlePlayerAnimalNPC = g_battleEnemyAnimalNPC = NPC{};
    }
    // What a 2D frame must leave for the next one: the whole window as viewport, with scissor and
    // depth tests off. An inset view that kept its own small viewport would show up here.
    static void expectStateAfter2D() {
        GLint vp[4] = {};
        glGetIntegerv(GL_VIEWPORT, vp);
        EXPECT_EQ(vp[0], 0);
        EXPECT_EQ(vp[1], 0);
        EXPECT_EQ(vp[2], W);
        EXPECT_EQ(vp[3], H);
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};

// Allows a difference of 3 out of 255 in each channel, so rounding in the blend does not make two
// equal colours look different.
bool sameColour(std::array<int, 3> a, std::array<int, 3> b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 3) return false;
    return true;
}

}  // namespace

TEST_F(BattleGL, BothViewsFillTheirBoxesButForTheMargin) {
    drawPetBattleScreen(W, H, draw);
    const PetBattleLayout l = petBattleLayout(W, H, 2);
    // The box fill over the panel over the dimmed black window.
    auto over = [](float src, float a, float dst) { return src * a + dst * (1 - a); };
    // The fills are blended in drawing order, starting from black. For the foe's red the panel
    // gives 0.05 * 0.97 = 0.0485, and the box over it 0.1 * 0.9 + 0.0485 * 0.1 = 0.09485.
    const float panel[3] = {over(0.05f, 0.97f, 0), over(0.04f, 0.97f, 0), over(0.18f, 0.97f, 0)};
    const float foeBox[3] = {over(0.1f, 0.9f, panel[0]), over(0.03f, 0.9f, panel[1]), over(0.06f, 0.9f, panel[2])};
    const float myBox[3] = {over(0.03f, 0.9f, panel[0]), over(0.1f, 0.9f, panel[1]), over(0.06f, 0.9f, panel[2])};
    struct Side {
        const char* what;
        PmBtn box, view;
        const float* fill;
    } sides[] = {{"foe", l.foeBox(), l.foeView(), foeBox}, {"player", l.playerBox(), l.playerView(), myBox}};
    for (const Side& s : sides) {
        // The margin between the 2-pixel border and the view, on all four sides.
        for (auto [x, y] : {std::pair{s.box.x + 3, s.box.y + 100}, std::pair{s.box.x + s.box.w - 3, s.box.y + 100},
                            std::pair{s.box.x + 100, s.box.y + 3}, std::pair{s.box.x + 100, s.box.y + s.box.h - 3}})
            expectColour(pixel(x, y), s.fill[0], s.fill[1], s.fill[2], std::string(s.what) + " margin");
        // Adding a half before the cast rounds to the nearest step: 0.09485 * 255 is about 24.19,
        // which becomes 24.
        const std::array<int, 3> boxColour = {int(s.fill[0] * 255 + 0.5f), int(s.fill[1] * 255 + 0.5f),
                                              int(s.fill[2] * 255 + 0.5f)};
        // One pixel inside two opposite corners and the centre: a view that is too small or
        // shifted leaves the box fill showing at one of them.
        for (auto [x, y] : {std::pair{s.view.x + 1, s.view.y + 1}, std::pair{s.view.x + s.view.w / 2, s.view.y + s.view.h / 2},
                            std::pair{s.view.x + s.view.w - 1, s.view.y + s.view.h - 1}})
            EXPECT_FALSE(sameColour(pixel(x, y), boxColour)) << s.what << " view at " << x << ", " << y;
    }
    expectStateAfter2D();
}

TEST_F(BattleGL, MoveEffectsFlashAndTheBagDrawCleanly) {
    // Phase 1 is the turn playing out. With the timer at 0.04, battleFoeFlash is close to its peak
    // of 0.5.
    g_battlePhase = 1;
    g_battleAnimTimer = 0.04f;
    for (PetPower p : {PP_GROWL, PP_TORNADO, PP_LIGHTNING, PP_SONICBOOM}) {
        g_battlePlayerAnimalNPC.battleMovePower = p;
        g_battlePlayerAnimalNPC.statusTimerB = 0.3f;
        g_battleEnemyAnimalNPC.battleMovePower = PP_INFERNO;
        g_battleEnemyAnimalNPC.statusTimerB = 0.5f;
        drawPetBattleScreen(W, H, draw);
        expectStateAfter2D();
    }
    g_battlePhase = 0;
    g_battleBagOpen = true;
    drawPetBattleScreen(W, H, draw);
    expectStateAfter2D();
    // The bag flag is still set here, so the result screen is drawn with the bag left open.
    g_battlePhase = 2;
    drawPetBattleScreen(W, H, draw);
    expectStateAfter2D();
}

TEST_F(BattleGL, APickerFrameWithSixPreviewsLeavesDepthOff) {
    g_companionPickScroll = 1;
    g_companionPickChosen = 4;
    drawCompanionPicker(W, H, draw);
    expectStateAfter2D();
    // A card's view is cleared to the preview's backdrop, not the card fill.
    const CompanionPickerLayout l = companionPickerLayout(W, H, 1);
    for (int k = 0; k < 6; ++k) {
        const PmBtn v = l.preview(k);
        EXPECT_FALSE(sameColour(pixel(v.x + 1, v.y + 1), pixel(l.card(k).x + 5, l.card(k).y + 30))) << "card " << k;
    }
    // The fixture does not reset these two, so the test does it. The checks above are not fatal,
    // so a failed one still reaches this point.
    g_companionPickScroll = 0;
    g_companionPickChosen = -1;
}
