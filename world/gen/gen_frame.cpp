#include <algorithm>

#include "world/gen/dungeons/catacomb.h"
#include "world/gen/dungeons/citadel.h"
#include "world/gen/dungeons/pyramid.h"
#include "world/gen/gen_context.h"
#include "world/gen/landforms/landforms.h"
#include "world/gen/ships/ships.h"
#include "world/gen/vegetation/vegetation.h"
#include "world/gen/structures/landmarks.h"
#include "world/gen/structures/obelisks.h"
#include "world/gen/structures/starter_house.h"
#include "world/gen/structures/user_constructs.h"
#include "world/gen/towers/guard_tower.h"
#include "world/gen/towers/lighthouse.h"
#include "world/gen/towers/rook_keep.h"
#include "world/gen/villages/village.h"
#include "world/settled_levels.h"
#include "world/gen/underground/underground.h"
#include "world/world.h"

GenContext::GenContext(World& w, Chunk& c, GenNoise& n)
    : GenWriter(c),
      world(w),
      cfg(w.config),
      noise(n),
      wl(guardedWaterLevel(w.config.waterLevel)),
      treeBias(w.treeBiasNow()),
      canvas(c.pos.x, c.pos.z, 1, 1, {CanvasPart{&c, heightMap, biomeMap}}, chests) {}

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
        undergroundPhases(ctx);  // caves, caverns, cleanup, ores, Rune Temple, glow, lava pockets
        skyIslandsPhase(ctx);      // floating islands from noise alone
        skyCratersPhase(ctx);      // crater bowls on the 160-block grid
        geodeSpiresPhase(ctx);     // spring shafts on the 400-block grid
        spawnRotundaPhase(ctx);    // the rotunda at the origin (starter structures)
        blackSanctuaryPhase(ctx);  // with dungeons and ruins on
        whiteSanctuaryPhase(ctx);  // with dungeons and ruins on
        dragonCitadelPhase(ctx);   // with dungeons and ruins on: on the sky islands
        desertPyramidPhase(ctx);   // with dungeons and ruins on: the 5 x 5 window of cells
        tundraCatacombPhase(ctx);  // with dungeons and ruins on: the 5 x 5 window of cells
        starterHousePhase(ctx);    // starter structures: one chunk in 80
        villagePhase(ctx);         // starter structures: the 1012-block grid
        obeliskPhase(ctx);         // starter structures: the 632-block grid
        sunkenShipPhase(ctx);      // wrecks just below the surface, whatever the switches
        pirateShipPhase(ctx);      // with dungeons and ruins on: afloat, crew from the host chunk
        guardTowerPhase(ctx);      // dry land, with its undercroft below
        rookKeepPhase(ctx);        // with dungeons and ruins on: paves its whole chunk
        lighthousePhase(ctx);      // low shores, whatever the switches
    }
    userConstructsPhase(ctx);  // last, in both worlds: the player's constructs
    registerGeneratedChests(ctx);
}

void World::generateChunk(Chunk& c) {
    GenContext ctx(*this, c, GenNoise::forThisThread());
    runGenerationPhases(ctx);
    // Structures write blocks only: water they lay reads 0, and what they
    // carve out of the sea keeps the sea's byte. Settled, the chunk is what
    // the world file gives back.
    settleFullLevels(c);
}
