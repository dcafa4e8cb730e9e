// E on the block in view: smart blocks, stations, held tools, then panels
// and devices; every branch ends the press.
#include <cstdio>
#include <string>

#include "core/frame_state.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "guilds/group_perms.h"
#include "guilds/home_data.h"
#include "guilds/home_rules.h"
#include "input/block_edit.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "input/use/block_use.h"
#include "input/use/interact_key.h"
#include "input/use/stations.h"
#include "input/use/use_hooks.h"
#include "input/use/use_state.h"
#include "items/inventory.h"
#include "world/world.h"

namespace {

// A Hover Block comes loose into the player's hands, when the player may
// change the cell.
void hoverBlockLoose(glm::ivec3 cell) {
    // The cell is emptied before the loose block is created, so a refused edit leaves the block in
    // the world and puts no second one in the player's hands. Only a protected cell gives a
    // notice; one outside fails silently.
    switch (playerEdit(*g_world, cell, B_AIR)) {
        case EditResult::Protected: notifyProtected(false); return;
        case EditResult::Outside: return;
        case EditResult::Done: break;
    }
    HoverPhysBlock b;
    // A loose block's position is its centre: cell (3, 10, -2) becomes (3.5, 10.5, -1.5). The
    // right press subtracts the same half when it works out the cell again.
    b.position = glm::vec3(cell) + glm::vec3(0.5f);
    b.held = true;
    g_hoverBlocks.push_back(b);
}

}  // namespace

void homeDeedReport(glm::ivec3 cell) {
    for (const auto& [owner, home] : g_homes) {
        // Homes are matched by the exact deed cell, and the first match ends the search. A deed
        // that no home refers to prints nothing.
        if (home.deedPos != cell) continue;
        const int score = calcDecorScore(g_world, home.regionMin, home.regionMax);
        const char* title = homeTitle(score);
        char line[256];
        std::snprintf(line, sizeof line, "%s's Home — %s  (decor %d/%d)", owner.c_str(), title, score,
                      DECOR_BLOCK_COUNT);
        notifyBack(line, 5.0f, 0.5f, 1.0f, 0.8f);
        std::string guests = "Guests: ";
        bool any = false;
        for (const std::string& m : GroupPerms::get().groupMembers(home.guestGroup)) {
            // The owner is left out of the guest line, so a group holding just the owner still
            // reads "(none)".
            if (m == owner) continue;
            guests += m + " ";
            any = true;
        }
        notifyBack(any ? guests : "Guests: (none)", 5.0f, 0.7f, 0.9f, 1.0f);
        if (home.locked) notifyBack("Status: LOCKED — use /home unlock to open", 5.0f, 1.0f, 0.4f, 0.3f);
        else notifyBack("Status: Open — use /home lock to restrict entry", 5.0f, 0.5f, 1.0f, 0.3f);
        return;
    }
}

void interactBlock(const RaycastHit& hit, glm::vec3 eye, glm::vec3 front) {
    if (!g_world) return;
    const glm::ivec3 cell = hit.block;
    const BlockType b = g_world->getBlock(cell.x, cell.y, cell.z);
    const UseHooks& h = g_useHooks;

    const bool droneFlying = h.droneActive();
    // While a drone is flying, the camera block isn't consumed here and falls through to the
    // handlers below.
    if (b == B_CINEMA_CAMERA && !droneFlying) {
        h.launchDrone(cell);
        return;
    }
    if (b == B_HOVER_BLOCK) return hoverBlockLoose(cell);
    // The hook may decline by returning false; the handycam block then goes on through the
    // remaining handlers like any other.
    if (b == B_HANDYCAM && h.eKeyHandycam(cell, b, eye, front, g_gameTime)) {
        updateCursorMode();
        return;
    }
    if (smartBlockUse(cell, b, true)) return;

    switch (b) {
        case B_CHEST:
            // The press ends whether or not the chest opens, but the cursor mode is refreshed only
            // when it did.
            if (openChestStation(cell)) updateCursorMode();
            return;
        case B_FURNACE:
        case B_ANVIL:
        case B_SPELL_FORGE:
        case B_CAULDRON:
        case B_GRAND_EXCHANGE:
            if (openBagStation(cell, b)) updateCursorMode();
            return;
        case B_SHOP_CHEST:
            // E passes false here, where the right press passes whether the shop wand is in hand.
            if (openShopStation(cell, false)) updateCursorMode();
            return;
        case B_HOME_DEED:
            return homeDeedReport(cell);
        default: break;
    }
    // The held tool gets its chance first; deviceUse runs only when the tool declines the block.
    if (heldToolUse(hit, b, front)) return;
    deviceUse(cell, b, front);
}
