#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// What the host tells every other player about the shared surroundings: the
// weather (type 15), the calendar (type 16) and the circuitry state (type 22).
// Little-endian throughout.
constexpr uint8_t PKT_WEATHER = 15;
constexpr uint8_t PKT_SEASON = 16;
constexpr uint8_t PKT_CIRCUIT_STATE = 22;
constexpr size_t PKT_WEATHER_BYTES = 2;
constexpr size_t PKT_SEASON_BYTES = 4;
constexpr size_t PKT_CIRCUIT_STATE_HEAD = 5;

// Type, then the weather type as one byte.
std::array<uint8_t, PKT_WEATHER_BYTES> encodeWeather(int32_t weatherType);
// Type, the season as one byte, the day of the year as an i16.
std::array<uint8_t, PKT_SEASON_BYTES> encodeSeason(int32_t season, int32_t day);
// Type, a u32 byte count, then the state itself; the count is the state's
// size. Empty when the state is too large to count in 32 bits.
std::vector<uint8_t> encodeCircuitState(const std::vector<uint8_t>& state);

// Readers for a received packet; false when it is too short or of another type.
bool readWeather(const uint8_t* data, size_t length, int32_t& weatherType);
// The day as sent, brought into 0..359 (the season byte is not read: the
// season follows from the day).
bool readSeasonDay(const uint8_t* data, size_t length, int32_t& day);

// The sky's time of day (type 32), sent by the host once a second: the type,
// then the time as a little-endian f32 in 0..1.
constexpr uint8_t PKT_DAY_TIME = 32;
constexpr size_t PKT_DAY_TIME_BYTES = 5;
std::array<uint8_t, PKT_DAY_TIME_BYTES> encodeDayTime(float timeOfDay);
// False when too short, of another type, or not a finite time; the time is
// brought into 0..1.
bool readDayTime(const uint8_t* data, size_t length, float& timeOfDay);
