// The keyboard cascade: the Escape order, typing fields that only type, the
// console keys, game modes and the screen hotkeys.
#include <cmath>
#include <functional>
#include <vector>

#include "body_fixture.h"
#include "input/privileges.h"
#include "input_fixture.h"
#include "input/chat_line.h"
#include "support/world_fixture.h"

namespace {

using Keys = InputGame;

// One line of the Escape cascade: the flag it closes.
struct EscapeLine {
    const char* name;
    std::function<OpenFlag(Keys&)> flag;
    bool claimedByPanel;  // the panel's own keys close it before the cascade
};

std::vector<EscapeLine> escapeLines() {
    return {
        {"builder", [](Keys&) -> OpenFlag { return g_builderPanelOpen; }, false},
        {"guild create", [](Keys&) -> OpenFlag { return g_guildCreateOpen; }, true},
        {"guild hq", [](Keys&) -> OpenFlag { return g_guildHQOpen; }, false},
        {"trade", [](Keys&) -> OpenFlag { return g_tradeOpen; }, false},
        {"player action", [](Keys&) -> OpenFlag { return g_playerActionOpen; }, false},
        {"map", [](Keys&) -> OpenFlag { return g_mapOpen; }, false},
        {"oracle", [](Keys&) -> OpenFlag { return g_oracleOpen; }, true},
        {"bank", [](Keys&) -> OpenFlag { return g_bankOpen; }, false},
        {"pet battle", [](Keys&) -> OpenFlag { return g_petBattleOpen; }, false},
        {"npc menu", [](Keys&) -> OpenFlag { return g_npcMenuOpen; }, false},
        {"npc inspect", [](Keys&) -> OpenFlag { return g_npcInspectOpen; }, false},
        {"quest panel", [](Keys&) -> OpenFlag { return g_questPanelOpen; }, false},
        {"dialogue", [](Keys&) -> OpenFlag { return g_dialogueOpen; }, true},
        {"bag", [](Keys& k) -> OpenFlag { return k.bag.open; }, false},
        {"creative", [](Keys& k) -> OpenFlag { return k.inventory.creativeOpen; }, true},
        {"emote wheel", [](Keys&) -> OpenFlag { return g_emoteWheelOpen; }, false},
        {"skin editor", [](Keys&) -> OpenFlag { return g_skinEditorOpen; }, false},
        {"sound menu", [](Keys&) -> OpenFlag { return g_soundMenuOpen; }, false},
        {"graphics menu", [](Keys&) -> OpenFlag { return g_graphicsMenuOpen; }, false},
        {"benchmark menu", [](Keys&) -> OpenFlag { return g_perfMenuOpen; }, false},
    };
}

TEST_F(Keys, EscapeClosesTheFirstOpenLineOfTheCascade) {
    const std::vector<EscapeLine> lines = escapeLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        resetInputState();
        bag.open = inventory.creativeOpen = false;
        // This line and every later one that only the cascade closes.
        lines[i].flag(*this) = true;
        for (size_t j = i + 1; j < lines.size(); ++j)
            if (!lines[j].claimedByPanel) lines[j].flag(*this) = true;
        press(GLFW_KEY_ESCAPE);
        EXPECT_FALSE(lines[i].flag(*this)) << lines[i].name;
        for (size_t j = i + 1; j < lines.size(); ++j) {
            if (!lines[j].claimedByPanel) {
                EXPECT_TRUE(lines[j].flag(*this)) << lines[i].name << " then " << lines[j].name;
            }
        }
        EXPECT_FALSE(g_pauseMenuOpen) << lines[i].name;
    }
}

