// Talking on screen under a real context: a villager's bubble and the chat
// lines land where their lists say, in their colours.
#include <glm/gtc/matrix_transform.hpp>

#include "core/chat_log.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "input/panel_state.h"
#include "npc/mob_desc.h"
#include "npc/npc_manager.h"
#include "render/project_to_screen.h"
#include "support/panel_gl_fixture.h"
#include "ui/hud/chat_view.h"
#include "ui/hud/speech_bubbles_view.h"
#include "kit/overlay.h"

namespace {

class TalkGL : public PanelGL {
protected:
    static void SetUpTestSuite() {
        PanelGL::SetUpTestSuite();
        if (ok) pm_initGL();
    }
    static void TearDownTestSuite() {
        if (ok) pm_cleanupGL();
        PanelGL::TearDownTestSuite();
    }
};

}  // namespace

TEST_F(TalkGL, AVillagersBubbleShowsOverHerHead) {
    NPCManager npcs;
    NPC n;
    n.kind = MobKind::Human;
    n.pos = {0.0f, -1.0f, -5.0f};
    n.speechLine = "Hey nonny, the turnips are in!";
    n.speechTimer = 3.0f;
    npcs.admit(n);
    Camera cam;
    cam.position = {0.0f, 0.0f, 0.0f};
    cam.walking = false;
    g_camera = &cam;
    g_npcs = &npcs;
    setProjectToScreen(glm::perspective(glm::radians(80.0f), float(W) / H, 0.1f, 1200.0f), W, H);
    drawSpeechBubbles(W, H, 0.016f);
    ASSERT_TRUE(gl.takeErrors().empty());
    float sx = 0, sy = 0;
    ASSERT_TRUE(projectToScreen(npcs.npcs[0].pos + glm::vec3(0, 0.6f + mobDesc(MobKind::Human).height, 0), sx, sy));
    // The box's middle, 14 pixels above the head point, just left of the
    // text's start (the box is the colour there).
    const float boxLeft = sx - (6.5f * 30 + 14) / 2 - 3;
    const std::array<int, 3> p = pixel(boxLeft + 1.0f, H - (sy - 23.0f) - 9.0f);
    EXPECT_GT(p[0], 200);
    EXPECT_GT(p[1], 200);
    EXPECT_GT(p[2], 150);
    g_camera = nullptr;
    g_npcs = nullptr;
}

TEST_F(TalkGL, TheChatInputLineShowsItsDarkBox) {
    g_chatLog.clear();
    g_chatOpen = true;
    g_chatMode = 1;
    g_chatLine = "hi";
    drawChat(W, H);
    ASSERT_TRUE(gl.takeErrors().empty());
    // The input box's far end (0.05, 0.05, 0.12) at 0.88 over black.
    expectColour(pixel(300, 96), 0.05f * 0.88f, 0.05f * 0.88f, 0.12f * 0.88f, "the input box");
    g_chatOpen = false;
    g_chatLine.clear();
}
