#pragma once
#include <cstddef>
#include <functional>

#include <glm/glm.hpp>

#include "app/creatures/caravan_step.h"
#include "app/creatures/colony_step.h"
#include "app/lore_and_gossip_wiring.h"
#include "core/game_globals.h"
#include "npc/companions/pet_battle.h"
#include "ui/panels/companion_picker.h"
#include "world/block_type.h"

class World;

// Frame step 22, between the drain of the worker replies and the clocks:
// gossip, caravans with their arrival notice, colonies, what the sound
// engine learns of the player's surroundings, the pet battle and the
// companion picker.
void societyAndSoundStep(float dt);

// The step's ticks, the game's own by default. Tests put their own here to
// watch their order and restore them with `g_societySteps = SocietySteps{};`.
struct SocietySteps {
    using Step = std::function<void(float dt)>;
    Step gossip = villagerGossipStep;  // NPC gossip
    // Advances the caravans; returns how many travel now.
    std::function<size_t(float dt)> caravans = caravanStep;
    Step colonySpawns = colonyStep;
    // The battle's move clock and orbit, while a battle is open.
    Step petBattle = [](float dt) { stepPetBattle(g_npcs, dt); };
    Step companionPicker = stepCompanionPicker;  // the picker's orbit, while it is open
};
extern SocietySteps g_societySteps;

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
