#pragma once

// Fills the slots through which the rest of the game sees the weather and
// the calendar: the season tint, the weather
// banner, and the calendar's side-car in saves and loads.
void installWeatherHooks();

// How strong the blizzard is now (0..1): it slows the walk.
float blizzardStrength();
