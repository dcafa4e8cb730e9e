#pragma once
#include <glm/glm.hpp>

// The left-press road and the right press's pick: what the player aims at
// decides which blow or use the press becomes.

// The left press on the world: throws a carried handycam, does nothing while
// the player is stunned, strikes the creature on the view ray, or another
// player inside a PvP zone. False when it did none of these and the press
// goes on to breaking the block.
bool leftAttackRoad(glm::vec3 eye, glm::vec3 front);
// The right press's pick: the creature under the cross-hair (the player's
// own companions included) gets the press; false when there is none.
bool rightPressCreature(glm::vec3 eye, glm::vec3 front);
