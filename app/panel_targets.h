#pragma once
#include <cstdint>

#include "input/panel_state.h"      // g_npcInspectTarget, g_npcShopTarget
#include "input/use/use_state.h"  // g_npcMenuTarget, g_playerActionPeer and their anchor

// The creatures the NPC panels are about (NPC ids, 0 none; the battle's are
// in npc/companions/pet_battle_state.h), and the other player the player
// action menu is about. The 2D pass asks the manager about
// each id before a panel looks its creature up.
extern uint32_t g_nbtTarget;

// The joystick's virtual pointer, window pixels with y from the top.
extern float g_vcX, g_vcY;
