/*
 * Checks the player's skills, height and bag against five achievements each frame, and runs down
 * the timers of hit flashes, pickpocket marks and two cooldowns. Missing globals skip just the
 * checks that need them; flashes and marks count down even without a player.
 */
#include "app/state_steps/state_steps.h"

#include <algorithm>

#include "core/game_globals.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/pickpocket.h"
#include "items/achievements.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "net/network.h"
#include "world/world.h"

namespace {

enum : int { MAX_SKILL = 9, JACK_OF_ALL_TRADES = 10, DEEP_DIVER = 16, SKY_WALKER = 17, HOARDER = 18 };

// One slot without a count, or with neither block nor item, ends the search with false.
bool bagFull(const PlayerInventory& inv) {
    for (const BagSlot& s : inv.bag)
        if (s.count < 1 || (s.block == B_AIR && s.item == IT_NONE)) return false;
    return true;
}

}  // namespace

void achievementsAndFlashesStep(float dt) {
    if (g_player) {
        const Player& p = *g_player;
        // One skill is enough for anyMax but allHundred needs each of them, hence the opposite
        // starting values: a 10000 beside a 99 sets the first and clears the second.
        bool anyMax = false, allHundred = true;
        for (int i = 0; i < SKILL_COUNT; ++i) {
            anyMax = anyMax || p.level[i] >= 10000;
            allHundred = allHundred && p.level[i] >= 100;
        }
        // unlockAchievement counts only the change: each is set and sent once.
        if (anyMax) unlockAchievement(MAX_SKILL);
        if (allHundred) unlockAchievement(JACK_OF_ALL_TRADES);
        if (g_camera && g_world) {
            const float y = g_camera->position.y;
            const float water = static_cast<float>(g_world->config.waterLevel);
            // With a water level of 64, the camera must be below 14 or above 264; the limits
            // themselves do not count.
            if (y < water - 50.0f) unlockAchievement(DEEP_DIVER);
            if (y > water + 200.0f) unlockAchievement(SKY_WALKER);
        }
        if (g_playerInv && bagFull(*g_playerInv)) unlockAchievement(HOARDER);
    }
    for (auto& [id, flash] : g_pvpHitFlash) flash = std::max(0.0f, flash - dt);
    for (auto& [id, other] : Network::get().remotePlayers) {
        // Timers already at 0 or below are skipped, so the mark is cleared only on the frame its
        // timer crosses: 0.01 less a dt of 0.016 gives -0.006.
        if (other.caughtMarkTimer <= 0.0f) continue;
        other.caughtMarkTimer -= dt;
        if (other.caughtMarkTimer <= 0.0f) other.caughtMark = false;
    }
}

void cooldownsStep(float dt) {
    if (g_pickpocketCooldown > 0.0f) g_pickpocketCooldown -= dt;
    if (g_pvpAttackCooldown > 0.0f) g_pvpAttackCooldown -= dt;
}
