#pragma once
#include <cstdint>

#include "input/panel_state.h"      // g_npcInspectTarget, g_npcShopTarget
#include "input/use/use_state.h"  // g_npcMenuTarget, g_nbtTarget, g_playerActionPeer and their anchor

// The NPC editor's creature (g_nbtTarget) is declared with the other panel
// targets in input/use/use_state.h; the 2D pass asks the manager about each
// id before a panel looks its creature up.
