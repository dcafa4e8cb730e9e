/*
 * Runs whole frames on a fake clock and checks what runs, in which order and with which time step.
 * Each test puts recording lambdas into g_frameSteps, advances the clock through FakeFrames and
 * then reads the events, the trace or its own counters. The step table, platform and timers are
 * process-wide, so the fixture resets them before and after each test. Game timers are expected to
 * follow the slowed game time, while network sends follow the wall clock.
 */
#include <gtest/gtest.h>

#include <enet/enet.h>

#include "app/frame_steps.h"
#include "body/camera.h"
#include "net/network.h"
#include "shell_fixture.h"

namespace {

struct FrameLoopTest : ::testing::Test {
    FakeFrames frames;
    void SetUp() override {
        resetShellState();
        // Must come after the reset, which replaces both tables and would wipe the recorders.
        frames.install();
    }
    // The installed lambdas point into this fixture and into locals of the test, so they must be
    // gone before anything else runs a frame.
    void TearDown() override { resetShellState(); }
};

TEST_F(FrameLoopTest, OneFrameRunsEveryStepInTheFixedOrder) {
    std::vector<std::string> trace;
    // The trace lists step names as the loop runs them; the events list holds only what the fake
    // platform and the recording passes add.
    frames.frame(0.016, &trace);
    const std::vector<std::string> expected = {
        "abilityTimers", "joystickAndMap", "player", "riding", "cartsAndBlobs", "portalsAndNetwork", "death",
        "worldAdvance", "playerConditions", "explorationAndTerritory", "projectiles", "stations",
        "tourismAndModFrames", "questProgress", "upkeepAndSync", "spawnQueues", "hordeAndEvents", "npcs",
        "naviAndCoin", "narratorPulse", "weatherAndSeason", "repliesAndClocks", "timedChanges", "guildEconomy",
        "worldBosses", "guildVillages", "guildWars", "marketToAutosave", "normalView"};
    EXPECT_EQ(trace, expected);
    // Input is polled before the rules run; the swap ends the frame.
    ASSERT_GE(frames.events.size(), 3u);
    EXPECT_EQ(frames.events.front(), "pollEvents");
    EXPECT_EQ(frames.events.back(), "swap");
}

TEST_F(FrameLoopTest, TheUpdateHalfRunsTheRulesAndDrawsNothing) {
    // Every render step would leave its mark; the update half must leave none.
    auto pass = [this](const char* name) { return [this, name](FrameContext&) { frames.events.push_back(name); }; };
    g_frameSteps.frameMatrices = pass("frameMatrices");
    g_frameSteps.creaturesPass = pass("creaturesPass");
    g_frameSteps.droneView = pass("droneView");
    std::vector<std::string> trace;
    // The clock is moved by hand because frame() would run the drawing half as well.
    frames.clock += 0.02;
    const FrameContext f = runFrameUpdate(frames.previous, &trace);
    std::vector<std::string> steps;
    for (const NamedStep& s : FRAME_UPDATE_ORDER) steps.push_back(s.name);
    EXPECT_EQ(trace, steps);
    // Only the poll is left, so the update half does not swap buffers either.
    EXPECT_EQ(frames.events, std::vector<std::string>{"pollEvents"});
    EXPECT_DOUBLE_EQ(f.now, frames.clock);
    EXPECT_NEAR(f.dt, 0.02f, 1e-6);
}

TEST_F(FrameLoopTest, TheNormalViewDrawsItsPassesInOrder) {
    auto pass = [this](const char* name) { return [this, name](FrameContext&) { frames.events.push_back(name); }; };
    g_frameSteps.frameMatrices = pass("frameMatrices");
    g_frameSteps.sceneLights = pass("sceneLights");
    g_frameSteps.worldPass = pass("worldPass");
    g_frameSteps.creaturesPass = pass("creaturesPass");
    g_frameSteps.screensPass = pass("screensPass");
    g_frameSteps.hudStrip = pass("hudStrip");
    g_frameSteps.hudPass = pass("hudPass");
    frames.frame(0.016);
    const std::vector<std::string> expected = {"pollEvents",    "frameMatrices", "sceneLights", "worldPass",
                                               "creaturesPass", "screensPass",   "hudStrip",    "hudPass",
                                               "swap"};
    EXPECT_EQ(frames.events, expected);
}

TEST_F(FrameLoopTest, InstalledRulesRunInTheStepOrderWithTheFramesDt) {
    std::vector<std::string> calls;
    float seenDt = -1.0f;
    auto step = [&](const char* name) {
        return [&calls, &seenDt, name](float dt) {
            calls.push_back(name);
            seenDt = dt;
        };
    };
    // Installed out of order on purpose: the order of the calls must come from the loop, not from
    // the order of assignment.
    g_frameSteps.guildWars = step("guildWars");
    g_frameSteps.abilityTimers = step("abilityTimers");
    g_frameSteps.spawnQueues = step("spawnQueues");
    g_frameSteps.playerStep = step("playerStep");
    g_frameSteps.weatherAndSeason = step("weather");
    frames.frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"abilityTimers", "playerStep", "spawnQueues", "weather", "guildWars"}));
    // Each step overwrites seenDt, so this is the value given to the last one, guildWars. A step
    // of 0.02 s is below the 0.1 s clamp and arrives unchanged.
    EXPECT_NEAR(seenDt, 0.02f, 1e-6);
}

