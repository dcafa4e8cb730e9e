/*
 * Drives the pause menu's graphics panel by clicks and checks the global settings, the world's
 * grass figures and the settings file that result. SetUp builds the panel at 1280 x 720, which
 * also lays out the g_gfx rectangles, and the tests aim at those through at(), which turns a place
 * on a button into a call of the click handler. The settings are process-wide globals, so the
 * fixture copies them on construction and writes them back in TearDown. Worlds are locals of the
 * tests, lent to the panel through g_world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/graphics_settings.h"
#include "frame_probe.h"
#include "ui/pause/graphics_panel.h"
#include "ui/pause/graphics_presets.h"
#include "ui/pause/graphics_settings_file.h"
#include "support/temp_home.h"
#include "ui/pause/pause_menu.h"
#include "world/world.h"

namespace {
// Keeps every graphics setting the panel can change and restores it.
struct GraphicsFixture : ::testing::Test {
    // These initialisers run when googletest constructs the fixture, anew for each test and before
    // SetUp, so they hold the values from before the first click. A setting added to the panel
    // needs a copy here and a line in TearDown, or its change leaks into later tests.
    int renderDist = g_renderDist, waterDetail = g_waterDetail, shadowRes = g_shadowRes;
    float fogEnd = g_fogEndFrac, fogStart = g_fogStartFrac, weather = g_weatherQuality,
          parallaxStrength = g_parallaxStrength, normal = g_normalStrength, spec = g_specularStrength;
    bool lessWaves = g_lessWaves, refl = g_reflEnabled, clouds = g_cloudsEnabled, grass = g_grassEnabled,
         lod = g_lodEnabled, shadows = g_shadowsEnabled, fog = g_fogEnabled, frustum = g_frustumEnabled,
         parallax = g_parallax, normalMap = g_normalMap, specMap = g_specularMap, vsync = g_vsyncEnabled;
    std::vector<float> rects, glyphs;
    std::optional<TempHome> home;  // the settings file a click writes goes here
    // The temporary home must exist before the first click, because a click that changes a setting
    // writes the file. The menu is built last and fills the rectangles that at() reads.
    void SetUp() override {
        home.emplace("dm_gfx_panel_");
        g_graphicsChoice = GraphicsChoice{};
        g_world = nullptr;
        buildGraphicsMenu(1280, 720, rects, glyphs);
    }
    void TearDown() override {
        g_renderDist = renderDist, g_waterDetail = waterDetail, g_shadowRes = shadowRes;
        g_fogEndFrac = fogEnd, g_fogStartFrac = fogStart, g_weatherQuality = weather;
        g_parallaxStrength = parallaxStrength, g_normalStrength = normal, g_specularStrength = spec;
        g_lessWaves = lessWaves, g_reflEnabled = refl, g_cloudsEnabled = clouds, g_grassEnabled = grass;
        g_lodEnabled = lod, g_shadowsEnabled = shadows, g_fogEnabled = fog, g_frustumEnabled = frustum;
        g_parallax = parallax, g_normalMap = normalMap, g_specularMap = specMap, g_vsyncEnabled = vsync;
        // A step may hold a lambda that captures a test's local counter by reference; that local
        // is gone by now, so the step is dropped.
        g_graphicsPanelSteps = GraphicsPanelSteps{};
        g_graphicsMenuOpen = false;
        // A world set by a test was a local of its body and is already destroyed, so the pointer
        // must not stay.
        g_world = nullptr;
        g_graphicsChoice = GraphicsChoice{};
        home.reset();
    }
    // t is a fraction of the button's width and dy a height in pixels above its y. On the render
    // distance slider t = 0.25 gives x = 458 + 0.25 * 130 = 490.5 and y = 550 + 8 = 558.
    static void at(const PmBtn& b, float t, float dy = 8) { handleGraphicsMenuClick(b.x + t * b.w, b.y + dy); }
};
}  // namespace

TEST_F(GraphicsFixture, Layout) {
    // X = 320, Y = 90 at 1280 x 720.
    EXPECT_FLOAT_EQ(g_gfxClose.x, 934);
    // The expected places are offsets from the panel's corner: the close button is at 320 + 614
    // and 90 + 514, the render distance slider at 320 + 138 and 90 + 460.
    EXPECT_FLOAT_EQ(g_gfxClose.y, 604);
    EXPECT_FLOAT_EQ(g_gfxSliderRenderDist.x, 458);
    EXPECT_FLOAT_EQ(g_gfxSliderRenderDist.y, 550);
    EXPECT_FLOAT_EQ(g_gfxSliderRenderDist.w, 130);
    EXPECT_FLOAT_EQ(g_gfxBtnCloudsOn.x, 778);
    EXPECT_FLOAT_EQ(g_gfxBtnCloudsOn.y, 518);
    EXPECT_FLOAT_EQ(g_gfxBtnVSyncOff.x, 830);
    EXPECT_FLOAT_EQ(g_gfxBtnVSyncOff.y, 98);
    EXPECT_FLOAT_EQ(g_gfxBtnShadRes4096.x, 910);
    ASSERT_EQ(findTextIn(glyphs, "GRAPHICS & PERFORMANCE").size(), 1u);
    // No world: the grass rows show an empty track and no value.
    EXPECT_TRUE(findTextIn(glyphs, " blk").empty());
    const auto fill = findQuad(quadsOf(rects), 458, 522, 0, 16);
    EXPECT_TRUE(fill.has_value());
}

TEST_F(GraphicsFixture, RenderDistanceSliderEdges) {
    // The slider is linear from 4 to 40, so t = 0.25 gives 4 + 0.25 * 36 = 13. That case stands
    // last, and 13 is what the click outside must leave.
    const std::pair<float, int> cases[] = {{0.0f, 4}, {1.0f, 40}, {0.5f, 22}, {0.25f, 13}};
    for (const auto& [t, dist] : cases) {
        at(g_gfxSliderRenderDist, t);
        EXPECT_EQ(g_renderDist, dist) << t;
    }
    handleGraphicsMenuClick(g_gfxSliderRenderDist.x + 131, g_gfxSliderRenderDist.y);  // just outside
    EXPECT_EQ(g_renderDist, 13);
}

TEST_F(GraphicsFixture, PresetsSetTheirSettingsAndNothingElse) {
    World world{WorldThreads::None};
    g_world = &world;
    // Values for settings that no preset may touch; they are checked again after each preset.
    g_fogStartFrac = 0.33f;
    g_lessWaves = true;
    g_shadowRes = 2048;
    g_parallax = true;
    struct Case {
        const PmBtn* button;
        int dist, water;
        float fogEnd, weather, grassR, grassF;
        bool lod, shadows, refl, clouds;
    };
    const Case cases[] = {{&g_gfxBtnLow, 4, 0, 0.5f, 0.25f, 20, 15, false, false, false, false},
                          {&g_gfxBtnMed, 8, 1, 0.8f, 0.55f, 40, 30, true, false, false, true},
                          {&g_gfxBtnHigh, 13, 2, 1.0f, 1.0f, 70, 55, true, true, true, true}};
    // The presets are pressed over each other's results, so each has to write its whole set: HIGH
    // must switch on the shadows that MEDIUM left off.
    for (const Case& c : cases) {
        at(*c.button, 0.5f);
        EXPECT_EQ(g_renderDist, c.dist);
        EXPECT_EQ(g_waterDetail, c.water);
        EXPECT_FLOAT_EQ(g_fogEndFrac, c.fogEnd);
        EXPECT_FLOAT_EQ(g_weatherQuality, c.weather);
        EXPECT_FLOAT_EQ(world.config.grassRadius, c.grassR);
        EXPECT_FLOAT_EQ(world.config.grassFade, c.grassF);
        EXPECT_EQ(g_lodEnabled, c.lod);
        EXPECT_EQ(g_shadowsEnabled, c.shadows);
        EXPECT_EQ(g_reflEnabled, c.refl);
        EXPECT_EQ(g_cloudsEnabled, c.clouds);
        EXPECT_FLOAT_EQ(g_fogStartFrac, 0.33f);
        EXPECT_TRUE(g_lessWaves);
        EXPECT_EQ(g_shadowRes, 2048);
        EXPECT_TRUE(g_parallax);
    }
}

TEST_F(GraphicsFixture, GrassSlidersNeedAWorld) {
    const float before = g_fogEndFrac;
    at(g_gfxSliderGrass, 1.0f);  // falls through: nothing else lies there
    at(g_gfxSliderGrassFog, 1.0f);
    EXPECT_FLOAT_EQ(g_fogEndFrac, before);
    World world{WorldThreads::None};
    // This entry has nothing to do with grass and must still be there after both slider clicks.
    world.config.constructs.push_back({"/c/a.vcs", true, 10, 0});
    g_world = &world;
    at(g_gfxSliderGrass, 1.0f);
    at(g_gfxSliderGrassFog, 0.0f);
    EXPECT_FLOAT_EQ(world.config.grassRadius, 80.0f);
    EXPECT_FLOAT_EQ(world.config.grassFade, 5.0f);
    EXPECT_EQ(world.config.constructs.size(), 1u);
    // Fresh lists keep this build apart from the one SetUp made without a world, which showed no
    // grass value.
    std::vector<float> r, g;
    buildGraphicsMenu(1280, 720, r, g);
    EXPECT_EQ(findTextIn(g, "80 blk").size(), 1u);
}

TEST_F(GraphicsFixture, TogglesAndShadowResolution) {
    World world{WorldThreads::None};
    g_world = &world;
    int rebuilds = 0;
    g_graphicsPanelSteps.rebuildShadowMap = [&] { ++rebuilds; };
    // 512 is already the resolution, so pressing its button must not rebuild the shadow map; only
    // the change to 2048 counts.
    g_shadowRes = 512;
    at(g_gfxBtnShadRes512, 0.5f);
    EXPECT_EQ(rebuilds, 0);
    at(g_gfxBtnShadRes2048, 1.0f, 18);  // top-right corner counts
    EXPECT_EQ(g_shadowRes, 2048);
    EXPECT_EQ(rebuilds, 1);
    g_lessWaves = true;
    at(g_gfxBtnWavesHigh, 0.5f);
    EXPECT_FALSE(g_lessWaves);
    at(g_gfxBtnWavesLow, 0.5f);
    EXPECT_TRUE(g_lessWaves);
    at(g_gfxBtnFrustOn, 0.5f);
    EXPECT_TRUE(g_frustumEnabled);
    at(g_gfxBtnWaterHalf, 0.5f);
    EXPECT_EQ(g_waterDetail, 1);
    at(g_gfxSliderParallax, 1.0f);
    EXPECT_FLOAT_EQ(g_parallaxStrength, 0.06f);
    at(g_gfxSliderFogDist, 0.0f);
    EXPECT_FLOAT_EQ(g_fogEndFrac, 0.3f);
    g_graphicsMenuOpen = g_pauseMenuOpen = true;
    at(g_gfxClose, 0.5f);
    EXPECT_FALSE(g_graphicsMenuOpen);
    EXPECT_TRUE(g_pauseMenuOpen);
    // The fixture does not restore this flag, so the test lowers it itself.
    g_pauseMenuOpen = false;
}

// The player's choice outlives the run: a click that changes a setting
// writes the settings file in the per-user folder, and reading it back
// restores the preset, the options and the grass chosen with it.
TEST_F(GraphicsFixture, AChosenPresetIsWrittenToTheSettingsFileAndReadBack) {
    World world{WorldThreads::None};
    g_world = &world;
    const std::string path = graphicsSettingsPath();
    EXPECT_EQ(path, home->root.string() + "/.config/Brackenhold/settings.json");
    at(g_gfxClose, 2.0f, -200.0f);  // a click on nothing changes nothing and writes nothing
    EXPECT_FALSE(std::filesystem::exists(path));

    // LOW follows HIGH, so the file must carry the later preset, with the parallax option chosen
    // on top of it.
    at(g_gfxBtnHigh, 0.5f);
    at(g_gfxBtnLow, 0.5f);
    at(g_gfxBtnParallaxOn, 0.5f);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // The next start: the game's first values, then the file.
    applyGraphicsPreset(GraphicsPreset::High, nullptr);
    // The HIGH preset and parallax off both differ from what the clicks chose, so the values
    // expected below can come only from the file.
    g_parallax = false;
    g_graphicsChoice = GraphicsChoice{};
    ASSERT_TRUE(loadGraphicsSettings(path));
    EXPECT_EQ(g_renderDist, 4);
    EXPECT_EQ(g_waterDetail, 0);
    EXPECT_FLOAT_EQ(g_weatherQuality, 0.25f);
    EXPECT_FALSE(g_cloudsEnabled || g_lodEnabled || g_shadowsEnabled || g_reflEnabled);
    EXPECT_TRUE(g_parallax);
    ASSERT_TRUE(g_graphicsChoice.preset.has_value());
    EXPECT_EQ(*g_graphicsChoice.preset, GraphicsPreset::Low);
    WorldConfig next;  // a world entered afterwards takes the chosen grass
    // 80 and 40 belong to no preset, so 20 and 15 afterwards show that the grass of LOW was
    // applied.
    next.grassRadius = 80.0f, next.grassFade = 40.0f;
    applyChosenGrass(next);
    EXPECT_FLOAT_EQ(next.grassRadius, 20.0f);
    EXPECT_FLOAT_EQ(next.grassFade, 15.0f);
}
