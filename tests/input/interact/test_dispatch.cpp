#include <functional>

#include "core/game_globals.h"
#include "input/cursor_mode.h"
#include "core/emotes.h"
#include "core/speech_bubbles.h"
#include "input/emote_click.h"
#include "input/input_fixture.h"
#include "body/input_seam.h"
#include "input/pointer.h"
#include "core/panel_flags.h"
#include "interact_fixture.h"

namespace {

constexpr int Y = InteractGame::FLOOR_Y;

struct Dispatch : InteractGame {
    std::vector<std::string> taken;

    void SetUp() override {
        resetInputState();
        InteractGame::SetUp();
        InteractHooks& h = g_interactHooks;
        static const char* NAMES[] = {"guide",    "billboard", "diorama",  "oracle",    "book",
                                      "action",   "playerAction", "guildCreate", "guildHQ", "trade",
                                      "npcMenu",  "dialogue",  "inspect",  "quest",     "builder",
                                      "companion", "bank",     "petBattle", "picker",   "npcEditor"};
        for (int i = 0; i < static_cast<int>(ClickPanel::Count); ++i)
            h.panelClick[i] = [this, i](const ClickEvent&) { taken.push_back(NAMES[i]); };
        g_interactSteps.performEmote = [this](int) { taken.push_back("emote"); };
        h.skinEditorClick = [this](const ClickEvent&) { taken.push_back("skin"); };
        h.mapClick = [this](const ClickEvent&) { taken.push_back("map"); };
        h.minimapClick = [this](const ClickEvent& ev) {
            if (ev.mx < 1100 || ev.my < 500) return false;
            taken.push_back("minimap");
            return true;
        };
        h.blueprintEditorClick = [this](const ClickEvent&) { taken.push_back("blueprint"); };
        hold(B_STONE, 10);
    }
    void TearDown() override {
        InteractGame::TearDown();
        resetInputState();
    }

