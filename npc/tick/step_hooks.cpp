#include "npc/npc_step_hooks.h"

NpcStepHooks g_npcStepHooks;
