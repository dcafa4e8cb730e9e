/*
 * Turns a press on a station block into an open screen. The three openers write to the player's
 * bag state and return false before touching it when the bag is missing. smartBlockUse works
 * through the hook table instead, and when a block other than a lever takes the press it refreshes
 * the cursor mode itself.
 */
#include "input/use/stations.h"

#include "core/game_globals.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "input/use/use_hooks.h"
#include "items/player_inventory.h"
#include "world/world.h"

bool openChestStation(glm::ivec3 cell) {
    if (!g_playerInv || !g_world) return false;
    g_world->getChest(cell);  // made here when missing, so the screen shows a real chest
    PlayerInventory& inv = *g_playerInv;
    inv.open = true;
    inv.chestOpen = true;
    // Cleared so a furnace opened earlier does not stay flagged beside the chest.
    inv.furnaceOpen = false;
    inv.chestPos = cell;
    return true;
}

bool openBagStation(glm::ivec3 cell, BlockType block) {
    if (!g_playerInv) return false;
    PlayerInventory& inv = *g_playerInv;
    switch (block) {
        case B_FURNACE: inv.openFurnace(cell); return true;
        case B_ANVIL: inv.openAnvil(); return true;
        case B_SPELL_FORGE: inv.openSpellForge(); return true;
        case B_CAULDRON: inv.openCauldron(cell); return true;
        case B_GRAND_EXCHANGE: inv.openExchange(); return true;
        case B_CRAFTING_TABLE: inv.openCraftingTable(); return true;
        default: return false;
    }
}

bool openShopStation(glm::ivec3 cell, bool wandHeld) {
    if (!g_playerInv) return false;
    const UseHooks& h = g_useHooks;
    const std::optional<std::string> owner = h.shopChestOwner(cell);
    // A record with an empty owner counts as unowned: the wand decides, yet the screen is still
    // filled from that record.
    const bool hasOwner = owner && !owner->empty();
    bool manage = false;
    if (hasOwner) manage = *owner == h.activeWallet();
    else manage = wandHeld;
    g_playerInv->openShop(cell, manage);
    if (owner) h.fillShopScreen(cell, *g_playerInv);
    return true;
}

bool smartBlockUse(glm::ivec3 cell, BlockType b, bool arcadeStart) {
    const UseHooks& h = g_useHooks;
    if (!h.isCircuitryBlock(b)) return false;
    if (b == B_LEVER_BLOCK || b == B_LEVER_ACTIVE) {
        // The answer is dropped: a lever takes the press whatever the hook returns.
        h.tryInteract(cell, b);
        return true;
    }
    bool took = false;
    if (b == B_COMPUTER_BLOCK) {
        took = h.tryInteract(cell, b);
    } else if (h.tryOpenPeriphUI(cell, b)) {
        glm::ivec3 cabinet{0};
        // With arcadeStart false the flag is not read, so it is not cleared either.
        if (arcadeStart && h.takeArcadeStart(cabinet)) {
            g_arcadeActive = true;
            g_arcadePos = cabinet;
        }
        took = true;
    } else {
        took = h.tryInteract(cell, b);
    }
    if (took) updateCursorMode();
    return took;
}
