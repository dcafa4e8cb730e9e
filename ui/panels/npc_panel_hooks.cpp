#include "ui/panels/npc_panel_hooks.h"

NpcMenuHooks g_npcMenuHooks;
NpcOrderHooks g_npcOrderHooks;
