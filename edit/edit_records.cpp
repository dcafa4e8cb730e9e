// What carries a record of its own, and which cells hold one: the edit
// road refuses to overwrite them, and rules that set blocks down ask too.
#include "edit/world_edit.h"

#include <mutex>

#include "guilds/block_perms.h"
#include "guilds/group_perms_hooks.h"
#include "world/world.h"

BlockEditHooks g_blockEditHooks;

bool kindCarriesRecord(BlockType kind) {
    switch (kind) {
        case B_CHEST: case B_FURNACE: case B_FURNACE_FRONT: case B_FURNACE_FRONT_LIT: case B_CAULDRON:
        case B_BILLBOARD: case B_ACTION_BLOCK: case B_GUILD_CHEST: case B_GUILD_TABLE: case B_TERRITORY_GATE:
        case B_EXHIBIT_DIORAMA: case B_TERRITORY_OBELISK: case B_HOME_DEED: case B_TRADE_POST:
        case B_PORTAL_A: case B_PORTAL_B: case B_WARP_PORTAL_A: case B_WARP_PORTAL_B: case B_GATEWAY_BLOCK:
            return true;
        default:
            break;
    }
    return g_blockEditHooks.smartKind(kind);
}

bool cellHoldsRecord(World& w, glm::ivec3 p) {
    if (cellHoldsGoods(w, p)) return true;
    {
        std::lock_guard<std::mutex> lk(w.registrationMutex);
        if (w.obelisks.count(p)) return true;
    }
    if (w.billboards.count(p) || w.actionBlocks.count(p) || w.guildBlocks.count(p) || w.dioramas.count(p))
        return true;
    return g_blockEditHooks.smartRecordAt(p);
}

bool cellHoldsGoods(World& w, glm::ivec3 p) {
    {
        std::lock_guard<std::mutex> lk(w.chestMutex);
        if (w.chests.count(p)) return true;
    }
    {
        std::lock_guard<std::mutex> lk(w.furnaceMutex);
        if (w.furnaces.count(p)) return true;
    }
    std::lock_guard<std::mutex> lk(w.cauldronMutex);
    return w.cauldrons.count(p) > 0;
}

void removeCellRecords(World& w, glm::ivec3 p) {
    {
        std::lock_guard<std::mutex> lk(w.chestMutex);
        w.chests.erase(p);
    }
    {
        std::lock_guard<std::mutex> lk(w.furnaceMutex);
        w.furnaces.erase(p);
    }
    {
        std::lock_guard<std::mutex> lk(w.cauldronMutex);
        w.cauldrons.erase(p);
    }
    {
        std::lock_guard<std::mutex> lk(w.registrationMutex);
        w.obelisks.erase(p);
    }
    w.billboards.erase(p);
    w.actionBlocks.erase(p);
    w.guildBlocks.erase(p);
    w.dioramas.erase(p);
    // The block that was claimed is gone: the next one here starts unclaimed,
    // and the players' copies lose the claim as they gained it.
    if (BlockPermManager::get().removeACL(p)) g_groupPermsHooks.changed();
}
