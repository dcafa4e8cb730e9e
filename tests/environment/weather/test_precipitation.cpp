/*
 * Checks rain and snow particles: finding the ground below them, landing, the effects they leave,
 * wind drift and recycling around the player. Most tests replace a pool with a few hand-made
 * particles and run stepRain or stepSnow for a known time, so the outcome can be worked out
 * exactly. A landing only marks the particle, and the next step puts it back above the player.
 * Ground lookups are rationed per update, and the access wrapper counts them independently of the
 * weather system's own counters.
 */
#include <cmath>

#include "weather_fixture.h"

namespace {

// Flat stone ground with its top at y 64 over chunks -3..3; the player at y 70.
struct Precip : WeatherTest {
    World world{WorldThreads::None};
    CountingAccess access{world};
    void SetUp() override {
        WeatherTest::SetUp();
        flatGround(world, 3);
        ws.playerPos = glm::vec3(0.5f, 70.0f, 0.5f);
        ws.changeInterval = 1e9f;
    }
    // Fields not set here keep their defaults, so a new drop has no ground height yet and its
    // first step with a world has to look one up.
    static WeatherSystem::Particle drop(glm::vec3 pos, float vy, float life) {
        WeatherSystem::Particle p;
        p.pos = pos;
        p.vel = glm::vec3(0.0f, vy, 0.0f);
        p.life = life;
        p.maxLife = life;
        return p;
    }
};

TEST_F(Precip, ALandingDropLeavesOneRippleAndTwoToFourDroplets) {
    for (int seed = 1; seed <= 30; ++seed) {
        std::srand(seed);
        ws.rainRipples.clear();
        ws.rainSplashes.clear();
        // The drop falls 22 * 0.05 = 1.1 blocks, from 65.2 to 64.1, and so crosses the ground
        // surface at 65 in this one step.
        ws.rainParticles = {drop({0.5f, 65.2f, 0.5f}, -22.0f, 2.0f)};
        ws.stepRain(0.05f, &access);
        ASSERT_EQ(ws.rainRipples.size(), 1u);
        EXPECT_FLOAT_EQ(ws.rainRipples[0].pos.y, 65.05f);
        EXPECT_GE(ws.rainSplashes.size(), 2u);
        EXPECT_LE(ws.rainSplashes.size(), 4u);
        EXPECT_TRUE(ws.rainParticles[0].respawn);
        // Next frame it is around the player again.
        ws.stepRain(0.0f, &access);
        // A step of zero time respawns the drop without moving it, so its height is exactly where
        // it was placed, at least 18 above the player.
        EXPECT_FALSE(ws.rainParticles[0].respawn);
        EXPECT_GE(ws.rainParticles[0].pos.y, 70.0f + 18.0f);
    }
}

TEST_F(Precip, TheEffectListsNeverPassTheirCaps) {
    // The lists start one below their caps with lives of 100 s, so nothing expires and ten
    // landings would overshoot each cap if it weren't enforced.
    ws.rainRipples.assign(511, RainRipple{{0, 0, 0}, 0.0f, 100.0f, 0.0f});
    ws.rainSplashes.assign(2047, RainSplash{{0, 0, 0}, {0, 0, 0}, 0.0f, 100.0f});
    ws.snowPiles.assign(2047, SnowPile{{0, 0, 0}, 0.0f, 100.0f, 0.2f, 0.05f});
    ws.rainParticles.clear();
    ws.snowParticles.clear();
    for (int i = 0; i < 10; ++i) {
        ws.rainParticles.push_back(drop({i + 0.5f, 65.2f, 0.5f}, -22.0f, 2.0f));
        // The flake falls 0.1, from 65.05 to 64.95, so it lands in the same step as the drops.
        ws.snowParticles.push_back(drop({i + 0.5f, 65.05f, 3.5f}, -2.0f, 10.0f));
    }
    ws.stepRain(0.05f, &access);
    ws.stepSnow(0.05f, &access);
    EXPECT_EQ(ws.rainRipples.size(), 512u);
    EXPECT_EQ(ws.rainSplashes.size(), 2048u);
    EXPECT_EQ(ws.snowPiles.size(), 2048u);
    // A full effect list must not keep a landed particle from being recycled.
    for (auto& p : ws.rainParticles) EXPECT_TRUE(p.respawn);
    for (auto& p : ws.snowParticles) EXPECT_TRUE(p.respawn);
}

TEST_F(Precip, AtMostSixtyRainAndFortySnowProbesPerUpdate) {
    ws.fillPools();
    ws.playerPos = glm::vec3(0.5f, 70.0f, 0.5f);
    // Five frames look up at most 300 of 3000 drops and 200 of 2000 flakes, so the demand never
    // runs out during the loop.
    for (int frame = 0; frame < 5; ++frame) {
        // The wrapper's counter runs on over updates, unlike the weather system's counters, so it
        // is cleared before each frame.
        access.surfaceProbes = 0;
        ws.updateOver(1.0f / 60.0f, &access, glm::vec3(0, 1, 0));
        EXPECT_LE(ws.rainProbes, 60);
        EXPECT_LE(ws.snowProbes, 40);
        EXPECT_EQ(access.surfaceProbes, ws.rainProbes + ws.snowProbes);
    }
    // Thousands of particles wait for a height: the budgets are used up.
    EXPECT_EQ(ws.rainProbes, 60);
    EXPECT_EQ(ws.snowProbes, 40);
}

TEST_F(Precip, TheWorldOverloadProbesTheWorldAndNullProbesNothing) {
    ws.fillPools();
    ws.update(1.0f / 60.0f, &world, glm::vec3(0, 1, 0));
    EXPECT_EQ(ws.rainProbes, 60);
    EXPECT_EQ(ws.snowProbes, 40);
    ws.update(1.0f / 60.0f, nullptr, glm::vec3(0, 1, 0));
    // The counters start from zero in each update, so the 60 and 40 of the update before must not
    // linger.
    EXPECT_EQ(ws.rainProbes, 0);
    EXPECT_EQ(ws.snowProbes, 0);
}

TEST_F(Precip, WhereRainFindsTheGround) {
    // A tree: leaves at y 70..72 over column (5, 5), trunk beside it. An
    // overhang: stone at y 68 over column (8, 8).
    for (int y = 70; y <= 72; ++y) poke(world, 5, y, 5, B_LEAVES);
    for (int y = 65; y <= 72; ++y) poke(world, 6, y, 5, B_WOOD);
    poke(world, 8, 68, 8, B_STONE);
    struct Row {
        const char* what;
        glm::vec3 pos;
        float groundY;
    };
    // The ground height is the top face of the block found, so Stone at y 68 gives 69. Leaves are
    // passed through, and the search starts at the drop's own height, which is why the drop at
    // 67.5 misses the overhang above it.
    const Row rows[] = {
        {"open ground", {2.5f, 80.0f, 2.5f}, 65.0f},
        {"through a tree crown", {5.5f, 80.0f, 5.5f}, 65.0f},
        {"on top of an overhang", {8.5f, 80.0f, 8.5f}, 69.0f},
        {"under an overhang", {8.5f, 67.5f, 8.5f}, 65.0f},
        {"over an unloaded chunk", {300.5f, 80.0f, 300.5f}, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ws.rainParticles = {drop(r.pos, -22.0f, 2.0f)};
        // A step this short moves the drop only 0.022 blocks, so none lands and the height found
        // can be read back.
        ws.stepRain(0.001f, &access);
        EXPECT_FLOAT_EQ(ws.rainParticles[0].groundY, r.groundY);
    }
}

TEST_F(Precip, SnowOverAnUnloadedChunkKeepsFalling) {
    ws.playerPos = glm::vec3(300.5f, 70.0f, 300.5f);
    ws.snowParticles = {drop({300.5f, 75.0f, 300.5f}, -2.0f, 14.0f)};
    for (int i = 0; i < 20; ++i) {
        ws.stepSnow(0.1f, &access);
        // Snow keeps its mark for an unknown height, below -999, where rain takes 0 over an
        // unloaded chunk. The flake therefore never lands and looks again in each of the 20 steps.
        EXPECT_LT(ws.snowParticles[0].groundY, -999.0f);
        EXPECT_FALSE(ws.snowParticles[0].respawn);
    }
    EXPECT_EQ(access.surfaceProbes, 20) << "a flake that found nothing asks again";
}

TEST_F(Precip, SnowLandsOnTheGroundAndLeavesATuft) {
    ws.snowParticles = {drop({2.5f, 65.1f, 2.5f}, -2.0f, 14.0f)};
    // The flake falls 0.2, from 65.1 to 64.9. Its tuft lies 0.01 above the surface.
    ws.stepSnow(0.1f, &access);
    EXPECT_FLOAT_EQ(ws.snowParticles[0].groundY, 65.0f);
    ASSERT_EQ(ws.snowPiles.size(), 1u);
    EXPECT_FLOAT_EQ(ws.snowPiles[0].pos.y, 65.01f);
}

TEST_F(Precip, WindCarriesRainAlongX) {
    ws.wind = 1.8f;
    // Wind 1.8 gives 1.8 * 2.8 = 5.04 along x and 1.8 * 0.4 = 0.72 along z, so a quarter second
    // moves the drop 1.26 and 0.18.
    ws.rainParticles = {drop({0.0f, 205.0f, 0.0f}, -22.0f, 2.4f)};
    ws.playerPos = glm::vec3(0.0f, 200.0f, 0.0f);
    ws.stepRain(0.25f, nullptr);
    EXPECT_NEAR(ws.rainParticles[0].pos.x, 1.26f, 1e-5f);  // 5.04 blocks per second
    EXPECT_NEAR(ws.rainParticles[0].pos.z, 0.18f, 1e-5f);  // 0.72 per second
    EXPECT_FLOAT_EQ(ws.rainParticles[0].pos.y, 199.5f);
    ws.wind = 0.0f;
    // Once the wind drops to zero the drift stops at once, since it isn't stored in the drop's
    // velocity.
    ws.stepRain(0.25f, nullptr);
    EXPECT_NEAR(ws.rainParticles[0].pos.x, 1.26f, 1e-5f);
}

TEST_F(Precip, RipplesGrowAndDropletsFall) {
    ws.rainParticles.clear();
    ws.rainRipples = {{{0, 65, 0}, 0.0f, 0.25f, 0.0f}};
    ws.rainSplashes = {{{0, 65, 0}, {0, 3, 0}, 0.0f, 0.4f}};
    ws.stepRain(0.125f, nullptr);
    EXPECT_FLOAT_EQ(ws.rainRipples[0].radius, 0.225f);
    // The droplet moves with its old velocity before gravity acts: 65 + 3 * 0.125 = 65.375. Only
    // then does the speed fall, by 2.45 to 0.55.
    EXPECT_FLOAT_EQ(ws.rainSplashes[0].pos.y, 65.375f);
    EXPECT_FLOAT_EQ(ws.rainSplashes[0].vel.y, 3.0f - 19.6f * 0.125f);
    ws.stepRain(0.125f, nullptr);
    // After 0.25 s the ripple has reached its full life and is removed, while the droplet lives
    // for 0.4 s.
    EXPECT_TRUE(ws.rainRipples.empty());
    EXPECT_EQ(ws.rainSplashes.size(), 1u);
}

TEST_F(Precip, PoolsStartAroundTheOriginAndComeToThePlayer) {
    ws.fillPools();
    ASSERT_EQ(ws.rainParticles.size(), 3000u);
    ASSERT_EQ(ws.snowParticles.size(), 2000u);
    for (auto& p : ws.rainParticles) {
        EXPECT_LE(std::abs(p.pos.x), 40.0f);
        EXPECT_LE(p.life, 2.4f);
    }
    ws.playerPos = glm::vec3(1000.0f, 100.0f, 1000.0f);
    // Three seconds exceed the longest life of 2.4 s, so each drop has been respawned around the
    // player at least once.
    for (int i = 0; i < 30; ++i) ws.stepRain(0.1f, nullptr);
    // The bound is the spawn range of 40 plus three seconds of drift at wind 1.8, 15.12 blocks.
    for (auto& p : ws.rainParticles) EXPECT_LE(std::abs(p.pos.x - 1000.0f), 40.0f + 2.8f * 1.8f * 3.0f);
}

}  // namespace
