#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/npc_types.h"

struct NPC;
class NpcList;

// The actions of the NPC context menu, each on the NPC with that id (nothing
// happens when it is gone). They use the running game's globals (the NPC
// manager, the world, the player, the hotbar, the bag) and tell the player
// through the notices.

// The title, or the kind's name when the title is empty.
std::string npcDisplayName(const NPC& npc);
// The local player's companions in the world, not on the disk.
int activeCompanionCount(const NpcList& npcs);

// Runs the action named by the menu label.
void runNpcMenuAction(const std::string& label, NpcId npc);

void npcTalk(NpcId npc);
// Opens the dialogue panel on the NPC, from its newest line.
void openDialogueOn(NpcId npc);
void npcQuest(NpcId npc);
void npcGift(NpcId npc);
void npcPropose(NpcId npc);
void npcAttack(NpcId npc);
void npcInspect(NpcId npc);
// Animals (npc_menu_animals.cpp).
void npcFeed(NpcId npc);
void npcCaptureToDisk(NpcId npc);
void npcReleaseFromDisk(NpcId npc);
void npcStorage(NpcId npc);
void npcWildBattle(NpcId npc);
void npcFreeDragon(NpcId npc);
// PRAISE 1, PLAY 2, SCOLD 3, DANCE 6.
void npcReaction(NpcId npc, int code);
// BUILD COLONY (npc_colony.cpp).
void npcBuildColony(NpcId npc);
