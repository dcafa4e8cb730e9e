#pragma once
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

class NPCManager;

// The left-press road and the blows of the player's hands.

// The left press on the world: throws a carried handycam, does nothing while
// the player is stunned, strikes the creature on the view ray, or another
// player inside a PvP zone. False when it did none of these and the press
// goes on to breaking the block.
bool leftAttackRoad(glm::vec3 eye, glm::vec3 front);
// The right press's pick: the creature under the cross-hair (the player's
// own companions included) gets the press; false when there is none.
bool rightPressCreature(glm::vec3 eye, glm::vec3 front);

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
