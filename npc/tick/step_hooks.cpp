/*
 * Defines the global step tables and forwards companion-group play to the manager.
 */
#include "npc/npc_step_hooks.h"

#include "npc/npc_manager.h"

NpcStepHooks g_npcStepHooks;
NpcTickSteps g_npcTickSteps;

void playCompanionGroups(NPCManager& m, float dt) { m.tickCompanionGroupPlay(dt); }
