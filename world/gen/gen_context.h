#pragma once
// What one generation run shares between its phases: the chunk with its
// clipped writers, the thread's noise set, the column samples and the
// per-column results that later phases read.
#include "world/gen/gen_noise.h"
#include "world/gen/gen_utils.h"
#include "world/gen/structures/struct_canvas.h"

class World;

struct GenContext : GenWriter {
    World& world;
    const WorldConfig& cfg;
    GenNoise& noise;
    int wl;  // water level, kept where integer arithmetic on it cannot overflow
    int treeBias;  // taken once, so a yearly raise mid-run cannot split a chunk

    // Each column's height (the y of the first cell above its surface block)
    // and BiomeId.
    int heightMap[16][16] = {};
    int biomeMap[16][16] = {};
    float maturity = 0.1f;
    float vegDensity = 0.0f;
    ColumnInputs cols[16][16];
    // Columns a crater lake hollowed below their height: their water is meant
    // to stand there, so the trapped-water cleanup leaves them alone.
    bool craterLake[16][16] = {};
    // Chests the structure builders placed, registered at the end of the run.
    std::vector<PendingChest> chests;
    // This chunk with its maps, as the structure builders see it.
    StructCanvas canvas;

    GenContext(World& w, Chunk& c, GenNoise& n);
    GenContext(const GenContext&) = delete;
    GenContext& operator=(const GenContext&) = delete;
};

// The chest rule: registers with World::setChest, once each, the chests of
// ctx.chests whose cell lies inside the chunk and holds a Chest; where two
// were placed at one cell the later one's contents count. Returns how many
// were registered.
int registerGeneratedChests(GenContext& ctx);
// The chests that rule keeps for chunk c, in placing order of their last entry.
std::vector<PendingChest> chestsToRegister(const std::vector<PendingChest>& placed, const Chunk& c);

// Every phase in its fixed order; World::generateChunk runs this on the
// calling thread's noise set.
void runGenerationPhases(GenContext& ctx);

// Maturity of the chunk at (cx, cz): from age noise alone, every chunk taken
// at age 0 so trees do not depend on how long a chunk waited in the queue.
float chunkMaturity(const GenNoise& n, int cx, int cz);

// The flat world: Stone up to the water level, Grass on top, Plains everywhere.
void fillFlatWorld(GenContext& ctx);

// Heights and biomes of every column, each column filled as soon as it is known.
void columnPass(GenContext& ctx);

// Fills all 256 cells of column (lx, lz) for height H and biome b.
void fillColumn(Chunk& c, int lx, int lz, int wx, int wz, int H, int biome, int wl);
