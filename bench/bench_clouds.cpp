// Cloud layer builds and the per-frame weather batches.
#include <benchmark/benchmark.h>

#include "environment/weather/cloud_layers.h"
#include "environment/weather/weather_batches.h"
#include "environment/weather/weather_rng.h"
#include "environment/weather/weather_system.h"

namespace {

// One layer of archetype k at full cover, stormy so the towers build too.
void BM_CloudLayer(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    CloudLayerInput in;
    in.pass = k == 2 ? 0 : 1;
    in.featuredArchetype = k == 2 ? 1 : k;
    in.cover = 1.0f;
    in.stormy = true;
    in.playerPos = {10.0f, 70.0f, -20.0f};
    CloudLayerCache cache;
    for (auto _ : state) {
        buildCloudLayer(in, cache);
        benchmark::DoNotOptimize(cache.vertices.data());
    }
    state.counters["floats"] = static_cast<double>(cache.vertices.size());
}
BENCHMARK(BM_CloudLayer)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Every batch for 3000 streaks, full ripple, splash and tuft lists, 1200
// flakes, three bolts and two hundred embers.
void BM_WeatherBatches(benchmark::State& state) {
    WeatherSystem ws;
    reseedWeatherRng(42);
    ws.fillPools();
    ws.rain = ws.snow = 1.0f;
    ws.activeRainCount = 3000;
    ws.activeSnowCount = 1200;
    for (auto& p : ws.snowParticles) p.respawn = false;
    ws.rainRipples.assign(WeatherSystem::MAX_RIPPLES, RainRipple{{0, 64, 0}, 0.2f, 1.0f, 0.4f});
    ws.rainSplashes.assign(WeatherSystem::MAX_SPLASHES, RainSplash{{0, 64, 0}, {0, 0, 0}, 0.2f, 1.0f});
    ws.snowPiles.assign(WeatherSystem::MAX_PILES, SnowPile{{0, 64, 0}, 0.5f, 1.0f, 0.3f, 0.1f});
    LightningBolt bolt;
    bolt.life = 0.5f;
    for (int s = 0; s < 95; ++s) bolt.segments.push_back({{0, 200.0f - s, 0}, {1, 199.0f - s, 0}});
    ws.bolts.assign(3, bolt);
    WeatherSystem::Particle ember;
    ember.life = ember.maxLife = 1.0f;
    ws.embers.assign(200, ember);
    WeatherBatches b;
    for (auto _ : state) {
        buildWeatherBatches(ws, b);
        benchmark::DoNotOptimize(b.rain.data());
    }
    state.counters["floats"] = static_cast<double>(b.rain.size() + b.splashes.size() + b.flakes.size() +
                                                   b.tufts.size() + b.bolts.size() + b.embers.size());
}
BENCHMARK(BM_WeatherBatches)->Unit(benchmark::kMicrosecond);

// An 8-second blend from Clear to Stormy at 60 frames a second, the staleness
// rules run every frame; counts the layer rebuilds it triggers.
void BM_ClearToStormyBlend(benchmark::State& state) {
    int builds = 0, full = 0;
    for (auto _ : state) {
        WeatherSystem ws;
        reseedWeatherRng(42);
        ws.cloudBudgetMs = 1e9f;
        ws.forceWeather(WT_CLEAR);
        ws.featuredTimer = 1000.0f;  // the featured archetype holds through the blend
        const auto step = [&] {
            const float cover = cloudCover(ws.rain, ws.fogDensity);
            ws.refreshCloudLayers(cover, cloudStormy(ws.targetType, ws.rain), ws.targetType == WT_SNOWY);
        };
        step();
        const int builds0 = ws.cloudLayerBuilds, full0 = ws.cloudFullBuilds;
        ws.currentType = WT_CLEAR;
        ws.targetType = WT_STORMY;
        ws.blend = 0.0f;
        for (int f = 0; f < 480; ++f) {
            ws.stepBlend(1.0f / 60.0f);
            ws.stepFeatured(1.0f / 60.0f);
            ws.cloudScrollX += (1.0f / 60.0f) * 2.125f;
            ws.cloudScrollZ += (1.0f / 60.0f) * 0.375f;
            step();
        }
        builds = ws.cloudLayerBuilds - builds0;
        full = ws.cloudFullBuilds - full0;
    }
    state.counters["rebuilds"] = builds;
    state.counters["full_builds"] = full;
}
BENCHMARK(BM_ClearToStormyBlend)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
