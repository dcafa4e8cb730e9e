// The pyramid's traps: arrow dispensers on the top level, poison vents (and
// far out a cross of blades) on level 1, spike plates, blades and a lava
// drain deeper down, more of them the farther the pyramid lies out, and a
// Trap Lever on every level.
#include <cstdlib>

#include "world/gen/dungeons/pyramid.h"
#include "world/gen/structures/struct_canvas.h"

namespace {
enum TrapKind { ARROW = 0, SPIKE = 1, BLADE = 2, LAVA_DRAIN = 3, VENT = 4 };

BlockType trapBlock(int kind) {
    switch (kind) {
        case ARROW: return B_ARROW_DISPENSER;
        case BLADE: return B_SWINGING_BLADE;
        case LAVA_DRAIN: return B_LAVA_DRAIN;
        case VENT: return B_VENT_GRATE;
        default: return B_AIR;  // a spike plate is a plain floor cell
    }
}
}  // namespace

std::vector<TrapCell> pyramidLevelTraps(const PyramidSite& s, int L, int F) {
    const int X = s.X, Z = s.Z, W = s.W;
    const int k = static_cast<int>(s.q);
    // One group for the whole pyramid: any of its levers switches off all of it.
    const int32_t group = s.Z & 0xFFFF;
    std::vector<TrapCell> out;
    auto add = [&](int kind, glm::ivec3 pos, glm::ivec3 dir) {
        TrapCell t;
        t.kind = kind;
        t.pos = pos;
        t.dir = dir;
        t.floor = group;
        out.push_back(t);
    };
    for (int a = ARM_NORTH; a <= ARM_EAST; ++a) {
        const int ux = PYRAMID_ARMS[a].ux, uz = PYRAMID_ARMS[a].uz;
        const int ax = std::abs(uz), az = std::abs(ux);  // across the arm
        const int px = armPointX(s, a), pz = armPointZ(s, a);
        const glm::ivec3 swing(W * uz, 0, W * ux);
        if (L == 0) {
            add(ARROW, {px + 4 * ax, F + 2, pz + 4 * az}, {-W * ux, 0, -W * uz});
            if (k >= 1) add(ARROW, {X + W * ux / 2 + 3 * ax, F + 2, Z + W * uz / 2 + 3 * az}, {ax, 0, az});
        } else if (L == 1) {
            add(VENT, {px - 4 * ax, F + 1, pz - 4 * az}, {0, 0, 0});
            add(VENT, {px + 4 * ax, F + 1, pz + 4 * az}, {0, 0, 0});
            if (k >= 2) add(BLADE, {X, F + 3, Z}, swing);
        } else {
            add(SPIKE, {px, F + 1, pz}, {0, 0, 0});
            add(BLADE, {px + W / 7 * ux, F + 3, pz + W / 7 * uz}, swing);
            if (a == ARM_NORTH) add(LAVA_DRAIN, {X, F + 1, Z}, {0, 0, 0});
            if (k >= 1) add(SPIKE, {X + W * ux / 2, F + 1, Z + W * uz / 2}, {0, 0, 0});
            if (a == ARM_SOUTH && k >= 3) add(VENT, {X, F + 1, Z + 3}, {0, 0, 0});
        }
    }
    return out;
}

void buildLevelTraps(StructCanvas& cv, const PyramidSite& s, int L, int F) {
    cv.set(s.X - s.R + 1, F + 2, s.Z, B_TRAP_LEVER);
    for (const TrapCell& t : pyramidLevelTraps(s, L, F))
        if (t.kind != SPIKE) cv.set(t.pos.x, t.pos.y, t.pos.z, trapBlock(t.kind));
}
