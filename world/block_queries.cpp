#include <cmath>
#include <cstdint>
#include <limits>

#include "world/store/read_section.h"
#include "world/surface_strip.h"
#include "world/world.h"

// getBlock, isSolid and isSolidType are inline in world/world.h (the table
// isSolidType reads is in world/solid_kinds.cpp).

bool World::isColumnLoaded(int x, int z) {
    int cx, cz, lx, lz;
    worldToChunk(x, z, cx, cz, lx, lz);
    ReadSection rs;
    return chunks.findNear(cx, cz) != nullptr;
}

bool World::isColumnReady(int x, int z) {
    int cx, cz, lx, lz;
    worldToChunk(x, z, cx, cz, lx, lz);
    ReadSection rs;
    const Chunk* c = chunks.findNear(cx, cz);
    return c && c->genDone.load(std::memory_order_acquire);
}

// Canopy and ground cover that the surface scan looks through.
static bool skippedBySurfaceScan(BlockType b) {
    if (b >= 45 && b <= 62) return true;    // Birch Log .. Dead Leaves
    if (b >= 101 && b <= 118) return true;  // Oak Leaves .. Moss Patch
    switch (b) {
        case B_AIR: case B_WOOD: case B_LEAVES: case B_FLOWER_RED: case B_FLOWER_YELLOW:
        case B_TALL_GRASS: case B_CACTUS: case B_SNOW: case B_SPRUCE_LOG: case B_SPRUCE_LEAVES:
        case B_FIR_WOOD: case B_FIR_LEAVES:
            return true;
        default:
            return false;
    }
}

BlockType World::getSurfaceBlock(int x, int z, int* yOut) {
    int cx, cz, lx, lz;
    worldToChunk(x, z, cx, cz, lx, lz);
    ReadSection rs;
    if (const Chunk* c = chunks.lookup(cx, cz)) {
        for (int y = CHUNK_H - 1; y >= 0; --y) {
            BlockType b = c->get(cellIndex(lx, y, lz));
            if (!skippedBySurfaceScan(b)) {
                if (yOut) *yOut = y;
                return b;
            }
        }
    }
    if (yOut) *yOut = 0;
    return B_AIR;
}

void getSurfaceStrip(const World& world, int x, int chunkZ, uint16_t wanted, BlockType blocks[CHUNK_W],
                     int heights[CHUNK_W]) {
    const int cx = floorDiv16(x), lx = x & 15;
    // Columns still looking: every wanted one starts as Air at 0, which is
    // also what a column of nothing but skipped kinds ends with.
    uint32_t open = wanted;
    for (int lz = 0; lz < CHUNK_W; ++lz)
        if (open >> lz & 1u) {
            blocks[lz] = B_AIR;
            heights[lz] = 0;
        }
    ReadSection rs;
    const Chunk* c = world.chunks.lookup(cx, chunkZ);
    if (!c) return;
    for (int y = CHUNK_H - 1; y >= 0 && open != 0; --y) {
        const int row = cellIndex(lx, y, 0);
        // Most rows above the ground are Air from end to end: one pass
        // without branches tells so (Air is kind 0).
        static_assert(B_AIR == 0);
        unsigned any = 0;
        for (int lz = 0; lz < CHUNK_W; ++lz) any |= c->get(row + lz);
        if (any == 0) continue;
        for (int lz = 0; lz < CHUNK_W; ++lz) {
            if (!(open >> lz & 1u)) continue;
            const BlockType b = c->get(row + lz);
            if (skippedBySurfaceScan(b)) continue;
            blocks[lz] = b;
            heights[lz] = y;
            open &= ~(1u << lz);
        }
    }
}

RaycastHit World::raycast(glm::vec3 origin, glm::vec3 direction, float maxDist) {
    RaycastHit out;
    // "!(maxDist > 0)" also refuses a NaN distance.
    if (!(maxDist > 0.0f)) return out;
    float len = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (!(len > 0.0f) || !std::isfinite(len)) return out;  // zero or broken direction: a miss
    glm::vec3 d = direction / len;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return out;
    // Cells are ints; an origin beyond their range cannot hit a loaded chunk.
    const float lim = 2.0e9f;
    if (std::fabs(origin.x) > lim || std::fabs(origin.y) > lim || std::fabs(origin.z) > lim) return out;

    glm::ivec3 c(static_cast<int>(std::floor(origin.x)), static_cast<int>(std::floor(origin.y)),
                 static_cast<int>(std::floor(origin.z)));
    glm::ivec3 step;
    glm::vec3 tMax, tDelta;
    const float INF = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a) {
        step[a] = d[a] > 0.0f ? 1 : -1;
        if (d[a] == 0.0f) {  // never steps along this axis
            tMax[a] = INF;
            tDelta[a] = INF;
            continue;
        }
        float ad = std::fabs(d[a]);
        tMax[a] = d[a] > 0.0f ? (static_cast<float>(c[a]) + 1.0f - origin[a]) / ad
                              : (origin[a] - static_cast<float>(c[a])) / ad;
        tDelta[a] = std::fabs(1.0f / d[a]);
    }
    // A ray never needs to travel further than this; it bounds the loop for
    // huge or infinite distances.
    const float MAX_RAY = 100000.0f;
    if (maxDist > MAX_RAY) maxDist = MAX_RAY;
    glm::ivec3 normal(0);
    for (;;) {
        if (c.y >= 0 && c.y < CHUNK_H && getBlock(c.x, c.y, c.z) != B_AIR) {
            out.block = c;
            out.normal = normal;
            out.hit = true;
            return out;
        }
        int axis;
        if (tMax.x < tMax.y && tMax.x < tMax.z) axis = 0;
        else if (tMax.z <= tMax.y) axis = 2;
        else axis = 1;
        float t = tMax[axis];
        // Written so that a NaN ends the loop too.
        if (!(t < maxDist)) return out;
        // Above or below the world and moving away from it: nothing left to hit.
        if ((c.y >= CHUNK_H && step.y > 0) || (c.y < 0 && step.y < 0) ||
            ((c.y >= CHUNK_H || c.y < 0) && d.y == 0.0f))
            return out;
        if ((step[axis] > 0 && c[axis] == INT32_MAX) || (step[axis] < 0 && c[axis] == INT32_MIN)) return out;
        c[axis] += step[axis];
        normal = glm::ivec3(0);
        normal[axis] = -step[axis];
        tMax[axis] += tDelta[axis];
    }
}
