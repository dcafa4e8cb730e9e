#pragma once
// Test clock scales: end-to-end runs on a slow software renderer cannot wait
// minutes of wall time for a crop to ripen or a furnace to finish, so a few
// game clocks read a speed-up factor from the environment once, at their
// first tick. Players never set these variables; unset, every clock runs at 1.

// The factor a variable's text gives: a number from 1 to 1000, else 1
// (missing, empty, not a number, below 1, above 1000, or trailing junk).
float parseClockScale(const char* text);

// parseClockScale of the variable `name` as the environment holds it now.
float clockScaleFromEnv(const char* name);
