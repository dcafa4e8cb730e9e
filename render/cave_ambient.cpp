/*
 * Estimates how enclosed the camera is by counting filled cells in the column above it, and lowers
 * the sky's ambient level to match. CaveAmbient::next caches a probe's result to avoid taking the
 * chunk lock on each call. Wherever the column can't be judged, the probe falls back to the plain
 * sky level.
 */
#include "render/cave_ambient.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "world/world.h"

namespace {
bool fillsColumn(BlockType b) { return b != B_AIR && b != B_WATER && b != B_LAVA && b != B_SWAMP_WATER; }
}  // namespace

float probeCaveAmbient(World& w, const glm::vec3& camPos, float skyAmbient) {
    if (!std::isfinite(camPos.x) || !std::isfinite(camPos.y) || !std::isfinite(camPos.z)) return skyAmbient;
    // The camera's own cell (floor, so negative coordinates probe their own column).
    const double fx = std::floor(camPos.x), fy = std::floor(camPos.y), fz = std::floor(camPos.z);
    // Converting a float outside the int range is undefined, so far positions leave before the
    // casts.
    if (std::fabs(fx) > 1e9 || std::fabs(fz) > 1e9 || std::fabs(fy) > 1e9) return skyAmbient;
    const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
    // Cells y+1 .. y+64, only those inside the column.
    const int lo = std::max(y + 1, 0);
    const int hi = std::min(y + 65, CHUNK_H);
    const int n = hi - lo;
    if (n <= 0) return skyAmbient;
    int cx, cz, lx, lz;
    worldToChunk(x, z, cx, cz, lx, lz);
    int c = 0;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        const Chunk* ch = w.findChunkLocked(cx, cz);
        if (!ch) return skyAmbient;
        for (int yy = lo; yy < hi; ++yy)
            if (fillsColumn(ch->get(cellIndex(lx, yy, lz)))) ++c;
    }
    // With n = 64, 38 filled cells still give the full sky level and 39 begin to darken it. The
    // fade reaches 0.04 at 58.
    if (10 * c <= 6 * n) return skyAmbient;
    const float t = std::min(3.3333333f * static_cast<float>(c - (6 * n) / 10) / static_cast<float>(n), 1.0f);
    return skyAmbient * (1.0f - t) + 0.04f * t;
}

float CaveAmbient::next(World& w, const glm::vec3& camPos, float skyAmbient) {
    const bool probe = caveAmbient < 0.0f || caveAccum >= 0.234f;
    caveAccum += 0.016f;
    if (probe) {
        caveAccum = 0.0f;
        caveAmbientBase = skyAmbient;
        caveAmbient = probeCaveAmbient(w, camPos, skyAmbient);
        return caveAmbient;
    }
    // A probe of 0.2 under sky 0.5 becomes 0.1 when the sky falls to 0.25. A zero base can't be
    // divided by, so the sky level is used.
    return caveAmbientBase > 0.0f ? caveAmbient * (skyAmbient / caveAmbientBase) : skyAmbient;
}

CaveAmbient& caveAmbientState() {
    static CaveAmbient s;
    return s;
}
