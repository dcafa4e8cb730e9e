#include "input/block_edit.h"

#include "core/game_globals.h"
#include "core/notices.h"
#include "guilds/group_perms.h"
#include "input/interact_hooks.h"
#include "net/block_packets.h"
#include "world/world.h"

const char* const PROTECTED_BREAK_TEXT = "This area is protected.";
const char* const PROTECTED_PLACE_TEXT = "This area is protected. Ask the owner to /home invite you.";

bool localPlayerMayBuild(glm::ivec3 cell) { return GroupPerms::get().canBuildAt(cell, g_localUsername); }

void notifyProtected(bool placing) {
    if (placing) notifyFront(PROTECTED_PLACE_TEXT, 3.0f, 1.0f, 0.3f, 0.2f);
    else notifyFront(PROTECTED_BREAK_TEXT, 2.0f, 1.0f, 0.3f, 0.2f);
}

namespace {
void send(const uint8_t* data, size_t length) {
    if (g_interactHooks.sendToPeers) g_interactHooks.sendToPeers(data, length);
    else sendToOtherPlayers(data, length);
}

void tellOthers(glm::ivec3 cell, BlockType block) {
    if (block == B_AIR) {
        const auto p = encodeBlockBreak(cell);
        send(p.data(), p.size());
    } else {
        const auto p = encodeBlockPlace(cell, static_cast<uint16_t>(block));
        send(p.data(), p.size());
    }
}
}  // namespace

EditResult playerEdit(World& world, glm::ivec3 cell, BlockType block, const EditOptions& opt) {
    if (!inWorldHeight(cell.y)) return EditResult::Outside;
    if (opt.checkProtection && !localPlayerMayBuild(cell)) return EditResult::Protected;
    const InteractHooks& h = g_interactHooks;
    const BlockType old = world.getBlock(cell.x, cell.y, cell.z);
    world.setBlock(cell.x, cell.y, cell.z, block, opt.meta);
    if (block == B_AIR) {
        if (h.circuitryBlockBroken) h.circuitryBlockBroken(cell);
        if (h.modBlockBroken) h.modBlockBroken(cell.x, cell.y, cell.z, old);
    } else {
        if (h.circuitryBlockPlaced) h.circuitryBlockPlaced(cell, block);
        if (h.modBlockPlaced) h.modBlockPlaced(cell.x, cell.y, cell.z, block);
    }
    tellOthers(cell, block);
    return EditResult::Done;
}

EditResult playerPourWater(World& world, glm::ivec3 cell) {
    if (!inWorldHeight(cell.y)) return EditResult::Outside;
    if (!localPlayerMayBuild(cell)) return EditResult::Protected;
    world.setWaterSource(cell.x, cell.y, cell.z);
    const InteractHooks& h = g_interactHooks;
    if (h.circuitryBlockPlaced) h.circuitryBlockPlaced(cell, B_WATER);
    if (h.modBlockPlaced) h.modBlockPlaced(cell.x, cell.y, cell.z, B_WATER);
    tellOthers(cell, B_WATER);
    return EditResult::Done;
}
