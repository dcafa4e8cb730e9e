#pragma once
#include <cstdint>

#include "core/mob_kind.h"

// What is the same for every NPC of a kind.
struct MobDesc {
    const char* name;
    int32_t disposition;
    float walkSpeed, runSpeed;  // blocks per second
    float sight;                // blocks
    float scale;                // model scale
    float height, width;        // collision box
    float animRate;
    float r, g, b;              // base colour
    int32_t popCap;             // natural spawning keeps at most this many
};

// The kind's row (NPCManager::DESC). The kind must be valid; debug builds assert it.
const MobDesc& mobDesc(MobKind kind);

// Human, Goblin, Skeleton, Mad Wizard, Ranger and Elf.
bool isHumanoid(MobKind kind);
// The five world bosses.
bool isWorldBoss(MobKind kind);
