/*
 * Lays a small field beside an NPC and pays out the harvest from ripe crops. The laying first
 * reads the world and collects soil, seeds and grass to clear, then applies the edits in two
 * batches. The soil batch must come first, because its verdicts decide which seeds join the second
 * one. The payout is separate and touches only the local player's bag and hotbar.
 */
#include "npc/jobs/farm_order.h"

#include <cmath>
#include <vector>

#include "core/game_globals.h"
#include "core/notices.h"
#include "edit/interact_hooks.h"
#include "edit/world_edit.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"
#include "npc/jobs/house_order.h"
#include "npc/npc.h"
#include "world/world.h"

namespace {
constexpr int ROWS = 5;
constexpr int HALF_ROW = 3;
const BlockType CROP_SEEDS[3] = {B_WHEAT_S0, B_CARROT_S0, B_POTATO_S0};
const ItemType CROP_ITEMS[2] = {IT_CARROT, IT_MUSHROOM};

bool tillable(BlockType b) { return b == B_DIRT || b == B_GRASS || b == B_FARM_LAND; }
}  // namespace

void layFarmRows(World& world, const NPC& npc, const std::string& actor) {
    const int x = static_cast<int>(std::floor(npc.pos.x)), z = static_cast<int>(std::floor(npc.pos.z));
    // y is the level the crops stand on; the soil is the cell below, y - 1.
    const int y = orderGroundLevel(world, npc);
    EditRequest req;
    req.actor = actor;
    req.playerActs = true;
    req.ownClick = true;

    // The soil first: paths to Dirt, row cells to Farm Land.
    std::vector<CellEdit> soil;
    struct Seed {
        glm::ivec3 cell;
        BlockType crop;
        size_t soilEdit;  // index into soil
    };
    // Seeds wait here with the index of their soil edit, as the verdicts come back in the order of
    // the soil list.
    std::vector<Seed> seeds;
    std::vector<CellEdit> clear;
    for (int j = 0; j < ROWS; ++j) {
        // The field grows from the NPC's row towards +z: rows at z, z + 2 up to z + 8, with paths
        // at z + 1 up to z + 7.
        const int row = z + 2 * j;
        if (j < ROWS - 1) {
            for (int dx = -HALF_ROW; dx <= HALF_ROW; ++dx) {
                if (tillable(world.getBlock(x + dx, y - 1, row + 1))) soil.push_back({{x + dx, y - 1, row + 1}, B_DIRT});
                // Grass at crop level is cleared from the paths whether or not the soil below can
                // be tilled.
                if (world.getBlock(x + dx, y, row + 1) == B_GRASS) clear.push_back({{x + dx, y, row + 1}, B_AIR});
            }
        }
        for (int dx = -HALF_ROW; dx <= HALF_ROW; ++dx) {
            if (!tillable(world.getBlock(x + dx, y - 1, row))) continue;  // stone, sand, water: nothing grows there
            soil.push_back({{x + dx, y - 1, row}, B_FARM_LAND});
            // A cell with something standing in it is still tilled but gets no seed. The soil edit
            // just added is the last one, hence size() - 1.
            if (world.getBlock(x + dx, y, row) == B_AIR)
                seeds.push_back({{x + dx, y, row}, CROP_SEEDS[j % 3], soil.size() - 1});
        }
    }
    std::vector<EditVerdict> tilled;
    if (!soil.empty()) tilled = applyEdits(world, req, soil);
    // A seed only goes where its soil was tilled: a refused cell stays bare.
    std::vector<CellEdit> plant = clear;
    // The bounds test covers a field with no soil edits, where no verdicts exist.
    for (const Seed& s : seeds)
        if (s.soilEdit < tilled.size() && tilled[s.soilEdit] == EditVerdict::Accepted) plant.push_back({s.cell, s.crop});
    if (!plant.empty()) applyEdits(world, req, plant);
}

void giveFarmYield(int harvested) {
    if (harvested < 1 || !g_playerInv) return;
    const ItemType item = CROP_ITEMS[interactRand() % 2];
    // A random bonus of up to 3 comes on top: 5 ripe crops give at most 8 items.
    const int count = harvested + interactRand() % 4;
    // The whole count goes into one empty slot; a stack of the same item already in the bag is not
    // topped up.
    for (BagSlot& s : g_playerInv->bag)
        if (s.empty()) {
            s = BagSlot{};
            s.item = item;
            s.count = count;
            return;
        }
    // Without a hotbar everything counts as left over and is named in the notice.
    int left = count;
    if (g_inventory) {
        HotbarSlot stack;
        stack.item = item;
        stack.count = count;
        left = g_inventory->addStack(stack);
    }
    if (left > 0)
        notifyFront("No room for the harvest: " + std::to_string(left) + " " + itemName(item) + " left in the field.",
                    3.0f, 1.0f, 0.6f, 0.3f);
}
