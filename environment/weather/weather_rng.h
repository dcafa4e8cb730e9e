#pragma once
#include <cstdint>
#include <random>

// Every random value of the weather comes from wsRng (seeded 42 when the
// program starts) through wsDistF: one 32-bit output r gives r / 2^32,
// capped below 1, so a draw is never exactly 1.
struct WeatherUniform {
    float operator()(std::mt19937& rng) const;
};
extern std::mt19937 wsRng;
extern WeatherUniform wsDistF;

// One draw of wsDistF on wsRng.
inline float wsU() { return wsDistF(wsRng); }
// Starts the sequence again (tests and benchmarks).
void reseedWeatherRng(uint32_t seed = 42);
