// Reactions to world events, run on the main thread inside the caller.
#include "app/creatures/world_reactions_wiring.h"

#include "environment/weather/festival_greetings.h"
#include "environment/weather/season_system.h"
#include "npc/npc_manager.h"
#include "npc/spawn/world_reactions.h"
#include "world/easter_eggs.h"

void installWorldReactions(NPCManager& m) {
    NPCManager* npcs = &m;
    m.onMutation = [](const NPCManager::MutationEvent& e) { showMutation(e.message, e.r, e.g, e.b); };
    SeasonSystem::get()->festivalCallback = [npcs](const FestivalInfo& f) { celebrateFestival(*npcs, f); };
    EasterEggManager::get().callback = [npcs](glm::vec3 p) { summonBuilderGod(*npcs, p); };
}
