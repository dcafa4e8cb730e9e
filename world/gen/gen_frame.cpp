#include <algorithm>

#include "world/gen/gen_context.h"
#include "world/gen/landforms/landforms.h"
#include "world/gen/vegetation/vegetation.h"
#include "world/world.h"

namespace {
// Keeps integer arithmetic on the water level (wl + 75 and the like) defined
// for any stored value; no playable world comes near the bound.
int guardedWaterLevel(int wl) { return std::clamp(wl, -(1 << 20), 1 << 20); }
}  // namespace

GenContext::GenContext(World& w, Chunk& c, GenNoise& n)
    : GenWriter(c), world(w), cfg(w.config), noise(n), wl(guardedWaterLevel(w.config.waterLevel)) {}

float chunkMaturity(const GenNoise& n, int cx, int cz) {
    double raw = (n.ageNoise.GetValue(cx * 0.5, 0, cz * 0.5) + 1.0) * 0.5;
    float a = static_cast<float>(raw);
    a = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
    // The chunk's age only says how long it waited in the queue; taking it
    // would make trees differ between runs, players and regenerations.
    const float t = 0.0f;
    const float m = a + t;
    return m > 1.8f ? 1.0f : 0.5f * m + 0.1f;
}

void runGenerationPhases(GenContext& ctx) {
    ctx.noise.refresh(ctx.cfg);
    ctx.maturity = chunkMaturity(ctx.noise, ctx.chunk.pos.x, ctx.chunk.pos.z);
    ctx.vegDensity = 0.55f * ctx.maturity + 0.65f;

    if (ctx.cfg.flatWorld) {
        fillFlatWorld(ctx);  // nothing but the user constructs follows
    } else {
        sampleColumnNoise(ctx.noise, ctx.ox, ctx.oz, ctx.cols);
        columnPass(ctx);        // heights, biomes, blend and the column fill
        vegetationPass(ctx);    // plants and trees (not on Skyland columns)
        erosionGullies(ctx);    // gullies and gully tunnels
        landformPass(ctx);      // crater lakes, cones, arches, Mesa ridges, spires
        // Later steps, in this order, each added here with its feature:
        //   caves, then slab ledges
        //   cavern decoration and cavern spawn reports
        //   cleanup: trapped water, deep lava pools
        //   ore veins
        //   Rune Temple
        //   glow clusters and lava pockets
        //   sky islands, Sky Craters, Geode Spires
        //   spawn rotunda (starter structures)
        //   with dungeons and ruins on: Black and White Marble Sanctuaries,
        //     Dragon Citadel, Desert Pyramid, Tundra Catacomb
        //   with starter structures on: starter house, villages, territory obelisks
        //   Sunken Ship, Pirate Ship, Guard Tower, Rook Keep, Lighthouse
    }
    // Last, in both worlds: user constructs, added with that feature.
}

void World::generateChunk(Chunk& c) {
    GenContext ctx(*this, c, GenNoise::forThisThread());
    runGenerationPhases(ctx);
}
