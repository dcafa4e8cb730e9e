#pragma once
#include <glm/glm.hpp>

struct NPC;
struct MobDesc;

// One NPC's placed, scaled and posed model matrix and its limb swing, as the
// NPC pass draws it; dustSpeed > 0 asks for foot dust at the NPC's feet.
struct NpcPose {
    glm::mat4 model{1.0f};
    float swing = 0.0f;
    float scale = 1.0f;
    float dustSpeed = 0.0f;
};

// Writes nothing but the level-up glow's colour multiplier into npc.
NpcPose poseNPC(NPC& npc, const MobDesc& desc);
