/*
 * Hooks the battle's frame step to the given manager, which must outlive the hook.
 */
#include "core/environment_step_hooks.h"
#include "npc/companions/install_companions.h"
#include "npc/companions/pet_battle.h"
#include "npc/npc_manager.h"

void installCompanions(NPCManager& m) {
    NPCManager* npcs = &m;
    g_societyStepHooks.petBattle = [npcs](float dt) { stepPetBattle(npcs, dt); };
}
