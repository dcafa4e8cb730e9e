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
        h.scriptEditorClick = [this](const ClickEvent&) { taken.push_back("script"); };
        h.terminalClick = [this](const ClickEvent&) {
            taken.push_back("terminal");
            return false;
        };
        h.peripheralClick = [this](const ClickEvent&) {
            taken.push_back("peripheral");
            return false;
        };
        h.characterClick = [this](const ClickEvent&, Player&) { taken.push_back("character"); };
        h.branchChooserClick = [this](const ClickEvent&, Player&) {
            taken.push_back("chooser");
            return false;
        };
        hold(B_STONE, 10);
    }
    // The pause menu's presses, named like the panels' (set per case: the
    // input state's reset installs the real menu).
    void namePausePresses() {
        g_inputHooks.pauseMenuPress = [this](int, int, float, float, int, int) {
            taken.push_back("pause");
            return true;
        };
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

TEST_F(Dispatch, ScreensComeBeforeTheWorldTheTopOneFirst) {
    const auto lookThroughCamera = [](Dispatch&) { g_inputHooks.placedCameraView = [] { return true; }; };
    const auto flyDrone = [](Dispatch&) { g_inputHooks.droneFlying = [] { return true; }; };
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
        {"pause menu takes a right press", [](Dispatch&) { g_pauseMenuOpen = true; }, 1, 1, 640, 360, "pause",
         "unchanged"},
        {"dialogue takes a left press on empty space", [](Dispatch&) { g_dialogueOpen = true; }, 0, 1, 10, 10,
         "dialogue", "unchanged"},
        {"dialogue lets a right press place", [](Dispatch&) { g_dialogueOpen = true; }, 1, 1, 640, 360, "",
         "placed"},
        // The dialogue is drawn over the billboard: the press is for what the player sees.
        {"the dialogue over the billboard",
         [](Dispatch&) {
             g_dialogueOpen = true;
             g_billboardOpen = true;
         },
         0, 1, 640, 360, "dialogue", "unchanged"},
        {"the bank over the pause menu takes a left press",
         [](Dispatch&) {
             g_pauseMenuOpen = true;
             g_bankOpen = true;
         },
         0, 1, 640, 360, "bank", "unchanged"},
        {"the pause menu under the bank takes the right press the bank lets go",
         [](Dispatch&) {
             g_pauseMenuOpen = true;
             g_bankOpen = true;
         },
         1, 1, 640, 360, "pause", "unchanged"},
        {"the blueprint editor over the bank",
         [](Dispatch&) {
             g_bankOpen = true;
             screenStack().open(ScreenId::BlueprintEditor);
         },
         0, 1, 640, 360, "blueprint", "unchanged"},
        {"the full map over the minimap", [](Dispatch&) { g_mapOpen = true; }, 0, 1, 1200, 100, "map", "unchanged"},
        {"a hovered pose over the full map",
         [](Dispatch&) {
             g_mapOpen = true;
             g_emoteWheelOpen = true;
             g_emoteHovered = 1;
         },
         0, 1, 640, 360, "emote", "unchanged"},
        {"a release under the NPC editor is swallowed, not given to the skin editor",
         [](Dispatch&) {
             g_skinEditorOpen = true;
             g_nbtOpen = true;
         },
         0, 0, 640, 360, "", "unchanged"},
        {"trade takes a right press", [](Dispatch&) { g_tradeOpen = true; }, 1, 1, 640, 360, "trade", "unchanged"},
        {"NPC editor takes a right press", [](Dispatch&) { g_nbtOpen = true; }, 1, 1, 640, 360, "npcEditor",
         "unchanged"},
        {"NPC editor takes a middle press", [](Dispatch&) { g_nbtOpen = true; }, 2, 1, 640, 360, "npcEditor",
         "unchanged"},
        {"NPC editor swallows a release", [](Dispatch&) { g_nbtOpen = true; }, 0, 0, 640, 360, "", "unchanged"},
        {"blueprint editor ends a right press",
         [](Dispatch&) { screenStack().open(ScreenId::BlueprintEditor); }, 1, 1, 640, 360, "",
         "unchanged"},
        {"bag screen takes a right press", [](Dispatch& d) { d.bag.open = true; }, 1, 1, 640, 360, "",
         "unchanged"},
        {"creative screen takes a left press", [](Dispatch& d) { d.hotbar.creativeOpen = true; }, 0, 1, 640, 360, "",
         "unchanged"},
        {"the character sheet takes a right press", [](Dispatch&) { screenStack().open(ScreenId::Character); }, 1,
         1, 640, 360, "character", "unchanged"},
        {"the character sheet is given a release", [](Dispatch&) { screenStack().open(ScreenId::Character); }, 0, 0,
         640, 360, "character", "unchanged"},
        {"the branch chooser takes a left press", [](Dispatch& d) { d.player.pendingBranchSkill = 0; }, 0, 1, 640,
         360, "chooser", "unchanged"},
        {"the branch chooser is given a right press", [](Dispatch& d) { d.player.pendingBranchSkill = 0; }, 1, 1, 640,
         360, "chooser", "unchanged"},
        {"a branch chooser past the skills is none", [](Dispatch& d) { d.player.pendingBranchSkill = SKILL_COUNT; },
         0, 1, 640, 360, "", "broken"},
        {"the terminal takes a left press", [](Dispatch&) { screenStack().open(ScreenId::Terminal); }, 0, 1, 640, 360,
         "terminal", "unchanged"},
        {"the terminal swallows a right press", [](Dispatch&) { screenStack().open(ScreenId::Terminal); }, 1, 1, 640,
         360, "", "unchanged"},
        {"the peripheral panel takes a left press", [](Dispatch&) { screenStack().open(ScreenId::Peripheral); }, 0,
         1, 640, 360, "peripheral", "unchanged"},
        {"the peripheral panel swallows a right press", [](Dispatch&) { screenStack().open(ScreenId::Peripheral); },
         1, 1, 640, 360, "", "unchanged"},
        {"the script editor takes a left press", [](Dispatch&) { screenStack().open(ScreenId::ScriptEditor); }, 0, 1,
         640, 360, "script", "unchanged"},
        {"the script editor swallows a right press", [](Dispatch&) { screenStack().open(ScreenId::ScriptEditor); }, 1,
         1, 640, 360, "", "unchanged"},
        {"the minimap answers over the bag", [](Dispatch& d) { d.bag.open = true; }, 0, 1, 1200, 100, "minimap",
         "unchanged"},
        // Looking through a placed camera the window shows nothing but its
        // view: no press breaks, places or reaches a screen beneath it.
        {"the placed camera's view takes a left press", lookThroughCamera, 0, 1, 640, 360, "", "unchanged"},
        {"the placed camera's view takes a right press", lookThroughCamera, 1, 1, 640, 360, "", "unchanged"},
        {"the placed camera's view over the minimap's spot", lookThroughCamera, 0, 1, 1200, 100, "", "unchanged"},
        {"the placed camera's view over the bag and a dialogue",
         [](Dispatch& d) {
             g_inputHooks.placedCameraView = [] { return true; };
             d.bag.open = true;
             g_dialogueOpen = true;
         },
         0, 1, 640, 360, "", "unchanged"},
        // Flying the camera drone the window shows nothing but the drone's
        // view (the pointer steers it, the keys fly it): no press breaks or
        // places at the crosshair of the body left behind, nor reaches a
        // screen beneath the view.
        {"the drone's view takes a left press", flyDrone, 0, 1, 640, 360, "", "unchanged"},
        {"the drone's view takes a right press", flyDrone, 1, 1, 640, 360, "", "unchanged"},
        {"the drone's view over the minimap's spot", flyDrone, 0, 1, 1200, 100, "", "unchanged"},
        {"the drone's view over the full map", [](Dispatch&) {
             g_inputHooks.droneFlying = [] { return true; };
             g_mapOpen = true;
         },
         0, 1, 640, 360, "", "unchanged"},
        {"the drone's view over the bag and a dialogue",
         [](Dispatch& d) {
             g_inputHooks.droneFlying = [] { return true; };
             d.bag.open = true;
             g_dialogueOpen = true;
         },
         0, 1, 640, 360, "", "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetInputState();
        bag.open = false;
        hotbar.creativeOpen = false;
        player.pendingBranchSkill = -1;
        poke(world, 0, Y, 3, B_STONE);
        poke(world, 0, Y + 1, 3, B_AIR);
        hold(B_STONE, 10);
        taken.clear();
        namePausePresses();
        c.open(*this);
        click(c.button, c.action, c.cx, c.cy);
        EXPECT_EQ(taken.empty() ? "" : taken.front(), std::string(c.handler));
        EXPECT_LE(taken.size(), 1u);
        EXPECT_EQ(worldEffect(), c.world);
    }
}

// Of any two screens that take a left press over the whole window, the one
// drawn later (on top) takes it, whichever was opened first.
TEST_F(Dispatch, OfTwoOpenScreensTheOneDrawnOnTopTakesThePress) {
    struct Entry {
        ScreenFlag* open;
        const char* handler;
    };
    // Bottom to top, as the 2D pass draws them.
    const Entry drawn[] = {
        {&g_pauseMenuOpen, "pause"},      {&g_guideOpen, "guide"},
        {&g_billboardOpen, "billboard"},  {&g_actionBlockOpen, "action"},
        {&g_dioramaOpen, "diorama"},      {&g_skinEditorOpen, "skin"},
        {&g_nbtOpen, "npcEditor"},        {&g_playerActionOpen, "playerAction"},
        {&g_tradeOpen, "trade"},          {&g_npcMenuOpen, "npcMenu"},
        {&g_dialogueOpen, "dialogue"},    {&g_npcInspectOpen, "inspect"},
        {&g_companionPanelOpen, "companion"}, {&g_builderPanelOpen, "builder"},
        {&g_questPanelOpen, "quest"},     {&g_guildHQOpen, "guildHQ"},
        {&g_guildCreateOpen, "guildCreate"}, {&g_petBattleOpen, "petBattle"},
        {&g_companionPickerOpen, "picker"}, {&g_bankOpen, "bank"},
        {&g_oracleOpen, "oracle"},        {&g_bookOpen, "book"},
        {&g_mapOpen, "map"},
    };
    for (size_t lower = 0; lower < std::size(drawn); ++lower) {
        for (size_t upper = lower + 1; upper < std::size(drawn); ++upper) {
            for (bool lowerFirst : {true, false}) {
                SCOPED_TRACE(std::string(drawn[upper].handler) + " over " + drawn[lower].handler +
                             (lowerFirst ? ", opened last" : ", opened first"));
                resetInputState();
                namePausePresses();
                g_builderPanelNPC = 7;  // the builder's panel acts only with its builder
                taken.clear();
                *drawn[lowerFirst ? lower : upper].open = true;
                *drawn[lowerFirst ? upper : lower].open = true;
                leftClick();
                EXPECT_EQ(taken, std::vector<std::string>{drawn[upper].handler});
                EXPECT_EQ(worldEffect(), "unchanged");
            }
        }
    }
}

// The screens with a place of their own in the drawing order (the creative
// screen under the character sheet, under the branch chooser, under the bag,
// under the terminal, under its peripheral panel, then the panels, and the
// script and blueprint editors over the book): of two open, the one drawn on
// top takes a left press. The bag takes it without a hook of its own: a
// press no screen took would break the floor.
TEST_F(Dispatch, OfTwoOpenScreensTheOneDrawnOnTopTakesItOverTheBagAndTheCircuitry) {
    struct Pair {
        const char* name;
        std::function<void(Dispatch&)> lower, upper;
        const char* handler;
    };
    const auto creative = [](Dispatch& d) { d.hotbar.creativeOpen = true; };
    const auto character = [](Dispatch&) { screenStack().open(ScreenId::Character); };
    const auto chooser = [](Dispatch& d) { d.player.pendingBranchSkill = 1; };
    const auto bagScreen = [](Dispatch& d) { d.bag.open = true; };
    const auto on = [](ScreenId s) { return [s](Dispatch&) { screenStack().open(s); }; };
    const Pair pairs[] = {
        {"the character sheet over the creative screen", creative, character, "character"},
        {"the bag over the creative screen", creative, bagScreen, ""},
        // Mended: the character sheet took the press the bag over it was shown under.
        {"the bag over the character sheet", character, bagScreen, ""},
        // Mended: the chooser under the bag swallowed the bag's presses.
        {"the bag over the branch chooser", chooser, bagScreen, ""},
        // The chooser takes its presses through this routing, not by reading
        // the button itself under whatever screen is drawn over it.
        {"the branch chooser over the character sheet", character, chooser, "chooser"},
        {"the terminal over the bag", bagScreen, on(ScreenId::Terminal), "terminal"},
        // Mended: the terminal under it took the panel's presses.
        {"the peripheral panel over the terminal", on(ScreenId::Terminal), on(ScreenId::Peripheral), "peripheral"},
        {"the peripheral panel over the character sheet", character, on(ScreenId::Peripheral), "peripheral"},
        {"the pause menu over the peripheral panel", on(ScreenId::Peripheral), on(ScreenId::Pause), "pause"},
        {"the guide over the terminal", on(ScreenId::Terminal), on(ScreenId::Guide), "guide"},
        {"the script editor over the terminal", on(ScreenId::Terminal), on(ScreenId::ScriptEditor), "script"},
        {"the script editor over the book", on(ScreenId::Book), on(ScreenId::ScriptEditor), "script"},
        {"the blueprint editor over the script editor", on(ScreenId::ScriptEditor), on(ScreenId::BlueprintEditor),
         "blueprint"},
        {"the full map over the blueprint editor", on(ScreenId::BlueprintEditor), on(ScreenId::FullMap), "map"},
    };
    for (const Pair& c : pairs) {
        for (bool lowerFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (lowerFirst ? ", the lower opened first" : ", the upper opened first"));
            resetInputState();
            bag.open = false;
            hotbar.creativeOpen = false;
            player.pendingBranchSkill = -1;
            namePausePresses();
            taken.clear();
            (lowerFirst ? c.lower : c.upper)(*this);
            (lowerFirst ? c.upper : c.lower)(*this);
            leftClick();
            EXPECT_EQ(taken.empty() ? "" : taken.front(), std::string(c.handler));
            EXPECT_LE(taken.size(), 1u);
            EXPECT_EQ(worldEffect(), "unchanged");
        }
    }
    player.pendingBranchSkill = -1;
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
