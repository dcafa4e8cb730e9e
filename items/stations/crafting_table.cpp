// What a press on the crafting table does: a grid slot against the cursor,
// taking its output onto the cursor and taking crafted blocks apart again.
#include "items/stations/crafting_table.h"

#include <algorithm>
#include <array>
#include <map>

#include "items/craft_match.h"
#include "items/item_notice.h"
#include "items/left_click.h"
#include "items/player_inventory.h"
#include "items/recipes.h"

void craftingGridClick(PlayerInventory& inv, BagSlot& s, int button) {
    if (button == LEFT_CLICK) {
        std::swap(inv.cursor, s);
        if (inv.cursor.empty()) inv.cursor.clear();
        if (s.empty()) s.clear();
    } else if (!inv.cursor.empty()) {
        placeOneFromCursor(inv.cursor, s);
    } else if (!s.empty()) {
        splitToCursor(inv.cursor, s);
    }
}

void craftingDeconstructClick(PlayerInventory& inv, BagSlot& s) {
    std::swap(inv.cursor, s);
    if (inv.cursor.empty()) inv.cursor.clear();
    if (s.empty()) s.clear();
}

bool PlayerInventory::takeCraftOutputToCursor() {
    const CraftResult r = matchCraftGrid(craftGrid, getMutableCraftingRecipes());
    if (r.kind == CraftMatch::None || r.output.empty()) {
        updateCraftOutput();
        return false;
    }
    if (cursor.empty()) {
        cursor = r.output;
    } else if (cursor.stacksWith(r.output) &&
               static_cast<int64_t>(cursor.count) + r.output.count <= cursor.cap()) {
        cursor.count += r.output.count;
    } else {
        return false;
    }
    lastCraftedName = r.name.empty() ? "item" : r.name;
    consumeCraftGrid(craftGrid, r);
    updateCraftOutput();
    return true;
}

bool PlayerInventory::uncraft() {
    BagSlot* src = nullptr;
    for (BagSlot& s : uncraftGrid)
        if (!s.empty()) {
            src = &s;
            break;
        }
    if (!src || src->block == B_AIR) return false;
    const std::vector<CraftRecipe>& recipes = getMutableCraftingRecipes();
    const auto it = std::find_if(recipes.begin(), recipes.end(),
                                 [&](const CraftRecipe& r) { return r.outputItem == 0 && r.outputBlock == src->block; });
    if (it == recipes.end()) return false;
    const int batch = std::max(1, static_cast<int>(it->outputCount));
    // Only a whole batch comes apart: fewer would give back more than they cost.
    if (src->count < batch) {
        bagMessage = "Need " + std::to_string(batch) + " to un-craft";
        itemNotice(bagMessage);
        return false;
    }
    std::map<uint16_t, int> back;
    for (uint16_t cell : it->grid)
        if (cell != 0) ++back[cell];

    // Tried on copies first: the batch is taken only when every ingredient
    // has a place in the bag or, failing that, in the DECONSTRUCT grid.
    std::array<BagSlot, BAG_SLOTS> bagCopy;
    std::copy(std::begin(bag), std::end(bag), bagCopy.begin());
    std::array<BagSlot, GRID_SLOTS> gridCopy;
    std::copy(std::begin(uncraftGrid), std::end(uncraftGrid), gridCopy.begin());
    BagSlot& srcCopy = gridCopy[src - uncraftGrid];
    srcCopy.count -= batch;
    if (srcCopy.count < 1) srcCopy.clear();
    for (const auto& [block, n] : back) {
        BagSlot s;
        s.block = static_cast<BlockType>(block);
        s.count = n;
        s.count = placeStack(bagCopy.data(), BAG_SLOTS, s, true);
        if (s.count > 0 && placeStack(gridCopy.data(), GRID_SLOTS, s, true) > 0) {
            bagMessage = "No space in bag!";
            itemNotice(bagMessage);
            return false;
        }
    }
    std::copy(bagCopy.begin(), bagCopy.end(), std::begin(bag));
    std::copy(gridCopy.begin(), gridCopy.end(), std::begin(uncraftGrid));
    bagMessage.clear();
    return true;
}
