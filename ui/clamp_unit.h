#pragma once
#include <algorithm>

// A slider's position or a bar's fill, held to 0..1.
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
