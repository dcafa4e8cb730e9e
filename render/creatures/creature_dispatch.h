#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/mob_kind.h"

struct NPC;

// A creature builder: appends the boxes of npc under model; never flushes.
using CreatureBuilder = void (*)(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);

// What a kind's builder receives as anim.
enum class BuilderAnim { LimbSwing, Phase };

struct CreatureBuilderEntry {
    CreatureBuilder build = nullptr;  // null: no body (yet)
    BuilderAnim anim = BuilderAnim::LimbSwing;
};

// The one kind -> builder table, shared by the NPC pass, the single-creature
// render and the overlays. Kinds out of range get an empty entry.
CreatureBuilderEntry creatureBuilder(int kind);

// The anim value the kind's builder takes, from the limb swing and the raw phase.
inline float builderAnim(const CreatureBuilderEntry& e, float swing, float phase) {
    return e.anim == BuilderAnim::Phase ? phase : swing;
}

// Appends one box at frame * T(x, y, z) in the gem colour; for collars.
void gemAccentCollar(std::vector<float>& out, glm::mat4 frame, float x, float y, float z, float sx, float sy,
                     float sz, float r, float g, float b);
