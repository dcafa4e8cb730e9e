// The frame's player step: speed multiplier, locked homes, when the body may
// move, and the travel statistics with their achievements.
#include <algorithm>
#include <cmath>

#include "app/player_feet.h"
#include "app/player_input.h"
#include "app/homes_wiring.h"
#include "app/player_step.h"
#include "guilds/group_perms.h"
#include "body_fixture.h"
#include "guilds/home_data.h"
#include "input/game_mode.h"
#include "input/panel_state.h"
#include "input_fixture.h"
#include "items/achievements.h"
#include "items/equipment.h"
#include "items/game_stats.h"
#include "items/player.h"

namespace {

struct PlayerStep : InputGame {
    World world{WorldThreads::None};
    Player player;
    EquipmentManager equipment;
    HeldKeys keys;

    void SetUp() override {
        InputGame::SetUp();
        keys.keys.clear();
        inputSeam().keyDown = [this](GLFWwindow*, int key) { return keys.keys.count(key) > 0; };
        for (int x = -40; x < 40; ++x)
            for (int z = -40; z < 40; ++z) poke(world, x, 63, z, B_STONE);
        g_world = &world;
        g_player = &player;
        g_equipment = &equipment;
        camera.walking = true;
        camera.position = {0.5f, 64.0f, 0.5f};
        camera.front = {0.0f, 0.0f, -1.0f};
        camera.onGround = true;
        g_playerStepCalls = PlayerStepCalls{};
        resetPlayerStepState();
        g_stats = GameStats{};
        for (Achievement& a : g_achievements) a.unlocked = false;
        g_sendAchievementUnlock = nullptr;
        g_homes.clear();
        g_npcHitPushX = g_npcHitPushZ = 0.0f;
    }
    void TearDown() override {
        g_world = nullptr;
        g_player = nullptr;
        g_equipment = nullptr;
        g_homes.clear();
        g_playerStepCalls = PlayerStepCalls{};
        g_sendAchievementUnlock = nullptr;
        InputGame::TearDown();
    }
};

TEST_F(PlayerStep, WalkSpeedMultiplierTable) {
    struct Case {
        const char* name;
        float blizzard;
        bool water, flippers, spores;
        float expected;
    };
    const Case cases[] = {
        {"clear", 0.0f, false, false, false, 1.0f},
        {"blizzard", 1.0f, false, false, false, 0.65f},
        {"blizzard in water", 1.0f, true, false, false, 0.455f},
        {"and spores", 1.0f, true, false, true, 0.3185f},
        {"flippers in water", 1.0f, true, true, false, 0.91f},
        {"flippers on land", 1.0f, false, true, false, 0.65f},
    };
    g_pauseMenuOpen = true;  // the body stands still; only the multiplier moves
    for (const Case& c : cases) {
        float blizzard = c.blizzard;
        g_playerStepCalls.blizzardStrength = [&] { return blizzard; };
        camera.inWater = c.water;
        equipment.slots[SLOT_FEET] = ItemInstance{};
        if (c.flippers) equipment.slots[SLOT_FEET] = ItemInstance{IT_FLIPPER_BOOTS, 1};
        world.setBlock(3, 65, 3, c.spores ? B_GIANT_MUSHROOM_CAP : B_AIR);
        camera.slowTimer = 0.0f;
        resetPlayerStepState();
        playerStep(0.016f);
        EXPECT_NEAR(camera.walkSpeedMul, c.expected, 1e-5f) << c.name;
        EXPECT_EQ(camera.slowTimer > 0.0f, c.spores) << c.name;
    }
}

TEST_F(PlayerStep, WalkingCountsWholeBlocksAndCarriesTheFraction) {
    keys.keys.insert(GLFW_KEY_W);
    for (int i = 0; i < 16; ++i) playerStep(0.0625f);  // 0.3125 blocks a frame, exact in binary
    EXPECT_EQ(g_stats.stepsTaken, 5);
    EXPECT_EQ(g_stats.stepFraction, 0.0f);
    for (int i = 0; i < 8; ++i) playerStep(0.0625f);
    EXPECT_EQ(g_stats.stepsTaken, 7);
    EXPECT_EQ(g_stats.stepFraction, 0.5f);
}

TEST_F(PlayerStep, TeleportCountsAChunkButNoSteps) {
    std::vector<std::pair<int, int>> entered;
    g_playerStepCalls.modsChunkEnter = [&](int cx, int cz) { entered.push_back({cx, cz}); };
    camera.position = {-20.0f, 64.0f, 40.0f};  // moved by a portal between frames
    playerStep(0.016f);
    EXPECT_EQ(g_stats.stepsTaken, 0);
    EXPECT_EQ(g_stats.chunksTraversed, 1);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], std::make_pair(-2, 2));
    playerStep(0.016f);
    EXPECT_EQ(g_stats.chunksTraversed, 1);
}

