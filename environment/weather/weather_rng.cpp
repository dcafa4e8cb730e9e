/*
 * Turns each 32-bit output into a float below 1, replacing results that round up to 1.0f.
 */
#include "environment/weather/weather_rng.h"

#include <cmath>

std::mt19937 wsRng(42);
WeatherUniform wsDistF;

float WeatherUniform::operator()(std::mt19937& rng) const {
    const float u = static_cast<float>(static_cast<double>(rng()) * (1.0 / 4294967296.0));
    return u < 1.0f ? u : std::nextafter(1.0f, 0.0f);
}

void reseedWeatherRng(uint32_t seed) { wsRng.seed(seed); }
