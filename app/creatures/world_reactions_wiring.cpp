// Reactions to world events, run on the main thread inside the caller.
#include "app/creatures/world_reactions_wiring.h"

#include "npc/npc_manager.h"
#include "npc/spawn/world_reactions.h"
#include "world/easter_eggs.h"

void installWorldReactions(NPCManager& m) {
    NPCManager* npcs = &m;
    EasterEggManager::get().callback = [npcs](glm::vec3 p) { summonBuilderGod(*npcs, p); };
}
