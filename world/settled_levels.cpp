#include "world/settled_levels.h"

#include "world/chunk.h"

void settleFullLevels(Chunk& c) {
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        const BlockType b = c.get(i);
        const bool water = b == B_WATER || b == B_SWAMP_WATER, lava = b == B_LAVA;
        const uint8_t w = c.water(i), l = c.lava(i);
        if (water && w == 0) c.setWater(i, FULL_WATER_LEVEL);
        else if (!water && w != 0) c.setWater(i, 0);
        if (lava && l == 0) c.setLava(i, FULL_LAVA_LEVEL);
        else if (!lava && l != 0) c.setLava(i, 0);
    }
}
