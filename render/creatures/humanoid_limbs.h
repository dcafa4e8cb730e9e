#pragma once
// The limbs of the armed humanoids (goblin, skeleton, elf, ranger, wizard):
// on land they swing with the limb swing; in water they hang from a frame
// raised 0.2 and leaned back 1.05 rad and stroke with the walk phase, while
// head and body stay upright.
#include <cmath>

#include "npc/npc.h"
#include "render/creatures/part_frame.h"

struct LimbRig {
    glm::mat4 base;                              // the frame the limb pivots hang from
    float leftArm, rightArm, leftLeg, rightLeg;  // Rx angle of each limb
};

inline LimbRig limbRig(const NPC& npc, const glm::mat4& M, float swing) {
    if (!npc.inWater) return {M, -swing, swing, swing, -swing};
    const float p = npc.walkPhase, arm = 1.1f * std::sin(p), leg = 0.5f * std::sin(2.0f * p);
    return {Rx(T(M, 0, 0.2f, 0), -1.05f), arm, -arm, leg, -leg};
}