TEST_F(PlayerStep, AchievementGoesToThePeersOnlyOnce) {
    Network host;
    host.serverPeer = reinterpret_cast<ENetPeer*>(&host);  // a joined game
    g_networkInstance = &host;
    std::vector<int> sent;
    g_sendAchievementUnlock = [&](int i) { sent.push_back(i); };
    g_stats.stepsTaken = 998;
    g_stats.chunksTraversed = 99;
    keys.keys.insert(GLFW_KEY_W);
    for (int i = 0; i < 200; ++i) playerStep(0.05f);  // 50 blocks: many more step counts
    camera.position.x += 16.0f;                        // and more chunks
    playerStep(0.05f);
    camera.position.x += 16.0f;
    playerStep(0.05f);
    host.serverPeer = nullptr;
    g_networkInstance = nullptr;
    EXPECT_TRUE(g_achievements[20].unlocked);
    EXPECT_FALSE(g_achievements[21].unlocked);
    EXPECT_TRUE(g_achievements[24].unlocked);
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<int>{20, 24}));
}

TEST_F(PlayerStep, LockedHomeEjectsStrangersOnly) {
    HomeData home;
    home.deedPos = {-2, 64, -2};
    home.regionMin = {-5, 60, -5};
    home.regionMax = {0, 70, 0};  // the player's block (0, 64, 0) is on the max edge
    home.guestGroup = "home_Ann";
    home.locked = true;
    // A wall stands where the intruder goes: it is put on top, where it can stand.
    poke(world, -7, 64, -7, B_STONE);
    poke(world, -7, 65, -7, B_STONE);
    struct Case {
        const char* owner;
        bool locked;
        bool guest;
        bool ejected;
    };
    const Case cases[] = {
        {"Ann", true, false, true},
        {"Ann", false, false, false},  // after unlock the stranger stays
        {"Ann", true, true, false},
        {"Player", true, false, false},  // the player's own home
    };
    g_pauseMenuOpen = true;  // so only the ejection moves the body
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + (c.locked ? " locked" : "") + (c.guest ? " guest" : ""));
        g_homes.clear();
        g_questNotifs.clear();
        home.locked = c.locked;
        g_homes[c.owner] = home;
        g_playerStepCalls.groupMembers = [&](const std::string& g) {
            return c.guest && g == "home_Ann" ? std::vector<std::string>{"Bob", "Player"}
                                              : std::vector<std::string>{"Bob"};
        };
        camera.position = {0.5f, 64.0f, 0.5f};
        resetPlayerStepState();
        const int64_t steps = g_stats.stepsTaken;
        // Within half a second, once.
        for (int i = 0; i < 30; ++i) playerStep(0.016f);
        if (c.ejected) {
            EXPECT_EQ(camera.position, glm::vec3(-6.5f, 66.0f, -6.5f));
            ASSERT_EQ(g_questNotifs.size(), 1u);
            EXPECT_EQ(g_questNotifs.back().text, "Ann's home is locked. You cannot enter.");
            EXPECT_EQ(g_stats.stepsTaken, steps);  // never counts as walking
        } else {
            EXPECT_EQ(camera.position, glm::vec3(0.5f, 64.0f, 0.5f));
            EXPECT_TRUE(g_questNotifs.empty());
        }
    }
}

// The running game's lock reads the guests from the build groups.
TEST_F(PlayerStep, TheLockAsWiredAsksTheBuildGroups) {
        GroupPerms& gp = GroupPerms::get();
    const GroupPerms before = gp;
    gp = GroupPerms{};
    gp.createGroup("home_Ann");
    gp.addPlayerToGroup("Ann", "home_Ann");
    gp.addPlayerToGroup("Player", "home_Ann");
    HomeData home;
    home.regionMin = {-5, 60, -5};
    home.regionMax = {5, 70, 5};
    home.guestGroup = "home_Ann";
    home.locked = true;
    g_homes["Ann"] = home;
    g_pauseMenuOpen = true;
    for (bool guest : {true, false}) {
        if (!guest) gp.removePlayerFromGroup("Player", "home_Ann");
        camera.position = {0.5f, 64.0f, 0.5f};
        resetPlayerStepState();
        playerStep(0.016f);
        EXPECT_EQ(camera.position == glm::vec3(0.5f, 64.0f, 0.5f), guest);
    }
    g_homes.clear();
    gp = before;
}

