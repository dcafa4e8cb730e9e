#pragma once
#include <cstdint>

#include "core/mob_kind.h"
#include "world/item_type.h"

class NPCManager;
struct NPC;

// What a creature's death at the player's hand sets going.

// Puts loot where it fits: the bag, then free hotbar room; what fits nowhere
// is named in a "Bag full: ..." notice. badge 0 tops up plain stacks; any
// other badge gives each stack a slot of its own. Returns how many were lost.
int giveLoot(ItemType item, int count, uint8_t badge = 0);
// The loot of a creature of this kind (rank: a Human's loot rank byte).
void dropKillLoot(MobKind kind, uint8_t rank);

// The death itself and what the world makes of it: the NPC's own death
// rule, murder, witnesses, a guard's guild war, the quest kill counter and
// the loot. False when the NPC did not die (an immortal gets up again);
// then nothing else happened.
bool killConsequences(NPCManager& npcs, NPC& victim);
// After the strike's experience: alignment, the kill credit and the
// narrator's news.
void killTail(const NPC& victim);

// One kill of this kind for the counters and the kill achievements; every
// kill of the local player, by blade, bow or spell, comes through here.
void creditKill(MobKind kind);
// Hands every unlocked achievement the narrator has not heard of to it, in
// table order, once per run.
void tellNarratorAchievements();
// The achievements unlocked now were earned in an earlier run (read back with
// the player file): the narrator is not told of them; the others count as new.
void markAchievementsToldToNarrator();
