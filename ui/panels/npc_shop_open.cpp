/*
 * Decides whether a keeper trades and, if so, turns the player's bag into a view of that keeper's
 * stock. Refusals for closing time and mood come first and give a notice; a missing global or a
 * keeper without a shop returns false silently.
 */
#include "ui/panels/npc_shop_open.h"

#include "core/game_globals.h"
#include "core/notices.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "items/player_inventory.h"
#include "npc/npc_manager.h"
#include "ui/items/bag_screen_state.h"
#include "ui/panels/npc_menu_actions.h"
#include "ui/panels/npc_tier_names.h"

bool openNpcShop(NPC& npc) {
    if (!npc.shopOpen) {
        notifyFront("Sorry, we're closed for the night.", 2.5f, 1.0f, 0.85f, 0.5f);
        return false;
    }
    if (npc.mood == 3) {
        notifyFront("I won't do business with you right now!", 3.0f, 1.0f, 0.35f, 0.2f);
        return false;
    }
    if (npc.mood == 2) {
        notifyFront("Please, just leave me alone!", 3.0f, 0.9f, 0.8f, 0.4f);
        return false;
    }
    if (!g_npcs || !g_playerInv) return false;
    // Has to run before the hasShop test and the row copy, since it can change what both of them
    // read.
    g_npcs->refillShop(npc);
    // A keeper the refill found to keep no shop has nothing to show.
    if (!npc.hasShop) return false;
    PlayerInventory& bag = *g_playerInv;
    // The floor picks the right cell below zero too: -0.5 lies in cell -1, where a plain cast
    // would give 0.
    bag.openShop(glm::ivec3(glm::floor(npc.pos)), false);
    bag.merchantShopOpen = true;
    g_bagScreen.shopScroll = 0.0f;
    g_bagScreen.shopScrollDrag = false;
    bag.shopTitle = std::string("[") + NPC_TIER_NAMES[npcTierIndex(npc.tier)] + "] " + npcDisplayName(npc);
    for (int i = 0; i < PlayerInventory::SHOP_ROWS; ++i) {
        bag.shopStock[i] = npc.shop[i];
        bag.shopPrices[i] = npc.shopPrices[i];
    }
    g_npcShopOpen = true;
    g_npcShopTarget = npc.id;
    updateCursorMode();
    return true;
}
