/*
 * Advances the calendar from elapsed time, then applies the season's snow and melt rules and sets
 * how often the weather changes. Day rollovers come first, so the snow rules and the interval see
 * the new day and season. Block work needs a block accessor, while the calendar runs without one.
 * Weather may be null too and then counts as no snow and no rain.
 */
#include "environment/weather/season_system.h"

#include "environment/weather/block_access.h"
#include "environment/weather/weather_system.h"
#include "world/world.h"

// Each id must equal its index, because getFestivalInfo uses the id as a subscript.
const FestivalInfo FESTIVAL_DEFS[4] = {
    {0, 0, "Spring Equinox", "Spring Equinox!", "Life stirs \xE2\x80\x94 crops grow faster today.", 0.5f, 1.0f, 0.5f},
    {1, 135, "Midsummer", "Midsummer Festival!", "The sun blazes \xE2\x80\x94 crafting yields double today.", 1.0f,
     0.9f, 0.2f},
    {2, 225, "Harvest Festival", "Harvest Festival!", "Bountiful times \xE2\x80\x94 traders offer bonus coin.", 1.0f,
     0.55f, 0.15f},
    {3, 315, "Midwinter", "Midwinter Celebration!", "Cold and merry \xE2\x80\x94 NPCs gather near fires.", 0.7f, 0.85f,
     1.0f},
};

SeasonSystem* SeasonSystem::s_instance = nullptr;

SeasonSystem* SeasonSystem::get() {
    if (!s_instance) s_instance = new SeasonSystem();
    return s_instance;
}

const FestivalInfo* SeasonSystem::getFestivalInfo(Festival f) const {
    return f >= 0 && f < 4 ? &FESTIVAL_DEFS[f] : nullptr;
}

const char* SeasonSystem::getSeasonName() const {
    static const char* const NAMES[4] = {"Spring", "Summer", "Autumn", "Winter"};
    return season >= 0 && season < 4 ? NAMES[season] : "Spring";
}

// Winter eases from 120 s down to 60 s and back up: day 275 is t = 5 and gives 100 s, t = 15 to 75
// gives 60 s, and t = 80 gives 80 s.
float SeasonSystem::changeIntervalFor(int d) {
    switch (d / 90) {
        case 1: return 180.0f;
        case 3: {
            const int t = d % 90;
            if (t <= 14) return 120.0f - 4.0f * t;
            if (t >= 76) return 120.0f - 4.0f * (90 - t);
            return 60.0f;
        }
        default: return 120.0f;
    }
}

void SeasonSystem::update(float dt, World* world, WeatherSystem* weather, float px, float py, float pz) {
    if (!world) {
        updateOver(dt, nullptr, weather, px, py, pz);
        return;
    }
    WorldBlockAccess blocks(*world);
    updateOver(dt, &blocks, weather, px, py, pz);
}

void SeasonSystem::updateOver(float dt, BlockAccess* blocks, WeatherSystem* weather, float px, float py, float pz) {
    playerX = px;
    playerZ = pz;
    playerY = py;

    dayTime += dt;
    // A loop, so a long step passes through each day in turn: from 0, a dt of 2000 rolls two days
    // and leaves 400 s.
    while (dayTime >= DAY_SECONDS) {
        dayTime -= DAY_SECONDS;
        day = (day + 1) % 360;
        const int s = day / 90;
        if (s != season) {
            // Tested before season is overwritten, since it needs the season being left; 3 is
            // winter.
            if (season == 3) melting = true;
            season = s;
            snowAccum = 0.0f;
        }
        // The old festival expires before the new day's is looked up, otherwise a festival
        // starting today would be cleared at once.
        if (festival >= 0) {
            const bool ends = festivalTimeLeft <= DAY_SECONDS;
            festivalTimeLeft -= DAY_SECONDS;
            if (ends) {
                festival = -1;
                festivalTimeLeft = 0.0f;
            }
        }
        for (const FestivalInfo& f : FESTIVAL_DEFS) {
            if (f.startDay != day) continue;
            festival = f.id;
            festivalTimeLeft = DAY_SECONDS;
            festivalCallback(f);
        }
    }

    const float snow = weather ? weather->snow : 0.0f;
    const float rain = weather ? weather->rain : 0.0f;
    if (season == 3) {
        if (snow > 0.3f) {
            if (blocks) {
                // Cover builds with snow strength: at 1.0 the threshold takes 120 s, at 0.5 it
                // takes 240 s.
                snowAccum += snow * dt;
                if (snowAccum >= 120.0f) doSnowAccum(dt, *blocks);
                if (melting) doMelt(dt, *blocks);
            }
        } else if (snow <= 0.05f) {
            // Clear weather drains the build-up at 2 per second, so 120 is gone after 60 s. Snow
            // between 0.05 and 0.3 neither adds nor drains.
            snowAccum = std::max(snowAccum - 2.0f * dt, 0.0f);
            if ((melting || rain > 0.3f) && blocks) doMelt(dt, *blocks);
        } else if ((melting || (rain > 0.3f && snow < 0.1f)) && blocks) {
            doMelt(dt, *blocks);
        }
    } else if (!placedSnow.empty() && blocks) {
        doMelt(dt, *blocks);
    }

    // Written on every update, so a value set elsewhere lasts only until the next one.
    if (weather) weather->changeInterval = changeIntervalFor(day);
}
