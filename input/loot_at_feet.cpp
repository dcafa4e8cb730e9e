#include "input/loot_at_feet.h"

#include <algorithm>
#include <cmath>

#include "input/block_edit.h"
#include "items/inventory.h"
#include "items/item_stack.h"
#include "items/player_inventory.h"
#include "world/world.h"

namespace {

// Puts what fits into a chest's slots: onto its stacks, then into empty
// slots. Returns what is left.
int lootIntoChest(ChestContents& chest, ItemType item, int count) {
    const int cap = stackCap(B_AIR, item);
    for (ChestSlot& s : chest) {
        if (count <= 0) break;
        if (s.count < 1 || s.block != B_AIR || s.item != item || s.count >= cap) continue;
        const int n = std::min(count, cap - s.count);
        s.count += n;
        count -= n;
    }
    for (ChestSlot& s : chest) {
        if (count <= 0) break;
        if (s.count >= 1 && (s.block != B_AIR || s.item != IT_NONE)) continue;
        const int n = std::min(count, cap);
        s = ChestSlot{B_AIR, n, item};
        count -= n;
    }
    return count;
}

}  // namespace

LootLeft giveOrDropAtFeet(World* world, glm::vec3 feet, PlayerInventory* bag, Inventory* hotbar, ItemType item,
                          int count) {
    LootLeft left;
    if (item == IT_NONE || count <= 0) return left;
    if (bag) count = bag->addItemRemainder(item, count);
    if (count > 0 && hotbar) {
        HotbarSlot s;
        s.item = item;
        s.count = count;
        count = hotbar->addStack(s);
    }
    if (count <= 0) return left;
    const int toDrop = count;
    if (!world) {
        left.lost = count;
        return left;
    }
    // The cells at the feet around the player, nearest first, then a step up:
    // never the player's own cell, which a chest would close in on.
    const glm::ivec3 at(static_cast<int>(std::floor(feet.x)), static_cast<int>(std::floor(feet.y)),
                        static_cast<int>(std::floor(feet.z)));
    static const glm::ivec3 around[] = {{1, 0, 0},  {-1, 0, 0}, {0, 0, 1},  {0, 0, -1}, {1, 0, 1},  {1, 0, -1},
                                        {-1, 0, 1}, {-1, 0, -1}, {1, 1, 0}, {-1, 1, 0}, {0, 1, 1},  {0, 1, -1}};
    // A chest standing there already takes it first.
    for (const glm::ivec3& d : around) {
        const glm::ivec3 c = at + d;
        if (count <= 0) break;
        if (world->getBlock(c.x, c.y, c.z) != B_CHEST) continue;
        if (ChestContents* chest = world->findChest(c)) count = lootIntoChest(*chest, item, count);
    }
    for (const glm::ivec3& d : around) {
        const glm::ivec3 c = at + d;
        if (count <= 0) break;
        if (world->getBlock(c.x, c.y, c.z) != B_AIR) continue;
        EditOptions opt;
        opt.checkBodies = true;
        if (playerEdit(*world, c, B_CHEST, opt) != EditResult::Done) continue;
        count = lootIntoChest(world->getChest(c), item, count);
    }
    left.dropped = toDrop - count;
    left.lost = count;
    return left;
}
