#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/graphics_preset_start.h"
#include "core/graphics_settings.h"
#include "support/temp_home.h"
#include "ui/pause/graphics_settings_file.h"
#include "world/world_config.h"

namespace {

// The settings a preset touches, kept and restored around each test.
struct StartPreset : ::testing::Test {
    int renderDist = g_renderDist, waterDetail = g_waterDetail;
    float fogEnd = g_fogEndFrac, weather = g_weatherQuality;
    bool lod = g_lodEnabled, shadows = g_shadowsEnabled, refl = g_reflEnabled, clouds = g_cloudsEnabled;
    void SetUp() override {
        // Settings each preset changes in some part: what stays, and what moves.
        g_renderDist = 16, g_waterDetail = 2, g_fogEndFrac = 1.0f, g_weatherQuality = 1.0f;
        g_lodEnabled = g_shadowsEnabled = g_reflEnabled = g_cloudsEnabled = true;
    }
    void TearDown() override {
        ::unsetenv("DM_GRAPHICS_PRESET");
        g_renderDist = renderDist, g_waterDetail = waterDetail, g_fogEndFrac = fogEnd, g_weatherQuality = weather;
        g_lodEnabled = lod, g_shadowsEnabled = shadows, g_reflEnabled = refl, g_cloudsEnabled = clouds;
    }
    static void untouched() {
        EXPECT_EQ(g_renderDist, 16);
        EXPECT_EQ(g_waterDetail, 2);
        EXPECT_TRUE(g_lodEnabled && g_shadowsEnabled && g_reflEnabled && g_cloudsEnabled);
    }
};

TEST_F(StartPreset, LowFromTheEnvironmentTurnsTheDetailDown) {
    ::setenv("DM_GRAPHICS_PRESET", "low", 1);
    testing::internal::CaptureStdout();
    applyStartupGraphicsPreset();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Graphics preset LOW from DM_GRAPHICS_PRESET\n");
    EXPECT_EQ(g_renderDist, 4);
    EXPECT_EQ(g_waterDetail, 0);
    EXPECT_FLOAT_EQ(g_fogEndFrac, 0.5f);
    EXPECT_FALSE(g_lodEnabled || g_shadowsEnabled || g_reflEnabled || g_cloudsEnabled);
}

TEST_F(StartPreset, MediumKeepsTheClouds) {
    ::setenv("DM_GRAPHICS_PRESET", "medium", 1);
    testing::internal::CaptureStdout();
    applyStartupGraphicsPreset();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_renderDist, 8);
    EXPECT_TRUE(g_cloudsEnabled && g_lodEnabled);
    EXPECT_FALSE(g_reflEnabled || g_shadowsEnabled);
}

TEST_F(StartPreset, UnsetOrUnknownKeepsTheGameDefaults) {
    for (const char* value : {static_cast<const char*>(nullptr), "", "ultra"}) {
        if (value)
            ::setenv("DM_GRAPHICS_PRESET", value, 1);
        else
            ::unsetenv("DM_GRAPHICS_PRESET");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        applyStartupGraphicsPreset();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << (value ? value : "(unset)");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.empty(), value == nullptr || !*value) << err;
        untouched();
    }
}

// The grass radius and fade live in each world's settings: the variable's
// preset sets them in a world as it is entered, and nothing else of it.
TEST_F(StartPreset, EachWorldEnteredTakesThePresetsGrass) {
    struct Case {
        const char* value;
        float radius, fade;
    };
    const Case cases[] = {{"low", 20.0f, 15.0f}, {"HIGH", 70.0f, 55.0f}, {nullptr, 80.0f, 40.0f},
                          {"", 80.0f, 40.0f}, {"ultra", 80.0f, 40.0f}};
    for (const Case& c : cases) {
        if (c.value)
            ::setenv("DM_GRAPHICS_PRESET", c.value, 1);
        else
            ::unsetenv("DM_GRAPHICS_PRESET");
        WorldConfig world;  // as the creation screen makes it: 80 and 40
        world.grassRadius = 80.0f, world.grassFade = 40.0f;
        testing::internal::CaptureStderr();
        applyStartupGraphicsPresetGrass(world);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "told once, at start-up";
        EXPECT_FLOAT_EQ(world.grassRadius, c.radius) << (c.value ? c.value : "(unset)");
        EXPECT_FLOAT_EQ(world.grassFade, c.fade) << (c.value ? c.value : "(unset)");
        untouched();
    }
}

// The settings file of an earlier run, in HOME's per-user folder: restored
// at start-up before the variable, which wins where both speak; a missing,
// damaged or strange file keeps the game's values, each bad value its own.
TEST_F(StartPreset, TheSettingsFileIsRestoredAndTheVariableWins) {
    TempHome home("dm_gfx_start_");
    const std::filesystem::path dir = home.root / ".config" / "Brackenhold";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "settings.json").string();
    const struct {
        const char* what;
        const char* text;  // null: no file
        int renderDist;
        bool clouds;
    } rows[] = {
        {"no file", nullptr, 16, true},
        {"not JSON", "{renderDistance: 4", 16, true},
        {"not an object", "[4, false]", 16, true},
        {"wrong types", R"({"renderDistance": "4", "clouds": 0})", 16, true},
        {"out of range", R"({"renderDistance": 400, "clouds": false})", 16, false},
        {"a fraction for chunks", R"({"renderDistance": 6.5})", 16, true},
        {"whole", R"({"renderDistance": 6, "clouds": false, "preset": "LOW", "grassRadius": 25, "grassFade": 900})",
         6, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        g_graphicsChoice = GraphicsChoice{};
        std::filesystem::remove(path);
        if (r.text) std::ofstream(path) << r.text;
        testing::internal::CaptureStderr();
        restoreSavedGraphicsSettings();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_renderDist, r.renderDist);
        EXPECT_EQ(g_cloudsEnabled, r.clouds);
        EXPECT_EQ(g_waterDetail, 2) << "nothing the file does not name";
    }
    // The whole file's grass goes into each world entered without the
    // variable; its fade, out of range, is no choice.
    ASSERT_TRUE(g_graphicsChoice.grassRadius.has_value());
    EXPECT_FALSE(g_graphicsChoice.grassFade.has_value());
    WorldConfig world;
    world.grassRadius = 80.0f, world.grassFade = 40.0f;
    applyStartupGraphicsPresetGrass(world);
    EXPECT_FLOAT_EQ(world.grassRadius, 25.0f);
    EXPECT_FLOAT_EQ(world.grassFade, 40.0f);

    // The variable wins: its preset over the file's values and grass.
    ::setenv("DM_GRAPHICS_PRESET", "medium", 1);
    testing::internal::CaptureStdout();
    restoreSavedGraphicsSettings();
    applyStartupGraphicsPreset();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_renderDist, 8);
    EXPECT_TRUE(g_cloudsEnabled);
    applyStartupGraphicsPresetGrass(world);
    EXPECT_FLOAT_EQ(world.grassRadius, 40.0f);
    g_graphicsChoice = GraphicsChoice{};
}

}  // namespace
