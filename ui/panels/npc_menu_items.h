#pragma once
#include <vector>

struct NPC;

// The context menu's rows for this NPC, in order. The label is the action:
// drawing and clicking both rebuild the list from the NPC, so a change of
// the NPC (a shop closing, tameness passing 20, a marriage) shows at once.
std::vector<const char*> npcMenuItems(const NPC& npc);
