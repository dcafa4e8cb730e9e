#pragma once
// Phases 6 and 7: erosion gullies with their tunnels, then crater lakes,
// volcanic cones, natural arches, Mesa ridges and rock spires. They reshape
// the filled columns but leave heightMap and biomeMap as the column pass set
// them.
#include <cstdint>

#include "world/block_type.h"

struct GenContext;

// Phase 6: every column, lx outer and lz inner.
void erosionGullies(GenContext& ctx);
// Phase 7: the five landform scans, one after another.
void landformPass(GenContext& ctx);

// ---- gullies
// Blocks a gully may cut: stone, dirt, gravel and the bare rocks; never a
// grass-type surface or sand.
bool isErodible(BlockType b);
// Lowest height of the four neighbours, each index clamped to the chunk.
int lowestNeighbour(const GenContext& ctx, int lx, int lz);
// Erosion noise a gully needs at strength E: (1 - E) * 0.7 - 0.2.
double gullyThreshold(double E);
// True when a gully may start: more than 3 above the lowest neighbour and
// erosion noise e at or above the threshold.
bool gullyStarts(int H, int lowest, double e, double E);
// Carves the erodible cells of the column between lowest + 1 and H - 1 where
// the gully noise says so; true when it opened the column to its foot.
bool carveGully(GenContext& ctx, int lx, int lz, int H, int lowest);
// The tunnel from an opened gully's foot into the hill. Needs a floor at y 12
// or above; its walk stops before its centre drops below y 8.35 and never cuts
// Water or Lava.
void gullyTunnel(GenContext& ctx, int lx, int lz, int H, int lowest);

// ---- crater lakes
int craterLakeRadius(double e);  // trunc((e - 0.72) * 25) + 5
// Hollows the lake centred on (lx, lz) for erosion value e and fills it with
// water; each hollowed column is flagged in ctx.craterLake.
void hollowCraterLake(GenContext& ctx, int lx, int lz, double e);

// ---- volcanic cones
struct ConeShape {
    int radius;  // R
    int height;  // Hc
    int vent;    // vent radius
};
ConeShape volcanicConeShape(double f);
// Raises the cone for feature value f on a centre of height H.
void raiseVolcanicCone(GenContext& ctx, int lx, int lz, int H, double f);

// ---- arches, ridges, spires (h: the feature's own cellHash)
struct ArchShape {
    int thickness;  // T: 1 or 2
    int halfSpan;   // R: 2..4
    int top;        // Ytop
    bool alongZ;
};
ArchShape naturalArchShape(int H, uint32_t h);
void buildNaturalArch(GenContext& ctx, int lx, int lz, int H, uint32_t h, BlockType b);
void raiseMesaRidge(GenContext& ctx, int lx, int lz, uint32_t h);
void raiseRockSpire(GenContext& ctx, int lx, int lz, int H, uint32_t h, BlockType b);
