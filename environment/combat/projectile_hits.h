#pragma once
#include <cstddef>

struct Projectile;
struct NPC;

// What a projectile does to the creature it touched: the Treant's bark, the
// damage and provocation, its type's effect, and the kill it may make.
void projectileHitCreature(Projectile& p, NPC& npc, size_t index);
