/*
 * Holds the combat globals that the bow, parry, combo and PvP code share, and routes the clock and
 * the right button through g_combatHooks so that both can be replaced.
 */
#include "npc/combat/combat_state.h"

#include <algorithm>

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "net/network.h"

int g_comboCount = 0;
float g_comboTimer = 0.0f;
float g_comboDisplay = 0.0f;
std::unordered_map<NpcId, std::array<ComboHitRecord, 2>> g_comboHits;
float g_pvpAttackCooldown = 0.0f;

bool g_bowDrawn = false;
float g_bowCharge = 0.0f;
float g_bowCooldown = 0.0f;
bool g_parryButtonWas = false;

bool g_pvpTerritory = false;
std::unordered_set<uint32_t> g_partyPeerIDs;
std::unordered_map<uint32_t, float> g_pvpHitFlash;

CombatHooks g_combatHooks;

// One strike gives 1.0, three give 1.2, and eight or more give 1.7.
float comboDamageFactor(int n) { return 1.0f + 0.1f * static_cast<float>(std::min(n, 8) - 1); }

double glfwCombatSeconds() { return glfwGetTime(); }

bool rightButtonOnWindow() { return g_window && glfwGetMouseButton(g_window, GLFW_MOUSE_BUTTON_RIGHT) == GLFW_PRESS; }

double combatClock() { return g_combatHooks.clock(); }

bool rightButtonHeld() { return g_combatHooks.rightButtonHeld(); }

uint32_t localPlayerId() { return Network::get().localId; }

// Also clears the siege and arrow-slit globals. The hooks stay as installed, since their owners
// set them only once.
void resetCombatState() {
    g_comboCount = 0;
    g_comboTimer = g_comboDisplay = 0.0f;
    g_comboHits.clear();
    g_pvpAttackCooldown = 0.0f;
    g_bowDrawn = false;
    g_bowCharge = g_bowCooldown = 0.0f;
    g_siegeCooldown = g_arrowSlitCooldown = 0.0f;
    g_parryButtonWas = false;
    g_siegeManned = false;
    g_siegePos = glm::ivec3(0);
    g_siegeType = B_AIR;
    g_pvpTerritory = false;
    g_partyPeerIDs.clear();
    g_pvpHitFlash.clear();
}
