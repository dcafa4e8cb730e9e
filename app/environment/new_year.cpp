#include "app/environment/weather_step.h"
#include "core/game_globals.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "net/environment_packets.h"
#include "net/network.h"
#include "world/world.h"

namespace {
int s_lastDay = -1;           // the calendar's day last frame; -1 before the first
bool s_hostDayKnown = false;  // a joined copy has had the host's calendar
}  // namespace

void beginNewYear(World& world) {
    // Never a chunk reset: that would drop every edit still held in loaded
    // chunks, and a host's ground would change under its players.
    world.raiseTreeBias();
    Network& net = Network::get();
    if (net.isHosting()) world.config.writeHead(&net.worldSyncTemplate[Network::WORLD_SYNC_CLASSIC_BYTES]);
}

void newYearStep() {
    if (Network::get().isJoined()) return;  // the host's calendar packets bring the year
    const int day = SeasonSystem::get()->day;
    if (s_lastDay >= 0 && day < s_lastDay && g_world) beginNewYear(*g_world);
    s_lastDay = day;
}

void applyHostWeather(const uint8_t* data, size_t length) {
    int32_t type = 0;
    // Seven kinds of weather; any other byte is no weather and changes nothing.
    if (readWeather(data, length, type) && type >= WT_CLEAR && type <= WT_SANDSTORM)
        WeatherSystem::get()->forceWeather(type);
}

void applyHostCalendar(const uint8_t* data, size_t length) {
    int32_t day = 0;
    if (!readSeasonDay(data, length, day)) return;
    SeasonSystem& cal = *SeasonSystem::get();
    // Only a day going back between two of the host's packets is a new year,
    // so the first packet after joining never counts as one.
    const bool newYear = s_hostDayKnown && day < cal.day;
    cal.day = day;
    cal.season = day / 90;
    s_hostDayKnown = true;
    if (newYear && g_world) beginNewYear(*g_world);
}

void resetNewYear() {
    s_lastDay = -1;
    s_hostDayKnown = false;
}