TEST_F(Keys, EscapeMapThenBagThenPauseMenu) {
    g_mapOpen = bag.open = true;
    press(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_mapOpen);
    EXPECT_TRUE(bag.open);
    EXPECT_FALSE(captured);  // the bag still needs the pointer
    press(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(bag.open);
    EXPECT_TRUE(captured);
    press(GLFW_KEY_ESCAPE);
    EXPECT_TRUE(g_pauseMenuOpen);
    EXPECT_FALSE(captured);
    press(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_pauseMenuOpen);
}

// Escape leaves the stations as they are but gives the cursor stack back.
TEST_F(Keys, EscapeClosingTheBagPutsTheCursorStackAway) {
    bag.open = bag.anvilOpen = true;
    bag.cursor.item = IT_TORCH;
    bag.cursor.count = 12;
    press(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(bag.open);
    EXPECT_TRUE(bag.anvilOpen);
    EXPECT_TRUE(bag.cursor.empty());
    EXPECT_EQ(bag.countItem(IT_TORCH), 12);
}

// The emote wheel and the skin editor, each open alone, close on Escape as
// their own key closes them: the pointer is captured again, no pause menu
// opens over them, and the key opens them again afterwards.
TEST_F(Keys, EscapeClosesTheEmoteWheelAndTheSkinEditorLikeTheirKeys) {
    struct Case {
        const char* what;
        int key;
        ScreenFlag* open;
    } cases[] = {{"emote wheel", GLFW_KEY_Z, &g_emoteWheelOpen}, {"skin editor", GLFW_KEY_F2, &g_skinEditorOpen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        captured = true;
        press(c.key);
        ASSERT_TRUE(*c.open);
        EXPECT_FALSE(captured);
        g_emoteHovered = 3;  // a pose under the pointer
        press(GLFW_KEY_ESCAPE);
        EXPECT_FALSE(*c.open);
        EXPECT_FALSE(g_pauseMenuOpen);
        EXPECT_TRUE(captured);
        if (c.open == &g_emoteWheelOpen) EXPECT_EQ(g_emoteHovered, -1) << "no pose left chosen";
        press(c.key);
        EXPECT_TRUE(*c.open);
        press(c.key);
    }
}

TEST_F(Keys, EscapeWithCompanionPickerDoesNothing) {
    g_companionPickerOpen = true;
    press(GLFW_KEY_ESCAPE);
    EXPECT_TRUE(g_companionPickerOpen);
    EXPECT_FALSE(g_pauseMenuOpen);
}

TEST_F(Keys, EscapeLandsTheDroneOnlyAfterTheMap) {
    bool flying = true;
    int landed = 0;
    g_inputHooks.droneFlying = [&] { return flying; };
    g_inputHooks.landDrone = [&] {
        ++landed;
        flying = false;
    };
    g_mapOpen = true;
    press(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_mapOpen);
    EXPECT_EQ(landed, 0);
    press(GLFW_KEY_ESCAPE);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(g_pauseMenuOpen);
}

TEST_F(Keys, GuideTakesEscapeFirstAndF9InAnyState) {
    g_guideOpen = g_mapOpen = true;
    press(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_guideOpen);
    EXPECT_TRUE(g_mapOpen);
    g_chatOpen = true;
    press(GLFW_KEY_F9);
    EXPECT_TRUE(g_guideOpen);
    press(GLFW_KEY_F1);
    EXPECT_TRUE(g_rosterOpen);  // the roster too, even while chatting
}

// A placed camera's view, and the flying drone's, is drawn instead of the
// world and every screen: a key that would open a screen behind it opens
// nothing, in any order, and Escape still leaves the view (the drone lands),
// after which the keys open their screens.
TEST_F(Keys, ACameraViewSwallowsTheHotkeysOfTheScreensItHides) {
    bool viewing = true;
    int interacts = 0, characterOpens = 0;
    struct View {
        const char* what;
        std::function<void(bool& viewing)> install;
    };
    const View views[] = {
        {"a placed camera's view",
         [](bool& on) {
             g_inputHooks.placedCameraView = [&on] { return on; };
             g_inputHooks.closePlacedCameraView = [&on] { on = false; };
         }},
        {"the flying drone's view",
         [](bool& on) {
             g_inputHooks.droneFlying = [&on] { return on; };
             g_inputHooks.landDrone = [&on] { on = false; };
         }},
    };
    struct Hidden {
        const char* what;
        int key;
        std::function<bool()> opened;
    };
    const Hidden hidden[] = {
        {"Enter: the chat line", GLFW_KEY_ENTER, [] { return static_cast<bool>(g_chatOpen); }},
        {"M: the map", GLFW_KEY_M, [] { return static_cast<bool>(g_mapOpen); }},
        {"F9: the guide", GLFW_KEY_F9, [] { return static_cast<bool>(g_guideOpen); }},
        {"F1: the roster", GLFW_KEY_F1, [] { return static_cast<bool>(g_rosterOpen); }},
        {"Z: the emote wheel", GLFW_KEY_Z, [] { return static_cast<bool>(g_emoteWheelOpen); }},
        {"F3: the console", GLFW_KEY_F3, [] { return static_cast<bool>(g_consoleOpen); }},
        {"/: the console", GLFW_KEY_SLASH, [] { return static_cast<bool>(g_consoleOpen); }},
        {"T: the bag", GLFW_KEY_T, [this] { return static_cast<bool>(bag.open); }},
        {"I: the creative screen", GLFW_KEY_I, [this] { return static_cast<bool>(inventory.creativeOpen); }},
        {"F2: the skin editor", GLFW_KEY_F2, [] { return static_cast<bool>(g_skinEditorOpen); }},
        {"Q: the character sheet", GLFW_KEY_Q, [&] { return characterOpens > 0; }},
        {"C: the character sheet", GLFW_KEY_C, [&] { return characterOpens > 0; }},
        {"L: the character sheet", GLFW_KEY_L, [&] { return characterOpens > 0; }},
        {"E: whatever the crosshair uses", GLFW_KEY_E, [&] { return interacts > 0; }},
    };
    for (const View& v : views)
        for (const Hidden& h : hidden) {
            SCOPED_TRACE(std::string(v.what) + ", " + h.what);
            TearDown();
            SetUp();
            captured = true;
            bag.open = inventory.creativeOpen = false;
            viewing = true;
            interacts = characterOpens = 0;
            v.install(viewing);
            g_inputHooks.openCharacter = [&](int) { ++characterOpens; };
            g_inputHooks.closeCharacter = [](bool) {};
            g_screenHotkeySteps.interact = [&] { ++interacts; };
            press(h.key);
            EXPECT_FALSE(h.opened()) << "opened behind the view";
            EXPECT_TRUE(captured);
            EXPECT_TRUE(viewing);
            press(GLFW_KEY_ESCAPE);
            EXPECT_FALSE(viewing) << "Escape leaves the view";
            EXPECT_FALSE(g_pauseMenuOpen);
            press(h.key);
            EXPECT_TRUE(h.opened()) << "out of the view the key opens its screen";
        }
}

// Keys that are hotkeys elsewhere only type while a line is open.
void expectOnlyTyped(Keys& k, int alignmentCalls) {
    EXPECT_FALSE(g_emoteWheelOpen);
    EXPECT_FALSE(g_mapOpen);
    EXPECT_FALSE(k.bag.open);
    EXPECT_FALSE(k.inventory.creativeOpen);
    EXPECT_FALSE(g_skinEditorOpen);
    EXPECT_EQ(k.inventory.selected, 0);
    EXPECT_EQ(alignmentCalls, 0);
}

TEST_F(Keys, ChatLineOnlyTypes) {
    int align = 0;
    g_inputHooks.alignmentAbility = [&] { ++align; };
    typeKey(GLFW_KEY_ENTER, '\r');
    ASSERT_TRUE(g_chatOpen);
    typeText("zgmtq 12/ci");
    press(GLFW_KEY_F3);
    EXPECT_EQ(g_chatLine, "zgmtq 12/ci");
    EXPECT_FALSE(g_consoleOpen);
    expectOnlyTyped(*this, align);
    repeat(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(g_chatLine, "zgmtq 12/c");
}

// F reaches for a pocket only with the hands free: not while the bag is open.
TEST_F(Keys, FPickpocketsOnlyWithTheBagClosed) {
    int tries = 0;
    g_inputHooks.pickpocket = [&] { ++tries; };
    struct Case {
        const char* what;
        bool bagOpen;
        int tries;
    } cases[] = {{"bag open", true, 0}, {"bag closed", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tries = 0;
        bag.open = c.bagOpen;
        press(GLFW_KEY_F);
        EXPECT_EQ(tries, c.tries);
    }
    bag.open = false;
}

TEST_F(Keys, ConsoleOnlyTypesAndRunsItsLine) {
    std::vector<std::string> ran;
    g_consoleSteps.execute = [&](const std::string& l) { ran.push_back(l); };
    int align = 0;
    g_inputHooks.alignmentAbility = [&] { ++align; };
    typeKey(GLFW_KEY_SLASH, '/');
    ASSERT_TRUE(g_consoleOpen);
    EXPECT_EQ(g_consoleLine, "/");  // the opening key's own character
    typeText("zgmtq 12");
    typeKey(GLFW_KEY_ENTER, '\r');
    EXPECT_EQ(g_consoleLine, "");
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], "/zgmtq 12");
    expectOnlyTyped(*this, align);
    EXPECT_FALSE(g_chatOpen);
    press(GLFW_KEY_ENTER);  // an empty line runs nothing
    EXPECT_EQ(ran.size(), 1u);
    press(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_consoleOpen);
    EXPECT_FALSE(g_pauseMenuOpen);
    EXPECT_TRUE(captured);
}

TEST_F(Keys, F3OpensAnEmptyConsoleAndClosesIt) {
    g_consoleLine = "left over";
    press(GLFW_KEY_F3);
    EXPECT_TRUE(g_consoleOpen);
    EXPECT_EQ(g_consoleLine, "");
    EXPECT_FALSE(captured);
    // The console is a typing field: F3 now goes to it, so a second F3 types nothing
    // and leaves it open; Escape closes it.
    press(GLFW_KEY_F3);
    EXPECT_TRUE(g_consoleOpen);
    press(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_consoleOpen);
}

// Every joined player opens the console, whatever its role: the chat, party
// and home commands are everyone's, and each moderator command keeps its gate.
TEST_F(Keys, EveryJoinedPlayerOpensTheConsole) {
    JoinedClient client;
    for (int role : {ROLE_PLAYER, ROLE_MEMBER, ROLE_MODERATOR}) {
        SCOPED_TRACE(role);
        g_inputHooks.roleOf = [role](const std::string&) { return role; };
        press(GLFW_KEY_F3);
        EXPECT_TRUE(g_consoleOpen);
        press(GLFW_KEY_ESCAPE);
        EXPECT_FALSE(g_consoleOpen);
        typeKey(GLFW_KEY_SLASH, '/');
        EXPECT_TRUE(g_consoleOpen);
        EXPECT_EQ(g_consoleLine, "/");
        press(GLFW_KEY_ESCAPE);
    }
}

// At a few frames a second a tap is pressed and released between two frames:
// the poll at the next frame sees the key up. Every press still acts once.
TEST_F(Keys, TapsReleasedBeforeTheNextFrameCountOnce) {
    auto tap = [](int key) {
        press(key);
        keyCallback(nullptr, key, 0, GLFW_RELEASE, 0);
    };
    auto frame = [this] { camera.processKeyboard(nullptr, 0.2f, nullptr); };  // nothing held
    struct Case {
        const char* what;
        int key;
        int taps;
        std::function<int()> state;  // read after the frame
        int expected;
    };
    const Case cases[] = {
        {"F5 once", GLFW_KEY_F5, 1, [this] { return camera.viewMode; }, 1},
        {"F5 twice in one frame", GLFW_KEY_F5, 2, [this] { return camera.viewMode; }, 2},
        {"F5 three times", GLFW_KEY_F5, 3, [this] { return camera.viewMode; }, 0},
        {"Tab once", GLFW_KEY_TAB, 1, [] { return g_gameMode == "creative" ? 1 : 0; }, 1},
        {"M once", GLFW_KEY_M, 1, [] { return g_mapOpen ? 1 : 0; }, 1},
        {"F9 once", GLFW_KEY_F9, 1, [] { return g_guideOpen ? 1 : 0; }, 1},
        {"F1 once", GLFW_KEY_F1, 1, [] { return g_rosterOpen ? 1 : 0; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        camera = Camera{};
        camera.walking = true;
        camera.position = {0.5f, 70.0f, 0.5f};
        for (int i = 0; i < c.taps; ++i) tap(c.key);
        frame();
        EXPECT_EQ(c.state(), c.expected);
        frame();  // a frame later nothing more happens
        EXPECT_EQ(c.state(), c.expected);
    }
    // A press still held at the frame is the same press, not a second one.
    camera = Camera{};
    HeldKeys held;
    press(GLFW_KEY_F5);
    held.hold(GLFW_KEY_F5);
    frame();
    frame();
    EXPECT_EQ(camera.viewMode, 1);
    held.release(GLFW_KEY_F5);
    keyCallback(nullptr, GLFW_KEY_F5, 0, GLFW_RELEASE, 0);
    frame();
    EXPECT_EQ(camera.viewMode, 1);
}

TEST_F(Keys, TabCyclesGameModesWithNoticesAtTheBack) {
    g_questNotifs.push_back({"older", 9.0f, 1, 1, 1});
    camera.walking = true;
    camera.position = {3.0f, 70.0f, -4.0f};
    struct Step {
        const char* mode;
        bool navi;
        bool walking;
        const char* notice;
        float seconds, r, g, b;
    };
    const Step steps[] = {
        {"creative", false, false, "Game mode: CREATIVE", 3.0f, 0.4f, 0.85f, 1.0f},
        {"navi", true, false, "Game mode: NAVIGATOR  (Navi cam - float freely, interact)", 4.0f, 0.3f, 0.9f, 1.0f},
        {"survival", false, true, "Game mode: SURVIVAL", 3.0f, 0.5f, 1.0f, 0.4f},
    };
    for (const Step& s : steps) {
        if (g_naviMode) camera.position = {50.0f, 90.0f, 50.0f};  // floated away
        press(GLFW_KEY_TAB);
        EXPECT_EQ(g_gameMode, s.mode);
        EXPECT_EQ(g_naviMode, s.navi);
        EXPECT_EQ(camera.walking, s.walking);
        const QuestNotif& n = g_questNotifs.back();
        EXPECT_EQ(n.text, s.notice);
        EXPECT_EQ(n.secondsLeft, s.seconds);
        EXPECT_EQ(n.r, s.r);
        EXPECT_EQ(n.g, s.g);
        EXPECT_EQ(n.b, s.b);
        EXPECT_EQ(g_questNotifs.front().text, "older");
    }
    // Back in survival the body stands where navigator mode left it.
    EXPECT_EQ(camera.position, glm::vec3(3.0f, 70.0f, -4.0f));
}

// Every switch between walking and flying keeps the eye where it is: the
// position is the feet while walking and the eye while flying.
TEST_F(Keys, TabKeepsTheEyeWhereItIs) {
    struct Scene {
        const char* what;
        int wallHeight;  // a cliff face just east of the body, up to this cell (0: none)
    };
    const Scene scenes[] = {{"flat ground", 0}, {"beside a cliff", 80}};
    for (const Scene& sc : scenes) {
        World w(WorldThreads::None);
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z) {
                for (int y = 60; y <= 64; ++y) poke(w, x, y, z, B_STONE);  // ground top at 65
                if (sc.wallHeight)
                    for (int y = 65; y <= sc.wallHeight; ++y) poke(w, 9, y, z, B_STONE);
            }
        g_world = &w;
        resetInputState();
        camera = Camera{};
        camera.walking = true;
        camera.position = {8.69f, 65.0f, 8.5f};  // standing, the box's east side 0.01 from the cliff
        const glm::vec3 eye = camera.eye();
        ASSERT_FLOAT_EQ(eye.y, 66.6f);
        struct Step {
            const char* mode;
            bool walking;
        } steps[] = {{"creative", false}, {"navi", false}, {"survival", true}};
        for (const Step& st : steps) {
            press(GLFW_KEY_TAB);
            ASSERT_EQ(g_gameMode, st.mode) << sc.what;
            EXPECT_EQ(camera.walking, st.walking) << sc.what << ", " << st.mode;
            EXPECT_NEAR(camera.eye().x, eye.x, 1e-5f) << sc.what << ", " << st.mode;
            EXPECT_NEAR(camera.eye().y, eye.y, 1e-5f) << sc.what << ", " << st.mode;
            EXPECT_NEAR(camera.eye().z, eye.z, 1e-5f) << sc.what << ", " << st.mode;
            const glm::vec3 e = camera.eye();
            EXPECT_FALSE(w.isSolid(static_cast<int>(std::floor(e.x)), static_cast<int>(std::floor(e.y)),
                                   static_cast<int>(std::floor(e.z))))
                << sc.what << ", " << st.mode << ": the eye in a solid block";
        }
        EXPECT_FLOAT_EQ(camera.position.y, 65.0f) << sc.what << ": the feet back on the ground";
        g_world = nullptr;
    }
}

// Navigator mode left low over the ground: the feet would come back inside
// it, so the body is lifted out onto the ground, its eye in the open.
TEST_F(Keys, ABodyResumedInsideTheGroundIsLiftedOntoIt) {
    World w(WorldThreads::None);
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            for (int y = 60; y <= 64; ++y) poke(w, x, y, z, B_STONE);
    g_world = &w;
    g_gameMode = "creative";
    camera.walking = false;
    camera.position = {4.5f, 65.5f, 4.5f};  // flying, the eye half a block over the ground
    press(GLFW_KEY_TAB);                     // navi: the body is left here
    press(GLFW_KEY_TAB);                     // survival: feet 1.6 below would be inside the stone
    EXPECT_TRUE(camera.walking);
    EXPECT_FLOAT_EQ(camera.position.y, 65.0f);
    EXPECT_FALSE(camera.collidesWithWorld(&w));
    EXPECT_FLOAT_EQ(camera.eye().y, 66.6f);
    g_world = nullptr;
}

TEST_F(Keys, TabIsRefusedForAJoinedPlayerWithoutStanding) {
    JoinedClient client;
    int role = 2;
    g_inputHooks.roleOf = [&](const std::string&) { return role; };
    press(GLFW_KEY_TAB);
    EXPECT_EQ(g_gameMode, "survival");
    EXPECT_TRUE(g_questNotifs.empty());
    role = 3;
    press(GLFW_KEY_TAB);
    EXPECT_EQ(g_gameMode, "creative");
}

TEST_F(Keys, TabInChatCyclesChatModeOnly) {
    press(GLFW_KEY_ENTER);
    for (int expected : {1, 2, 3, 0}) {
        press(GLFW_KEY_TAB);
        EXPECT_EQ(g_chatMode, expected);
    }
    repeat(GLFW_KEY_TAB);  // holding Tab keeps cycling
    EXPECT_EQ(g_chatMode, 1);
    EXPECT_EQ(g_gameMode, "survival");
}

TEST_F(Keys, TabGoesOnToTheConsoleAndPanelEditors) {
    g_consoleOpen = true;
    press(GLFW_KEY_TAB);
    EXPECT_EQ(g_gameMode, "survival");
}

// A key an open screen or text field takes does not also reach play: F5 in
// the script editor runs the program and leaves the view alone, at that
// frame and at the next F5 in play; Tab keeps the game mode and F6 sets no
// construct corner while a line is typed.
TEST_F(Keys, AKeyAnOpenScreenTakesNeverReachesPlay) {
    struct Screen {
        const char* what;
        std::function<void()> open;
        std::function<void()> close;
    };
    ScreenFlag editorOpen{ScreenId::ScriptEditor}, terminalOpen{ScreenId::Terminal};
    int editorKeys = 0, terminalKeys = 0;
    const Screen screens[] = {
        {"script editor", [&] { editorOpen = true; }, [&] { editorOpen = false; }},
        {"terminal", [&] { terminalOpen = true; }, [&] { terminalOpen = false; }},
        {"console", [] { g_consoleOpen = true; }, [] { g_consoleOpen = false; }},
        {"chat line", [] { g_chatOpen = true; }, [] { g_chatOpen = false; }},
        {"companion rename", [] { g_renameCompanionOpen = true; }, [] { g_renameCompanionOpen = false; }},
        {"dialogue question", [] { g_dialogueOpen = g_dialogueEditing = true; },
         [] { g_dialogueOpen = g_dialogueEditing = false; }},
        {"guild name", [] { g_guildCreateOpen = g_guildCreateEditing = true; },
         [] { g_guildCreateOpen = g_guildCreateEditing = false; }},
        {"sign", [] { g_billboardOpen = g_billboardIsOwner = true; },
         [] { g_billboardOpen = g_billboardIsOwner = false; }},
    };
    for (const Screen& sc : screens) {
        SCOPED_TRACE(sc.what);
        TearDown();
        SetUp();
        camera = Camera{};
        camera.walking = true;
        camera.position = {0.5f, 70.0f, 0.5f};
        HeldKeys held;
        std::vector<int> corners;
        g_inputHooks.scriptEditorKeys = [&](int, int, int) { return ++editorKeys, true; };
        g_inputHooks.terminalKeys = [&](int, int, int) { return ++terminalKeys, true; };
        g_inputHooks.constructKey = [&](int k) { corners.push_back(k); };
        auto frame = [this] { camera.processKeyboard(nullptr, 0.05f, nullptr); };
        sc.open();
        // Held over a frame, as a player's press is.
        press(GLFW_KEY_F5);
        held.hold(GLFW_KEY_F5);
        frame();
        keyCallback(nullptr, GLFW_KEY_F5, 0, GLFW_RELEASE, 0);
        held.release(GLFW_KEY_F5);
        frame();
        EXPECT_EQ(camera.viewMode, 0);
        // Tapped between two frames.
        press(GLFW_KEY_F5);
        keyCallback(nullptr, GLFW_KEY_F5, 0, GLFW_RELEASE, 0);
        frame();
        EXPECT_EQ(camera.viewMode, 0);
        press(GLFW_KEY_TAB);
        EXPECT_EQ(g_gameMode, "survival");
        press(GLFW_KEY_F6);
        EXPECT_TRUE(corners.empty());
        sc.close();
        // Back in play the next F5 is the first step: third person.
        press(GLFW_KEY_F5);
        held.hold(GLFW_KEY_F5);
        frame();
        EXPECT_EQ(camera.viewMode, 1);
        held.release(GLFW_KEY_F5);
        keyCallback(nullptr, GLFW_KEY_F5, 0, GLFW_RELEASE, 0);
        frame();
        EXPECT_EQ(camera.viewMode, 1);
        press(GLFW_KEY_F6);
        EXPECT_EQ(corners, std::vector<int>{GLFW_KEY_F6});
    }
    // Each screen's own handler had them all: two F5 presses with their
    // releases, Tab and F6.
    EXPECT_EQ(editorKeys, 6);
    EXPECT_EQ(terminalKeys, 6);
}

TEST(ChatLine, WhisperAndPlainLines) {
    struct Case {
        const char* line;
        bool send;
        int mode;
        const char* text;
        const char* target;  // afterwards
    };
    const Case cases[] = {
        {"/w Bob hello there", true, 2, "hello there", "Bob"},
        {"/w Bob", false, 0, "", "Ann"},
        {"/whisper Bob hi", true, 2, "hi", "Bob"},
        {"/whispe", true, 1, "/whispe", "Ann"},
        {"/w ", true, 1, "/w ", "Ann"},
        {"hello", true, 1, "hello", "Ann"},
        {"", false, 0, "", "Ann"},
    };
    for (const Case& c : cases) {
        std::string target = "Ann";
        const ChatSend s = chatLineToSend(c.line, 1, target);
        EXPECT_EQ(s.send, c.send) << c.line;
        if (s.send) {
            EXPECT_EQ(s.mode, c.mode) << c.line;
            EXPECT_EQ(s.text, c.text) << c.line;
        }
        EXPECT_EQ(target, c.target) << c.line;
    }
}

TEST_F(Keys, EnterSendsTheChatLineAndCloses) {
    std::vector<std::string> sent;
    g_inputHooks.sendChat = [&](int mode, const std::string& t, const std::string& to) {
        sent.push_back(std::to_string(mode) + ":" + t + ">" + to);
    };
    press(GLFW_KEY_ENTER);
    typeText("/w Bob hi");
    press(GLFW_KEY_KP_ENTER);
    EXPECT_FALSE(g_chatOpen);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "2:hi>Bob");
}

TEST_F(Keys, CreativeKeyNeedsModeOrStandingWhenJoined) {
    JoinedClient client;
    g_inputHooks.roleOf = [](const std::string&) { return 2; };
    press(GLFW_KEY_I);
    EXPECT_FALSE(inventory.creativeOpen);
    g_gameMode = "creative";
    press(GLFW_KEY_I);
    EXPECT_TRUE(inventory.creativeOpen);
    EXPECT_FALSE(captured);
}

TEST_F(Keys, OpenCreativeSearchTypesTheIAndEscapeReturnsTheHeldStack) {
    press(GLFW_KEY_I);
    ASSERT_TRUE(inventory.creativeOpen);
    EXPECT_FALSE(captured);
    inventory.held.block = B_STONE;
    inventory.held.count = 12;
    typeKey(GLFW_KEY_I, 'i');  // the search field takes the letter
    EXPECT_TRUE(inventory.creativeOpen);
    EXPECT_EQ(creative.searchText, "i");
    press(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(inventory.creativeOpen);
    EXPECT_TRUE(captured);
    EXPECT_FALSE(g_pauseMenuOpen);
    EXPECT_TRUE(inventory.held.empty());
    int stone = 0;
    for (const HotbarSlot& s : inventory.slots)
        if (s.block == B_STONE) stone += s.count;
    EXPECT_EQ(stone, 12);
}

TEST_F(Keys, DigitsSelectHotbarSlots) {
    press(GLFW_KEY_1);
    EXPECT_EQ(inventory.selected, 0);
    press(GLFW_KEY_9);
    EXPECT_EQ(inventory.selected, 8);
    press(GLFW_KEY_0);
    EXPECT_EQ(inventory.selected, 8);
    g_bankOpen = true;  // the bank amount takes digits
    press(GLFW_KEY_3);
    EXPECT_EQ(inventory.selected, 8);
}

TEST_F(Keys, HotkeysOpenScreensAndFreeTheCursor) {
    press(GLFW_KEY_T);
    EXPECT_TRUE(bag.open);
    EXPECT_FALSE(captured);
    press(GLFW_KEY_T);
    EXPECT_FALSE(bag.open);
    EXPECT_TRUE(captured);
    press(GLFW_KEY_Z);
    EXPECT_TRUE(g_emoteWheelOpen);
    press(GLFW_KEY_Z);
    camera.position = {20.0f, 70.0f, -9.0f};
    press(GLFW_KEY_M);
    EXPECT_TRUE(g_mapOpen);
    EXPECT_TRUE(g_mapDirty);
    EXPECT_EQ(g_mapCenter, glm::vec2(20.0f, -9.0f));
    press(GLFW_KEY_M);
    press(GLFW_KEY_F2);
    EXPECT_TRUE(g_skinEditorOpen);
}

TEST_F(Keys, ArcadeTakesEveryPressAndEndsOnEscape) {
    glm::ivec3 stopped(-1);
    g_inputHooks.stopArcade = [&](glm::ivec3 p) { stopped = p; };
    g_arcadeActive = true;
    g_arcadePos = {4, 70, 9};
    press(GLFW_KEY_T);
    EXPECT_FALSE(bag.open);
    press(GLFW_KEY_ENTER);
    EXPECT_FALSE(g_chatOpen);
    press(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_arcadeActive);
    EXPECT_EQ(stopped, glm::ivec3(4, 70, 9));
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs.front().text, "Arcade: game ended.");
    EXPECT_FALSE(g_pauseMenuOpen);
}

TEST_F(Keys, NothingWithoutTheHotbar) {
    g_inventory = nullptr;
    press(GLFW_KEY_ESCAPE);
    press(GLFW_KEY_F1);
    EXPECT_FALSE(g_pauseMenuOpen);
    EXPECT_FALSE(g_rosterOpen);
}

}  // namespace
