#include "net/environment_packets.h"

#include <cmath>
#include <cstring>
#include <limits>

std::array<uint8_t, PKT_WEATHER_BYTES> encodeWeather(int32_t weatherType) {
    return {PKT_WEATHER, static_cast<uint8_t>(weatherType)};
}

std::array<uint8_t, PKT_SEASON_BYTES> encodeSeason(int32_t season, int32_t day) {
    const uint16_t d = static_cast<uint16_t>(static_cast<int16_t>(day));
    return {PKT_SEASON, static_cast<uint8_t>(season), static_cast<uint8_t>(d & 0xFF), static_cast<uint8_t>(d >> 8)};
}

std::vector<uint8_t> encodeCircuitState(const std::vector<uint8_t>& state) {
    if (state.size() > std::numeric_limits<uint32_t>::max() - PKT_CIRCUIT_STATE_HEAD) return {};
    const uint32_t n = static_cast<uint32_t>(state.size());
    std::vector<uint8_t> p;
    p.reserve(PKT_CIRCUIT_STATE_HEAD + state.size());
    p.push_back(PKT_CIRCUIT_STATE);
    for (int i = 0; i < 4; ++i) p.push_back(static_cast<uint8_t>(n >> (8 * i)));
    p.insert(p.end(), state.begin(), state.end());
    return p;
}

bool readWeather(const uint8_t* data, size_t length, int32_t& weatherType) {
    if (!data || length < PKT_WEATHER_BYTES || data[0] != PKT_WEATHER) return false;
    weatherType = data[1];
    return true;
}

bool readSeasonDay(const uint8_t* data, size_t length, int32_t& day) {
    if (!data || length < PKT_SEASON_BYTES || data[0] != PKT_SEASON) return false;
    const int16_t d = static_cast<int16_t>(static_cast<uint16_t>(data[2] | (data[3] << 8)));
    day = ((d % 360) + 360) % 360;
    return true;
}

std::array<uint8_t, PKT_DAY_TIME_BYTES> encodeDayTime(float timeOfDay) {
    uint32_t bits;
    std::memcpy(&bits, &timeOfDay, 4);
    return {PKT_DAY_TIME, static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
            static_cast<uint8_t>(bits >> 24)};
}

bool readDayTime(const uint8_t* data, size_t length, float& timeOfDay) {
    if (!data || length < PKT_DAY_TIME_BYTES || data[0] != PKT_DAY_TIME) return false;
    const uint32_t bits = data[1] | (uint32_t(data[2]) << 8) | (uint32_t(data[3]) << 16) | (uint32_t(data[4]) << 24);
    float t;
    std::memcpy(&t, &bits, 4);
    if (!std::isfinite(t)) return false;
    t -= std::floor(t);
    timeOfDay = t < 1.0f ? t : 0.0f;
    return true;
}
