/*
 * Chooses host chunks for the two sanctuaries by hash and ground height, and writes the whole
 * structure around the host's centre. Both kinds run through one builder, which takes its blocks
 * from a table and branches for a few details of the White one. The builder's numbered steps write
 * without looking at what is there, so a later step replaces an earlier one where they meet and
 * their order is part of the result. Heights are counted from the ground s, and positions from the
 * centre, so each chunk in reach computes the same shape and keeps its part.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "world/gen/gen_context.h"
#include "world/gen/structures/landmarks.h"
#include "world/world.h"

// trunc(34 cos a), trunc(34 sin a) for a = k * 0.2617994 in single precision;
// the uneven 16 and 17 come from the float rounding and are part of the layout.
const int SANCTUARY_PILLARS[24][2] = {
    {34, 0},    {32, 8},    {29, 17},   {24, 24},   {16, 29},   {8, 32},   {0, 34},    {-8, 32},
    {-17, 29},  {-24, 24},  {-29, 17},  {-32, 8},   {-34, 0},   {-32, -8}, {-29, -17}, {-24, -24},
    {-16, -29}, {-8, -32},  {0, -34},   {8, -32},   {16, -29},  {24, -24}, {29, -16},  {32, -8},
};

namespace {
// What differs between the kinds in blocks. latticeTop is the highest dy of the lattice sphere;
// White stops at 25 because its crown takes over from dy = 26.
struct Twin {
    BlockType evenFloor, oddFloor, trunk, leaves, shaft, decor, course, lattice;
    int latticeTop;
};
constexpr Twin BLACK = {B_MARBLE_BLACK, B_DUNGEON_BRICK,       B_DARK_OAK_LOG,       B_DARK_OAK_LEAVES,
                        B_MARBLE_BLACK_PILLAR, B_MARBLE_BLACK_DECOR, B_MARBLE_BLACK, B_OBSIDIAN, 30};
constexpr Twin WHITE = {B_MARBLE_WHITE, B_ALABASTER,           B_WOOD,               B_LEAVES,
                        B_MARBLE_WHITE_PILLAR, B_MARBLE_WHITE_DECOR, B_MARBLE_WHITE, B_GOLD_BLOCK, 25};

constexpr float STEP = 0.2617994f;  // the float nearest pi / 12

// True in bands about four degrees wide that start at multiples of 30: 33 degrees passes, 34 does
// not. The centre column counts as angle 0 and passes, which the sphere's poles and the crown rely
// on.
bool onMeridian(int dx, int dz) {
    const int deg = static_cast<int>(
        std::fabs(std::atan2(static_cast<float>(dz), static_cast<float>(dx)) * 57.29f));
    return deg % 30 <= 3;
}
}  // namespace

uint32_t sanctuaryMix(uint32_t v) {
    uint32_t h = (v ^ (v >> 13)) * 1540483477u;
    return h ^ (h >> 15);
}

bool sanctuaryHost(Sanctuary kind, int i, int j, int32_t rarity) {
    const uint32_t ui = static_cast<uint32_t>(i), uj = static_cast<uint32_t>(j);
    // Negative chunk positions wrap to unsigned, so the remainder below is well defined for them
    // too. Each kind has its own constants and so its own pattern of hosts.
    const uint32_t v = kind == Sanctuary::Black
                           ? 576930813u * ui - 487182333u * uj + 346832u
                           : static_cast<uint32_t>(-1469468125) * ui - 1669709579u * uj + 73294u;
    // A stored rarity below 1 is taken as 1.
    return sanctuaryMix(v) % static_cast<uint32_t>(std::max<int32_t>(1, rarity)) == 0u;
}

bool sanctuaryGroundAccepts(int s, int wl) { return s > wl + 4; }

void buildSanctuary(StructCanvas& cv, Sanctuary kind, int px, int pz, int s) {
    const Twin& T = kind == Sanctuary::Black ? BLACK : WHITE;
    const bool white = kind == Sanctuary::White;
    // Every step stays within 40 columns of the centre.
    const int x0 = std::max(cv.minX(), px - 40), x1 = std::min(cv.endX(), px + 41);
    // The end bounds are exclusive, hence 41 for a reach of 40.
    const int z0 = std::max(cv.minZ(), pz - 40), z1 = std::min(cv.endZ(), pz + 41);
    // Squared distances stay at or below 3200, whole numbers a float holds exactly, so the radius
    // comparisons in the steps have no rounding at their edges.
    auto d2f = [&](int x, int z) {
        const float dx = static_cast<float>(x - px), dz = static_cast<float>(z - pz);
        return dx * dx + dz * dz;
    };
    auto columns = [&](auto&& fn) {
        for (int x = x0; x < x1; ++x)
            for (int z = z0; z < z1; ++z) fn(x, z, x - px, z - pz, d2f(x, z));
    };

    // 1. Floor disc on an inverted dome; the centre cell is always the even block.
    columns([&](int x, int z, int, int, float d2) {
        if (d2 <= 1600.0f) cv.set(x, s + 1, z, ((x + z) & 1) == 0 ? T.evenFloor : T.oddFloor);
        if (d2 < 1600.0f) {
            // The dome is 40 blocks deep at the centre, from s down to s - 39, and 8 deep at 39
            // columns out. The y >= 1 bound in the loop keeps it off y 0.
            const int depth = static_cast<int>(std::sqrt(1600.0f - d2));
            for (int y = s; y >= s - depth + 1 && y >= 1; --y) cv.set(x, y, z, T.evenFloor);
        }
    });
    // 2. Floating island, radius 10, 15 above the ground.
    columns([&](int x, int z, int dx, int dz, float) {
        for (int dy = -10; dy <= 10; ++dy) {
            if (static_cast<float>(dx * dx + dy * dy + dz * dz) > 100.0f) continue;
            cv.set(x, s + 15 + dy, z, dy <= 8 ? B_STONE : (dy == 9 ? B_DIRT : B_GRASS));
        }
    });
    // 3. Waterfalls at the four compass points of the island's rim.
    columns([&](int x, int z, int dx, int dz, float d2) {
        // Three columns pass on each side, for example (0, 10), (1, 9) and (-1, 9). The water
        // replaces the island's rim up to s + 15.
        if (!(std::abs(dx) < 2 || std::abs(dz) < 2) || d2 <= 81.0f || d2 > 100.0f) return;
        for (int y = s + 2; y <= s + 15; ++y) cv.set(x, y, z, B_WATER);
    });
    // 4. Trunk.
    for (int x = px - 1; x <= px + 1; ++x)
        for (int z = pz - 1; z <= pz + 1; ++z)
            for (int y = s + 26; y <= s + 40; ++y) cv.set(x, y, z, T.trunk);
    // 5. Leaves: a double cone around s + 41.
    for (int y = s + 36; y <= s + 46; ++y) {
        // The radius is 3 at s + 36, 8 at s + 41 and 3 again at s + 46. Leaves also fill the
        // middle, so the trunk remains visible up to s + 35.
        const int r = 8 - std::abs(y - (s + 41));
        for (int dx = -r; dx <= r; ++dx)
            for (int dz = -r; dz <= r; ++dz) {
                if (dx * dx + dz * dz > r * r) continue;
                BlockType b = T.leaves;
                if (white) {
                    // Hashes offsets from the tree, not world positions, so the apple leaves sit
                    // in the same cells of every White sanctuary.
                    const uint32_t v = 374761393u * static_cast<uint32_t>(dx) +
                                       1234567891u * static_cast<uint32_t>(y - (s + 36)) +
                                       static_cast<uint32_t>(dz) + 3651663028u;
                    if (sanctuaryMix(v) % 10u == 0u) b = B_APPLE_LEAVES;
                }
                cv.set(px + dx, y, pz + dz, b);
            }
    }
    // 6. Pillars.
    for (const auto& p : SANCTUARY_PILLARS)
        for (int x = px + p[0] - 1; x <= px + p[0] + 1; ++x)
            for (int z = pz + p[1] - 1; z <= pz + p[1] + 1; ++z) {
                cv.set(x, s + 2, z, T.decor);
                for (int y = s + 3; y <= s + 28; ++y) cv.set(x, y, z, T.shaft);
                cv.set(x, s + 29, z, T.decor);
            }
    // 7. Entablature, with vines on its outer edge.
    columns([&](int x, int z, int, int, float d2) {
        // Distances 31 to 37 bracket the pillars, which stand about 34 from the centre.
        if (d2 < 961.0f || d2 > 1369.0f) return;
        cv.set(x, s + 30, z, T.course);
        cv.set(x, s + 31, z, T.decor);
        cv.set(x, s + 32, z, T.course);
        // This is 36.5 squared, so vines hang from the outermost half block, clear of the pillars.
        if (d2 <= 1332.2501f) return;
        const uint32_t h =
            white ? cellHash(static_cast<uint32_t>(x), static_cast<uint32_t>(s + 1),
                             static_cast<uint32_t>(z) ^ 8738u)
                  : cellHash(static_cast<uint32_t>(x), static_cast<uint32_t>(z), 4369u);
        if (h % 10u != 0u) return;
        // A hash that passed the test above is even, so h & 7 is 0, 2, 4 or 6 and the vines are 5,
        // 7, 9 or 11 long.
        const int len = 5 + static_cast<int>(h & 7u);
        for (int y = s + 29; y > s + 29 - len; --y) cv.set(x, y, z, B_VINE);
    });
    // 8. Arches between the pillars.
    for (int i = 1; i <= 24; ++i) {
        const float a0 = STEP * static_cast<float>(i - 1), a1 = STEP * static_cast<float>(i);
        float t = 0.1f;
        // t runs from 0.1 to about 0.85 of the gap between two pillars. It is summed in floats,
        // and computing it another way could move a block, since the positions are truncated.
        for (int k = 0; k < 16; ++k, t += 0.05f) {
            // fma rounds once; a separate multiply and add can differ in the last bit and land in
            // a neighbouring cell.
            const float angle = std::fma(t, a1 - a0, a0);
            const int x = px + static_cast<int>(34.0f * std::cos(angle));
            const int z = pz + static_cast<int>(34.0f * std::sin(angle));
            // The arch is highest midway: t = 0.5 gives y0 = s + 29, while t = 0.1 gives a drop of
            // 5 and y0 = s + 24. Near the top it replaces part of the entablature's lower course.
            const int y0 = s + 29 - static_cast<int>(8.0f * (1.0f - std::sin(3.14159f * t)));
            for (int y = y0; y <= y0 + 2; ++y) cv.set(x, y, z, T.decor);
        }
    }
    // 9. Lattice sphere around the island and the tree.
    columns([&](int x, int z, int dx, int dz, float d2) {
        if (d2 > 900.0f) return;
        const bool meridian = onMeridian(dx, dz);
        for (int dy = -30; dy <= T.latticeTop; ++dy) {
            const float r2 = static_cast<float>(dx * dx + dy * dy + dz * dz);
            // Keeps a shell 28 to 30 blocks from the sphere's centre at s + 34. It also replaces
            // what it crosses, such as the island's lowest tip at s + 5 and s + 6.
            if (r2 < 784.0f || r2 > 900.0f) continue;
            // Besides the meridians, level bands appear where |dy| is 0, 1, 10, 11, 20, 21 or 30.
            if (meridian || std::abs(dy) % 10 <= 1) cv.set(x, s + 34 + dy, z, T.lattice);
        }
    });
    // 10. The White sanctuary's crown of gold crystal on the meridians.
    if (!white) return;
    columns([&](int x, int z, int dx, int dz, float d2) {
        if (onMeridian(dx, dz)) {
            // The limits continue the sphere's shell. At s + 60 dy is 26, and 784 - 676 = 108 and
            // 900 - 676 = 224; the rows above follow the same sum, closing at dy = 30 with the
            // single centre cell. Changing the sphere's radius or centre means recomputing them.
            if (d2 >= 108.0f && d2 <= 224.0f) cv.set(x, s + 60, z, B_CRYSTAL_GOLD);
            if (d2 >= 55.0f && d2 <= 171.0f) cv.set(x, s + 61, z, B_CRYSTAL_GOLD);
            if (d2 <= 116.0f) cv.set(x, s + 62, z, B_CRYSTAL_GOLD);
            if (d2 <= 59.0f) cv.set(x, s + 63, z, B_CRYSTAL_GOLD);
        }
        if (dx == 0 && dz == 0) cv.set(x, s + 64, z, B_CRYSTAL_GOLD);
    });
}

bool sanctuaryBuilt(Sanctuary kind, int i, int j, const World& world, int& s) {
    const WorldConfig& cfg = world.config;
    if (!cfg.dungeonsAndRuins) return false;
    const int32_t rarity =
        kind == Sanctuary::Black ? cfg.blackSanctuaryRarity : cfg.whiteSanctuaryRarity;
    // The hash test comes first, so the surface is sampled just for hosts that pass it. s is
    // meaningful to the caller when the result is true.
    if (!sanctuaryHost(kind, i, j, rarity)) return false;
    s = 0;
    world.sampleSurfaceFast(16 * i + 8, 16 * j + 8, &s);  // the same in every chunk
    return sanctuaryGroundAccepts(s, guardedWaterLevel(cfg.waterLevel));
}

void placeSanctuaries(StructCanvas& cv, Sanctuary kind, const World& world) {
    if (!world.config.dungeonsAndRuins) return;
    // Hosts whose precinct (two chunks below, three above the host) reaches the window.
    const int i0 = floorDiv(cv.minX() - 45, 16), i1 = floorDiv(cv.endX() + 45, 16);
    const int j0 = floorDiv(cv.minZ() - 45, 16), j1 = floorDiv(cv.endZ() + 45, 16);
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) {
            int s = 0;
            if (sanctuaryBuilt(kind, i, j, world, s)) buildSanctuary(cv, kind, 16 * i + 8, 16 * j + 8, s);
        }
}

void blackSanctuaryPhase(GenContext& ctx) { placeSanctuaries(ctx.canvas, Sanctuary::Black, ctx.world); }
void whiteSanctuaryPhase(GenContext& ctx) { placeSanctuaries(ctx.canvas, Sanctuary::White, ctx.world); }
