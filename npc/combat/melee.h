#pragma once
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

class NPCManager;

// The blows of the player's hands.

// One melee strike of the local player on the index-th NPC: damage with
// every bonus, the sidestep, weapon effects, provocation, effects,
// knockback, the message, the damage number and, when it kills, the kill.
void strikeCreature(NPCManager& npcs, size_t index, glm::vec3 eye, glm::vec3 front);
// A strike on another player: the damage goes out in a message.
void strikePlayer(uint32_t player);

// The base of a blow: 5 x the player's melee damage with the berserker
// bonus of COMBAT branch 1 (5 without a player).
float meleeBase();
// Percent chance of a critical: 10 plus 20 per worn piece with Lucky Blow.
int criticalPercent();
