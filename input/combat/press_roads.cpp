// The presses on what the view ray picks: a blow or the use of a creature.
#include "input/combat/press_roads.h"

#include <vector>

#include "core/game_globals.h"
#include "input/combat/view_pick.h"
#include "items/player.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/melee.h"
#include "npc/npc_manager.h"

// Tries the claims on a left press in a fixed order and stops at the first that takes it.
// Creatures come before players, so a creature on the ray gets the blow even when a player stands
// nearer.
bool leftAttackRoad(glm::vec3 eye, glm::vec3 front) {
    if (g_combatHooks.throwHandycam(eye, front)) return true;
    // Returning true claims the press; false would let a stunned player go on to break the block.
    if (g_player && g_player->statusTimers[STATUS_STUN] > 0.0f) return true;  // the hands do nothing
    if (g_npcs) {
        if (const CreaturePick pick = pickCreature(g_npcs->npcs, eye, front, true)) {
            strikeCreature(*g_npcs, pick.index, eye, front);
            return true;
        }
    }
    if (g_pvpAttackCooldown <= 0.0f && g_pvpTerritory) {
        const std::vector<RemotePlayerRef> players = g_combatHooks.remotePlayers();
        const int hit = pickPlayer(players, eye, front);
        if (hit >= 0) {
            strikePlayer(players[static_cast<size_t>(hit)].id);
            return true;
        }
    }
    return false;
}

bool rightPressCreature(glm::vec3 eye, glm::vec3 front) {
    if (!g_npcs) return false;
    // Passing false keeps the local player's own companions pickable, since this press uses a
    // creature rather than striking it.
    const CreaturePick pick = pickCreature(g_npcs->npcs, eye, front, false);
    if (!pick) return false;
    g_combatHooks.pressOnCreature(*pick.npc, pick.index);
    return true;
}
