// E on the blocks that keep a state of their own: the block panels, the
// circuitry devices, guild blocks, trade posts, siege engines, arrow slits.
#include <cmath>
#include <string>

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "input/cursor_mode.h"
#include "body/input_seam.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/text_entry.h"
#include "input/use/block_use.h"
#include "input/use/panel_block_records.h"
#include "input/use/use_hooks.h"
#include "input/use/use_state.h"
#include "items/inventory.h"
#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"
#include "world/world.h"

namespace {

// Callers first store a new record owned by the local user and then call this; opening a block
// that already has a record claims nothing.
void claim(glm::ivec3 cell) {
    g_useHooks.claimCell(cell);
}

// The first E on a billboard without a record makes the local user its owner with an empty text.
// Later presses only load the record into the panel globals, which are filled before the panel is
// marked open.
void billboard(glm::ivec3 cell) {
    if (const World::BillboardData* d = g_world->getBillboard(cell)) {
        const bool owner = d->owner == g_localUsername;
        g_billboardIsOwner = owner;
        g_billboardText = d->text;
        // A visitor's edit buffer is emptied so that it holds nothing from a billboard opened
        // before; charCallback types into it only while g_billboardIsOwner is set.
        g_billboardEditBuf = owner ? d->text : std::string();
    } else {
        g_world->setBillboard(cell, g_localUsername, "");
        claim(cell);
        g_billboardIsOwner = true;
        g_billboardText.clear();
        g_billboardEditBuf.clear();
    }
    g_billboardOpen = true;
    g_billboardPos = cell;
    dropCharOfOpeningKey();  // the E of this press is no text
    updateCursorMode();
}

void diorama(glm::ivec3 cell) {
    if (const World::DioramaData* d = g_world->getDiorama(cell)) {
        g_dioramaIsOwner = d->owner == g_localUsername;
        // Unlike the billboard's edit text, the caption is loaded for visitors too. What keeps
        // them from changing it by typing is the g_dioramaIsOwner test in charCallback.
        g_dioramaCaptionBuf = d->caption;
    } else {
        World::DioramaData fresh;
        fresh.owner = g_localUsername;
        g_world->setDiorama(cell, fresh);
        claim(cell);
        g_dioramaIsOwner = true;
        g_dioramaCaptionBuf.clear();
    }
    g_dioramaOpen = true;
    g_dioramaPos = cell;
    dropCharOfOpeningKey();
    updateCursorMode();
}

// Splits by owner: another player's block fires its prompt and opens no panel, while one's own
// block, or one without a record, opens the template for editing.
void actionBlock(glm::ivec3 cell) {
    World::ActionBlockData* d = g_world->getActionBlock(cell);
    if (d && d->owner != g_localUsername) {
        if (d->cooldownLeft > 0.0f) return;
        // Restarted before the prompt goes out, so pressing E again while the reply is pending
        // does nothing until cooldownLeft is down to zero.
        d->cooldownLeft = d->cooldown;
        // This is the first NPC in the list, not the nearest one; with no NPCs the name is empty.
        const std::string npcName = g_npcs && !g_npcs->npcs.empty() ? g_npcs->npcs[0].name : std::string();
        // The reply handler captures nothing, neither the cell nor the record, so it does not
        // depend on them still existing when it runs. An empty reply keeps the response stored
        // before.
        g_useHooks.fireActionBlockPrompt(d->promptTemplate, d->lastResponse, npcName, [](const std::string& reply) {
            if (!reply.empty()) g_actionBlockLastResponse = reply;
        });
        return;
    }
    if (!d) {
        World::ActionBlockData fresh;
        fresh.owner = g_localUsername;
        fresh.promptTemplate = ACTION_BLOCK_TEMPLATE;
        g_world->setActionBlock(cell, fresh);
        claim(cell);
        // The pointer is still null after the record is stored, so it is fetched again; should
        // that fail, the buffer below falls back to the template.
        d = g_world->getActionBlock(cell);
    }
    g_actionBlockPos = cell;
    g_actionBlockOpen = true;
    g_actionBlockBuf = d ? d->promptTemplate : ACTION_BLOCK_TEMPLATE;
    dropCharOfOpeningKey();
    updateCursorMode();
}

// The checks run in a fixed order: occupied, then cartridge, then coin. The arcade becomes active
// only after the coin hook has returned an empty string, which stands for success.
void arcadeCabinet(glm::ivec3 cell) {
    const UseHooks& h = g_useHooks;
    const std::optional<UseHooks::ArcadeView> rec = h.arcade(cell);
    if (rec && rec->playing) {
        notifyFront("Arcade occupied — someone is already playing!", 2.0f, 1.0f, 0.5f, 0.2f);
        return;
    }
    std::string game = rec ? rec->cartridge : std::string("snake");
    const std::string adjacent = h.adjacentCartridge(cell);
    // A cartridge block beside the cabinet wins over the one in its record. If both are missing,
    // the press ends below, before any coin is asked for.
    if (!adjacent.empty()) game = adjacent;
    if (adjacent.empty() && (!rec || rec->cartridge.empty())) {
        notifyFront("No Game Cartridge inserted! Place one adjacent to the cabinet.", 2.5f, 1.0f, 0.6f, 0.2f);
        return;
    }
    if (!h.arcadeInsertCoin) return;
    if (g_camera) {
        // Puts the view on the cabinet's +z side, centred in x. For cell (10, 64, 20) that is
        // (10.5, 64, 23).
        g_camera->position = glm::vec3(cell.x + 0.5f, static_cast<float>(cell.y), cell.z + 3.0f);
        g_camera->yaw = -90.0f;
        g_camera->pitch = -5.0f;
        const float yr = glm::radians(g_camera->yaw), pr = glm::radians(g_camera->pitch);
        // The view vector is kept apart from the angles and must be rebuilt with them. Yaw -90 and
        // pitch -5 give about (0, -0.09, -1.0), so the camera looks along -z at the cabinet and
        // slightly down.
        g_camera->front = glm::vec3(std::cos(yr) * std::cos(pr), std::sin(pr), std::sin(yr) * std::cos(pr));
    }
    const std::string err = h.arcadeInsertCoin(cell);
    if (!err.empty()) {
        notifyFront(err, 2.5f, 1.0f, 0.6f, 0.2f);
        return;
    }
    g_arcadeActive = true;
    g_arcadePos = cell;
    notifyFront("Playing " + game + "! (-1 Gold) | Arrows/WASD=move  Space=fire  E=quit", 3.0f, 0.2f, 1.0f, 0.4f);
}

bool shiftHeld() {
    const InputSeam& s = inputSeam();
    return s.keyDown(g_window, GLFW_KEY_LEFT_SHIFT) || s.keyDown(g_window, GLFW_KEY_RIGHT_SHIFT);
}

// Plain E on a transmitter broadcasts. Shift with E on a transmitter, or any E on a receiver,
// moves the block to another channel instead.
void wireless(glm::ivec3 cell, bool transmitter) {
    const UseHooks& h = g_useHooks;
    // All three hooks are required up front, even for a receiver, which never broadcasts; without
    // them the press is silent.
    if (!h.wirelessChannel || !h.wirelessCycleChannel || !h.wirelessBroadcast) return;
    if (transmitter && !shiftHeld()) {
        h.wirelessBroadcast(cell, "wireless_trigger");
        notifyFront("Wireless broadcast on channel " + std::to_string(h.wirelessChannel(cell)), 1.5f, 0.3f, 1.0f, 0.7f);
        return;
    }
    // The channel is changed before it is read, so the notice names the new one.
    h.wirelessCycleChannel(cell);
    const std::string ch = std::to_string(h.wirelessChannel(cell));
    if (transmitter) notifyFront("Transmitter channel: " + ch, 1.5f, 0.3f, 1.0f, 0.7f);
    else notifyFront("Receiver channel: " + ch, 1.5f, 0.3f, 0.7f, 1.0f);
}

void displayCase(glm::ivec3 cell) {
    if (!g_useHooks.displayCase) return;
    const std::optional<UseHooks::DisplayCaseView> d = g_useHooks.displayCase(cell);
    // Both parts must be missing for the case to count as empty: an item is shown even when the
    // block is B_AIR, and a block even when the item is 0.
    if (!d || (d->block == B_AIR && d->item == 0)) {
        notifyFront("Display Case is empty.", 1.5f, 0.6f, 0.6f, 0.6f);
        return;
    }
    notifyFront("Display: " + displayCaseLabel(d->label, d->block, d->item, d->count), 2.5f, 0.9f, 0.85f, 1.0f);
}

std::optional<GuildRef> myGuild() {
    return g_interactHooks.guildOf(g_localUsername);
}

// Has three outcomes: a recorded block opens its panel, an unrecorded one is recorded under the
// local user's guild and then opened, and a user without a guild gets the name field while the
// block stays unrecorded.
void guildBlock(glm::ivec3 cell, BlockType b) {
    if (const World::GuildBlockData* d = g_world->getGuildBlock(cell)) {
        // Ownership goes by user name here, so another member of the same guild is not the owner;
        // tradePost compares guild ids instead.
        const bool owner = d->owner == g_localUsername;
        g_guildHQPos = cell;
        g_guildHQOpen = true;
        g_guildHQIsOwner = owner;
        // Only the chest does this, and only for its owner, which is why deviceUse passes the
        // block type along for both guild blocks.
        if (b == B_GUILD_CHEST && owner) g_useHooks.guildAutoFillExhibits(cell);
        updateCursorMode();
        return;
    }
    const std::optional<GuildRef> guild = myGuild();
    if (!guild) {
        g_guildCreateName.clear();
        g_guildHQPos = cell;
        g_guildCreateEditing = true;
        g_guildCreateOpen = true;
        dropCharOfOpeningKey();  // the E that opened the field is no letter of the name
        updateCursorMode();
        return;
    }
    g_world->setGuildBlock(cell, World::GuildBlockData{g_localUsername, guild->id, guild->name});
    claim(cell);
    g_guildHQPos = cell;
    g_guildHQOpen = true;
    g_guildHQIsOwner = true;
    updateCursorMode();
}

// The first guild member to press E on an unregistered post registers it for that guild. Once it
// is registered, anyone can open the panel, with or without a guild.
void tradePost(glm::ivec3 cell) {
    const UseHooks& h = g_useHooks;
    const std::optional<GuildRef> mine = myGuild();
    std::string postGuild = h.tradePostGuild(cell);
    if (postGuild.empty()) {
        if (!mine) {
            notifyFront("Join a guild to use Trade Posts.", 3.0f, 1.0f, 0.4f, 0.2f);
            return;
        }
        g_interactHooks.registerTradePost(mine->id, cell);
        notifyFront("Trade Post registered for " + mine->name + ".", 3.5f, 0.9f, 0.75f, 0.2f);
        // Updates the local copy so that the steps below treat the post as registered within this
        // same press.
        postGuild = mine->id;
    }
    // Also runs for posts registered earlier whose world record is missing. If the guild id finds
    // no guild, no record is made and the panel still opens.
    if (!g_world->getGuildBlock(cell)) {
        if (const std::optional<UseHooks::Guild> g = h.guildById(postGuild))
            g_world->setGuildBlock(cell, World::GuildBlockData{g_localUsername, g->id, g->name});
    }
    g_guildHQPos = cell;
    g_guildHQOpen = true;
    // Any member of the post's guild counts as owner; a user without a guild never does, since
    // `mine` is tested before it is dereferenced.
    g_guildHQIsOwner = mine && mine->id == postGuild;
    updateCursorMode();
}

// E works as a toggle on the manned engine. On a different cell it switches straight to that
// engine, without a step-away notice, because only one engine is tracked as manned.
void siegeEngine(glm::ivec3 cell, BlockType b) {
    const bool cannon = b == B_CANNON;
    if (g_siegeManned && g_siegePos == cell) {
        g_siegeManned = false;
        notifyFront(std::string("You step away from the ") + (cannon ? "cannon." : "catapult."), 2.5f, 0.8f, 0.7f, 0.4f);
        return;
    }
    g_siegeManned = true;
    g_siegeType = b;
    g_siegePos = cell;
    g_siegeCooldown = 0.0f;
    notifyFront(std::string("Manning ") + (cannon ? "cannon" : "catapult") + " — RMB to fire, E to leave.", 4.0f, 0.9f,
                0.75f, 0.2f);
}

void arrowSlit(glm::ivec3 cell, glm::vec3 front) {
    // One cooldown serves all slits, so firing through one also holds back the others.
    if (g_arrowSlitCooldown > 0.0f) {
        notifyFront("Arrow slit reloading...", 1.0f, 0.5f, 0.5f, 0.5f);
        return;
    }
    // The arrow starts at the top centre of the slit's cell and flies along the player's view. For
    // cell (4, 10, 7) the start is (4.5, 11.0, 7.5).
    spawnProjectile(glm::vec3(cell.x + 0.5f, cell.y + 1.0f, cell.z + 0.5f), front, 0, 28.0f, 25.0f, 1.0f);
    g_arrowSlitCooldown = 1.2f;
    notifyFront("Arrow fired through slit!", 1.5f, 0.9f, 0.8f, 0.3f);
}

}  // namespace

