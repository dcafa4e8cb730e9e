#pragma once
#include <cstddef>
#include <functional>

#include <glm/glm.hpp>

struct Projectile;
struct NPC;

// What a projectile's hit does, filled at start-up by the rules that own it;
// the projectile step (npc/) only finds the contact, the combat rules that
// answer it live higher up (environment/combat/): this table is the one road
// from npc/ up to environment/ for a hit. Until filled, a slot does nothing.
// The projectile ends after either call, whatever the slot did.
struct ProjectileHooks {
    // The projectile touched this NPC (neither dead nor a companion), the
    // index-th of the manager's list: damage, the type's effect, kills.
    std::function<void(Projectile& p, NPC& npc, size_t index)> hitCreature = [](auto&&...) {};
    // The projectile entered a solid block at `cell`: the type's effect on the world.
    std::function<void(Projectile& p, glm::ivec3 cell)> blockEffect = [](auto&&...) {};
};
extern ProjectileHooks g_projectileHooks;
