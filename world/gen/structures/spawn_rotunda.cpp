/*
 * Builds one domed, pillared hall around the world origin, with all its heights counted from the
 * water level. spawnRotundaPhase turns away chunks too far off, and buildSpawnRotunda writes the
 * parts from the foundation upwards. The shape comes from fixed distances and a fixed pillar
 * table, so each chunk can build its share alone and the pieces meet at the borders.
 */
#include <algorithm>
#include <cmath>

#include "world/gen/gen_context.h"
#include "world/gen/structures/landmarks.h"

// floor(20 cos a), floor(20 sin a) for a = i * 0.39269909 in single precision;
// pillars 4 and 8 take -1 from tiny negative products.
const int ROTUNDA_PILLARS[16][2] = {
    {20, 0},  {18, 7},    {14, 14},   {7, 18},    {-1, 20}, {-8, 18},  {-15, 14}, {-19, 7},
    {-20, -1}, {-19, -8}, {-15, -15}, {-8, -19}, {0, -20}, {7, -19}, {14, -15}, {18, -8},
};

ChestContents rotundaChest() {
    return chestOfStacks({{B_DIAMOND_ORE, 3u}, {B_IRON_ORE, 16u}, {B_WOOD, 32u}, {B_GOLD_ORE, 8u},
                          {B_MITHRIL_ORE, 4u}, {B_RUNITE_ORE, 2u}, {B_MARBLE_WHITE, 20u}, {B_ALABASTER, 12u},
                          {B_EMERALD_ORE, 3u}});
}

// A coarse test on the chunk's corner. For 16-block chunks it passes corners -32, -16, 0 and 16 on
// each axis, which together cover columns -32 to 31.
bool rotundaReaches(int ox, int oz) { return ox >= -42 && ox <= 26 && oz >= -42 && oz <= 26; }

namespace {
// Squared horizontal distance from the axis between blocks -1 and 0.
float hd2(int x, int z) {
    // The half-block shift makes the plan symmetric: columns -1 and 0 are both 0.5 from the axis.
    const float fx = static_cast<float>(x) + 0.5f, fz = static_cast<float>(z) + 0.5f;
    return fx * fx + fz * fz;
}
// Testing the low bit also works for negative coordinates, so the checker pattern continues
// unbroken across the origin.
bool even(int a) { return (a & 1) == 0; }
}  // namespace

void buildSpawnRotunda(StructCanvas& cv, int wl) {
    // Every cell lies within 25 columns of the axis.
    const int x0 = std::max(cv.minX(), -26), x1 = std::min(cv.endX(), 26);
    const int z0 = std::max(cv.minZ(), -26), z1 = std::min(cv.endZ(), 26);
    auto put = [&](int x, int y, int z, BlockType b) {
        // The highest row is wl + 34, so the building is cut off at the top once wl exceeds 221.
        if (y <= 255) cv.set(x, y, z, b);
    };

    for (int x = x0; x < x1; ++x)  // foundation: a half-ball below the floor, never y 0
        for (int z = z0; z < z1; ++z) {
            const float h = hd2(x, z);
            if (h > 625.0f) continue;
            // Next to the axis h is 0.5 and depth 24, so with wl = 62 the fill runs from 66 down
            // to 42. At the edge it thins to a single block.
            const int depth = static_cast<int>(std::sqrt(625.0f - h));
            for (int y = wl + 4; y >= wl + 4 - depth; --y)
                if (y >= 1) put(x, y, z, even(x ^ z ^ y) ? B_MARBLE_WHITE : B_MARBLE_BLACK);
        }
    for (int x = x0; x < x1; ++x)  // floor
        for (int z = z0; z < z1; ++z)
            if (hd2(x, z) <= 625.0f) put(x, wl + 5, z, even(x ^ z) ? B_ALABASTER : B_MARBLE_BLACK);

    for (const auto& p : ROTUNDA_PILLARS) {  // pillars: base, shaft, capital
        // Base and capital are 4 by 4 around a 2 by 2 shaft: the pillar at (20, 0) has its base on
        // x 19 to 22 and its shaft on x 20 to 21. These loops are not clipped to x0..x1 and
        // z0..z1, so cells outside the canvas are passed to cv.set.
        for (int x = p[0] - 1; x <= p[0] + 2; ++x)
            for (int z = p[1] - 1; z <= p[1] + 2; ++z) {
                put(x, wl + 6, z, B_MARBLE_WHITE);
                put(x, wl + 7, z, B_MARBLE_WHITE_DECOR);
                put(x, wl + 8, z, B_MARBLE_WHITE);
                put(x, wl + 17, z, B_MARBLE_WHITE);
                put(x, wl + 18, z, B_MARBLE_WHITE_DECOR);
                put(x, wl + 19, z, B_MARBLE_WHITE);
            }
        for (int x = p[0]; x <= p[0] + 1; ++x)
            for (int z = p[1]; z <= p[1] + 1; ++z)
                for (int y = wl + 9; y <= wl + 16; ++y) put(x, y, z, B_MARBLE_WHITE_PILLAR);
    }

    for (int x = x0; x < x1; ++x)  // entablature ring, radius 17 to 23
        for (int z = z0; z < z1; ++z) {
            const float h = hd2(x, z);
            if (h < 289.0f || h > 529.0f) continue;
            put(x, wl + 20, z, B_MARBLE_WHITE);
            put(x, wl + 21, z, B_MARBLE_WHITE_DECOR);
            put(x, wl + 22, z, B_MARBLE_WHITE);
        }

    for (int dy = -5; dy <= 12; ++dy) {  // checkered dome shell, open above dy 12
        const int y = wl + 22 + dy;
        for (int x = x0; x < x1; ++x)
            for (int z = z0; z < z1; ++z) {
                const float r2 = static_cast<float>(dy * dy) + hd2(x, z);
                // A shell between radius 15.2 and 17 around a centre at wl + 22. In the top row,
                // dy 12, that leaves h above 87.04 and up to 145, so the opening has a radius of
                // about 9.3.
                if (r2 > 231.04f && r2 <= 289.0f)
                    put(x, y, z, even(x ^ z ^ y) ? B_MARBLE_WHITE : B_MARBLE_BLACK);
            }
    }

    for (int x = x0; x < x1; ++x)  // oculus lip: 1.5 blocks either side of the top row's edge
        for (int z = z0; z < z1; ++z) {
            const float h = hd2(x, z);
            // That edge is sqrt(145), about 12.04, so the lip spans 10.54 to 13.54. It shares row
            // wl + 34 with the dome and must come after it to replace the checkered blocks there.
            if (h >= 111.12520599365234f && h <= 183.37478637695312f)
                put(x, wl + 34, z, B_MARBLE_WHITE_DECOR);
        }

    put(ROTUNDA_CHEST_X, wl + 6, ROTUNDA_CHEST_Z, B_CHEST);
    // The contents must be added at the same position as the chest block above.
    cv.addChest({ROTUNDA_CHEST_X, wl + 6, ROTUNDA_CHEST_Z}, rotundaChest());
}

void spawnRotundaPhase(GenContext& ctx) {
    if (!ctx.cfg.starterStructures || !rotundaReaches(ctx.ox, ctx.oz)) return;
    buildSpawnRotunda(ctx.canvas, ctx.wl);
}
