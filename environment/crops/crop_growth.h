#pragma once
// Crops grow every 30 s of frame time, faster in summer and in rain, slower
// in a dry spell, which can also wither ripe crops back to seedlings.
#include <random>

class World;

struct CropWeather {
    int season = 0;     // 0 spring, 1 summer, 2 autumn, 3 winter
    float rain = 0.0f;  // rain intensity, 0..1
    float dry = 0.0f;   // dry-spell level, 0..1
};

// One 30-s step over every cell of g_cropTimers.
void growCrops(World& world, const CropWeather& weather, std::mt19937& rng);
// The frame's 30-s crop step: growCrops over the running game's world under
// the current weather and season.
void growCropsNow();
