/*
 * Reads test speed-up factors from text, with 1 as the fallback.
 */
#include "core/clock_scale.h"

#include <cmath>
#include <cstdlib>

float parseClockScale(const char* text) {
    if (!text || !*text) return 1.0f;
    char* end = nullptr;
    const float f = std::strtof(text, &end);
    // "10x" leaves end at the 'x', so it counts as 1.
    if (end == text || *end != '\0' || !std::isfinite(f)) return 1.0f;
    return f >= 1.0f && f <= 1000.0f ? f : 1.0f;
}

float clockScaleFromEnv(const char* name) { return parseClockScale(std::getenv(name)); }
