/*
 * Puts the four villager steps into g_npcStepHooks, replacing whatever those slots held before.
 */
#include "npc/jobs/villager_life.h"
#include "npc/npc_manager.h"
#include "npc/npc_step_hooks.h"

void installVillagerWork() {
    g_npcStepHooks.incomeAndHunting = earnAndHunt;
    g_npcStepHooks.schedule = keepSchedule;
    g_npcStepHooks.skillPractice = practiseSkills;
    g_npcStepHooks.animalCare = careForAnimal;
}
