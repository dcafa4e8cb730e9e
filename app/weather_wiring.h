#pragma once

// Fills the slots through which the rest of the game sees the weather and
// the calendar: the season tint, the blizzard's walking speed, the weather
// banner, and the calendar's side-car in saves and loads.
void installWeatherHooks();
