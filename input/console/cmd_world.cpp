/*
 * Handles the commands for time, weather, the calendar, the wand text and the obelisk list. Each
 * handler works directly on this machine's shared state: g_world, the weather and season systems
 * or g_magicWandText. Time, weather and wand text are shown when no argument follows the command
 * and changed otherwise.
 */
#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "core/game_globals.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "body/camera.h"
#include "input/console.h"
#include "input/console/commands.h"
#include "world/sky.h"
#include "world/world.h"

void cmdTime(const CommandLine& c) {
    if (!g_world) {
        consoleLog("No world.");
        return;
    }
    if (c.count() < 2) {
        answerf("Current time: %.4f  (0=dawn, 0.25=noon, 0.5=dusk, 0.75=night)", g_world->sky.timeOfDay);
        return;
    }
    // Looked up in lower case, so "Noon" works as well. "day" and "noon" are the same moment,
    // 0.25.
    static const std::map<std::string, double> named = {
        {"dawn", 0.0}, {"day", 0.25}, {"noon", 0.25}, {"dusk", 0.5}, {"night", 0.75}};
    const std::string w = lowerAscii(c.word(1));
    double t;
    if (auto it = named.find(w); it != named.end()) {
        t = it->second;
    } else if (auto v = parseNumber(w)) {
        t = *v;
    } else {
        consoleLog("Invalid time value.");
        return;
    }
    // Numbers outside the day are clamped, not refused: 2 becomes 1.0 and -3 becomes 0.0. The
    // whole sky is replaced by the one for that time, and the answer reads the value back from it.
    g_world->sky = skyAtTime(static_cast<float>(std::clamp(t, 0.0, 1.0)));
    answerf("Time set to %.3f", g_world->sky.timeOfDay);
}

void cmdWeather(const CommandLine& c) {
    WeatherSystem& ws = *WeatherSystem::get();
    if (c.count() < 2) {
        consoleLog("Weather: " + ws.getWeatherDescription());
        return;
    }
    // The position in this list is the WeatherType passed on, so "rain" forces type 2. Order and
    // length must stay in step with that type and with the 7 in the loop.
    static const char* const words[] = {"clear", "cloudy", "rain", "stormy", "snowy", "blizzard", "sandstorm"};
    const std::string& w = c.word(1);  // as typed: case matters
    for (WeatherType t = 0; t < 7; ++t) {
        if (w == words[t]) {
            ws.forceWeather(t);
            consoleLog(std::string("Weather set to: ") + WeatherSystem::nameOf(t));
            return;
        }
    }
    // Not a weather type of its own: it forces stormy weather and adds a tornado at the camera.
    if (w == "tornado") {
        ws.forceWeather(WT_STORMY);
        if (g_camera) ws.spawnTornado(g_camera->position);
        consoleLog("Tornado spawned!");
        return;
    }
    consoleLog("Options: clear cloudy rain stormy snowy blizzard sandstorm tornado");
}

void cmdSeason(const CommandLine&) {
    const SeasonSystem& s = *SeasonSystem::get();
    // The stored day counts from 0 and is shown from 1.
    answerf("Season: %s  Day %d of year", s.getSeasonName(), s.day + 1);
    if (const FestivalInfo* f = s.festival >= 0 ? s.getFestivalInfo(s.festival) : nullptr) {
        answerf("Festival: %s - %s", f->name, f->description);
        return;
    }
    int best = -1;
    for (const FestivalInfo& f : FESTIVAL_DEFS) {
        // Days until the start, wrapped around the 360-day year. From day 350 to a start on day 10
        // the difference is -340; % keeps the sign in C++, so 360 is added to give 20, and the
        // second % brings a sum of 360 or more back into range.
        const int days = ((f.startDay - s.day) % 360 + 360) % 360;
        if (best < 0 || days < best) best = days;
    }
    answerf("Next festival in %d days.", best);
}

void cmdSkipDay(const CommandLine&) {
    SeasonSystem& s = *SeasonSystem::get();
    // Day 359 wraps to 0. The season is derived from the day, 90 days each, so both must be set
    // together: going from day 89 to 90 moves season 0 to 1.
    s.day = (s.day + 1) % 360;
    s.season = s.day / 90;
    answerf("Skipped to day %d", s.day + 1);
}

void cmdMagicWand(const CommandLine& c) {
    if (c.count() < 2) {
        consoleLog("Current magic wand text: " + g_magicWandText);
        consoleLog("Usage: /magicwand <text>");
        return;
    }
    g_magicWandText = c.rest(1);
    consoleLog("Magic wand text set to: " + g_magicWandText);
}

void cmdTerritory(const CommandLine&) {
    consoleLog("--- Territory Obelisks -------------------------");
    // Copied under the lock that generation threads take; listed by position
    // so that the order does not change from one call to the next.
    std::vector<std::pair<glm::ivec3, ObeliskData>> list;
    if (g_world) {
        std::lock_guard<std::mutex> lock(g_world->registrationMutex);
        list.assign(g_world->obelisks.begin(), g_world->obelisks.end());
    }
    // The lock is already released here, so sorting and logging do not hold up the threads that
    // register obelisks.
    if (list.empty()) {
        consoleLog("  No obelisks loaded yet - explore to discover them.");
    } else {
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return std::tie(a.first.x, a.first.y, a.first.z) < std::tie(b.first.x, b.first.y, b.first.z);
        });
        int owned = 0, neutral = 0;
        for (const auto& [pos, ob] : list) {
            // An empty owner id marks a neutral obelisk, which is counted but gets no line of its
            // own.
            if (ob.ownerGuildId.empty()) {
                ++neutral;
                continue;
            }
            ++owned;
            // Guild names come with the guilds; until then the owner's id.
            const std::string& name = ob.guildName.empty() ? ob.ownerGuildId : ob.guildName;
            answerf("  [%s] at (%d,%d,%d)", name.c_str(), pos.x, pos.y, pos.z);
        }
        answerf("  Total: %d owned, %d neutral", owned, neutral);
    }
    consoleLog("  PvP is enabled within 80 blocks of any owned obelisk.");
}
