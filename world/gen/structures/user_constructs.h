#pragma once
// The player's own constructs scattered through new terrain. Each chunk is
// the host of one chance per placement; every chunk a placed construct
// reaches writes its own cells, from the host's site as the column probe
// gives it, so a construct across chunk borders comes out whole in any
// generation order and no worker writes outside its chunk.
#include <cstdint>
#include <string>
#include <vector>

#include "world/chunk.h"

#include "world/constructs/construct_def.h"
#include "world/world_config.h"

class StructCanvas;
class World;
struct GenContext;
struct GenNoise;

// s = s * 31 + c over the name's bytes, each taken as a signed byte.
uint32_t constructNameHash(const std::string& name);

// What host chunk (px, pz) makes of one placement.
struct ConstructSite {
    enum Verdict { NotChosen, BiomeMismatch, HeightOutOfRange, Placed };
    Verdict verdict = NotChosen;
    uint32_t h = 0;
    int rx = 0, rz = 0;  // chunk-local column, 4..11 each
    int ry = 0;          // the first cell above the surface there
    int biome = 0;       // of the host's middle column
};
ConstructSite constructSite(const WorldConfig::ConstructPlacement& p, int px, int pz, GenNoise& n,
                            const WorldConfig& cfg);

// Writes the cells of every host whose construct reaches the canvas's
// window (hosts in x, then z order); Air entries write nothing. Returns the
// number of host chunks examined.
int placeConstructHosts(StructCanvas& cv, const WorldConfig::ConstructPlacement& p, const ConstructDef& def,
                        GenNoise& n, const WorldConfig& cfg);

// The last phase in both worlds: every placement in list order, with the
// host chunk's report lines on standard error.
void userConstructsPhase(GenContext& ctx);

// Every chunk that a placed user construct writes into, for the constructs
// whose host chunk lies within `radius` chunks (a square) of (cx, cz): each
// host's box, as generation places it, and the chunks it covers. Reads the
// construct files once through the world's store (main thread).
std::vector<ChunkPos> userConstructChunksNear(World& world, int cx, int cz, int radius);