std::string displayCaseLabel(const std::string& label, BlockType block, int item, int count) {
    if (!label.empty()) return label;
    if (item != 0) return "Item x" + std::to_string(count);
    const char* name = blockName(block);  // checked: mod blocks by their list, unknown values empty
    // The null test must come before the dereference, and std::string must not be built from a
    // null pointer. A nameless block with count 3 reads "Block x3".
    return std::string(name && *name ? name : "Block") + " x" + std::to_string(count);
}

// Routes E by block type. Handlers that read or write world records are entered only when g_world
// exists, because they use it without a check of their own.
void deviceUse(glm::ivec3 cell, BlockType b, glm::vec3 front) {
    const UseHooks& h = g_useHooks;
    switch (b) {
        case B_BILLBOARD:
            if (g_world) billboard(cell);
            return;
        case B_EXHIBIT_DIORAMA:
            if (g_world) diorama(cell);
            return;
        case B_ACTION_BLOCK:
            if (g_world) actionBlock(cell);
            return;
        case B_ARCADE_CABINET: return arcadeCabinet(cell);
        case B_GAME_CARTRIDGE:
            // An empty name means there is nothing to report, so no notice is shown.
            if (const std::string name = h.cycleCartridge(cell); !name.empty())
                notifyFront("Cartridge: " + name + " (right-click to cycle)", 2.0f, 0.6f, 0.9f, 1.0f);
            return;
        case B_VACUUM_TUBE:
            if (h.tubePowered)
                notifyFront(std::string("Vacuum Tube: ") +
                                (h.tubePowered(cell) ? "AMPLIFYING (3x signal boost)" : "idle — connect to copper wire"),
                            2.0f, 0.9f, 0.7f, 0.3f);
            return;
        case B_MECHANICAL_RELAY:
        case B_MECHANICAL_RELAY_ON:
            if (h.toggleRelay && h.relayOn) {
                // The relay has two block types, one for each state, and both lead here. The state
                // is asked after the toggle, so the notice tells the new one.
                h.toggleRelay(cell);
                notifyFront(std::string("Relay: ") + (h.relayOn(cell) ? "LATCHED ON" : "OFF"), 1.5f, 0.7f, 0.6f, 1.0f);
            }
            return;
        case B_WIRELESS_TRANSMITTER: return wireless(cell, true);
        case B_WIRELESS_RECEIVER: return wireless(cell, false);
        case B_DISPLAY_CASE: return displayCase(cell);
        case B_GUILD_CHEST:
        case B_GUILD_TABLE:
            if (g_world) guildBlock(cell, b);
            return;
        case B_TRADE_POST:
            if (g_world) tradePost(cell);
            return;
        case B_CANNON:
        case B_CATAPULT: return siegeEngine(cell, b);
        case B_ARROW_SLIT: return arrowSlit(cell, front);
        default: return;
    }
}
