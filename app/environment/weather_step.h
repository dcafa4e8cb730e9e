#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "app/mods_wiring.h"
#include "world/block_type.h"
#include "world/sky_island.h"

class World;
class WeatherSystem;

// Frame step 21: where the weather is watched from, the islands' own
// weather, the climate under the player, the weather and calendar with
// their announcements, tornados through warp portals, the danger regions,
// the host's broadcasts and the yearly tree growth.

// 0 temperate, 1 sands, 2 cold, from the surface block under the player.
int climateZoneOf(BlockType surface);
// The weather of the first island in list order that holds one and whose
// reach covers the eye; -1 when none does.
int islandWeatherAt(const std::vector<SkyIsland>& islands, glm::vec3 eye);
// A tornado standing in a warp portal goes through it with what it carries.
void warpTornados(WeatherSystem& ws, World& world);

// The whole step (the weatherAndSeason slot).
void weatherAndSeasonStep(float dt);

// What the step tells the mods and their scripts, the game's own by default.
// Tests put their own here to watch what they are told, and restore them
// with `g_weatherStepCalls = WeatherStepCalls{};`.
struct WeatherStepCalls {
    // Every loaded mod's weather-change and season-change hook, in load order.
    std::function<void(int weatherType)> modsWeatherChange = ::modsWeatherChange;
    std::function<void(int season)> modsSeasonChange = ::modsSeasonChange;
    // The mod script events ("weatherChange", "seasonChange") with their variables.
    std::function<void(const std::string& event, const std::unordered_map<std::string, std::string>& vars)>
        scriptEvent = fireModScriptEvent;
    // Whether the script event has a subscriber: the variables are built only then.
    std::function<bool(const std::string& event)> scriptEventWanted = modScriptEventWanted;
};
extern WeatherStepCalls g_weatherStepCalls;

// Danger regions: one tier every 1600 blocks from the origin, 0..5.
int dangerTierAt(float x, float z);
// Tells the player when the tier changed since the last call.
void noteDangerRegion(float x, float z);

// The host's packets: weather and calendar (every second), the circuitry
// state as the host sends it to the other players (every ten seconds).
using PacketSend = std::function<void(const uint8_t* data, size_t length)>;
void broadcastEnvironment(const PacketSend& send);
void broadcastCircuitry(const PacketSend& send, const std::vector<uint8_t>& circuitryState);
// Packet 32: the sky's time of day.
void broadcastDayTime(const PacketSend& send);

// New year: when the day of the year went back, trees grow one step taller
// in every chunk generated from then on. Loaded chunks stay as they are, so
// no edit is lost. A joined copy learns of it from the host's calendar.
void newYearStep();
void beginNewYear(World& world);
// A joined copy's handling of the host's packets 15 and 16.
void applyHostWeather(const uint8_t* data, size_t length);
void applyHostCalendar(const uint8_t* data, size_t length);

// Back to the state of a fresh process (what the steps remember between
// frames); the first two reset one part each.
void resetDangerRegion();
void resetNewYear();
void resetWeatherStepState();
// The host's broadcasts to the other players over the network: weather and
// calendar, circuitry state, the time of day.
void sendEnvironmentToOthers();
void sendCircuitryToOthers();
void sendDayTimeToOthers();
