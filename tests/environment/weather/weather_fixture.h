/*
 * Gives weather tests a known start: the shared weather and calendar objects are reset in place
 * before each test, and the hooks are cleared on both sides of it. A derived fixture that
 * overrides SetUp has to call this one first, or it inherits the last test's state. flatGround
 * writes terrain into a World, and CountingAccess passes surface lookups through while counting
 * them.
 */
#pragma once
#include <gtest/gtest.h>

#include "core/game_globals.h"
#include "core/graphics_settings.h"
#include "environment/weather/block_access.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_rng.h"
#include "environment/weather/weather_system.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "edit/world_edit.h"
#include "support/world_fixture.h"
#include "world/world.h"

// Counts the surface probes the weather makes.
struct CountingAccess : WorldBlockAccess {
    using WorldBlockAccess::WorldBlockAccess;
    int surfaceProbes = 0;
    BlockType getSurfaceBlock(int x, int z, int* y) override {
        ++surfaceProbes;
        return WorldBlockAccess::getSurfaceBlock(x, z, y);
    }
};

// Fresh weather and calendar singletons, a reseeded wsRng and no hooks.
struct WeatherTest : ::testing::Test {
    WeatherSystem& ws = *WeatherSystem::get();
    SeasonSystem& cal = *SeasonSystem::get();
    void SetUp() override {
        ws = WeatherSystem{};
        cal = SeasonSystem{};
        reseedWeatherRng(42);
        g_weatherQuality = 1.0f;
        g_interactHooks = InteractHooks{};
        // Set after the reset above, which would wipe it.
        g_interactHooks.sendToPeers = [](const uint8_t*, size_t) {};
        g_blockEditHooks = BlockEditHooks{};
        g_camera = nullptr;
    }
    void TearDown() override {
        g_interactHooks = InteractHooks{};
        g_blockEditHooks = BlockEditHooks{};
        g_camera = nullptr;
    }
    // The season is not wrapped: day 89 gives 0, day 359 gives 3 and day 360 gives 4.
    void setDay(int d) {
        cal.day = d;
        cal.season = d / 90;
    }
};

// A flat stone ground whose top is at y 64 over chunks -r..r.
inline void flatGround(World& w, int r, int groundY = 64) {
    for (int cx = -r; cx <= r; ++cx)
        for (int cz = -r; cz <= r; ++cz) addChunk(w, cx, cz);
    // With r = 1, chunks -1..1 span blocks -16..31, hence r + 1 in the upper bound.
    for (int x = -16 * r; x < 16 * (r + 1); ++x)
        for (int z = -16 * r; z < 16 * (r + 1); ++z) poke(w, x, groundY, z, B_STONE);
}