    // What the press did to the world: the floor block three ahead broken,
    // a block placed on it, or neither.
    std::string worldEffect() {
        if (at(0, Y, 3) == B_AIR) return "broken";
        if (at(0, Y + 1, 3) == B_STONE) return "placed";
        return "unchanged";
    }
};

struct Case {
    const char* name;
    std::function<void(Dispatch&)> open;
    int button, action;
    double cx, cy;
    const char* handler;  // "" when no panel took it
    const char* world;
};

TEST_F(Dispatch, PanelsComeBeforeTheWorldInTheirOrder) {
    const Case cases[] = {
        {"nothing open, left press", [](Dispatch&) {}, 0, 1, 640, 360, "", "broken"},
        {"nothing open, right press", [](Dispatch&) {}, 1, 1, 640, 360, "", "placed"},
        {"a release never reaches the roads", [](Dispatch&) {}, 0, 0, 640, 360, "", "unchanged"},
        {"middle press", [](Dispatch&) {}, 2, 1, 640, 360, "", "unchanged"},
        {"guide takes a left press", [](Dispatch&) { g_guideOpen = true; }, 0, 1, 640, 360, "guide", "unchanged"},
        {"guide lets a right press through", [](Dispatch&) { g_guideOpen = true; }, 1, 1, 640, 360, "", "placed"},
        {"emote wheel with nothing hovered passes", [](Dispatch&) { g_emoteWheelOpen = true; }, 0, 1, 640, 360, "",
         "broken"},
        {"emote wheel with a hovered emote",
         [](Dispatch&) {
             g_emoteWheelOpen = true;
             g_emoteHovered = 2;
         },
         0, 1, 640, 360, "emote", "unchanged"},
        {"skin editor passes a middle press", [](Dispatch&) { g_skinEditorOpen = true; }, 2, 1, 640, 360, "",
         "unchanged"},
        {"skin editor takes a right press", [](Dispatch&) { g_skinEditorOpen = true; }, 1, 1, 640, 360, "skin",
         "unchanged"},
        {"full map passes a release", [](Dispatch&) { g_mapOpen = true; }, 0, 0, 640, 360, "", "unchanged"},
        {"full map takes a right press", [](Dispatch&) { g_mapOpen = true; }, 1, 1, 640, 360, "map", "unchanged"},
        {"minimap answers under the pause menu", [](Dispatch&) { g_pauseMenuOpen = true; }, 0, 1, 1200, 100,
         "minimap", "unchanged"},
        {"pause menu takes a right press", [](Dispatch&) { g_pauseMenuOpen = true; }, 1, 1, 640, 360, "",
         "unchanged"},
        {"dialogue takes a left press on empty space", [](Dispatch&) { g_dialogueOpen = true; }, 0, 1, 10, 10,
         "dialogue", "unchanged"},
        {"dialogue lets a right press place", [](Dispatch&) { g_dialogueOpen = true; }, 1, 1, 640, 360, "",
         "placed"},
        {"billboard before dialogue",
         [](Dispatch&) {
             g_dialogueOpen = true;
             g_billboardOpen = true;
         },
         0, 1, 640, 360, "billboard", "unchanged"},
        {"trade takes a right press", [](Dispatch&) { g_tradeOpen = true; }, 1, 1, 640, 360, "trade", "unchanged"},
        {"NPC editor takes a right press", [](Dispatch&) { g_nbtOpen = true; }, 1, 1, 640, 360, "npcEditor",
         "unchanged"},
        {"NPC editor takes a middle press", [](Dispatch&) { g_nbtOpen = true; }, 2, 1, 640, 360, "npcEditor",
         "unchanged"},
        {"NPC editor swallows a release", [](Dispatch&) { g_nbtOpen = true; }, 0, 0, 640, 360, "", "unchanged"},
        {"blueprint editor ends a right press",
         [](Dispatch&) { g_interactHooks.blueprintEditorOpen = [] { return true; }; }, 1, 1, 640, 360, "",
         "unchanged"},
        {"bag screen takes a right press", [](Dispatch& d) { d.bag.open = true; }, 1, 1, 640, 360, "",
         "unchanged"},
        {"creative screen takes a left press", [](Dispatch& d) { d.hotbar.creativeOpen = true; }, 0, 1, 640, 360, "",
         "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetInputState();
        g_interactHooks.blueprintEditorOpen = answerNo;
        bag.open = false;
        hotbar.creativeOpen = false;
        poke(world, 0, Y, 3, B_STONE);
        poke(world, 0, Y + 1, 3, B_AIR);
        hold(B_STONE, 10);
        taken.clear();
        c.open(*this);
        click(c.button, c.action, c.cx, c.cy);
        EXPECT_EQ(taken.empty() ? "" : taken.front(), std::string(c.handler));
        EXPECT_LE(taken.size(), 1u);
        EXPECT_EQ(worldEffect(), c.world);
    }
}

TEST_F(Dispatch, AWheelClickStrikesTheHoveredPoseAndClosesTheWheel) {
    g_interactSteps.performEmote = performWheelEmote;  // the game's own
    g_speechBubbles.clear();
    g_emoteWheelOpen = true;
    g_emoteHovered = EMOTE_CHEER;
    leftClick();
    EXPECT_EQ(camera.emote, EMOTE_CHEER);
    EXPECT_FLOAT_EQ(camera.emoteTime, 3.0f);
    EXPECT_FALSE(g_emoteWheelOpen);
    EXPECT_EQ(g_emoteHovered, -1);
    EXPECT_EQ(worldEffect(), "unchanged");
    // The player's own action line goes over the head, one bubble per speaker.
    ASSERT_EQ(g_speechBubbles.size(), 1u);
    EXPECT_EQ(g_speechBubbles[0].speaker, g_localUsername);
    EXPECT_EQ(g_speechBubbles[0].text, "* " + g_localUsername + " cheers loudly *");
    EXPECT_TRUE(g_speechBubbles[0].action);
    // An index outside the table poses nothing.
    camera.emote = -1;
    camera.emoteTime = 0.0f;
    g_emoteWheelOpen = true;
    performWheelEmote(EMOTE_COUNT);
    EXPECT_EQ(camera.emote, -1);
    EXPECT_EQ(g_speechBubbles.size(), 1u);
    EXPECT_FALSE(g_emoteWheelOpen);
}

TEST_F(Dispatch, ClickBeforeStartUpDoesNothing) {
    g_camera = nullptr;
    mouseButtonCallback(nullptr, 0, 1, 0);
    dispatchClick(ClickEvent{});
    EXPECT_EQ(at(0, Y, 3), B_STONE);
}

TEST_F(Dispatch, LeftPressTriesTheAttackFirst) {
    bool attack = true;
    g_interactHooks.leftAttack = [&](glm::vec3, glm::vec3) { return attack; };
    leftClick();
    EXPECT_EQ(at(0, Y, 3), B_STONE);
    attack = false;
    leftClick();
    EXPECT_EQ(at(0, Y, 3), B_AIR);
}

TEST_F(Dispatch, RightPressRoadsForHeldItems) {
    int used = 0;
    g_interactHooks.useHeldItem = [&](ItemType) { return ++used == 1; };
    g_interactSteps.rightPressBlock = [&](const RaycastHit&, BlockType b) { return b == B_CHEST; };
    holdItem(IT_ROWBOAT, 1);
    rightClick();  // the held-item chain took it
    rightClick();  // not taken: on to the empty-hand road, which sets no boat on stone
    EXPECT_EQ(used, 2);
    EXPECT_FALSE(g_rowboat.placed);

    // A station at the hit takes the press before the held block is placed.
    poke(world, 0, Y, 3, B_CHEST);
    hold(B_STONE, 4);
    lookAtCell({0, Y, 3}, {0.5f, 0.999f, 0.5f});
    rightClick();
    EXPECT_EQ(at(0, Y + 1, 3), B_AIR);

    // The balloon goes down on solid ground only, before anything else.
    holdItem(IT_HOT_AIR_BALLOON, 1);
    lookAt(camera.eye() + glm::vec3(0, 1, 0));  // the sky
    rightClick();
    EXPECT_FALSE(g_balloon.placed);
    EXPECT_EQ(firstNotice(), "Aim at solid ground to place the balloon.");
    lookAtCell({2, Y, 3});
    rightClick();
    EXPECT_TRUE(g_balloon.placed);
    EXPECT_EQ(g_balloon.position, glm::vec3(2.5f, Y + 1.0f, 3.5f));
    EXPECT_TRUE(held().empty());
}

}  // namespace

// A waiting branch choice covers the screen: the press that picks a branch
// must not also strike or break, and the pointer is freed for it.
TEST_F(Dispatch, WaitingBranchChoiceTakesThePress) {
    int attacks = 0;
    g_interactHooks.leftAttack = [&](glm::vec3, glm::vec3) {
        ++attacks;
        return false;
    };
    InputSeam& seam = inputSeam();
    seam.framebufferSize = [](int& w, int& h) { w = 1280, h = 720; };
    seam.cursorPos = [](double& x, double& y) { x = 890, y = 720 - 138; };
    player.pendingBranchSkill = COMBAT;
    EXPECT_TRUE(anyPanelOpen());
    mouseButtonCallback(nullptr, 0, 1, 0);
    mouseButtonCallback(nullptr, 1, 1, 0);
    EXPECT_EQ(attacks, 0);
    EXPECT_EQ(worldEffect(), "unchanged");
    // out of range is no choice: the world gets its presses again
    player.pendingBranchSkill = 15;
    EXPECT_FALSE(anyPanelOpen());
    mouseButtonCallback(nullptr, 0, 1, 0);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(worldEffect(), "broken");
}

// A quick hand on a slow frame: the press on the minimap is read after the
// pointer has gone on. A free pointer's press counts where the moves before it
// had put the pointer; under mouse look only the view's centre counts.
TEST_F(Dispatch, AFreePointersPressCountsWhereTheMovesBeforeItHadPutIt) {
    InputSeam& seam = inputSeam();
    bool captured = false;
    seam.cursorCaptured = [&] { return captured; };
    seam.framebufferSize = [](int& w, int& h) { w = 1280, h = 720; };
    seam.cursorPos = [](double& x, double& y) { x = 10, y = 700; };  // where the pointer is by now
    g_pauseMenuOpen = true;  // a screen over the world: the moves turn no view
    mouseCallback(nullptr, 1200, 100);
    g_pauseMenuOpen = false;
    mouseButtonCallback(nullptr, 0, 1, 0);
    EXPECT_EQ(taken, std::vector<std::string>{"minimap"});
    EXPECT_EQ(worldEffect(), "unchanged");
    taken.clear();
    captured = true;  // mouse look: the press aims ahead and strikes the block
    mouseButtonCallback(nullptr, 0, 1, 0);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(worldEffect(), "broken");
}