TEST_F(PlayerStep, OpenScreensAndRidingHoldTheBody) {
    keys.keys.insert(GLFW_KEY_W);
    camera.position.y = 70.0f;  // in the air: gravity would act
    bool riding = false;
    g_playerStepCalls.riding = [&] { return riding; };
    struct Case {
        const char* name;
        std::function<void()> set, clear;
    };
    const Case cases[] = {
        {"bag", [&] { bag.open = true; }, [&] { bag.open = false; }},
        {"creative", [&] { inventory.creativeOpen = true; }, [&] { inventory.creativeOpen = false; }},
        {"pause", [] { g_pauseMenuOpen = true; }, [] { g_pauseMenuOpen = false; }},
        {"map", [] { g_mapOpen = true; }, [] { g_mapOpen = false; }},
        {"arcade", [] { g_arcadeActive = true; }, [] { g_arcadeActive = false; }},
        {"riding", [&] { riding = true; }, [&] { riding = false; }},
    };
    for (const Case& c : cases) {
        c.set();
        const glm::vec3 before = camera.position;
        playerStep(0.05f);
        EXPECT_EQ(camera.position, before) << c.name;
        EXPECT_EQ(camera.verticalVelocity, 0.0f) << c.name;
        c.clear();
    }
    playerStep(0.05f);
    EXPECT_LT(camera.position.z, 0.5f);
    EXPECT_LT(camera.verticalVelocity, 0.0f);
}

// While a text line is open the held movement keys type letters: the body
// does not walk, but it still falls.
TEST_F(PlayerStep, HeldMovementKeysDoNotWalkWhileALineIsTyped) {
    struct Case {
        const char* name;
        std::function<void()> set, clear;
    };
    const Case cases[] = {
        {"console", [] { g_consoleOpen = true; }, [] { g_consoleOpen = false; }},
        {"chat line", [] { g_chatOpen = true; }, [] { g_chatOpen = false; }},
        {"sign", [] { g_billboardOpen = true; }, [] { g_billboardOpen = false; }},
    };
    for (int key : {GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_S, GLFW_KEY_D}) {
        keys.keys = {key};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            camera.position = {0.5f, 70.0f, 0.5f};
            camera.verticalVelocity = 0.0f;
            camera.momentumX = camera.momentumZ = 0.0f;
            c.set();
            playerStep(0.05f);
            c.clear();
            EXPECT_EQ(camera.position.x, 0.5f);
            EXPECT_EQ(camera.position.z, 0.5f);
            EXPECT_LT(camera.verticalVelocity, 0.0f);  // gravity goes on
        }
        // Closed again, the same key walks.
        camera.position = {0.5f, 64.0f, 0.5f};
        playerStep(0.05f);
        EXPECT_NE(camera.position.x + camera.position.z, 1.0f) << key;
    }
}

TEST_F(PlayerStep, KnockbackJoinsTheCarriedSpeedOnce) {
    g_npcHitPushX = 6.0f;
    playerStep(0.01f);  // joins after this frame's keyboard move
    EXPECT_EQ(g_npcHitPushX, 0.0f);
    EXPECT_EQ(camera.momentumX, 6.0f);
    playerStep(0.01f);
    EXPECT_NEAR(camera.momentumX, 6.0f * 0.94f, 1e-5f);
    EXPECT_NEAR(camera.position.x, 0.5f + 6.0f * 0.94f * 0.01f, 1e-5f);
}

TEST_F(PlayerStep, NavigatorModeFloatsWithoutGravityOrKnockback) {
    g_naviMode = true;
    camera.walking = false;
    g_npcHitPushX = 6.0f;
    keys.keys.insert(GLFW_KEY_SPACE);
    playerStep(0.1f);
    EXPECT_NEAR(camera.position.y, 67.0f, 1e-4f);  // 30 blocks a second up
    EXPECT_EQ(g_npcHitPushX, 6.0f);
}

