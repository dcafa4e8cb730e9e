// The rows the Grand Exchange's list shows: the matches of the search, from
// the scrolled row.
#include <algorithm>

#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"

std::string PlayerInventory::geSearchStr;
int PlayerInventory::geScrollRow = 0;

// Index 0 and an empty name both give "?", so callers always get text to show or search.
std::string PlayerInventory::geOfferName(int itemIndex) {
    const char* n = "";
    if (itemIndex > 0 && itemIndex < ITEM_TYPE_COUNT)
        n = itemName(itemIndex);
    else if (itemIndex >= ITEM_TYPE_COUNT && itemIndex < ITEM_TYPE_COUNT + BUILTIN_BLOCK_COUNT)
        n = blockName(static_cast<BlockType>(itemIndex - ITEM_TYPE_COUNT));
    return n[0] ? std::string(n) : std::string("?");
}

// Returns positions in geOffers, not copies, so they go stale once the list changes. The search is
// case-sensitive and matches anywhere in the name.
std::vector<int> PlayerInventory::geMatchingRows() {
    std::vector<int> matches;
    for (int i = 0; i < static_cast<int>(geOffers.size()); ++i)
        if (geSearchStr.empty() || geOfferName(geOffers[i].itemIndex).find(geSearchStr) != std::string::npos)
            matches.push_back(i);
    return matches;
}

// Clamps on reading and leaves geScrollRow itself alone; when all matches fit, the result is 0.
int PlayerInventory::geFirstListed(int matches) {
    return std::clamp(geScrollRow, 0, std::max(0, matches - GE_LIST_ROWS));
}

std::vector<int> PlayerInventory::geListedRows() {
    const std::vector<int> matches = geMatchingRows();
    const int n = static_cast<int>(matches.size());
    const int first = geFirstListed(n);
    // first never exceeds n, so both iterators stay in range, even with no matches.
    return std::vector<int>(matches.begin() + first, matches.begin() + std::min(n, first + GE_LIST_ROWS));
}