TEST_F(FrameLoopTest, GuardsSeeTheCameraPositionBeforeTheCooldownsRun) {
    Camera camera;
    camera.position = glm::vec3(-12.5f, 70.0f, 3.25f);
    // The global points at a local, so it has to be null again before the test ends.
    g_camera = &camera;
    g_guardPlayerPos = glm::vec3(0.0f);
    glm::vec3 seen(0.0f);
    g_frameSteps.guardAndCooldowns = [&seen](float) { seen = g_guardPlayerPos; };
    frames.frame(0.016);
    EXPECT_EQ(g_guardPlayerPos, camera.position);
    EXPECT_EQ(seen, camera.position);
    // Without a camera the last position stays.
    g_camera = nullptr;
    frames.frame(0.016);
    EXPECT_EQ(g_guardPlayerPos, camera.position);
    // The shared reset does not cover this global, so the test restores it itself.
    g_guardPlayerPos = glm::vec3(0.0f);
}

TEST_F(FrameLoopTest, ViewChoiceFollowsDroneThenPlacedCameraThenNormalView) {
    bool drone = false, placed = false;
    g_frameSteps.droneViewer = [&](glm::vec3& p) {
        p = glm::vec3(1.0f);
        return drone;
    };
    g_frameSteps.droneView = [&](FrameContext&) { frames.events.push_back("droneView"); };
    // The return value says whether this view took the frame; on false the loop goes on to the
    // normal view.
    g_frameSteps.placedCameraView = [&](FrameContext&) {
        if (placed) frames.events.push_back("placedCameraView");
        return placed;
    };
    struct Case {
        bool drone, placed;
        const char* view;
    } cases[] = {{true, true, "droneView"}, {false, true, "placedCameraView"}, {false, false, "hudPass"}};
    for (const Case& c : cases) {
        drone = c.drone;
        placed = c.placed;
        frames.events.clear();
        frames.frame(0.016);
        // size() is unsigned, so subtracting 2 from a shorter list would wrap round and index far
        // outside it.
        ASSERT_GE(frames.events.size(), 2u);
        // The swap is always last, so the entry before it names the view that drew.
        EXPECT_EQ(frames.events[frames.events.size() - 2], c.view);
        EXPECT_EQ(std::count(frames.events.begin(), frames.events.end(), "worldPass"), c.view == std::string("hudPass") ? 1 : 0);
    }
}

