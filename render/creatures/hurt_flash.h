#pragma once
// The red hurt flash most creatures share: while hurtTimer runs the body
// colour becomes full red over 0.3 of the green and blue: (1, 0.3 g, 0.3 b).
#include <glm/glm.hpp>

#include "npc/npc.h"

inline glm::vec3 flashedTint(const NPC& n) {
    const glm::vec3 tint(n.tint[0], n.tint[1], n.tint[2]);
    return n.hurtTimer > 0.0f ? glm::vec3(1.0f, 0.3f * tint.g, 0.3f * tint.b) : tint;
}
