#pragma once
#include <algorithm>
#include <cmath>
#include <string_view>

#include "items/player_inventory.h"
#include "ui/items/bag_screen_state.h"

// What an empty row of the owner's shop says: how goods are listed.
inline constexpr std::string_view SHOP_LISTING_HINT = "Right-click a stack in your bag to list it";

// The shop panel's stock list, relative to the panel's lower-left corner: nine
// rows between y 8 and top, scrolled by s rows in merchant mode.
struct ShopList {
    static constexpr float W = 420.0f, H = 524.0f;
    float top = 488.0f;  // L: 466 with the merchant's scroll bar beside the list
    float width = 404.0f;
    float rowH = 480.0f / 9.0f;
    float s = 0.0f;
    int first = 0;

    explicit ShopList(const PlayerInventory& inv) {
        if (inv.merchantShopOpen) {
            top = 466.0f;
            width = 388.0f;
            s = 18.0f * std::clamp(g_bagScreen.shopScroll, 0.0f, 1.0f);
        }
        rowH = (top - 8.0f) / 9.0f;
        first = static_cast<int>(std::floor(s));
    }
    int row(int k) const { return first + k; }
    // The band of the k-th listed row, before clipping to the list.
    float bandTop(int k) const { return top + 2.0f + (s - static_cast<float>(first)) * rowH - static_cast<float>(k) * rowH - 4.0f; }
    float bandBottom(int k) const { return top + 2.0f + (s - static_cast<float>(first)) * rowH - static_cast<float>(k + 1) * rowH; }
    // Listed rows: from the first until the list's bottom or row 26.
    bool listed(int k) const { return row(k) < PlayerInventory::SHOP_ROWS && bandTop(k) > 8.0f; }
    // Stock row under a point, -1 none.
    int rowAt(float x, float y) const {
        if (x < 8.0f || x > 8.0f + width || y < 8.0f || y > top) return -1;
        for (int k = 0; listed(k); ++k)
            if (y >= bandBottom(k) && y <= bandTop(k)) return row(k);
        return -1;
    }
};
