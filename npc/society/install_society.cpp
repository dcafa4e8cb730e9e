#include "net/network.h"
#include "npc/jobs/villager_life.h"
#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"
#include "npc/npc_step_hooks.h"
#include "npc/society/society.h"

namespace {
constexpr NPCRole SOCIETY_GUILD_BUILDER = 9;
}

void installVillagerSociety() {
    // The Guild Builder is one of the roles: its blueprint and repairs go
    // before the step of every other role.
    g_npcStepHooks.roles = [](NPCManager& m, NPC& npc, float dt, World& world, const glm::vec3& playerPos) {
        if (npc.kind == MobKind::Human && npc.role == SOCIETY_GUILD_BUILDER) runGuildBuilder(npc, dt, world);
        else actOutRole(m, npc, dt, world, playerPos);
    };
    g_npcStepHooks.gatheringAndHerds = gatherAndHerd;
    g_npcStepHooks.npcVsNpcCombat = [](NPCManager& m, float dt) { m.updateNpcVsNpcCombat(dt); };
    g_npcStepHooks.births = [](NPCManager& m, float dt, World&, const glm::vec3&) { breedAndGrow(m, dt); };
    g_npcHooks.roleDialogue = roleDialogue;
    // A joined game's NPCs and land are the host's: no events of its own.
    g_npcStepHooks.mutations = [](NPCManager& m, float dt, World& world, const glm::vec3& playerPos) {
        if (!Network::get().isJoined()) m.tickMutations(dt, world, playerPos);
    };
}
