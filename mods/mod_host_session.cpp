/*
 * Gives mods the session side of the game: on-screen titles, waypoints, time, season, weather,
 * network role and chat. Each function checks what needs checking and passes the call on to the
 * system that owns the state; only the user name is kept in the loader.
 */
#include <cmath>

#include "core/game_globals.h"
#include "core/notices.h"
#include "core/waypoints.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "mods/mod_loader.h"
#include "net/network.h"
#include "world/world.h"

void ModLoader::s_showTitle(const char* title, const char* subtitle, float seconds) {
    if (!std::isfinite(seconds)) return;
    // Title and subtitle are separate notices, title first, and either may be null or empty.
    if (title && *title) notifyFront(title, seconds, 0.8f, 0.9f, 1.0f);
    if (subtitle && *subtitle) notifyFront(subtitle, seconds, 0.6f, 0.7f, 0.9f);
}

void ModLoader::s_createWaypoint(const char* name, float x, float y, float z, float r, float g, float b) {
    if (!name) return;
    // One non-finite number rejects the whole waypoint.
    for (float v : {x, y, z, r, g, b})
        if (!std::isfinite(v)) return;
    addWaypoint(name, x, y, z, r, g, b);
}

void ModLoader::s_removeWaypoint(const char* name) {
    if (name) removeWaypoint(name);
}

float ModLoader::s_getDayTime() { return g_world ? g_world->sky.timeOfDay : 0.0f; }

int32_t ModLoader::s_getSeason() { return SeasonSystem::get()->season; }

int32_t ModLoader::s_getWeather() { return static_cast<int32_t>(WeatherSystem::get()->currentType); }

void ModLoader::s_setWeather(int32_t weather) {
    // Only the seven weathers exist; any other value would reach tables sized for them.
    if (weather < WT_CLEAR || weather > WT_SANDSTORM) return;
    WeatherSystem::get()->forceWeather(static_cast<WeatherType>(weather));
}

bool ModLoader::s_isMultiplayer() { return Network::get().inMultiplayer(); }

bool ModLoader::s_isServer() { return Network::get().isHosting(); }

const char* ModLoader::s_getLocalUsername() {
    ModLoader& l = get();
    // The copy in the loader keeps the returned pointer valid after this call; the next call may
    // invalidate it, so a mod should copy the text.
    l.userName = g_localUsername;
    return l.userName.c_str();
}

void ModLoader::s_broadcastChat(const char* text) {
    if (text) Network::get().broadcastGameEvent(text);
}
