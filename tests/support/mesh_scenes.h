/*
 * Builds small worlds whose centre chunk has all eight neighbours in place. Scene fills its nine
 * chunks from sines and an integer hash of world coordinates, so the same Land gives the same
 * blocks each time. generatedScene instead searches the world generator's output, sorts it with
 * landOf and keeps the first chunk of each kind. A change to a constant, a salt or the order of
 * writes can change the blocks, and with them the pinned vertex lists.
 */
#pragma once
// The mesher's benchmark chunks: the centre of a 3 x 3 block of hand-made
// layered terrain (plains, mountains, ocean, forest) and of generated terrain
// sorted by what it holds. Shared by the benchmarks and the tests that pin
// their vertex lists.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "world/world.h"

namespace mesh_scenes {

// The values double as landOf's results and as indexes into generatedScene's arrays, so they must
// stay 0 to 3.
enum Land { Plains, Mountains, Ocean, Forest };
constexpr int WATER_LEVEL = 96;

// Unsigned arithmetic wraps, so negative coordinates and overflow are well defined; a different
// salt gives each use its own pattern.
inline uint32_t hash2(int a, int b, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 1234567891u + salt;
    h = (h ^ (h >> 13)) * 1540483477u;
    return h ^ (h >> 15);
}

// Takes world coordinates, so the surface runs on across chunk borders. The cast cuts towards
// zero: in Ocean a sine term of -3.7 gives 67, not 66.
inline int surfaceHeight(Land land, int x, int z) {
    const double fx = x, fz = z;
    switch (land) {
        case Plains: return 100 + static_cast<int>(3.0 * std::sin(fx * 0.11) + 2.0 * std::cos(fz * 0.07));
        case Mountains:
            return 120 + static_cast<int>(30.0 * std::sin(fx * 0.09) * std::cos(fz * 0.08) + 8.0 * std::sin(fz * 0.31));
        case Ocean: return 70 + static_cast<int>(4.0 * std::sin(fx * 0.13 + fz * 0.05));
        case Forest: return 102 + static_cast<int>(2.0 * std::sin(fx * 0.2) + 2.0 * std::sin(fz * 0.17));
    }
    return 100;
}

inline void put(Chunk& c, int lx, int y, int lz, BlockType b) {
    if (y >= 0 && y < CHUNK_H) c.set(cellIndex(lx, y, lz), b);
}

// Strata, surface, caves, water and plants of one chunk.
inline void fillChunk(Chunk& c, Land land) {
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            const int x = c.pos.x * 16 + lx, z = c.pos.z * 16 + lz;
            const int h = surfaceHeight(land, x, z);
            for (int y = 0; y <= h; ++y) {
                BlockType b = B_STONE;
                // Later tests override earlier ones. With h = 130 on Mountains, cells 127 to 129
                // turn to dirt and then back to stone, and 130 gets grass; snow starts at 136.
                if (y > h - 4) b = B_DIRT;
                if (y == h) b = land == Ocean ? B_SAND : (land == Mountains && h > 135 ? B_SNOW : B_GRASS);
                if (land == Mountains && y > h - 4 && h > 125 && y < h) b = B_STONE;
                // A few caves.
                const uint32_t r = hash2(x / 3, (y / 3) * 7 + z / 3, 91);
                // Dividing by 3 gives a group of 3 x 3 x 3 cells one hash, so caves are wider than
                // a cell. The limits keep cells 0 to 10 and the top seven closed.
                if (y > 10 && y < h - 6 && r % 23 == 0) b = B_AIR;
                if (y > 5 && y < 40 && hash2(x, y * 131 + z, 17) % 97 == 0) b = B_COAL_ORE;
                put(c, lx, y, lz, b);
            }
            // Runs only where h is below 96: an ocean floor at 70 gets water in cells 71 to 96.
            for (int y = h + 1; y <= WATER_LEVEL; ++y) {
                put(c, lx, y, lz, B_WATER);
                c.setWater(cellIndex(lx, y, lz), 8);
            }
            if (h < WATER_LEVEL) continue;
            const uint32_t v = hash2(x, z, 5);
            if (land != Mountains && v % 7 == 0) put(c, lx, h + 1, lz, B_TALL_GRASS);
            if (land == Plains && v % 53 == 0) put(c, lx, h + 1, lz, B_FLOWER_RED);
        }
    if (land != Forest) return;
    // Trees: trunks with a 5 x 5 crown, cut at the chunk border.
    for (int t = 0; t < 4; ++t) {
        // Gives 2 to 13, so a crown reaching 2 cells each way spans 0 to 15 at most.
        const int tx = 2 + static_cast<int>(hash2(c.pos.x, c.pos.z, 100 + t) % 12);
        const int tz = 2 + static_cast<int>(hash2(c.pos.z, c.pos.x, 200 + t) % 12);
        const int h = surfaceHeight(land, c.pos.x * 16 + tx, c.pos.z * 16 + tz);
        for (int y = h + 1; y <= h + 5; ++y) put(c, tx, y, tz, B_WOOD);
        for (int dy = 3; dy <= 6; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                for (int dz = -2; dz <= 2; ++dz) {
                    const int lx = tx + dx, lz = tz + dz;
                    if (lx < 0 || lx > 15 || lz < 0 || lz > 15 || (dx == 0 && dz == 0 && dy < 6)) continue;
                    // Cuts the four corners off the lower three layers and leaves a plus of five
                    // cells on top.
                    if (std::abs(dx) + std::abs(dz) > (dy == 6 ? 1 : 3)) continue;
                    put(c, lx, h + dy, lz, B_LEAVES);
                }
    }
}

struct Scene {
    World w{WorldThreads::None};
    Chunk* centre = nullptr;
    explicit Scene(Land land) {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                Chunk* c = new Chunk({dx + 10, dz - 4});
                fillChunk(*c, land);
                c->generated.store(true);
                c->genDone.store(true);
                w.chunks[c->pos] = c;
                if (dx == 0 && dz == 0) centre = c;
            }
    }
};

