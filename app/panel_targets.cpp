#include "app/panel_targets.h"

uint32_t g_npcInspectTarget = 0;
uint32_t g_npcShopTarget = 0;
uint32_t g_nbtTarget = 0;
uint32_t g_petBattlePlayer = 0;
uint32_t g_petBattleEnemy = 0;
bool g_battleUseAnimalNPCs = false;

float g_vcX = 0.0f, g_vcY = 0.0f;
