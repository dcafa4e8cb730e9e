/*
 * Decides from a hash of the chunk coordinates which chunks hold a ruin, and scans the square of
 * chunks around a point for the closest one on high enough ground. The search filters with the
 * same chunk test and samples the surface only for ruins nearer than the best so far. No state is
 * kept between calls, and `place` is written only when a ruin is accepted, so on failure it keeps
 * its old value.
 */
#include "world/marble_ruins.h"

#include <cmath>

#include "world/chunk.h"
#include "world/world.h"

bool marbleRuinInChunk(MarbleRuin kind, int cx, int cz, int32_t rarity) {
    if (rarity < 1) return false;
    // Unsigned arithmetic wraps, so negative chunk coordinates and large products stay well
    // defined.
    const uint32_t x = static_cast<uint32_t>(cx), z = static_cast<uint32_t>(cz);
    uint32_t h = kind == MarbleRuin::Black ? x * 576930813u - z * 487182333u + 346832u
                                           : 73294u - x * 1469468125u - z * 1669709579u;
    h = (h ^ (h >> 13)) * 1540483477u;
    h ^= h >> 15;
    return h % static_cast<uint32_t>(rarity) == 0;
}

bool nearestMarbleRuin(const World& world, MarbleRuin kind, glm::vec3 from, glm::vec3& place) {
    const int32_t rarity =
        kind == MarbleRuin::Black ? world.config.blackSanctuaryRarity : world.config.whiteSanctuaryRarity;
    if (rarity < 1) return false;
    // Floor, not truncation: at negative coordinates the body stands in the
    // chunk below zero.
    const int px = static_cast<int>(std::floor(from.x)), pz = static_cast<int>(std::floor(from.z));
    const int pcx = floorDiv16(px), pcz = floorDiv16(pz);
    const int R = MARBLE_RUIN_SEARCH_RADIUS;
    double best = 1e12;
    bool found = false;
    for (int cx = pcx - R; cx <= pcx + R; ++cx) {
        for (int cz = pcz - R; cz <= pcz + R; ++cz) {
            if (!marbleRuinInChunk(kind, cx, cz, rarity)) continue;
            const int rx = cx * 16 + 8, rz = cz * 16 + 8;
            const double dx = rx - px, dz = rz - pz;
            const double d = dx * dx + dz * dz;
            if (d >= best) continue;  // distance first: the surface costs noise
            int surface = 0;
            world.sampleSurfaceFast(rx, rz, &surface);
            if (surface <= world.config.waterLevel + 4) continue;
            best = d;
            found = true;
            place = glm::vec3(rx + 0.5f, static_cast<float>(surface + 3), rz + 0.5f);
        }
    }
    return found;
}
