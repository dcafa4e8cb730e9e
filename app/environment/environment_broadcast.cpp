/*
 * Encodes the host's weather, calendar, circuits and time of day into packets and hands them to
 * the caller's send function, which decides where they go.
 */
#include "app/environment/weather_step.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "net/environment_packets.h"
#include "world/world.h"

void broadcastEnvironment(const PacketSend& send) {
    // The weather now showing, so a joined copy jumps to what the host sees.
    const auto weather = encodeWeather(WeatherSystem::get()->currentType);
    // The buffer is local, so send must be done with the pointer or have copied the bytes before
    // this function returns.
    send(weather.data(), weather.size());
    const SeasonSystem& cal = *SeasonSystem::get();
    const auto season = encodeSeason(cal.season, cal.day);
    send(season.data(), season.size());
}

void broadcastCircuitry(const PacketSend& send, const std::vector<uint8_t>& circuitryState) {
    const std::vector<uint8_t> pkt = encodeCircuitState(circuitryState);
    // An empty encoding means there is nothing to send.
    if (!pkt.empty()) send(pkt.data(), pkt.size());
}

void broadcastDayTime(const PacketSend& send) {
    if (!g_world) return;
    const auto pkt = encodeDayTime(g_world->sky.timeOfDay);
    send(pkt.data(), pkt.size());
}
