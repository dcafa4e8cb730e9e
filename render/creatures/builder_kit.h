#pragma once
// Small helpers the creature builders share: colours as vectors, one box per
// call, and the face timers that several species read the same way.
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "npc/npc.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/part_frame.h"

inline glm::vec3 tintOf(const NPC& n) { return {n.tint[0], n.tint[1], n.tint[2]}; }
inline glm::vec3 gemOf(const NPC& n) { return {n.gemColor[0], n.gemColor[1], n.gemColor[2]}; }

// One box in frame: centre and full size in that frame, colour unshaded.
inline void box(std::vector<float>& out, const glm::mat4& frame, glm::vec3 centre, glm::vec3 size, glm::vec3 c) {
    pushBox(out, centre, size, frame, c.r, c.g, c.b);
}

// base + amp * sin(rate * timer) while the timer runs, else base: the head
// shake and the sniff twitch of most species.
inline float whileTimer(float timer, float base, float amp, float rate) {
    return timer > 0.0f ? base + amp * std::sin(rate * timer) : base;
}

// Eye height: a fixed slit below openness 0.2, else proportional to it.
inline float eyeHeight(float eyeOpen, float slit, float open) { return eyeOpen < 0.2f ? slit : open * eyeOpen; }
