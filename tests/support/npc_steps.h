#pragma once
// The NPC steps as the NPC tests set them. The brain's and the tick's rules
// that need the rest of the game (villager life and work, roles, spawning,
// feuds, births, regional events) are switched off, each a step that does
// nothing, and the weather's seam is empty; a test that runs the game's own
// rules turns their group back on. The companions' group play is left as it
// stands. `restoreNpcSteps()` puts every step back as the game has it.
#include <glm/glm.hpp>

#include "npc/npc_tick_steps.h"
#include "npc/npc_weather_hooks.h"

inline void switchOffNpcSteps() {
    NpcTickSteps& s = g_npcTickSteps;
    const NpcTickSteps::NpcStep idle = [](NPCManager&, NPC&, float, World&, const glm::vec3&) {};
    s.incomeAndHunting = s.schedule = s.skillPractice = s.animalCare = s.roles = s.gatheringAndHerds = idle;
    s.naturalSpawning = [](NPCManager&, World&, const glm::vec3&, const glm::vec3&) {};
    s.birdSpawning = s.dungeonSpawning = [](NPCManager&, World&, const glm::vec3&) {};
    s.npcVsNpcCombat = s.births = [](NPCManager&, float) {};
    s.mutations = [](NPCManager&, float, World&, const glm::vec3&) {};
    g_npcWeatherHooks = NpcWeatherHooks{};
}

inline void restoreNpcSteps() {
    g_npcTickSteps = NpcTickSteps{};
    g_npcWeatherHooks = NpcWeatherHooks{};
}

// The game's own steps back in the members named.
template <typename... Step>
inline void gameStepsOn(Step NpcTickSteps::*... members) {
    const NpcTickSteps game;
    ((g_npcTickSteps.*members = game.*members), ...);
}

// The game's villager life and work: income and hunting, the schedule,
// skill practice, the companion animal.
inline void villagerWorkStepsOn() {
    using S = NpcTickSteps;
    gameStepsOn(&S::incomeAndHunting, &S::schedule, &S::skillPractice, &S::animalCare);
}

// The game's society: roles (the Guild Builder's first), gathering and
// herds, feuds, births and the regional events.
inline void societyStepsOn() {
    using S = NpcTickSteps;
    gameStepsOn(&S::roles, &S::gatheringAndHerds, &S::npcVsNpcCombat, &S::births, &S::mutations);
}

// The game's spawning passes: natural, birds, dungeons.
inline void spawningStepsOn() {
    using S = NpcTickSteps;
    gameStepsOn(&S::naturalSpawning, &S::birdSpawning, &S::dungeonSpawning);
}
