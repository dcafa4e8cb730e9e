#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "core/mob_kind.h"

class NPCManager;
class World;

// The spawners that populate the world around the player: the natural pass
// by surface block, the tree-top birds, the dungeon floors and the night
// horde's waves. They run as steps of the manager's tick (the passes through
// g_npcTickSteps, the waves called directly); every roll comes from npcRand().
struct MobSpawner {
    // One row: creatures of `kind` on ground of `block`, with `weight`, and
    // the tint bounds handed to spawnMob (a pair may be stored reversed).
    struct Rule {
        uint16_t block;
        MobKind kind;
        int32_t weight;
        float rMin, rMax, gMin, gMax, bMin, bMax;
    };
    static constexpr int RULE_COUNT = 172;
    static const Rule RULES[RULE_COUNT];

    // Natural spawning: up to 40 tries 24 to 50 blocks out, one spawn at most.
    static void naturalPass(NPCManager& m, World& world, const glm::vec3& playerPos, const glm::vec3& viewDir);
    // False when a spot (cx, stand height s, cz) is in plain view of the eye
    // looking along the unit horizontal direction `flatView`.
    static bool hiddenFromView(World& world, const glm::vec3& eye, glm::vec2 flatView, float cx, float s, float cz);
    // Stand and ground heights of the column's top ground under (bx, bz)
    // (Water is looked through); false when it has none.
    static bool columnStand(World& world, int bx, int bz, int& stand, int& ground);

    // Birds perched on tree tops; skeletons and goblins on dungeon floors.
    static void birdPass(NPCManager& m, World& world, const glm::vec3& playerPos);
    static void dungeonPass(NPCManager& m, World& world, const glm::vec3& playerPos);
    // Perch height above the column's highest free leaf block, or -1.
    static int perchHeight(World& world, int bx, int bz);

    // One step of the night horde while it is out.
    static void hordeWave(NPCManager& m, float dt, World& world, const glm::vec3& playerPos);
    // Height a horde member stands at over (x, z): one above the highest
    // solid cell, or -1 when the column's chunk is not loaded or has no ground.
    static int hordeGround(World& world, float x, float z);
};
