/*
 * Gives the odds of a theft and applies its outcome; the roll between the two belongs to the
 * caller, and both outcomes start the same cooldown.
 */
#include "npc/combat/pickpocket.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/game_globals.h"
#include "core/notices.h"
#include "guilds/notoriety.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "items/achievements.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "npc/npc_manager.h"

float g_pickpocketCooldown = 0.0f;

float pickpocketChance(int thieving, int npcLevel) {
    // Skill 10 against level 5 gives 10 / 25 = 0.4; skill 60 gives 60 / 75 = 0.8, cut to 0.75.
    // With level and skill both 0 the division is avoided and the chance is 0.
    const float t = static_cast<float>(thieving);
    const float denom = 3.0f * static_cast<float>(npcLevel) + t;
    if (denom <= 0.0f) return 0.0f;
    return std::min(t / denom, 0.75f);
}

void pickpocketOutcome(NPC& target, bool lifted, const char* liftedMemory, const char* caughtMemory) {
    if (lifted) {
        // Adds 0 to 40 to a floor of 10, so a purse pays 10 to 50 coins.
        const int coins = 10 + interactRand() % 41;
        if (g_playerInv) g_playerInv->addItem(IT_COIN, coins);
        g_player->addXP(THIEVING, 10.0f + 2.0f * static_cast<float>(target.level));
        unlockAchievement(8);  // "Five Finger Discount"
        NotorietyManager& n = NotorietyManager::get();
        ++n.pickpockets;
        n.recompute();
        target.addMemory(liftedMemory);
        char text[48];
        std::snprintf(text, sizeof text, "Pickpocketed %d coins!", coins);
        notifyFront(text, 3.0f, 0.2f, 0.2f, 0.2f);
    } else {
        target.addMemory(caughtMemory);
        target.state = Fight;
        notifyFront("Caught pickpocketing!", 3.0f, 1.0f, 0.2f, 0.1f);
    }
    g_pickpocketCooldown = 8.0f;
}
