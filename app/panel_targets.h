#pragma once
#include <cstdint>

struct NPC;

// The creatures the NPC panels are about, and the other player the player
// action menu is about. Plain pointers into the NPC manager's vector: the 2D
// pass checks each against the manager before anything reads through it.
extern NPC* g_npcMenuTarget;
extern NPC* g_npcInspectTarget;
extern NPC* g_npcShopTarget;
extern NPC* g_nbtTarget;
extern NPC* g_petBattlePlayer;
extern NPC* g_petBattleEnemy;
extern bool g_battleUseAnimalNPCs;  // the battle uses animal records, not the two pointers

extern uint32_t g_playerActionPeer;
extern float g_playerActionX, g_playerActionY;  // menu anchor, overlay pixels

// The joystick's virtual pointer, window pixels with y from the top.
extern float g_vcX, g_vcY;
