// Clearing the way: a creature breaks through what blocks it, a villager
// digs through soft ground, jumps or lays a brick to climb on. Every change
// goes through the shared edit routine with no actor, so protected and
// claimed cells and blocks with records stay as they are and the other
// players see every change.
#include "edit/world_edit.h"
#include "npc/body/body_plan.h"
#include "npc/body/way_clearing.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {

bool isSoft(BlockType b) {
    switch (b) {
        case B_DIRT: case B_GRASS: case B_SAND: case B_WOOD: case B_LEAVES: case B_FLOWER_RED:
        case B_FLOWER_YELLOW: case B_TALL_GRASS: case B_CACTUS: case B_SNOW: case B_SPRUCE_LOG:
        case B_SPRUCE_LEAVES: case B_FIR_WOOD: case B_FIR_LEAVES: case B_CORAL_BLUE: case B_CORAL_ORANGE:
        case B_CORAL_PINK: case B_BIRCH_LOG: case B_BIRCH_LEAVES: case B_CHERRY_LOG: case B_CHERRY_LEAVES:
        case B_DARK_OAK_LOG: case B_DARK_OAK_LEAVES: case B_MAPLE_LOG: case B_MAPLE_LEAVES: case B_PALM_LOG:
        case B_PALM_LEAVES: case B_REDWOOD_LOG: case B_REDWOOD_LEAVES: case B_WILLOW_LOG: case B_WILLOW_LEAVES:
        case B_MAGIC_LEAVES: case B_DEAD_LOG: case B_DEAD_LEAVES: case B_GRAVEL: case B_ICE: case B_OAK_LEAVES:
        case B_JUNGLE_LEAVES: case B_APPLE_LEAVES: case B_MOSSY_OAK_LEAVES: case B_BUSH: case B_DESERT_BUSH:
        case B_DEAD_BUSH: case B_FERN: case B_VINE: case B_FLOWER_BLUE: case B_MOSSY_LOG: case B_MOSSY_WOOD:
        case B_MOSSY_DARK_WOOD: case B_MOSSY_DEAD_WOOD: case B_MOSSY_PALM_WOOD: case B_MOSSY_REDWOOD:
        case B_MOSSY_SPRUCE_LOG: case B_MOSSY_WILLOW: case B_DARK_WILLOW_LOG: case B_CLUSTER_LOG: case B_BIO_MOSS:
        case B_COFFEE_BUSH: case B_CHOCOBEAN_LOG: case B_KELP: case B_SEAGRASS:
            return true;
        default:
            return false;
    }
}

// What a creature's strength gets through besides the soft blocks.
bool isStony(BlockType b) {
    switch (b) {
        case B_STONE: case B_SANDSTONE: case B_MARBLE_RED: case B_MARBLE_WHITE: case B_COAL_ORE: case B_IRON_ORE:
        case B_GOLD_ORE: case B_OBSIDIAN: case B_COBBLESTONE: case B_CHISELED_STONE: case B_SMOOTH_STONE:
        case B_MARBLE_BLACK:
            return true;
        default:
            return false;
    }
}

// One block change by no one; true when the shared routine made it.
bool npcEdit(World& w, glm::ivec3 cell, BlockType block) {
    EditRequest req;  // no actor: any region or claim refuses
    return applyEdits(w, req, {CellEdit{cell, block}})[0] == EditVerdict::Accepted;
}

// Removes the feet cell and then the head cell when `breakable` says so.
bool breakThrough(World& w, glm::ivec3 feet, bool (*breakable)(BlockType)) {
    bool removed = false;
    for (const glm::ivec3 c : {feet, feet + glm::ivec3(0, 1, 0)})
        if (breakable(w.getBlock(c.x, c.y, c.z)) && npcEdit(w, c, B_AIR)) removed = true;
    return removed;
}

bool isBreakable(BlockType b) { return isSoft(b) || isStony(b); }

}  // namespace

bool creatureBreaksThrough(BlockType b) { return isBreakable(b); }

bool NPCManager::clearWay(NPC& npc, float dx, float dz, World& world) {
    const glm::ivec3 feet(cellOf(npc.pos.x + 0.9f * dx), cellOf(npc.pos.y), cellOf(npc.pos.z + 0.9f * dz));
    if (npc.kind != MobKind::Human) return breakThrough(world, feet, isBreakable);

    if (breakThrough(world, feet, isSoft)) return true;
    const bool feetSolid = world.isSolid(feet.x, feet.y, feet.z);
    if (!feetSolid && !world.isSolid(feet.x, feet.y + 1, feet.z)) return false;
    if (world.isSolid(feet.x, feet.y + 2, feet.z)) {
        if (world.isSolid(feet.x, feet.y + 3, feet.z)) return false;
        if (world.getBlock(feet.x, feet.y, feet.z) != B_AIR) npc.velY = 8.5f;
        return true;
    }
    // Room above: a brick in the gap below the probe gives a step to climb.
    if (world.getBlock(feet.x, feet.y - 1, feet.z) == B_AIR) npcEdit(world, feet - glm::ivec3(0, 1, 0), WAY_CLEARING_STEP);
    npc.velY = 8.5f;
    return true;
}
