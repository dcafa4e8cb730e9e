#pragma once
// Phase 5: the plants and trees of every biome that carries them.
#include <cstdint>

struct GenContext;

// What the vegetation of one column is decided from: its place in the chunk,
// its height (the surface block is at H - 1), its biome and its two hashes
// (colHash picks kinds and sizes, treeHash decides whether a tree stands).
// The surface block is read from the chunk; maturity, vegDensity, the water
// level and the tree bias from the context.
struct VegColumn {
    int lx = 0, lz = 0;
    int H = 1;
    int biome = 0;
    uint32_t colHash = 0;
    uint32_t treeHash = 0;
};

// The hashes of world column (wx, wz).
uint32_t vegColumnHash(int wx, int wz);
uint32_t vegTreeHash(int wx, int wz);

// Canopy size for growTree: max(2, k * vegDensity rounded half away from zero).
int canopySize(int k, float vegDensity);

// Runs the rule of the column's biome (Skyland and the unnamed biome get none).
void vegetateColumn(GenContext& ctx, const VegColumn& col);

// Every column of the chunk, lx outer and lz inner.
void vegetationPass(GenContext& ctx);
