/*
 * Defines the step table the tick calls through and the companion-play forwarder.
 */
#include "npc/npc_tick_steps.h"

#include "npc/npc_manager.h"

NpcTickSteps g_npcTickSteps;

void playCompanionGroups(NPCManager& m, float dt) { m.tickCompanionGroupPlay(dt); }
