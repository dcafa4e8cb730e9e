/*
 * Advances the weather and the calendar each frame and reports what changed. weatherAndSeasonStep
 * finds the viewpoint, then a joined copy only updates its weather, while a host or single-player
 * game sets island weather and climate zone before the update, and afterwards compares old and new
 * values to notify the player, mods and scripts. The tornado count is kept between frames in a
 * static, which resetWeatherStepState clears. The functions at the end pair the host's packets
 * with a way of sending them.
 */
#include "app/environment/weather_step.h"

#include <cmath>
#include <string>

#include "app/environment/society_step.h"
#include "app/frame_steps.h"
#include "circuitry/circuitry.h"
#include "core/portal_hooks.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "body/camera.h"
#include "net/block_packets.h"
#include "net/player_packets.h"
#include "net/network.h"
#include "world/world.h"

WeatherStepCalls g_weatherStepCalls;

namespace {
size_t s_lastTornadoCount = 0;

void announceWeather(WeatherType t) {
    switch (t) {
        case WT_BLIZZARD: notifyBack("Blizzard incoming! Seek shelter!", 6.0f, 0.7f, 0.88f, 1.0f); break;
        case WT_SANDSTORM: notifyBack("Sandstorm rolling in!", 6.0f, 1.0f, 0.72f, 0.25f); break;
        case WT_STORMY: notifyBack("Thunderstorm approaching!", 5.0f, 0.6f, 0.5f, 0.9f); break;
        default: break;
    }
}

// An island's own weather is imposed silently; while it is, the climate and
// season overrides stand aside. Leaving the island does not restore the old weather.
void imposeIslandWeather(WeatherSystem& ws, const World& world, glm::vec3 eye) {
    const int t = islandWeatherAt(world.copySkyIslands(), eye);
    // The flag follows the eye from frame to frame and drops as soon as no island answers. Type 0
    // is a real weather here; only a negative result means none.
    ws.islandImposed = t >= 0;
    if (t >= 0 && t != ws.currentType) ws.forceWeather(t);
}

void scriptEvent(const char* event, const char* var, int value) {
    const WeatherStepCalls& c = g_weatherStepCalls;
    if (!c.scriptEventWanted(event)) return;
    c.scriptEvent(event, {{var, std::to_string(value)}});
}

// The ground the climate reads: the column's surface, or the snow lying on
// it, which the world's surface scan looks through.
BlockType climateGround(World& world, int x, int z) {
    int h = 0;
    const BlockType surface = world.getSurfaceBlock(x, z, &h);
    // An air result means there is no surface to look above, and the bound on h + 1 keeps the read
    // inside the column when the surface is in its top layer.
    if (surface != B_AIR && h + 1 < CHUNK_H && world.getBlock(x, h + 1, z) == B_SNOW) return B_SNOW;
    return surface;
}

// The host or a single-player game decides the weather and runs the calendar.
void decideWeatherAndSeason(WeatherSystem& ws, World* world, float dt, glm::vec3 viewpoint) {
    if (g_camera && world) {
        imposeIslandWeather(ws, *world, g_camera->eye());
        const int x = static_cast<int>(g_camera->position.x), z = static_cast<int>(g_camera->position.z);
        ws.climateZone = climateZoneOf(climateGround(*world, x, z));
    }

    // Read after the island's weather was imposed, so a forced change is already in it and reaches
    // no mod, script or notice. Reading it earlier would announce every island.
    const WeatherType before = ws.currentType;
    // Without a world the sun counts as straight overhead.
    ws.update(dt, world, world ? world->sky.sunDir : glm::vec3(0.0f, 1.0f, 0.0f));
    if (ws.currentType != before) {
        g_weatherStepCalls.modsWeatherChange(ws.currentType);
        scriptEvent("weatherChange", "ev_weather", ws.currentType);
        announceWeather(ws.currentType);
    }

    if (ws.tornados.size() > s_lastTornadoCount) notifyBack("Tornado spotted!", 5.0f, 0.85f, 0.6f, 0.2f);
    // Stored on a fall as well, so going from 1 to 0 and back to 1 announces again.
    s_lastTornadoCount = ws.tornados.size();
    if (world) warpTornados(ws, *world);

    SeasonSystem& cal = *SeasonSystem::get();
    // A copy, because cal refers to the live calendar and its season may change in the update
    // below.
    const int season = cal.season;
    cal.update(dt, world, &ws, viewpoint.x, viewpoint.y, viewpoint.z);
    if (cal.season != season) {
        g_weatherStepCalls.modsSeasonChange(cal.season);
        scriptEvent("seasonChange", "ev_season", cal.season);
    }
}
}  // namespace

