#pragma once
// What the dungeon builders share about traps: the kinds, the block each
// kind stands in, and a fresh record of one.
#include "world/block_type.h"
#include "world/spawn_reports.h"

enum DungeonTrapKind { TRAP_ARROW = 0, TRAP_SPIKE = 1, TRAP_BLADE = 2, TRAP_LAVA_DRAIN = 3, TRAP_VENT = 4 };

inline BlockType dungeonTrapBlock(int kind) {
    switch (kind) {
        case TRAP_ARROW: return B_ARROW_DISPENSER;
        case TRAP_BLADE: return B_SWINGING_BLADE;
        case TRAP_LAVA_DRAIN: return B_LAVA_DRAIN;
        case TRAP_VENT: return B_VENT_GRATE;
        default: return B_AIR;  // a spike plate is a plain floor cell
    }
}

// Armed, unlatched, timer 0, in lever group `group`.
inline TrapCell dungeonTrap(int kind, glm::ivec3 pos, glm::ivec3 dir, int32_t group) {
    TrapCell t;
    t.kind = kind;
    t.pos = pos;
    t.dir = dir;
    t.floor = group;
    return t;
}
