/*
 * Joins the weather and season singletons to the NPC hooks, the banner, the save hooks and the
 * drawing. The installed hooks look the singletons up when they are called, so they report the
 * values of that moment. The hour and weather that the saveCalendar hook writes are what
 * loadWorldCalendar puts back.
 */
#include "app/weather_wiring.h"

#include "app/hud_strip.h"
#include "app/player_step.h"
#include "environment/weather/bad_weather.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "render/render_params.h"
#include "npc/npc_weather_hooks.h"
#include "world/save_all.h"
#include "world/sky.h"
#include "world/world.h"

float blizzardStrength() { return WeatherSystem::get()->whiteout; }

bool weatherBannerNow(WeatherBannerState& out) {
    const WeatherSystem& ws = *WeatherSystem::get();
    out.current = ws.targetType;
    // A plain sum, not clamped here: rain at 0.6 with fog at 0.5 gives 1.1.
    out.intensitySum = ws.rain + ws.snow + ws.fogDensity + ws.whiteout + ws.sandFactor;
    out.description = ws.getWeatherDescription();
    out.skyTint = glm::vec3(ws.skyTintR, ws.skyTintG, ws.skyTintB);
    return true;
}

void installWeatherHooks() {
    g_npcWeatherHooks.weather = sufferWeather;
    g_seasonSource = [] { return SeasonSystem::get()->season; };
    // The world's clock and weather are kept with the calendar: a load
    // resumes the hour and the rain of the save, not a new world's clear noon.
    g_saveHooks.saveCalendar = [](const std::string& file) {
        const float t = g_world ? g_world->sky.timeOfDay : 0.25f;
        const WeatherSystem& ws = *WeatherSystem::get();
        const CalendarWeather weather{ws.targetType, ws.weatherTimer};
        return saveCalendar(*SeasonSystem::get(), t, file, &weather);
    };
}

void drawWeatherPass(const glm::mat4& viewProj, const glm::mat4& view) {
    WeatherSystem& ws = *WeatherSystem::get();
    ws.viewProj = viewProj;
    ws.view = view;
    ws.render();
}

void loadWorldCalendar(const std::string& file) {
    // Minus one means that no hour was read: the sky then stays as it is, just as the weather does
    // when the optional stays empty.
    float t = -1.0f;
    std::optional<CalendarWeather> weather;
    loadCalendar(*SeasonSystem::get(), file, &t, &weather);
    if (g_world && t >= 0.0f) g_world->sky = skyAtTime(t);
    if (weather) {
        WeatherSystem& ws = *WeatherSystem::get();
        ws.forceWeather(weather->type);
        // Set after forceWeather, so the saved seconds stand whatever the forcing does to the
        // timer.
        ws.weatherTimer = weather->secondsSinceChange;
    }
}
