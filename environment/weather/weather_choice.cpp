/*
 * Decides which weather comes next and moves the visible values towards it. chooseNext draws a
 * type from a table of cumulative bounds and starts a blend, applyOverrides replaces a target that
 * does not suit the zone or season, and stepBlend carries rain, snow, fog and sky tint from
 * currentType to targetType. Wind and the featured cloud archetype draw from the same random
 * sequence, so the order of these calls decides which draw each one gets.
 */
#include <algorithm>

#include "environment/weather/season_system.h"
#include "environment/weather/weather_rng.h"
#include "environment/weather/weather_system.h"

namespace {
// Upper bounds of u for Clear, Cloudy, Rainy, Stormy, Snowy, Blizzard,
// Sandstorm in this order; 0 marks a type the row never yields, and the last
// listed type takes the rest.
struct ChoiceRow {
    float bound[7];
};
constexpr ChoiceRow DESERT = {{0.45f, 0.65f, 0.75f, 0.85f, 0.0f, 0.0f, 1.0f}};
constexpr ChoiceRow SNOW_ZONE = {{0.15f, 0.28f, 0.38f, 0.5f, 0.72f, 1.0f, 0.0f}};
constexpr ChoiceRow WINTER = {{0.2f, 0.32f, 0.42f, 0.52f, 0.74f, 1.0f, 0.0f}};
constexpr ChoiceRow AUTUMN = {{0.25f, 0.42f, 0.62f, 0.78f, 1.0f, 0.0f, 0.0f}};
constexpr ChoiceRow SUMMER = {{0.4f, 0.6f, 0.74f, 1.0f, 0.0f, 0.0f, 0.0f}};
constexpr ChoiceRow SPRING = {{0.35f, 0.55f, 0.74f, 1.0f, 0.0f, 0.0f, 0.0f}};

// The zone wins over the season: desert and snow zone use one row all year.
const ChoiceRow& rowFor(int zone, int season) {
    if (zone == 1) return DESERT;
    if (zone == 2) return SNOW_ZONE;
    switch (season) {
        case 3: return WINTER;
        case 2: return AUTUMN;
        case 1: return SUMMER;
        default: return SPRING;
    }
}
}  // namespace

// Returns the first type whose bound lies above u. In the desert row u = 0.8 passes 0.75 and stops
// at 0.85, Stormy; u = 0.9 skips the two zero entries and gives Sandstorm.
WeatherType chooseWeather(int zone, int season, float u) {
    const ChoiceRow& row = rowFor(zone, season);
    WeatherType last = WT_CLEAR;
    for (int t = 0; t < 7; ++t) {
        if (row.bound[t] <= 0.0f) continue;
        last = t;
        if (u < row.bound[t]) return t;
    }
    return last;
}

void WeatherSystem::chooseNext() {
    const WeatherType c = chooseWeather(climateZone, SeasonSystem::get()->season, wsU());
    if (c == targetType) return;
    currentType = targetType;
    targetType = c;
    blend = 0.0f;
}

// Runs every step, not just after a choice, since zone or season can change under a running
// weather. The unfit type becomes currentType with blend 0, so it fades out instead of vanishing;
// the new target fails both tests, so the blend is not restarted.
void WeatherSystem::applyOverrides() {
    if (islandImposed) return;
    if (climateZone != 1 && targetType == WT_SANDSTORM) {
        currentType = WT_SANDSTORM;
        targetType = WT_CLEAR;
        blend = 0.0f;
    }
    const int season = SeasonSystem::get()->season;
    if (climateZone != 2 && (season == 0 || season == 1) && (targetType == WT_SNOWY || targetType == WT_BLIZZARD)) {
        currentType = targetType;
        targetType = WT_CLOUDY;
        blend = 0.0f;
    }
}

void WeatherSystem::stepBlend(float dt) {
    if (blend >= 1.0f) return;
    blend = std::min(blend + dt / blendDuration, 1.0f);
    // Smoothstep: with blendDuration 8, two seconds in give blend 0.25 and s = 0.0625 * 2.5 =
    // 0.156, which is also the rain on the way from Clear to Stormy.
    const float s = blend * blend * (3.0f - 2.0f * blend);
    const WeatherParams a = paramsFor(currentType), b = paramsFor(targetType);
    auto mix = [s](float from, float to) { return from + (to - from) * s; };
    rain = mix(a.rain, b.rain);
    snow = mix(a.snow, b.snow);
    fogDensity = mix(a.fogDensity, b.fogDensity);
    skyTintR = mix(a.skyTintR, b.skyTintR);
    skyTintG = mix(a.skyTintG, b.skyTintG);
    skyTintB = mix(a.skyTintB, b.skyTintB);
    if (blend >= 1.0f) currentType = targetType;
}

void WeatherSystem::stepWind(float dt) {
    windTarget = std::clamp(windTarget + dt * 0.8f * (wsU() - 0.5f), 0.0f, 1.8f);
    wind += (windTarget - wind) * 0.5f * dt;
    cloudScrollX += dt * 2.5f * (0.85f + 0.3f * wind);
    cloudScrollZ += dt * 0.375f;
}

void WeatherSystem::stepFeatured(float dt) {
    if (featuredAlpha < 1.0f) featuredAlpha = std::min(featuredAlpha + 0.15f * dt, 1.0f);
    featuredTimer -= dt;
    if (featuredTimer > 0.0f) return;
    const float u1 = wsU();
    int arch = -1;
    float next = 90.0f;
    if (targetType >= 0 && targetType < 7) {
        const float u2 = wsU();
        switch (targetType) {
            case WT_CLEAR: arch = -1; next = 120.0f + 80.0f * u2; break;
            case WT_CLOUDY: arch = u1 >= 0.6f ? 1 : 0; next = 80.0f * (1.0f + u2); break;
            case WT_RAINY: arch = 1; next = 60.0f * (1.0f + u2); break;
            case WT_STORMY: arch = u1 < 0.65f ? 3 : 1; next = 50.0f * (1.0f + u2); break;
            case WT_SNOWY: arch = u1 < 0.5f ? 1 : 0; next = 70.0f * (1.0f + u2); break;
            case WT_BLIZZARD: arch = 1; next = 60.0f * (1.0f + u2); break;
            default: arch = -1; next = 90.0f + 60.0f * u2; break;
        }
    }
    // Choosing the same archetype again leaves the layer steady; a different one fades in over 1 /
    // 0.15, about 6.7 seconds.
    if (arch != featuredArchetype) {
        featuredArchetype = arch;
        featuredAlpha = 0.0f;
    }
    featuredTimer = next;
}
