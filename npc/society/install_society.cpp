#include "net/network.h"
#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"
#include "npc/npc_step_hooks.h"
#include "npc/society/society.h"

void installVillagerSociety() {
    g_npcStepHooks.roles = actOutRole;
    g_npcStepHooks.gatheringAndHerds = gatherAndHerd;
    g_npcStepHooks.npcVsNpcCombat = [](NPCManager& m, float dt) { m.updateNpcVsNpcCombat(dt); };
    g_npcStepHooks.births = [](NPCManager& m, float dt, World&, const glm::vec3&) { breedAndGrow(m, dt); };
    g_npcHooks.roleDialogue = roleDialogue;
    // A joined game's NPCs and land are the host's: no events of its own.
    g_npcStepHooks.mutations = [](NPCManager& m, float dt, World& world, const glm::vec3& playerPos) {
        if (!Network::get().isJoined()) m.tickMutations(dt, world, playerPos);
    };
}
