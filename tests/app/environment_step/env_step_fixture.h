#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "app/environment/society_step.h"
#include "app/environment/weather_step.h"
#include "core/portal_hooks.h"
#include "app/frame_step_table.h"
#include "core/notices.h"
#include "net/network.h"
#include "environment/weather/weather_fixture.h"

// The frame's weather and society steps over a small stone world, with the
// player walking on it at the origin, the portal slots empty and the steps'
// own calls those of the game.
struct EnvStep : WeatherTest {
    World world{WorldThreads::None};
    Camera camera;

    void SetUp() override {
        WeatherTest::SetUp();
        g_portalHooks = PortalHooks{};
        g_weatherStepCalls = WeatherStepCalls{};
        g_societySteps = SocietySteps{};
        g_frameSteps = FrameStepTable{};
        g_questNotifs.clear();
        resetWeatherStepState();
        flatGround(world, 1, 64);
        g_world = &world;
        camera.walking = true;
        camera.position = {0.5f, 65.0f, 0.5f};
        camera.onGround = true;
        g_camera = &camera;
    }
    void TearDown() override {
        g_portalHooks = PortalHooks{};
        g_weatherStepCalls = WeatherStepCalls{};
        g_societySteps = SocietySteps{};
        g_frameSteps = FrameStepTable{};
        g_questNotifs.clear();
        resetWeatherStepState();
        g_world = nullptr;
        WeatherTest::TearDown();
    }
    // The surface under the player, everywhere in the loaded ground.
    void ground(BlockType b) {
        for (int x = -16; x < 32; ++x)
            for (int z = -16; z < 32; ++z) poke(world, x, 64, z, b);
    }
    void frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) weatherAndSeasonStep(dt);
    }
    std::vector<std::string> noticeTexts() const {
        std::vector<std::string> t;
        for (const QuestNotif& n : g_questNotifs) t.push_back(n.text);
        return t;
    }
};

// A notice as the player sees it: text, seconds and colour.
inline void expectNotice(const QuestNotif& n, const std::string& text, float seconds, float r, float g, float b) {
    EXPECT_EQ(n.text, text);
    EXPECT_FLOAT_EQ(n.secondsLeft, seconds);
    EXPECT_FLOAT_EQ(n.r, r);
    EXPECT_FLOAT_EQ(n.g, g);
    EXPECT_FLOAT_EQ(n.b, b);
}

// This game as a player joined to a host: the stand-by network with a peer
// that is only ever tested for null.
struct Joined {
    int fakePeer = 0;
    Joined() { Network::get().serverPeer = reinterpret_cast<ENetPeer*>(&fakePeer); }
    ~Joined() { Network::get().serverPeer = nullptr; }
};

// This game as the host: the stand-by network with a server that is only
// ever tested for null (taken away again before anything could close it).
struct Hosting {
    int fakeHost = 0;
    Hosting() { Network::get().serverHost = reinterpret_cast<ENetHost*>(&fakeHost); }
    ~Hosting() { Network::get().serverHost = nullptr; }
};
