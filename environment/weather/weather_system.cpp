/*
 * Holds the values of each weather type and runs one weather step. update wraps the world in a
 * block seam for updateOver, which first settles the type and blends the values, then moves rain
 * and snow, then runs the lightning, storm, fire and ice steps inside one edit batch. forceWeather
 * bypasses the blend and sets the values at once.
 */
#include "environment/weather/weather_system.h"

#include <algorithm>

#include "core/graphics_settings.h"
#include "environment/weather/block_access.h"
#include "environment/weather/season_system.h"
#include "net/network.h"

WeatherSystem* WeatherSystem::s_instance = nullptr;

WeatherSystem* WeatherSystem::get() {
    if (!s_instance) s_instance = new WeatherSystem();
    return s_instance;
}

namespace {
// Rows follow the WeatherType order and columns the fields of WeatherParams; a new type also needs
// a name below and a bound in each choice row.
constexpr WeatherParams PARAMS[7] = {
    {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
    {0.0f, 0.0f, 0.0002f, 0.8f, 0.82f, 0.85f},
    {0.6f, 0.0f, 0.00045f, 0.6f, 0.65f, 0.7f},
    {1.0f, 0.0f, 0.0008f, 0.4f, 0.42f, 0.48f},
    {0.0f, 0.8f, 0.00035f, 0.88f, 0.9f, 0.95f},
    {0.0f, 1.0f, 0.0012f, 0.92f, 0.94f, 0.98f},
    {0.0f, 0.0f, 0.001f, 0.72f, 0.6f, 0.38f},
};
constexpr const char* NAMES[7] = {"Clear", "Cloudy", "Rainy", "Stormy", "Snowy", "Blizzard", "Sandstorm"};
bool valid(WeatherType t) { return t >= 0 && t < 7; }
}  // namespace

WeatherParams WeatherSystem::paramsFor(WeatherType t) { return PARAMS[valid(t) ? t : 0]; }

const char* WeatherSystem::nameOf(WeatherType t) { return valid(t) ? NAMES[t] : "Unknown"; }

std::string WeatherSystem::getWeatherDescription() const { return nameOf(targetType); }

void WeatherSystem::forceWeather(WeatherType t) {
    currentType = targetType = t;
    // With blend at 1 stepBlend returns early, so the values have to be written here.
    blend = 1.0f;
    const WeatherParams p = paramsFor(t);
    rain = p.rain;
    snow = p.snow;
    fogDensity = p.fogDensity;
    skyTintR = p.skyTintR;
    skyTintG = p.skyTintG;
    skyTintB = p.skyTintB;
    updateActiveCounts();
}

// Quality is held between 0.05 and 1. Rain 0.6 at quality 0.5 gives about 0.6 * 3000 * 0.5 = 900
// active drops.
void WeatherSystem::updateActiveCounts() {
    const float q = std::min(std::max(g_weatherQuality, 0.05f), 1.0f);
    activeRainCount = static_cast<int32_t>(rain * 3000.0f * q);
    activeSnowCount = static_cast<int32_t>(snow * 1200.0f * q);
}

void WeatherSystem::update(float dt, World* world, const glm::vec3& sunDir) {
    if (!world) {
        updateOver(dt, nullptr, sunDir);
        return;
    }
    WorldBlockAccess blocks(*world);
    updateOver(dt, &blocks, sunDir);
}

void WeatherSystem::updateOver(float dt, BlockAccess* blocks, const glm::vec3& sunDir) {
    // A joined client shows the host's weather: it moves particles and blends
    // toward the target the host sent, but chooses and overrides nothing.
    const bool client = Network::get().isJoined();
    weatherTimer += dt;
    daylight = std::clamp(2.5f * sunDir.y + 0.25f, 0.0f, 1.0f);
    if (!client && weatherTimer >= changeInterval) {
        weatherTimer = 0.0f;
        chooseNext();
    }
    if (!client) applyOverrides();
    stepBlend(dt);
    stepWind(dt);
    stepFeatured(dt);
    stepRain(dt, blocks);
    stepSnow(dt, blocks);
    updateActiveCounts();
    // Every block the steps below change in this frame re-meshes its chunk once.
    EditBatchScope batch(blocks);
    trySpawnLightning(dt, blocks);
    updateBolts(dt, blocks);
    updateTornados(dt, blocks);
    updateComets(dt, blocks);
    if (blocks) stepFire(dt, blocks);
    stepEmbers(dt);
    stepWhiteoutAndSand(dt);
    stepSand(dt, blocks);
    // Left out on a client because the end of a heat wave sets targetType, which there comes from
    // the host.
    if (!client) stepHeatWave(dt);
    stepIce(dt, blocks);
}

void WeatherSystem::stepWhiteoutAndSand(float dt) {
    // The cap keeps a long frame from overshooting: dt = 3 would otherwise give a factor of 1.2.
    const float kw = std::min(0.4f * dt, 1.0f);
    if (targetType == WT_BLIZZARD) whiteout += (1.0f - whiteout) * kw;
    else whiteout -= whiteout * kw;
    whiteout = std::clamp(whiteout, 0.0f, 1.0f);
    const float ks = std::min(0.3f * dt, 1.0f);
    if (targetType == WT_SANDSTORM) sandFactor += (1.0f - sandFactor) * ks;
    else sandFactor -= sandFactor * ks;
    sandFactor = std::clamp(sandFactor, 0.0f, 1.0f);
}

// Ten summer minutes with rain at or below 0.15 start a heat wave, whose intensity climbs to 1
// over 120 seconds. It ends when rain passes 0.15, or after 900 seconds by blending to Rainy.
// Leaving summer resets dryTime but does not end a running wave.
void WeatherSystem::stepHeatWave(float dt) {
    const bool summer = SeasonSystem::get()->season == 1;
    bool startedNow = false;
    if (summer && rain <= 0.15f) {
        dryTime += dt;
        if (!heatWave && dryTime >= 600.0f) {
            heatWave = true;
            heatWaveTime = dt;
            startedNow = true;
        }
    }
    if (rain > 0.15f && heatWave) {
        heatWave = false;
        heatWaveIntensity = 0.0f;
        dryTime = 0.0f;
        heatWaveTime = 0.0f;
    }
    if (!summer || rain > 0.15f) dryTime = 0.0f;
    if (!heatWave) return;
    // On the starting frame heatWaveTime already holds dt, so adding it again would count that
    // frame twice.
    if (!startedNow) heatWaveTime += dt;
    heatWaveIntensity = std::clamp(heatWaveTime / 120.0f, 0.0f, 1.0f);
    if (heatWaveTime >= 900.0f) {
        heatWave = false;
        heatWaveTime = 0.0f;
        heatWaveIntensity = 0.0f;
        dryTime = 0.0f;
        currentType = targetType;
        targetType = WT_RAINY;
        blend = 0.0f;
    }
}
