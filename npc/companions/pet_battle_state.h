#pragma once
#include <cstdint>
#include <string>

#include "core/screen_stack.h"
#include "npc/npc.h"

// One pet battle at a time: who fights, where the turn stands and what the
// log says. The screen that shows it and the clicks that drive it live
// higher up; whether a battle is open is theirs (g_petBattleOpen).

// 0 the player chooses, 1 the chosen action is playing out, 2 over.
extern int g_battlePhase;
// The power list index of the chosen move; -1 the turn went on an item.
extern int g_battleChosenMove;
// Seconds since the action was chosen; the turn resolves at BATTLE_TURN_SECONDS.
extern float g_battleAnimTimer;
constexpr float BATTLE_TURN_SECONDS = 0.8f;
// How long a fighter shows its move (its move timer starts here).
constexpr float BATTLE_MOVE_SHOW_SECONDS = 0.6f;
// The line under the fighters, of any length.
extern std::string g_battleLog;
// The result once the phase is 2.
extern bool g_battlePlayerWon;
// True: the two records below fight (copies); false: the two NPCs of the
// list named by g_petBattlePlayer and g_petBattleEnemy.
extern bool g_battleUseAnimalNPCs;
extern NPC g_battlePlayerAnimalNPC;
extern NPC g_battleEnemyAnimalNPC;
// The two fighters of a battle among the NPCs of the list (ids, 0 none).
extern uint32_t g_petBattlePlayer;
extern uint32_t g_petBattleEnemy;
// In copy mode, the companion whose copy fights: the copy goes back to it
// when the battle closes (0 none).
extern uint32_t g_battleCompanionId;
// The turn of the two fighter views, radians.
extern float g_battleOrbitAngle;
// The item bag over the battle screen is open.
extern ScreenFlag g_battleBagOpen;
