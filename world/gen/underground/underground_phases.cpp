#include "world/gen/underground/underground.h"

void undergroundPhases(GenContext& ctx) {
    cavesPhase(ctx);           // tunnels, chambers and rifts
    slabLedgesPhase(ctx);      // marble and alabaster on the cave walls
    cavernPhase(ctx);          // the chunk's cavern character and its creatures
    trappedWaterCleanup(ctx);  // water below the surface (crater lakes keep theirs)
    deepLavaPools(ctx);        // lava on the floors of deep pockets
    oreVeinsPhase(ctx);        // the fifteen ore rows
    runeTemplePhase(ctx);      // the buried runite sphere and its golem
    glowClustersPhase(ctx);
    lavaPocketsPhase(ctx);
}
