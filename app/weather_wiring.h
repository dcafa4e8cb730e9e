#pragma once
#include <string>

#include <glm/glm.hpp>

struct WeatherBannerState;

// Fills the slots through which the rest of the game sees the weather and
// the calendar: the season tint, the villagers' bad weather, and the
// calendar's side-car in saves and loads.
void installWeatherHooks();

// What the weather banner shows now: the target weather, how strong the
// weather is and the sky's tint. Always true: there is always a weather.
bool weatherBannerNow(WeatherBannerState& out);

// Entering play: the calendar side-car of a save (its day, hour and
// weather), read into the seasons, the sky and the weather.
void loadWorldCalendar(const std::string& file);

// Rain, snow, clouds and the rest after the world, under this frame's
// matrices (nothing before the weather's GL objects exist).
void drawWeatherPass(const glm::mat4& viewProj, const glm::mat4& view);

// How strong the blizzard is now (0..1): it slows the walk.
float blizzardStrength();
