#pragma once
#include <cmath>
#include <cstdint>

#include "world/chunk.h"

// Squared chunk distance from (px, pz), saturated so that far-away chunks
// (after a long teleport) still order correctly and leave room for the +1000
// of a re-queued busy chunk.
inline int chunkDist2(ChunkPos p, int px, int pz) {
    const int64_t dx = static_cast<int64_t>(p.x) - px;
    const int64_t dz = static_cast<int64_t>(p.z) - pz;
    const int64_t d = dx * dx + dz * dz;
    constexpr int64_t cap = 1 << 30;
    return static_cast<int>(d < cap ? d : cap);
}

// Chunk coordinate of a body coordinate: floor(v / 16), kept where block
// coordinates stay inside the int range; NaN gives `fallback`.
inline int chunkOfCoord(float v, int fallback) {
    if (!(v == v)) return fallback;
    double c = std::floor(static_cast<double>(v) / 16.0);
    constexpr double lim = 134217000.0;  // ~ INT_MAX / 16
    if (c > lim) c = lim;
    if (c < -lim) c = -lim;
    return static_cast<int>(c);
}

// Block coordinate of a finite body coordinate: floor(v), kept where a few
// hundred blocks around it stay inside the int range.
inline int blockOfCoord(float v) {
    double b = std::floor(static_cast<double>(v));
    constexpr double lim = 2147480000.0;
    if (b > lim) b = lim;
    if (b < -lim) b = -lim;
    return static_cast<int>(b);
}
