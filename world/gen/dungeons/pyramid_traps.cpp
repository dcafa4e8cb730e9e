// The pyramid's traps: arrow dispensers on the top level, poison vents (and
// far out a cross of blades) on level 1, spike plates, blades and a lava
// drain deeper down, more of them the farther the pyramid lies out, and a
// Trap Lever on every level.
#include <cstdlib>

#include "world/gen/dungeons/pyramid.h"
#include "world/gen/dungeons/trap_record.h"
#include "world/gen/structures/struct_canvas.h"

std::vector<TrapCell> pyramidLevelTraps(const PyramidSite& s, int L, int F) {
    const int X = s.X, Z = s.Z, W = s.W;
    const int k = static_cast<int>(s.q);
    // One group for the whole pyramid: any of its levers switches off all of it.
    const int32_t group = s.Z & 0xFFFF;
    std::vector<TrapCell> out;
    auto add = [&](int kind, glm::ivec3 pos, glm::ivec3 dir) { out.push_back(dungeonTrap(kind, pos, dir, group)); };
    for (int a = ARM_NORTH; a <= ARM_EAST; ++a) {
        const int ux = PYRAMID_ARMS[a].ux, uz = PYRAMID_ARMS[a].uz;
        const int ax = std::abs(uz), az = std::abs(ux);  // across the arm
        const int px = armPointX(s, a), pz = armPointZ(s, a);
        const glm::ivec3 swing(W * uz, 0, W * ux);
        if (L == 0) {
            add(TRAP_ARROW, {px + 4 * ax, F + 2, pz + 4 * az}, {-W * ux, 0, -W * uz});
            if (k >= 1) add(TRAP_ARROW, {X + W * ux / 2 + 3 * ax, F + 2, Z + W * uz / 2 + 3 * az}, {ax, 0, az});
        } else if (L == 1) {
            add(TRAP_VENT, {px - 4 * ax, F + 1, pz - 4 * az}, {0, 0, 0});
            add(TRAP_VENT, {px + 4 * ax, F + 1, pz + 4 * az}, {0, 0, 0});
            if (k >= 2) add(TRAP_BLADE, {X, F + 3, Z}, swing);
        } else {
            add(TRAP_SPIKE, {px, F + 1, pz}, {0, 0, 0});
            add(TRAP_BLADE, {px + W / 7 * ux, F + 3, pz + W / 7 * uz}, swing);
            if (a == ARM_NORTH) add(TRAP_LAVA_DRAIN, {X, F + 1, Z}, {0, 0, 0});
            if (k >= 1) add(TRAP_SPIKE, {X + W * ux / 2, F + 1, Z + W * uz / 2}, {0, 0, 0});
            if (a == ARM_SOUTH && k >= 3) add(TRAP_VENT, {X, F + 1, Z + 3}, {0, 0, 0});
        }
    }
    return out;
}

void buildLevelTraps(StructCanvas& cv, const PyramidSite& s, int L, int F) {
    cv.set(s.X - s.R + 1, F + 2, s.Z, B_TRAP_LEVER);
    for (const TrapCell& t : pyramidLevelTraps(s, L, F))
        if (t.kind != TRAP_SPIKE) cv.set(t.pos.x, t.pos.y, t.pos.z, dungeonTrapBlock(t.kind));
}
