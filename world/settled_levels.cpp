#include "world/settled_levels.h"

#include "world/chunk.h"

namespace {
// The cells of one stretch of 256 (one lx, sixteen heights) share a band of
// each level store: a stretch without a fluid block and without a band has
// nothing to settle, and that is most of a chunk.
constexpr int SETTLE_STRETCH = 256;

// Bit 1 for a water block, bit 2 for lava, looked up by the block's low nine
// bits: every fluid block lies below 512, so a stretch whose bits read 0
// holds none; a block beyond that only sends its stretch the careful way.
constexpr int FLUID_BITS_SIZE = 512;
struct FluidBits {
    uint8_t bits[FLUID_BITS_SIZE] = {};
    constexpr FluidBits() {
        bits[B_WATER] = bits[B_SWAMP_WATER] = 1;
        bits[B_LAVA] = 2;
    }
};
constexpr FluidBits FLUID_BITS;
static_assert(B_WATER < FLUID_BITS_SIZE && B_SWAMP_WATER < FLUID_BITS_SIZE && B_LAVA < FLUID_BITS_SIZE);
}  // namespace

void settleFullLevels(Chunk& c) {
    for (int first = 0; first < CHUNK_CELLS; first += SETTLE_STRETCH) {
        const int end = first + SETTLE_STRETCH;
        unsigned fluid = 0;
        for (int i = first; i < end; ++i) fluid |= FLUID_BITS.bits[c.get(i) & (FLUID_BITS_SIZE - 1)];
        const bool anyWater = (fluid & 1u) != 0, anyLava = (fluid & 2u) != 0;
        if (anyWater)
            for (int i = first; i < end; ++i) {
                const BlockType b = c.get(i);
                const bool water = b == B_WATER || b == B_SWAMP_WATER;
                const uint8_t w = c.water(i);
                if (water && w == 0) c.setWater(i, FULL_WATER_LEVEL);
                else if (!water && w != 0) c.setWater(i, 0);
            }
        else if (c.waterRow(first) != nullptr)  // no water block: a level kept in the band goes
            for (int i = first; i < end; ++i)
                if (c.water(i) != 0) c.setWater(i, 0);
        if (anyLava)
            for (int i = first; i < end; ++i) {
                const bool lava = c.get(i) == B_LAVA;
                const uint8_t l = c.lava(i);
                if (lava && l == 0) c.setLava(i, FULL_LAVA_LEVEL);
                else if (!lava && l != 0) c.setLava(i, 0);
            }
        else if (c.lavaRow(first) != nullptr)
            for (int i = first; i < end; ++i)
                if (c.lava(i) != 0) c.setLava(i, 0);
    }
}
