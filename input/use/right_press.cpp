/*
 * Handles a right press on a block in three stages: a hover block in front of the eye, then smart
 * blocks, then stations and devices. A true result consumes the press; false hands it back to the
 * caller. The station handlers mostly record their outcome in shared state, such as panel flags,
 * the obelisk capture and the fish contest, and rightPressBlock refreshes the cursor mode once
 * after they succeed. A refusal can still consume the press, as when a lever finds no traps.
 */
#include "input/use/right_press.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include "core/game_globals.h"
#include "core/notices.h"
#include "input/block_edit.h"
#include "body/camera.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/use/players.h"
#include "input/use/stations.h"
#include "input/use/use_hooks.h"
#include "input/use/use_state.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "world/world.h"

namespace {

// Step 3: the first loose hover block in front of the eye goes back into
// the world, or into the hotbar when its cell is taken.
bool takeHoverBlock(glm::vec3 eye, glm::vec3 dir) {
    for (HoverPhysBlock& b : g_hoverBlocks) {
        if (!b.alive) continue;
        const glm::vec3 to = b.position - eye;
        const float d2 = glm::dot(to, to);
        // The range is just under 4 and the cone about 32 degrees. The zero test comes before the
        // division, and short-circuiting keeps it from running for a block exactly at the eye.
        if (d2 >= 16.0f || d2 <= 0.0f || glm::dot(to / std::sqrt(d2), dir) <= 0.85f) continue;
        // Undoes the half-block centre offset and picks the nearest cell: x = 3.9 gives round(3.4)
        // = 3, and x = 4.1 gives round(3.6) = 4.
        const glm::ivec3 c(static_cast<int>(std::round(b.position.x - 0.5f)),
                           static_cast<int>(std::round(b.position.y - 0.5f)),
                           static_cast<int>(std::round(b.position.z - 0.5f)));
        if (g_world->isSolid(c.x, c.y, c.z)) {
            // Into the hotbar, else the bag; with no room anywhere it stays loose.
            const bool kept = (g_inventory && g_inventory->addBlock(B_HOVER_BLOCK, 1) == 0) ||
                              (g_playerInv && g_playerInv->addBlock(B_HOVER_BLOCK, 1) == 0);
            // Still true although nothing moved: the press was aimed at the hover block and
            // mustn't go on to place something.
            if (!kept) return true;
        } else if (const EditResult r = playerEdit(*g_world, c, B_HOVER_BLOCK, {.checkBodies = true}); r != EditResult::Done) {
            if (r == EditResult::Protected) notifyProtected(true);
            return true;  // the block stays loose
        }
        // Retired only once the block is stored or placed, so a failed attempt doesn't lose it.
        // The entry stays in the list, and loops over it skip entries that aren't alive.
        b.alive = false;
        return true;
    }
    return false;
}

bool trapLever(glm::ivec3 cell) {
    if (!g_world) return false;
    const std::optional<int> floor = nearestTrapFloor(*g_world, cell);
    // With no traps registered the lever still consumes the press, without a notice.
    if (!floor) return true;
    g_world->disableTrapsOnFloor(*floor);
    notifyFront("Traps disabled on this floor!", 3.0f, 0.3f, 0.9f, 0.4f);
    return true;
}

bool sharedChest(glm::ivec3 cell) {
    if (!openChestStation(cell)) return false;
    const int members = g_useHooks.partySize();
    // The party size counts the player too, so a party of 4 is announced as shared with 3 members.
    if (members >= 2)
        notifyFront("Party Chest — shared with " + std::to_string(members - 1) + " member(s)", 2.0f, 0.3f, 0.9f, 1.0f);
    else
        notifyFront("Party Chest (no party — /party invite <name>)", 2.5f, 0.8f, 0.8f, 0.3f);
    return true;
}

bool coffeeBush() {
    if (!g_playerInv) return false;
    // The remainder is 0 to 2 for a non-negative roll, giving 1 to 3 beans: a roll of 7 leaves 1
    // and yields 2.
    const int n = 1 + interactRand() % 3;
    g_playerInv->addItem(IT_COFFEE_BEANS, n);
    if (g_player) g_player->addXP(HORTICULTURE, 15.0f);
    char line[48];
    std::snprintf(line, sizeof line, "Harvested %d Coffee Beans!", n);
    notifyFront(line, 2.0f, 0.6f, 0.9f, 0.4f);
    return true;
}

void obelisk(glm::ivec3 cell) {
    // The first press on an obelisk stores a blank record, even if the player turns out to have no
    // guild. The pointer is fetched after this so that it sees the new record.
    if (!g_world->getObelisk(cell)) g_world->setObelisk(cell, World::ObeliskData{});
    const World::ObeliskData* ob = g_world->getObelisk(cell);
    const std::optional<GuildRef> guild =
        g_interactHooks.guildOf(g_localUsername);
    if (!guild) {
        notifyFront("You must be in a guild to capture an obelisk!", 3.0f, 1.0f, 0.4f, 0.2f);
        return;
    }
    char line[120];
    // An empty owner id means nobody holds the obelisk, so it is ruled out before the comparison
    // with the player's guild.
    if (ob && !ob->ownerGuildId.empty() && ob->ownerGuildId == guild->id) {
        std::snprintf(line, sizeof line, "This obelisk is held by [%s]!", ob->guildName.c_str());
        notifyFront(line, 3.0f, 0.3f, 1.0f, 0.5f);
        return;
    }
    // A second press on the same obelisk cancels the channel. A press on a different one skips
    // this branch and replaces the running capture, starting again from zero seconds.
    if (g_obeliskCapture.active && g_obeliskCapture.block == cell) {
        g_obeliskCapture.active = false;
        g_obeliskCapture.seconds = 0.0f;
        notifyFront("Capture cancelled.", 2.0f, 0.8f, 0.8f, 0.8f);
        return;
    }
    g_obeliskCapture = ObeliskCapture{true, cell, 0.0f};
    std::snprintf(line, sizeof line, "Channeling obelisk for [%s]... (30 seconds, don't move!)", guild->name.c_str());
    notifyFront(line, 4.0f, 0.9f, 0.7f, 0.2f);
}

void fishContest(glm::ivec3 cell) {
    // There is one contest for all boards, so pressing any board during a run only reports it and
    // can't restart the clock. The seconds are cut, not rounded: 42.9 shows as 42.
    if (g_fishContest.active) {
        char line[80];
        std::snprintf(line, sizeof line, "Contest in progress! %ds left — Fish: %d",
                      static_cast<int>(g_fishContest.secondsLeft), g_fishContest.caught);
        notifyFront(line, 3.0f, 0.9f, 0.6f, 0.1f);
        return;
    }
    g_fishContest.active = true;
    g_fishContest.secondsLeft = 60.0f;
    g_fishContest.caught = 0;
    // Centred across the cell but left at its base height: cell (3, 10, -2) gives (3.5, 10, -1.5).
    g_fishContest.board = glm::vec3(cell.x + 0.5f, static_cast<float>(cell.y), cell.z + 0.5f);
    notifyFront("FISH CONTEST STARTED! Catch as many fish as you can in 60 seconds!", 4.0f, 0.2f, 0.9f, 0.3f);
}

void leaderboard() {
    const UseHooks& h = g_useHooks;
    g_questNotifs.clear();
    notifyBack("─── Fishing Leaderboard ───", 10.0f, 0.2f, 0.8f, 1.0f);
    char line[120];
    const std::vector<UseHooks::FishRecord> fish = h.fishRecords();
    // Ranks are simply positions in the list the hook returns, as nothing is sorted here; the hook
    // must deliver the best first. At most five are shown.
    for (size_t i = 0; i < fish.size() && i < 5; ++i) {
        std::snprintf(line, sizeof line, "#%d %s — %.1f cm %s", static_cast<int>(i + 1), fish[i].player.c_str(),
                      fish[i].sizeCm, fish[i].species.c_str());
        notifyBack(line, 10.0f, 1.0f, 0.85f, 0.2f);
    }
    if (fish.empty()) notifyBack("No fish caught yet!", 10.0f, 0.8f, 0.8f, 0.8f);
    const std::vector<UseHooks::ExplorerRecord> explorers =
        h.explorerRecords();
    // At most three explorers, numbered the same way. An empty list prints nothing, unlike the
    // fish list.
    for (size_t i = 0; i < explorers.size() && i < 3; ++i) {
        std::snprintf(line, sizeof line, "Explorer #%d: %s — %.0f blk", static_cast<int>(i + 1),
                      explorers[i].player.c_str(), explorers[i].distance);
        notifyBack(line, 10.0f, 0.4f, 1.0f, 0.6f);
    }
}

bool wandHeld() {
    if (!g_inventory) return false;
    const HotbarSlot& s = g_inventory->slots[g_inventory->selected];
    return !s.empty() && s.item == IT_SHOP_WAND;
}

// Step 5: the stations and devices; false lets placement run.
bool stationOrDevice(glm::ivec3 cell, BlockType b) {
    switch (b) {
        case B_TRAP_LEVER: return trapLever(cell);
        case B_CHEST: return openChestStation(cell);
        case B_SHARED_CHEST: return sharedChest(cell);
        case B_CRAFTING_TABLE:
        case B_FURNACE:
        case B_ANVIL:
        case B_SPELL_FORGE:
        case B_CAULDRON:
        case B_GRAND_EXCHANGE: return openBagStation(cell, b);
        case B_ORACLE_TERMINAL:
            // Each press starts a fresh session: typed input, the last response and the waiting
            // flag are all reset.
            g_oraclePos = cell;
            g_oracleOpen = true;
            g_oracleInput.clear();
            g_oracleResponse = "Ask the oracle...";
            g_oracleWaiting = false;
            return true;
        case B_SATELLITE_UPLINK:
            // The hook may be unset; the uplink then consumes the press silently. The signal is
            // shown as a percentage, so 0.5 reads 50%.
            if (g_useHooks.oracleSignal)
                notifyFront("Satellite Uplink — Oracle signal: " +
                                std::to_string(static_cast<int>(g_useHooks.oracleSignal(cell) * 100.0f)) + "%",
                            3.0f, 0.6f, 0.85f, 1.0f);
            return true;
        case B_BOOKSHELF:
        case B_BOOKSHELF_UNIQUE:
            g_useHooks.openLoreBook(cell);
            return true;
        case B_COFFEE_BUSH: return coffeeBush();
        case B_BANK: g_bankOpen = true; return true;
        case B_TERRITORY_OBELISK:
            if (!g_world) return false;
            obelisk(cell);
            return true;
        case B_FISH_CONTEST_BOARD: fishContest(cell); return true;
        case B_LEADERBOARD_DOCK: leaderboard(); return true;
        // With the shop wand in hand the chest is opened with the flag set, which E doesn't do.
        case B_SHOP_CHEST: return openShopStation(cell, wandHeld());
        default: return false;
    }
}

}  // namespace

