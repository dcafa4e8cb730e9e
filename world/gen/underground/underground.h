#pragma once
// Phases 8-14 of generation, below the ground: caves and slab ledges, the
// cavern character with its creature reports, the cleanup of trapped water
// and deep lava pools, ore veins, the Rune Temple, glow clusters and lava
// pockets. Each writes only the chunk being generated.
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "world/gen/gen_context.h"

// ---- caves (caves.cpp) ----

// What one column's cells must beat to be carved, for erosion E and the
// column's canyon value c.
struct CaveThresholds {
    double tunnel = 0.0;   // t1^2 + t2^2 below this: tunnel
    double chamber = 0.0;  // ch above this: chamber
    double k = 0.0;        // canyon strength 0..1
    bool rift = false;     // k > 0.3: rifts are possible
};
CaveThresholds caveThresholds(double erosion, double canyon);

enum class CaveSample { Tunnel1, Tunnel2, Chamber, Rift };

// Whether a carvable cell is carved; sample(which) returns that noise value.
// Samples are asked for only while they can still change the answer: a
// first tunnel sample whose square alone reaches the limit rules the tunnel
// out (adding a square never rounds below it), and a carved cell needs no
// further test. The answer is the one all four samples would give.
template <class Sample>
bool caveCellCarved(const CaveThresholds& th, Sample&& sample) {
    const double t1 = sample(CaveSample::Tunnel1);
    const double t1sq = t1 * t1;
    if (t1sq < th.tunnel) {
        const double t2 = sample(CaveSample::Tunnel2);
        if (t1sq + t2 * t2 < th.tunnel) return true;
    }
    if (sample(CaveSample::Chamber) > th.chamber) return true;
    return th.rift && std::fabs(sample(CaveSample::Rift)) < 0.15 * th.k;
}

// The blocks caves may cut through (Air is left as it is).
bool isCaveCarvable(BlockType b);

// The most a Perlin module's value can change per unit of its input along
// one axis (an upper bound, for libnoise's gradient noise).
double perlinSlopeBound(const noise::module::Perlin& m);

// Tunnels, chambers and rifts between y 9 and 64. Asks the noise modules
// only where neither the slope bound from the last value known nor the
// column's lattice gradients can decide the tests.
void cavesPhase(GenContext& ctx);
// Marble or Alabaster slabs on the exposed Stone and Gravel of y 8..63.
void slabLedgesPhase(GenContext& ctx);

// ---- caverns and cleanup (caverns.cpp, cleanup.cpp) ----

// The chunk's cavern character: 0 stalactites, amethyst and moss; 1 giant
// mushrooms and moss; 2 obsidian spikes and walls (below y 35 only).
int cavernKind(int seed, int ox, int oz);
// A chunk reports creatures from at most this many columns.
constexpr int MAX_CAVERN_REPORTS = 2;
// Only columns whose hash is a multiple of this may report.
constexpr uint32_t CAVERN_REPORT_STRIDE = 64;

// Decorates the caves by the chunk's character and reports its creatures
// (at most MAX_CAVERN_REPORTS, once in the world's life) through the world.
void cavernPhase(GenContext& ctx);
// Water below a column's surface (not in crater lakes) becomes Air; small
// lava pools settle on the floors of deep pockets.
void trappedWaterCleanup(GenContext& ctx);
void deepLavaPools(GenContext& ctx);

// ---- ore veins (ore_veins.cpp) ----

struct OreSpec {
    BlockType block;
    int minY, maxY, length, veins;
};
constexpr int ORE_ROWS = 15;
extern const OreSpec ORE_SPECS[ORE_ROWS];

// One step of a vein's walk: the cell it stands on and the step's hash.
struct OreStep {
    int x, y, z;
    uint32_t hs;
};
// The walk of vein v of a row in the chunk at (ox, oz), chunk-local.
std::vector<OreStep> oreVeinWalk(const OreSpec& row, uint32_t v, int ox, int oz);
// The veins of every row; depends on the chunk position alone (no seed).
void oreVeinsPhase(GenContext& ctx);

// ---- Rune Temple, glow clusters, lava pockets (rune_temple.cpp, glow_lava.cpp) ----

struct RuneTempleSite {
    bool present = false;
    int tx = 0, ty = 0, tz = 0;  // chunk-local centre
};
RuneTempleSite runeTempleSite(int seed, int rarity, int ox, int oz);
void runeTemplePhase(GenContext& ctx);

// Glow attempt i (0..2) of the chunk at (ox, oz): a seed cell and its
// companion, each turned from Stone into Strontium Aluminate.
struct GlowCluster {
    bool present = false;
    glm::ivec3 seedCell{0};
    glm::ivec3 companion{0};  // may lie beyond the chunk's edge (then dropped)
};
GlowCluster glowCluster(int seed, int ox, int oz, int i);
void placeGlowCluster(Chunk& c, const GlowCluster& g);
void glowClustersPhase(GenContext& ctx);

// Lava pocket attempt i (0..11): a w x d sheet at height y from corner (lx, lz).
struct LavaPocket {
    int lx = 0, y = 0, lz = 0, w = 0, d = 0;
};
LavaPocket lavaPocket(int seed, int ox, int oz, int i);
// Fills the pocket when all of it lies in the chunk, sealed in Stone above,
// below and inside; otherwise writes nothing. True when filled.
bool placeLavaPocket(Chunk& c, const LavaPocket& p);
void lavaPocketsPhase(GenContext& ctx);

// All of the above in their order (phases 8-14).
void undergroundPhases(GenContext& ctx);
