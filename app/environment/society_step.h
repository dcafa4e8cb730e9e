#pragma once
#include <glm/glm.hpp>

#include "world/block_type.h"

class World;

// Frame step 22, between the drain of the worker replies and the clocks:
// gossip, caravans with their arrival notice, colonies, what the sound
// engine learns of the player's surroundings, the pet battle and the
// companion picker.
void societyAndSoundStep(float dt);

// Footstep family of the block under the player: 1 stone, 2 wood, 3 sand,
// 4 water, 5 lava, 6 snow and ice, 7 dirt and gravel, 0 anything else.
int surfaceFamilyOf(BlockType b);
// True when any block above the eye's cell, up to the top of the world,
// keeps the rain off (anything but Air, Water, Swamp Water and Lava).
bool roofAbove(World& world, glm::vec3 eye);
// The sound inputs of one frame: surface, water, lava, rain under a roof,
// thunder for new bolts, and the jump, splash and lava cues.
void soundInputsStep(float dt);

void resetSoundInputs();
void resetSocietyStep();