TEST_F(PlayerStep, ModsHearThePositionEveryHalfSecond) {
    int reports = 0;
    float last[3] = {};
    g_playerStepCalls.modsPlayerTick = [&](const float* p) {
        ++reports;
        last[0] = p[0], last[1] = p[1], last[2] = p[2];
    };
    for (int i = 0; i < 25; ++i) playerStep(0.1f);  // 2.5 s
    EXPECT_EQ(reports, 5);
    EXPECT_FLOAT_EQ(last[0], 0.5f);
    EXPECT_NEAR(last[1], 64.0f, 1e-3f);
}

TEST_F(PlayerStep, SurvivalBeginsWalkingOnTheGroundBelow) {
    struct Case {
        const char* mode;
        glm::vec3 start;
        bool walking;
        float y;
    };
    const Case cases[] = {
        {"survival", {0.5f, 200.0f, 0.5f}, true, 64.0f},   // a new world's start
        {"survival", {0.5f, 64.0f, 0.5f}, true, 64.0f},    // a save taken standing
        {"survival", {0.5f, 62.5f, 0.5f}, true, 64.0f},    // inside the ground: lifted out
        {"creative", {0.5f, 200.0f, 0.5f}, false, 200.0f},
    };
    for (const Case& c : cases) {
        camera = Camera{};
        camera.position = c.start;
        g_gameMode = c.mode;
        beginPlayBody();
        EXPECT_EQ(camera.walking, c.walking) << c.mode << " " << c.start.y;
        EXPECT_FLOAT_EQ(camera.position.y, c.y) << c.mode << " " << c.start.y;
    }
}

// The save keeps the player's feet in every mode, and a load puts the body
// back on them in whatever mode the play starts: in a room two blocks high a
// point 1.6 too high would start the body inside the ceiling and lift it onto
// the roof.
TEST_F(PlayerStep, ASaveKeepsTheFeetInEveryModeAndALoadStandsThere) {
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z) poke(world, x, 66, z, B_STONE);  // the ceiling over 64 and 65
    const glm::vec3 feet(0.5f, 64.0f, 0.5f);
    struct Case {
        const char* savedIn;   // "survival", "creative" or "navi"
        const char* loadedIn;
        bool walksAfterLoad;
    };
    const Case cases[] = {
        {"survival", "survival", true}, {"creative", "survival", true}, {"navi", "survival", true},
        {"survival", "creative", false}, {"creative", "creative", false}, {"navi", "navi", false},
    };
    for (const Case& c : cases) {
        const std::string row = std::string(c.savedIn) + " -> " + c.loadedIn;
        camera = Camera{};
        camera.walking = true;
        camera.position = feet;
        g_gameMode = "survival";
        g_naviMode = false;
        if (std::string(c.savedIn) != "survival") enterCreativeMode();
        if (std::string(c.savedIn) == "navi") {
            enterNavigatorMode();
            camera.position += glm::vec3(5.0f, 20.0f, 3.0f);  // the camera floats off; the body waits
        }
        const glm::vec3 saved = playerFeetToSave(camera, g_naviMode, g_naviBodyPos);
        EXPECT_NEAR(glm::length(saved - feet), 0.0f, 1e-5f) << row;

        // A load starts from a fresh camera; the mode is the one the game is in.
        camera = Camera{};
        g_gameMode = c.loadedIn;
        g_naviMode = std::string(c.loadedIn) == "navi";
        g_naviBodyPos = glm::vec3(900.0f, 120.0f, -900.0f);  // an earlier world's body
        placeLoadedFeet(camera, saved, playStartsWalking(), g_naviMode, g_naviBodyPos);
        beginPlayBody();
        EXPECT_EQ(camera.walking, c.walksAfterLoad) << row;
        const glm::vec3 bodyFeet = g_naviMode ? playerFeetToSave(camera, true, g_naviBodyPos) : camera.feet();
        EXPECT_NEAR(glm::length(bodyFeet - feet), 0.0f, 1e-4f) << row;
        // Back to walking, the body stands in the room, not on its roof.
        enterSurvivalMode();
        EXPECT_NEAR(glm::length(camera.position - feet), 0.0f, 1e-4f) << row;
        EXPECT_FALSE(camera.collidesWithWorld(&world)) << row;
    }
}

}  // namespace
