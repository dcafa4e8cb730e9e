// The Grand Exchange panel's clicks and the rows its list shows.
#include <algorithm>

#include "items/bag_layout.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"

std::string PlayerInventory::geSearchStr;
int PlayerInventory::geScrollRow = 0;

namespace {
constexpr int LIST_ROWS = 6;
constexpr float ROW_H = 296.0f / LIST_ROWS;  // 49.33
}  // namespace

std::string PlayerInventory::geOfferName(int itemIndex) {
    const char* n = "";
    if (itemIndex > 0 && itemIndex < ITEM_TYPE_COUNT)
        n = itemName(itemIndex);
    else if (itemIndex >= ITEM_TYPE_COUNT && itemIndex < ITEM_TYPE_COUNT + BUILTIN_BLOCK_COUNT)
        n = blockName(static_cast<BlockType>(itemIndex - ITEM_TYPE_COUNT));
    return n[0] ? std::string(n) : std::string("?");
}

std::vector<int> PlayerInventory::geListedRows() {
    std::vector<int> matches;
    for (int i = 0; i < static_cast<int>(geOffers.size()); ++i)
        if (geSearchStr.empty() || geOfferName(geOffers[i].itemIndex).find(geSearchStr) != std::string::npos)
            matches.push_back(i);
    const int first = std::clamp(geScrollRow, 0, std::max(0, static_cast<int>(matches.size()) - LIST_ROWS));
    const int last = std::min(static_cast<int>(matches.size()), first + LIST_ROWS);
    return std::vector<int>(matches.begin() + first, matches.begin() + last);
}

bool PlayerInventory::exchangeClick(float px, float py, float sx, float by) {
    if (!inRect(px, py, sx, by, 560, 524)) return false;
    const float x = px - sx, y = py - by;
    if (inRect(x, y, 534, 499, 22, 22)) {
        exchangeOpen = false;
        return true;
    }
    if (inRect(x, y, 15, 456, 336, 30)) {
        focusedField = 1;
        return true;
    }
    if (x >= 15 && x <= 351) {
        const std::vector<int> rows = geListedRows();
        for (int k = 0; k < static_cast<int>(rows.size()); ++k)
            if (y >= 436 - ROW_H * (k + 1) && y <= 436 - ROW_H * k) {
                geSelectedSlot = rows[k];
                focusedField = 0;
                return true;
            }
    }
    if (inRect(x, y, 386, 150, 149, 30) && geSelectedSlot >= 0 &&
        geSelectedSlot < static_cast<int>(geOffers.size())) {
        GEOffer& o = geOffers[geSelectedSlot];
        if (o.qtyFilled < o.qtyTotal && !o.cancelled) o.cancelled = true;
        geCollect(geSelectedSlot);
        return true;
    }
    if (geDraftSlot != -1) {
        if (inRect(x, y, 91, 55, 100, 25))
            focusedField = 3;
        else if (inRect(x, y, 206, 55, 130, 25))
            focusedField = 2;
        else if (inRect(x, y, 460, 50, 70, 35))
            gePost();
    }
    return true;
}
