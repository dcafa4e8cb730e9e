#pragma once
// Small helpers every generation phase shares: the positional hash, grid
// division, the clipped block writers bound to the chunk being generated,
// ship axis mapping, tree sizing and the grove test.
#include <cstdint>
#include <utility>

#include "world/chunk.h"

// The positional hash of all terrain generation. Unsigned 32-bit, wrapping;
// signed inputs are taken by their bit patterns.
constexpr uint32_t cellHash(uint32_t a, uint32_t b, uint32_t salt) {
    uint32_t h = a * 374761393u + b * 1234567891u + salt;
    h = (h ^ (h >> 13)) * 1540483477u;
    return h ^ (h >> 15);
}
// Same hash under the name the village and tree builders use.
constexpr uint32_t positionHash(uint32_t a, uint32_t b, uint32_t salt) { return cellHash(a, b, salt); }

// floor(a / b) for b > 0, rounding toward minus infinity.
constexpr int floorDiv(int a, int b) {
    int q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// int(v) (truncation toward zero) followed by a clamp to lo..hi, without the
// undefined conversion of NaN or out-of-range values. For every finite v it
// equals clamp(int(v), lo, hi); when lo > hi, lo wins.
inline int truncClamp(double v, int lo, int hi) {
    if (!(v > static_cast<double>(lo))) return lo;   // also NaN
    if (v >= static_cast<double>(hi)) return hi < lo ? lo : hi;
    return static_cast<int>(v);
}

// Integer clamp where lo wins when lo > hi (never undefined).
constexpr int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The water level generation works with: kept where integer arithmetic on it
// (wl + 75 and the like) stays defined for any stored value; no playable
// world comes near the bound.
constexpr int guardedWaterLevel(int wl) { return clampInt(wl, -(1 << 20), 1 << 20); }

// Height of every column of a flat world: the first cell above its Grass at
// wl + 1, kept within 0..256 when the Grass falls outside the world.
constexpr int flatColumnHeight(int wl) { return clampInt(wl + 2, 0, CHUNK_H); }

// The block writers of one generation run. They write only the block array of
// the chunk being generated: no fluid level, meta, flag or neighbour changes.
// Out-of-range writes are dropped, so a structure spanning chunks is built
// piece by piece, each chunk keeping its own cells.
struct GenWriter {
    Chunk& chunk;
    int ox;  // world x of the chunk's first column
    int oz;

    GenWriter(Chunk& c) : chunk(c), ox(c.pos.x * CHUNK_W), oz(c.pos.z * CHUNK_W) {}

    // World coordinates; dropped outside the chunk or outside y 0..255.
    void genSet(int x, int y, int z, BlockType b) {
        if (static_cast<unsigned>(y) > 255u) return;
        unsigned lx = static_cast<unsigned>(x) - static_cast<unsigned>(ox);
        unsigned lz = static_cast<unsigned>(z) - static_cast<unsigned>(oz);
        if ((lx | lz) > 15u) return;
        chunk.set(cellIndex(static_cast<int>(lx), y, static_cast<int>(lz)), b);
    }
    // Chunk-local coordinates; dropped outside 0..15 / 0..255.
    void genSetLocal(int lx, int y, int lz, BlockType b) {
        if (static_cast<unsigned>(y) > 255u) return;
        if ((static_cast<unsigned>(lx) | static_cast<unsigned>(lz)) > 15u) return;
        chunk.set(cellIndex(lx, y, lz), b);
    }
    // The builders' names for the same two writers.
    void setWorldBlock(int x, int y, int z, BlockType b) { genSet(x, y, z, b); }
    void setLocalBlock(int lx, int y, int lz, BlockType b) { genSetLocal(lx, y, lz, b); }
};

// A ship laid along x (swap clear) or along z (swap set) from its origin column.
struct ShipFrame {
    int ox = 0;
    int oz = 0;
    bool swap = false;
    // (along the keel, across) -> world (x, z).
    std::pair<int, int> shipCell(int along, int across) const {
        return swap ? std::pair<int, int>{ox + across, oz + along}
                    : std::pair<int, int>{ox + along, oz + across};
    }
};

// Trunk height for a tree of base size n: (n + treeBias) * (0.75 * maturity + 0.55)
// in single precision, rounded half away from zero, at least 2.
int treeHeight(int n, int treeBias, float maturity);

// True when the grove grid cell of world column (wx, wz) carries groves of
// the kind that `salt` names: two cells in three do.
bool groveCellOpen(int wx, int wz, int cellSize, uint32_t salt);
