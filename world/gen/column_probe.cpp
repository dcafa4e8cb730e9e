/*
 * Finds a column's height and biome without building its chunk: a flat world returns a fixed
 * height and plains before any noise is refreshed or read, and other worlds sample the noise at
 * that column.
 */
#include "world/gen/column_probe.h"

#include "world/gen/gen_biomes.h"
#include "world/gen/gen_columns.h"
#include "world/gen/gen_noise.h"
#include "world/gen/gen_utils.h"

ColumnProbe probeColumn(GenNoise& n, const WorldConfig& cfg, int wx, int wz) {
    const int wl = guardedWaterLevel(cfg.waterLevel);
    ColumnProbe p;
    if (cfg.flatWorld) {
        p.height = flatColumnHeight(wl);
        p.biome = BIOME_PLAINS;
        return p;
    }
    n.refresh(cfg);
    ColumnInputs in;
    sampleColumnInputs(n, wx, wz, in);
    p.height = columnHeightAndBiome(n, in, wx, wz, wl, cfg.landOceanRatio, p.biome);
    return p;
}

ColumnProbe probeColumn(const WorldConfig& cfg, int wx, int wz) {
    return probeColumn(GenNoise::forThisThread(), cfg, wx, wz);
}
