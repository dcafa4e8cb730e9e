#pragma once
#include <algorithm>
#include <limits>

// Health after a hit. A finite hit, however large, never takes health past
// the lowest finite value: two huge hits in a row would otherwise leave it
// at minus infinity, and the next sum or ratio with it at NaN. Everything
// below zero means the same (dead), so the floor changes no rule.
inline float healthAfterHit(float hp, float damage) {
    return std::max(hp - damage, std::numeric_limits<float>::lowest());
}
