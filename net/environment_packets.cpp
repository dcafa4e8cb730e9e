/*
 * Packs weather, season, circuit state and time of day into packets, and reads all but the circuit
 * state back. The readers leave their output untouched when they return false, and wrap day and
 * time into range, so callers need not.
 */
#include "net/environment_packets.h"

#include <cmath>

#include "net/packets.h"
#include "net/wire_fields.h"

std::array<uint8_t, PKT_WEATHER_BYTES> encodeWeather(int32_t weatherType) {
    // Only the low byte of the weather type travels.
    return wire::fixed<PKT_WEATHER_BYTES>(encodeWeatherPkt({static_cast<uint8_t>(weatherType)}));
}

std::array<uint8_t, PKT_SEASON_BYTES> encodeSeason(int32_t season, int32_t day) {
    return wire::fixed<PKT_SEASON_BYTES>(encodeSeasonPkt({static_cast<uint8_t>(season), static_cast<int16_t>(day)}));
}

std::vector<uint8_t> encodeCircuitState(const std::vector<uint8_t>& state) {
    return encodeCircuitStatePkt({state});
}

bool readWeather(const uint8_t* data, size_t length, int32_t& weatherType) {
    PktWeather w;
    if (!data || !decodeWeatherPkt(ByteSpan(data, length), w)) return false;
    weatherType = w.weather;
    return true;
}

bool readSeasonDay(const uint8_t* data, size_t length, int32_t& day) {
    PktSeason s;
    if (!data || !decodeSeasonPkt(ByteSpan(data, length), s)) return false;
    // The remainder of a negative day is negative, hence the second step: -1 becomes 359, and 725
    // becomes 5.
    day = ((s.day % 360) + 360) % 360;
    return true;
}

std::array<uint8_t, PKT_DAY_TIME_BYTES> encodeDayTime(float timeOfDay) {
    return wire::fixed<PKT_DAY_TIME_BYTES>(encodeDayTimePkt({timeOfDay}));
}

bool readDayTime(const uint8_t* data, size_t length, float& timeOfDay) {
    PktDayTime d;
    if (!data || !decodeDayTimePkt(ByteSpan(data, length), d)) return false;
    const float t = d.time - std::floor(d.time);
    // A tiny negative time such as -1e-9 rounds to exactly 1 after the subtraction; it becomes 0,
    // the same moment.
    timeOfDay = t < 1.0f ? t : 0.0f;
    return true;
}
