/*
 * Removes a tree by gathering its logs and leaves into one list of edits and applying them
 * together in the actor's name. The two block tests decide what belongs to a tree; house_order.cpp
 * uses the log test as well, to find trunks.
 */
#include "npc/jobs/felling.h"

#include "edit/world_edit.h"
#include "world/world.h"

bool isLogBlock(BlockType b) {
    switch (b) {
        case B_WOOD: case B_SPRUCE_LOG: case B_FIR_WOOD: case B_BIRCH_LOG: case B_CHERRY_LOG:
        case B_DARK_OAK_LOG: case B_MAPLE_LOG: case B_PALM_LOG: case B_REDWOOD_LOG: case B_WILLOW_LOG:
        case B_MAGIC_LOG: case B_DEAD_LOG:
            return true;
        default:
            return false;
    }
}

bool isFellingLeaf(BlockType b) {
    switch (b) {
        case B_LEAVES: case B_SPRUCE_LEAVES: case B_FIR_LEAVES: case B_BIRCH_LEAVES: case B_CHERRY_LEAVES:
        case B_DARK_OAK_LEAVES: case B_MAPLE_LEAVES: case B_PALM_LEAVES: case B_REDWOOD_LEAVES:
        case B_WILLOW_LEAVES: case B_MAGIC_LEAVES: case B_DEAD_LEAVES: case B_OAK_LEAVES: case B_JUNGLE_LEAVES:
        case B_APPLE_LEAVES:
            return true;
        default:
            return false;
    }
}

void fellTree(World& world, int x, int y, int z, const std::string& actor) {
    std::vector<CellEdit> edits;
    // Covers y to y + 14 and does not stop at a gap or a foreign block, so logs higher up in the
    // column go too.
    for (int dy = 0; dy < 15; ++dy) {
        const BlockType b = world.getBlock(x, y + dy, z);
        if (isLogBlock(b) || isFellingLeaf(b)) edits.push_back({{x, y + dy, z}, B_AIR});
    }
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -2; dy <= 4; ++dy)
            for (int dz = -3; dz <= 3; ++dz) {
                // Rounds the box into a ball around the trunk's base: offset (2, 2, 2) gives 12
                // and stays in, (3, 2, 0) gives 13 and is left out.
                if (dx * dx + dy * dy + dz * dz > 12) continue;
                // Skipping these cells keeps a leaf from being listed twice. Below the base the
                // column is still searched, as the first loop starts at y.
                if (dx == 0 && dz == 0 && dy >= 0) continue;  // the trunk column above is done
                // Only leaves are taken here, so a neighbouring trunk within reach keeps its logs.
                if (isFellingLeaf(world.getBlock(x + dx, y + dy, z + dz)))
                    edits.push_back({{x + dx, y + dy, z + dz}, B_AIR});
            }
    if (edits.empty()) return;
    EditRequest req;
    req.actor = actor;
    applyEdits(world, req, edits);
}
