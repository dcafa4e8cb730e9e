#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/npc_types.h"

struct NPC;

// The visible side of a pet-battle move: a short body animation of the
// fighter that uses it and a burst of glowing billboard particles around
// it, shown in the fighter's inset view while its move timer runs.

// Nudges the animation phases of `copy` (the view's copy, never the live
// NPC) for `move` at progress t (1 when the move starts, 0 at its end).
void applyBattleMoveBodyAnim(NPC& copy, PetPower move, float t);

// Appends the particles of `move` at progress t and clock time T (seconds)
// around the centre point as billboard vertices (7 floats each, every three
// a triangle); the camera's axes come from `view`. Moves without particles
// add nothing.
void buildBattleMoveVfx(std::vector<float>& batch, PetPower move, float t, float T, glm::vec3 centre,
                        const glm::mat4& view);

// Builds the move's particles and draws them in one call through the
// billboard program, blended over the view with depth testing left on; no
// draw (and no GL state touched) when the batch is empty or the program is
// missing.
void drawBattleMoveVfx(PetPower move, float t, float T, glm::vec3 centre, const glm::mat4& view,
                       const glm::mat4& viewProj);
