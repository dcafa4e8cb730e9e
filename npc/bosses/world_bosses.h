#pragma once
#include <cstddef>
#include <glm/glm.hpp>

#include "core/mob_kind.h"
#include "core/npc_types.h"
#include "world/block_type.h"

class NPCManager;
struct NPC;
class World;
class Player;
class PlayerInventory;

// One of the five world bosses. The boss NPC is held by its stable id.
struct WorldBoss {
    int habitat = 1;  // 0 desert, 1 land, 2 water, 3 cold
    MobKind kind = MobKind::SandColossus;
    NpcId npc = NO_NPC;  // none while no boss is out
    float respawnTimer = 0.0f;
    float attackTimer = 0.0f;
    int phase = 1;
    bool barkStripped = false;
    float spawnCheckTimer = 0.0f;
    glm::vec3 spawnPoint{0.0f};
    bool spawnPointSet = false;
};
constexpr int WORLD_BOSS_COUNT = 5;
extern WorldBoss g_worldBosses[WORLD_BOSS_COUNT];

// Whether the NPC at `index` is a world boss whose bark is stripped; an NPC
// that no boss record names keeps its bark.
bool barkStrippedAt(const NPCManager& npcs, size_t index);

// The records back to their start (all absent, no cooldown), the last check
// position back to the origin.
void resetWorldBosses();

// The habitat of a surface block: 2 water, 0 desert, 3 cold, 1 the rest.
int habitatOf(BlockType surface);

// What the boss step works on; player and bag may be null.
struct BossContext {
    NPCManager& npcs;
    World& world;
    glm::vec3 playerPos;  // feet
    Player* player = nullptr;
    PlayerInventory* bag = nullptr;
};

// Each boss in turn: cooldown, payout of a boss found dead, phases, its
// special attack, and the spawn check while none is out.
void stepWorldBosses(BossContext& c, float dt);

// Every NPC the list lets go passes here, so a boss that dies and is taken
// from the list before the boss step sees it is still known to have fallen.
void noteFallenBoss(const NPC& n);
