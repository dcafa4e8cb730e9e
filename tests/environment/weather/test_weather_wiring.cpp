#include <filesystem>

#include "app/hud_strip.h"
#include "app/player_step.h"
#include "app/weather_wiring.h"
#include "input/input_fixture.h"
#include "items/equipment.h"
#include "items/player.h"
#include "npc/npc.h"
#include "npc/npc_weather_hooks.h"
#include "render/render_params.h"
#include "weather_fixture.h"
#include "world/save_all.h"
#include "world/sky.h"

namespace {

struct Wiring : InputGame {
    World world{WorldThreads::None};
    Player player;
    EquipmentManager equipment;
    void SetUp() override {
        InputGame::SetUp();
        *WeatherSystem::get() = WeatherSystem{};
        *SeasonSystem::get() = SeasonSystem{};
        for (int x = -20; x < 20; ++x)
            for (int z = -20; z < 20; ++z) poke(world, x, 63, z, B_STONE);
        g_world = &world;
        g_player = &player;
        g_equipment = &equipment;
        camera.walking = true;
        camera.position = {0.5f, 64.0f, 0.5f};
        camera.onGround = true;
        g_playerStepCalls = PlayerStepCalls{};
        resetPlayerStepState();
        installWeatherHooks();
    }
    void TearDown() override {
        g_world = nullptr;
        g_player = nullptr;
        g_equipment = nullptr;
        g_playerStepCalls = PlayerStepCalls{};
        g_npcWeatherHooks.weather = NpcWeatherHooks{}.weather;
        g_seasonSource = springSeason;
        g_saveHooks.saveCalendar = SaveAllHooks{}.saveCalendar;
        InputGame::TearDown();
    }
};

// The NPC step's weather slot is the weather's: a villager wandering in a
// blizzard walks at half speed, in clear weather at full speed.
TEST_F(Wiring, VillagersFeelTheWeatherThroughTheNpcStep) {
    ASSERT_TRUE(g_npcWeatherHooks.weather);
    NPC villager;
    villager.kind = MobKind::Human;
    villager.state = Wander;
    villager.disposition = Neutral;
    for (auto [weather, expected] : {std::pair{WT_BLIZZARD, 0.5f}, std::pair{WT_CLEAR, 1.0f}}) {
        WeatherSystem::get()->forceWeather(weather);
        float speed = 1.0f;
        g_npcWeatherHooks.weather(villager, 0.1f, speed);
        EXPECT_FLOAT_EQ(speed, expected);
    }
}

TEST_F(Wiring, TheWorldPassHandsThisFramesMatricesToTheWeather) {
    glm::mat4 viewProj(2.0f), view(1.0f);
    view[3] = glm::vec4(4.0f, 5.0f, 6.0f, 1.0f);
    // No GL objects: the pass stops before any GL call.
    drawWeatherPass(viewProj, view);
    const WeatherSystem& ws = *WeatherSystem::get();
    EXPECT_EQ(ws.viewProj, viewProj);
    EXPECT_EQ(ws.view, view);
    EXPECT_EQ(ws.renderDrawCalls, 0);
}

TEST_F(Wiring, TheSeasonTintFollowsTheCalendar) {
    for (int day : {0, 100, 200, 300}) {
        SeasonSystem::get()->day = day;
        SeasonSystem::get()->season = day / 90;
        EXPECT_EQ(currentSeason(), day / 90);
    }
}

TEST_F(Wiring, AFullBlizzardSlowsTheWalk) {
    WeatherSystem& ws = *WeatherSystem::get();
    ws.forceWeather(WT_BLIZZARD);
    for (int i = 0; i < 200; ++i) ws.stepWhiteoutAndSand(1.0f);
    ASSERT_FLOAT_EQ(ws.whiteout, 1.0f);
    g_pauseMenuOpen = true;  // the body stands still; only the multiplier moves
    playerStep(0.016f);
    g_pauseMenuOpen = false;
    EXPECT_NEAR(camera.walkSpeedMul, 0.65f, 1e-5f);
}

TEST_F(Wiring, TheBannerNamesTheTargetWeather) {
    WeatherSystem& ws = *WeatherSystem::get();
    WeatherBannerState s;
    ASSERT_TRUE(weatherBannerNow(s));
    std::vector<float> rects, glyphs;
    EXPECT_FALSE(buildWeatherBanner(1280, 720, s, rects, glyphs)) << "nothing while it is clear";
    ws.targetType = WT_BLIZZARD;
    ws.blend = 0.0f;
    ws.stepBlend(4.0f);
    ASSERT_TRUE(weatherBannerNow(s));
    EXPECT_EQ(s.description, "Blizzard");
    EXPECT_EQ(s.current, WT_BLIZZARD);
    EXPECT_TRUE(buildWeatherBanner(1280, 720, s, rects, glyphs));
}

TEST_F(Wiring, TheCalendarTravelsWithTheSave) {
    const std::string base = (std::filesystem::temp_directory_path() / "dm_wiring_calendar.vxl").string();
    SeasonSystem& cal = *SeasonSystem::get();
    // Saved in the evening of a later day: the clock, the day count and the
    // seconds into the calendar's day all come back as they were.
    cal.day = 301;
    cal.season = 3;
    cal.dayTime = 488.0f;
    cal.placedSnow = {{1, 65, 1}};
    world.sky = skyAtTime(0.61f);
    ASSERT_TRUE(g_saveHooks.saveCalendar(base + ".calendar"));
    cal = SeasonSystem{};
    World fresh{WorldThreads::None};  // a load starts from a new world's noon
    g_world = &fresh;
    ASSERT_EQ(fresh.sky.timeOfDay, 0.25f);
    loadWorldCalendar(base + ".calendar");
    EXPECT_EQ(fresh.sky.timeOfDay, 0.61f);
    EXPECT_EQ(fresh.sky.skyColor, skyAtTime(0.61f).skyColor) << "the sky of the saved hour at once";
    EXPECT_EQ(cal.day, 301);
    EXPECT_EQ(cal.dayTime, 488.0f);
    EXPECT_EQ(cal.placedSnow.size(), 1u);
    // A second save and load in the same run keeps them again.
    fresh.sky = skyAtTime(0.4f);
    ASSERT_TRUE(g_saveHooks.saveCalendar(base + ".calendar"));
    fresh.sky = skyAtTime(0.25f);
    loadWorldCalendar(base + ".calendar");
    EXPECT_EQ(fresh.sky.timeOfDay, 0.4f);
    g_world = &world;
    std::filesystem::remove(base + ".calendar");
    loadWorldCalendar(base + ".calendar");
    EXPECT_EQ(cal.day, 0) << "no side-car: day 0";
}

// Rain at the save is rain after the load, with the same time left before
// the weather may change; a save in clear weather clears a rainy session.
TEST_F(Wiring, TheWeatherTravelsWithTheSave) {
    const std::string file = (std::filesystem::temp_directory_path() / "dm_wiring_weather.vxl.calendar").string();
    WeatherSystem& ws = *WeatherSystem::get();
    for (WeatherType saved : {WT_RAINY, WT_CLEAR, WT_SANDSTORM}) {
        SCOPED_TRACE(WeatherSystem::nameOf(saved));
        ws.forceWeather(saved);
        ws.weatherTimer = 75.5f;
        ASSERT_TRUE(g_saveHooks.saveCalendar(file));
        ws.forceWeather(saved == WT_CLEAR ? WT_STORMY : WT_CLEAR);  // the next session starts otherwise
        ws.weatherTimer = 0.0f;
        loadWorldCalendar(file);
        EXPECT_EQ(ws.targetType, saved);
        EXPECT_EQ(ws.currentType, saved);
        EXPECT_EQ(ws.rain, WeatherSystem::paramsFor(saved).rain) << "at once, not after a blend";
        EXPECT_FLOAT_EQ(ws.weatherTimer, 75.5f);
    }
    // A calendar written before the weather was kept: the weather stays.
    SeasonSystem old;
    ASSERT_TRUE(saveCalendar(old, 0.3f, file));
    ws.forceWeather(WT_SNOWY);
    loadWorldCalendar(file);
    EXPECT_EQ(ws.targetType, WT_SNOWY);
    std::filesystem::remove(file);
}

}  // namespace