int climateZoneOf(BlockType surface) {
    switch (surface) {
        case B_SAND:
        case B_RED_SAND:
        case B_SANDSTONE:
        case B_TROPICAL_SAND: return 1;
        case B_SNOW:
        case B_TUNDRA_GRASS:
        case B_MOUNTAIN_SNOW:
        case B_ICE: return 2;
        default: return 0;
    }
}

int islandWeatherAt(const std::vector<SkyIsland>& islands, glm::vec3 eye) {
    for (const SkyIsland& is : islands) {
        // Both limits are strict: an island at y 100 with radius 20 reaches an eye above 60 and
        // below 140, less than 24 blocks from its centre on the level.
        if (is.weather < 0 || std::fabs(eye.y - is.pos.y) >= 40.0f) continue;
        const float dx = eye.x - is.pos.x, dz = eye.z - is.pos.z;
        if (std::sqrt(dx * dx + dz * dz) < is.radius + 4.0f) return is.weather;
    }
    return -1;
}

void warpTornados(WeatherSystem& ws, World& world) {
    for (Tornado& t : ws.tornados) {
        if (!t.active) continue;
        const glm::ivec3 b(static_cast<int>(std::floor(t.pos.x)), static_cast<int>(std::floor(t.pos.y)),
                           static_cast<int>(std::floor(t.pos.z)));
        const BlockType here = world.getBlock(b.x, b.y, b.z);
        if (here != B_WARP_PORTAL_A && here != B_WARP_PORTAL_B) continue;
        // The key leaves out the height: a tornado in cell (12, 70, -3) gets "tornado_12_-3" and
        // keeps that key while it stays in the column.
        const std::string key = "tornado_" + std::to_string(b.x) + "_" + std::to_string(b.z);
        glm::vec3 outPos, outVel;
        // outPos and outVel start unset and are read only once warpPortal has returned true.
        if (!g_portalHooks.warpPortal(b, key, t.vel, outPos, outVel)) continue;
        // Must be taken before t.pos is overwritten. Adding the same shift to each piece of debris
        // keeps its place around the funnel.
        const glm::vec3 shift = outPos - t.pos;
        t.pos = outPos;
        t.vel = outVel;
        for (TornadoDebris& d : t.debris) d.pos += shift;
    }
}

void weatherAndSeasonStep(float dt) {
    WeatherSystem& ws = *WeatherSystem::get();
    glm::vec3 viewpoint(0.0f);
    // With no viewpoint, ws.playerPos keeps its last value and the danger check at the end is
    // skipped, so no region is reported for a place nobody watches from.
    const bool seen = frameViewpoint(viewpoint);
    if (seen) ws.playerPos = viewpoint;
    World* world = g_world;
    if (Network::get().isJoined()) {
        // A joined copy shows the host's weather and lets its bolts, fires,
        // tornados and comets age out; the host decides and changes blocks.
        ws.update(dt, world, world ? world->sky.sunDir : glm::vec3(0.0f, 1.0f, 0.0f));
    } else {
        decideWeatherAndSeason(ws, world, dt, viewpoint);
    }
    if (seen) noteDangerRegion(viewpoint.x, viewpoint.z);
}

void resetWeatherStepState() {
    s_lastTornadoCount = 0;
    resetDangerRegion();
    resetNewYear();
    // This resets the sound inputs in turn, so one call clears the memory of both frame steps.
    resetSocietyStep();
}

namespace {
void sendReliablyToOthers(const uint8_t* data, size_t length) { sendToOtherPlayers(data, length); }
}  // namespace

void sendEnvironmentToOthers() { broadcastEnvironment(sendReliablyToOthers); }

void sendCircuitryToOthers() { broadcastCircuitry(sendReliablyToOthers, Circuitry::get().serialize()); }

void sendDayTimeToOthers() {
    // The time of day goes every second; a lost one is replaced by the next.
    broadcastDayTime([](const uint8_t* data, size_t length) { sendUnreliableToOtherPlayers(data, length); });
}
