/*
 * Gives a panel block its first record and then claims the cell. A record already there is left
 * untouched, so repeated calls can't change its owner or contents.
 */
#include "input/use/panel_block_records.h"

#include "input/use/use_hooks.h"
#include "world/world.h"

const char* const ACTION_BLOCK_TEMPLATE = "Describe what is happening near {PLAYER} in the world in 1 sentence.";

// Keep this list in step with the switch below: a kind added only here would count as a panel
// block yet get no record.
bool isPanelBlock(BlockType b) { return b == B_BILLBOARD || b == B_EXHIBIT_DIORAMA || b == B_ACTION_BLOCK; }

bool createPanelBlockRecord(World& world, glm::ivec3 cell, BlockType b, const std::string& owner) {
    switch (b) {
        case B_BILLBOARD:
            if (world.getBillboard(cell)) return false;
            world.setBillboard(cell, owner, "");
            break;
        case B_EXHIBIT_DIORAMA: {
            if (world.getDiorama(cell)) return false;
            World::DioramaData fresh;
            fresh.owner = owner;
            world.setDiorama(cell, fresh);
            break;
        }
        case B_ACTION_BLOCK: {
            if (world.getActionBlock(cell)) return false;
            World::ActionBlockData fresh;
            fresh.owner = owner;
            fresh.promptTemplate = ACTION_BLOCK_TEMPLATE;
            world.setActionBlock(cell, fresh);
            break;
        }
        default:
            return false;
    }
    // Reached only after a record was stored; the early returns above skip the claim.
    g_useHooks.claimCell(cell);
    return true;
}
