#include "npc/jobs/villager_life.h"
#include "npc/npc_manager.h"
#include "npc/npc_step_hooks.h"

namespace {
constexpr NPCRole GUILD_BUILDER = 9;
}

void installVillagerWork() {
    g_npcStepHooks.incomeAndHunting = earnAndHunt;
    g_npcStepHooks.schedule = keepSchedule;
    g_npcStepHooks.skillPractice = practiseSkills;
    g_npcStepHooks.animalCare = careForAnimal;
    g_npcStepHooks.construction = runConstruction;
    // The Guild Builder is one of the roles: it goes before whatever the
    // role step already holds, which sees every other role.
    NpcStepHooks::NpcStep others = g_npcStepHooks.roles;
    g_npcStepHooks.roles = [others](NPCManager& m, NPC& npc, float dt, World& world, const glm::vec3& playerPos) {
        if (npc.kind == MobKind::Human && npc.role == GUILD_BUILDER) runGuildBuilder(npc, dt, world);
        else if (others) others(m, npc, dt, world, playerPos);
    };
}
