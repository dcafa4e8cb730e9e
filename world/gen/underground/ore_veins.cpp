/*
 * Threads ore through a chunk's Stone along short random walks. The phase goes through the spec
 * table row by row, computes each vein's complete walk without reading the chunk, then turns the
 * visited cells and one or two neighbours of each into ore. Only Stone is replaced, so where veins
 * cross, the earlier row keeps the cell and the table's order matters.
 */
#include "world/gen/underground/underground.h"

const OreSpec ORE_SPECS[ORE_ROWS] = {
    {B_COAL_ORE, 24, 120, 10, 28},   {B_COPPER_ORE, 16, 90, 8, 20},   {B_IRON_ORE, 12, 80, 7, 18},
    {B_GOLD_ORE, 8, 50, 5, 8},       {B_MITHRIL_ORE, 6, 35, 4, 5},    {B_ADAMANTITE_ORE, 4, 22, 3, 3},
    {B_RUNITE_ORE, 2, 14, 3, 2},     {B_TOPAZ_ORE, 8, 40, 3, 4},      {B_AMETHYST_ORE, 6, 32, 3, 3},
    {B_OPAL_ORE, 6, 28, 3, 3},       {B_EMERALD_ORE, 5, 24, 2, 3},    {B_SAPPHIRE_ORE, 4, 20, 2, 2},
    {B_RUBY_ORE, 4, 18, 2, 2},       {B_DIAMOND_ORE, 2, 14, 2, 2},    {B_OBSIDIAN, 1, 10, 6, 4},
};

namespace {
uint32_t mix(uint32_t v) {
    v = (v ^ (v >> 13)) * 1540483477u;
    return v ^ (v >> 15);
}

constexpr int OFF[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};

int clampI(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

struct Vein {
    Chunk& c;
    BlockType ore;

    void stoneToOre(int x, int y, int z) {
        // Neighbour offsets can step past the walk's own limits, so this drops cells outside the
        // chunk and keeps layer 0 untouched.
        if (x < 0 || x > 15 || z < 0 || z > 15 || y < 1 || y > 255) return;
        const int idx = cellIndex(x, y, z);
        if (c.get(idx) == B_STONE) c.set(idx, ore);
    }
};
}  // namespace

std::vector<OreStep> oreVeinWalk(const OreSpec& row, uint32_t v, int ox, int oz) {
    std::vector<OreStep> steps;
    const int range = row.maxY - row.minY;
    // Guards the modulo by range and the cast of length to unsigned, where a negative value would
    // become a huge step count.
    if (range < 1 || row.length <= 0) return steps;
    const uint32_t b = static_cast<uint32_t>(row.block);
    const uint32_t uox = static_cast<uint32_t>(ox), uoz = static_cast<uint32_t>(oz);
    const int midY = (row.minY + row.maxY) / 2;
    const uint32_t h = mix(b * 1007588783u + uox * 3027668591u + 17u * uoz + 13u * v - v * 1671637545u);
    int x = static_cast<int>(h & 15u), z = static_cast<int>((h >> 5) & 15u);
    // maxY itself is never a starting height: coal, with range 96, starts at 24 to 119.
    int y = row.minY + static_cast<int>((h >> 10) % static_cast<uint32_t>(range));
    const uint32_t l = h * 1664525u + 1013904223u;
    int sx = (l & 1u) ? 1 : -1, sz = (l & 4u) ? 1 : -1, sy = 0;
    steps.reserve(static_cast<size_t>(row.length));
    for (uint32_t m = 0; m < static_cast<uint32_t>(row.length); ++m) {
        const uint32_t wx = uox + static_cast<uint32_t>(x), wz = uoz + static_cast<uint32_t>(z);
        const uint32_t uy = static_cast<uint32_t>(y);
        // The cell is recorded before the move, so the first step is the starting cell. The hash
        // uses world x and z plus the step number, so revisiting a cell at another step can still
        // give a different hash.
        steps.push_back({x, y, z, mix((wx + 3u * m) * 374761393u + (uy + 5u * m) * 1234567891u + wz + b + 7u * m)});
        const uint32_t hd = mix((wx + 11u * m) * 374761393u + (uy + 7u * m) * 1234567891u + wz + b + 3u * m);
        bool reset = false;
        if (hd % 5u == 4u) {
            // Vertical steps pull towards the middle of the row's range: for coal (midY 72) the
            // walk rises from y = 72 and sinks from 73. If bit 9 is clear, the reset below cancels
            // this.
            sy = midY >= y ? 1 : -1;
            if (hd & (1u << 9)) sx = sz = 0;  // a vertical step
            else reset = true;
        } else {
            sy = 0;
            if (hd & (1u << 3)) sx = clampI(sx + ((hd & (1u << 5)) ? 1 : -1), -1, 1);
            else sz = clampI(sz + ((hd & (1u << 7)) ? 1 : -1), -1, 1);
            // Without a reset the walk would stand still: sx = 1, sz = 0 with bit 3 set and bit 5
            // clear turns sx to 0, leaving no heading.
            reset = sx == 0 && sz == 0;
        }
        if (reset) {
            sx = (hd & 1u) ? 1 : -1;
            sz = 0;
            sy = 0;
        }
        // Pressed against an edge, the walk slides along it.
        x = clampI(x + sx, 0, 15);
        z = clampI(z + sz, 0, 15);
        // Clamped to the world's limits, not the row's, so a walk may leave minY..maxY.
        y = clampI(y + sy, 1, 255);
    }
    return steps;
}

void oreVeinsPhase(GenContext& ctx) {
    for (const OreSpec& row : ORE_SPECS) {
        if (row.veins <= 0) continue;
        Vein vein{ctx.chunk, row.block};
        for (uint32_t v = 0; v < static_cast<uint32_t>(row.veins); ++v)
            for (const OreStep& s : oreVeinWalk(row, v, ctx.ox, ctx.oz)) {
                vein.stoneToOre(s.x, s.y, s.z);
                const int* o = OFF[s.hs % 6u];
                vein.stoneToOre(s.x + o[0], s.y + o[1], s.z + o[2]);
                if (s.hs & 1u) {
                    // Never the same neighbour as the first: hs is odd here and so is the
                    // constant, so the XOR is even. The first index is then odd, the second even.
                    const int* o2 = OFF[(s.hs ^ 2654435761u) % 6u];
                    vein.stoneToOre(s.x + o2[0], s.y + o2[1], s.z + o2[2]);
                }
            }
    }
}