// ---- Generated terrain: the world generator's own chunks, sorted by what they hold ----

struct GeneratedScene {
    World w{WorldThreads::None};
    Chunk* centre = nullptr;
};

// What a generated chunk looks like from above: 0 plains, 1 mountains, 2 ocean, 3 forest.
inline int landOf(const Chunk& c) {
    int water = 0, leaves = 0, top = 0;
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        const BlockType b = c.get(i);
        if (b == B_WATER) ++water;
        else if (b == B_LEAVES || (b >= B_BIRCH_LEAVES && b <= B_DEAD_LEAVES) || (b >= B_OAK_LEAVES && b <= B_MOSSY_OAK_LEAVES)) ++leaves;
        // Reads y from the cell index: 6341 / 16 is 396, and 396 % 256 is 140.
        if (b != B_AIR && b != B_WATER) top = std::max(top, i / 16 % 256);
    }
    if (water > 2000) return Ocean;
    if (leaves > 150) return Forest;
    if (top > 140) return Mountains;
    return Plains;
}

// The first call builds the scenes and later calls reuse them, so it must finish before another
// thread calls. land must be 0 to 3; the result is null when the search found no such chunk.
inline GeneratedScene* generatedScene(int land) {
    static GeneratedScene scenes[4];
    static bool ready = false;
    if (!ready) {
        ready = true;
        World probe{WorldThreads::None};
        Chunk c({0, 0});
        ChunkPos found[4];
        bool have[4] = {false, false, false, false};
        for (int i = 0; i < 400 && !(have[0] && have[1] && have[2] && have[3]); ++i) {
            // Walks a 20 x 20 grid in steps of 23 chunks, from -230 to 207 on each axis.
            c.pos = {(i % 20) * 23 - 230, (i / 20) * 23 - 230};
            for (int k = 0; k < CHUNK_CELLS; ++k) {
                // The one probe chunk is reused, so blocks and water of the last position are
                // cleared first.
                c.set(k, B_AIR);
                c.setWater(k, 0);
            }
            probe.generateChunk(c);
            const int l = landOf(c);
            if (!have[l]) have[l] = true, found[l] = c.pos;
        }
        for (int l = 0; l < 4; ++l) {
            if (!have[l]) continue;
            GeneratedScene& g = scenes[l];
            for (int dx = -1; dx <= 1; ++dx)
                for (int dz = -1; dz <= 1; ++dz) {
                    Chunk* n = new Chunk({found[l].x + dx, found[l].z + dz});
                    g.w.generateChunk(*n);
                    n->generated.store(true);
                    n->genDone.store(true);
                    std::lock_guard<std::mutex> lk(g.w.chunkMutex);
                    g.w.chunks[n->pos] = n;
                    if (dx == 0 && dz == 0) g.centre = n;
                }
        }
    }
    return scenes[land].centre ? &scenes[land] : nullptr;
}


}  // namespace mesh_scenes
