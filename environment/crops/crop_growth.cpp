#include "environment/crops/crop_growth.h"

#include <vector>

#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "edit/world_edit.h"
#include "world/crop_timers.h"
#include "world/world.h"

namespace {

float seasonFactor(int season) {
    switch (season) {
        case 0: return 1.25f;
        case 1: return 1.5f;
        case 2: return 0.75f;
        case 3: return 0.25f;
        default: return 1.0f;
    }
}

// The next stage and the growth time it needs; false for a ripe crop or a
// cell that holds no crop.
bool nextStage(BlockType b, BlockType& next, float& mark) {
    switch (b) {
        case B_WHEAT_S0: next = B_WHEAT_S1, mark = 60.0f; return true;
        case B_WHEAT_S1: next = B_WHEAT_S2, mark = 120.0f; return true;
        case B_WHEAT_S2: next = B_WHEAT_S3, mark = 180.0f; return true;
        case B_CARROT_S0: next = B_CARROT_S1, mark = 60.0f; return true;
        case B_CARROT_S1: next = B_CARROT_S2, mark = 120.0f; return true;
        case B_POTATO_S0: next = B_POTATO_S1, mark = 60.0f; return true;
        case B_POTATO_S1: next = B_POTATO_S2, mark = 120.0f; return true;
        default: return false;
    }
}

// The seedling a ripe crop withers back to; Air for anything else.
BlockType firstStageOfRipe(BlockType b) {
    switch (b) {
        case B_WHEAT_S3: return B_WHEAT_S0;
        case B_CARROT_S2: return B_CARROT_S0;
        case B_POTATO_S2: return B_POTATO_S0;
        default: return B_AIR;
    }
}

}  // namespace

void growCrops(World& world, const CropWeather& w, std::mt19937& rng) {
    float factor = seasonFactor(w.season);
    if (w.dry > 0.0f) factor *= 1.0f - 0.9f * w.dry;
    const float growth = ((w.rain > 0.35f ? 30.0f : 0.0f) + 30.0f) * factor;
    const int witherChance = static_cast<int>(w.dry * 20.0f);
    std::vector<std::pair<glm::ivec3, BlockType>> withered;
    std::vector<CellEdit> grown;
    for (auto& [cell, time] : g_cropTimers) {
        const BlockType b = world.getBlock(cell.x, cell.y, cell.z);
        const BlockType seedling = firstStageOfRipe(b);
        if (w.dry > 0.8f && seedling != B_AIR && static_cast<int>(rng() % 100) < witherChance)
            withered.emplace_back(cell, seedling);
        time += growth;
        BlockType next;
        float mark;
        // One stage per step, however far the time jumped.
        if (nextStage(b, next, mark) && time >= mark) grown.push_back({cell, next});
    }
    for (const auto& [cell, seedling] : withered) {
        grown.push_back({cell, seedling});
        g_cropTimers[cell] = 0.0f;
    }
    if (grown.empty()) return;
    // Through the shared edit road: other players see the stage change as a
    // block packet, and a joined player's fields follow the host's instead
    // of growing on their own. No actor: a field in a region grows too.
    EditRequest req;
    req.checkProtection = false;
    req.checkBodies = false;
    applyEdits(world, req, grown);
}

void growCropsNow() {
    if (!g_world) return;
    static std::mt19937 rng{std::random_device{}()};
    CropWeather cw;
    cw.season = SeasonSystem::get()->season;
    if (const WeatherSystem* ws = WeatherSystem::get()) {
        cw.rain = ws->rain;
        cw.dry = ws->heatWaveIntensity;
    }
    growCrops(*g_world, cw, rng);
}