TEST_F(FrameLoopTest, GameTimersFollowSlowMotionAndTheRemainderRules) {
    int minimap = 0, crops = 0, narrator = 0;
    g_frameSteps.refreshMinimap = [&] { ++minimap; };
    g_frameSteps.cropGrowth = [&] { ++crops; };
    g_frameSteps.narratorWorldState = [&] { ++narrator; };
    for (int i = 0; i < 30; ++i) frames.frame(0.07);  // 2.1 s of game time
    EXPECT_EQ(minimap, 6);

    // In slow motion the same wall time is less game time.
    g_slowMoTimer = 100.0f;
    g_slowMoFactor = 0.5f;
    minimap = 0;
    for (int i = 0; i < 30; ++i) frames.frame(0.07);
    // Thirty frames of 0.07 s at half speed make 1.05 s of game time, half of the 2.1 s that gave
    // six refreshes.
    EXPECT_EQ(minimap, 3);
    g_slowMoTimer = 0.0f;
    g_slowMoFactor = 1.0f;

    EXPECT_EQ(crops, 0);
    // A step of 0.1 s is the largest the clamp lets through, so no time is lost. Ten growths in
    // these 300 s mean one every 30 s, and the total is 2.1 + 1.05 + 300 = 303.15 s.
    for (int i = 0; i < 3000; ++i) frames.frame(0.1);  // 300 s more
    EXPECT_EQ(crops, 10);
    EXPECT_EQ(narrator, 1);
    EXPECT_NEAR(g_gameTime, 303.15f, 0.05f);
}

struct HostedNetwork {
    Network net;
    HostedNetwork() {
        // ENet must be initialised before a host is created. Creation can fail and return null, so
        // the test asserts isHosting() before it relies on the host.
        enet_initialize();
        ENetAddress a{};
        a.host = ENET_HOST_ANY;
        a.port = 0;  // any free port
        net.serverHost = enet_host_create(&a, 4, 2, 0, 0);
        g_networkInstance = &net;
    }
    ~HostedNetwork() {
        // Closed while ENet is still initialised; the global is cleared because net is destroyed
        // right after this body.
        net.close();
        g_networkInstance = nullptr;
        enet_deinitialize();
    }
};

TEST_F(FrameLoopTest, NetworkStampsUseWallTimeAndOnlyRunInMultiplayer) {
    int pos = 0, equip = 0, env = 0;
    g_frameSteps.sendOwnPosition = [&] { ++pos; };
    g_frameSteps.sendEquipment = [&] { ++equip; };
    g_frameSteps.broadcastEnvironment = [&] { ++env; };
    // A sixteenth of a second is exact in binary, so the sums carry no rounding error and the
    // frame numbers expected below are exact.
    for (int i = 0; i < 20; ++i) frames.frame(0.0625);
    EXPECT_EQ(pos + equip + env, 0) << "an offline game sends nothing";

    HostedNetwork host;
    ASSERT_TRUE(host.net.isHosting());
    g_slowMoTimer = 1000.0f;  // slow motion must not slow the traffic
    g_slowMoFactor = 0.1f;
    // Eight frames are exactly 0.5 s, which is not more than 0.5, so equipment waits for the
    // ninth. The environment accepts exactly 1 s, sixteen frames. On slowed time these 2 s would
    // count as 0.2 s and neither would repeat.
    for (int i = 0; i < 32; ++i) frames.frame(0.0625);  // 2 s of wall time
    EXPECT_EQ(pos, 32);
    EXPECT_EQ(equip, 4) << "more than 0.5 s apart: frames 1, 10, 19, 28";
    EXPECT_EQ(env, 2) << "at least 1 s apart: frames 1 and 17";
}

TEST_F(FrameLoopTest, FullMapRefreshesWhenDirtyOrEveryFifteenHundredthsWhileOpen) {
    int rebuilds = 0;
    g_frameSteps.rebuildFullMap = [&] {
        ++rebuilds;
        // The rebuild has to clear the flag itself; left set, it would cause a rebuild on every
        // open frame and hide the timer.
        g_mapDirty = false;
    };
    frames.frame(0.0625);
    EXPECT_EQ(rebuilds, 0) << "closed map";
    // The map has been dirty since the reset, so the first frame with it open rebuilds at once.
    // The next two frames reach 0.0625 and 0.125 s, short of 0.15, and the third passes it.
    g_mapOpen = true;
    frames.frame(0.0625);
    EXPECT_EQ(rebuilds, 1) << "dirty";
    frames.frame(0.0625);
    frames.frame(0.0625);
    EXPECT_EQ(rebuilds, 1);
    frames.frame(0.0625);
    EXPECT_EQ(rebuilds, 2) << "0.1875 s since the last rebuild";
}

}  // namespace
