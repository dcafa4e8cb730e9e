#include "app/panel_targets.h"

NPC* g_npcMenuTarget = nullptr;
NPC* g_npcInspectTarget = nullptr;
NPC* g_npcShopTarget = nullptr;
NPC* g_nbtTarget = nullptr;
NPC* g_petBattlePlayer = nullptr;
NPC* g_petBattleEnemy = nullptr;
bool g_battleUseAnimalNPCs = false;

uint32_t g_playerActionPeer = 0;
float g_playerActionX = 0.0f, g_playerActionY = 0.0f;

float g_vcX = 0.0f, g_vcY = 0.0f;
