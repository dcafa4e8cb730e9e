#pragma once
#include <cmath>

// A glow between 0 and 1 that beats k radians a second on the given clock.
inline float readoutPulse(float k, float clock) { return (std::sin(k * clock) + 1.0f) / 2.0f; }
