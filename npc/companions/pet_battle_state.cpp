/*
 * Holds the state of the single battle, shared by the turn rules and the frame step; it starts
 * with no fighters named.
 */
#include "npc/companions/pet_battle_state.h"

int g_battlePhase = 0;
int g_battleChosenMove = 0;
float g_battleAnimTimer = 0.0f;
std::string g_battleLog;
bool g_battlePlayerWon = false;
bool g_battleUseAnimalNPCs = false;
NPC g_battlePlayerAnimalNPC;
NPC g_battleEnemyAnimalNPC;
uint32_t g_petBattlePlayer = 0;
uint32_t g_petBattleEnemy = 0;
uint32_t g_battleCompanionId = 0;
float g_battleOrbitAngle = 0.0f;
ScreenFlag g_battleBagOpen{ScreenId::BattleBag};