std::optional<int> nearestTrapFloor(World& world, glm::ivec3 lever) {
    const glm::vec3 centre = glm::vec3(lever) + glm::vec3(0.5f);
    // Held for the whole scan of the trap list and released on return, so trapLever no longer
    // holds it when it disables the floor.
    std::lock_guard<std::mutex> lk(world.registrationMutex);
    std::optional<int> floor;
    float best = 1e9f;
    for (const World::TrapCell& t : world.traps) {
        const float d = glm::length(glm::vec3(t.pos) - centre);
        // The floor is that of the nearest trap in a straight line, height included. On equal
        // distance the earlier trap in the list keeps its place.
        if (d < best) {
            best = d;
            floor = t.floor;
        }
    }
    return floor;
}

bool rightPressPlayers(glm::vec3 eye, glm::vec3 dir) { return openPlayerActionAlongRay(eye, dir, 5.0f, false); }

bool rightPressBlock(const RaycastHit& hit, BlockType block) {
    if (!g_world || !g_camera) return false;
    const glm::vec3 eye = g_camera->eye();
    // Runs before the targeted block is considered, so a hover block in front of the eye takes the
    // press even when the ray hit a chest.
    if (takeHoverBlock(eye, g_camera->front)) return true;
    if (smartBlockUse(hit.block, block, false)) return true;
    // An unhandled block, or a station that failed to open, returns false here without touching
    // the cursor mode.
    if (!stationOrDevice(hit.block, block)) return false;
    updateCursorMode();
    return true;
}
