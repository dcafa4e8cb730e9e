#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "items/player_inventory.h"
#include "kit/widgets/scroll_list.h"
#include "ui/items/bag_screen_state.h"

// What an empty row of the owner's shop says: how goods are listed.
inline constexpr std::string_view SHOP_LISTING_HINT = "Right-click a stack in your bag to list it";

// The shop panel's stock list, relative to the panel's lower-left corner: nine
// rows between y 8 and top, scrolled by s rows in merchant mode. The rows are
// the kit's scroll list: only rows wholly inside the list show, and a press
// takes the row drawn under it.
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
    // The rows in a panel whose lower-left corner is (x, y): each a band
    // rowH - 4 high, row 0's band 2 below the list's top at scroll 0.
    ScrollListLayout rows(float x, float y) const {
        return {PmBtn{x + 8.0f, y + 8.0f, width, top - 8.0f}, y + top + 2.0f - rowH, rowH};
    }
    float bandHeight() const { return rowH - 4.0f; }
    float scrollPixels() const { return s * rowH; }
    // The band of the k-th row from the first scrolled past.
    float bandBottom(int k) const { return scrollRowY(rows(0.0f, 0.0f), scrollPixels(), static_cast<size_t>(first + k)); }
    float bandTop(int k) const { return bandBottom(k) + bandHeight(); }
    // The merchant's scroll bar beside the list.
    PmBtn bar(float x, float y) const { return {x + 400.0f, y + 8.0f, 12.0f, top - 8.0f}; }
};

// The stock rows of a panel at (x, y) that stand wholly inside the list, each
// drawn by drawRow(row, its band's bottom edge); returns the row the pointer
// pressed, or -1.
int shopListRows(WidgetPanel& panel, const ShopList& list, float x, float y,
                 const std::function<void(int, float)>& drawRow);
// The merchant's scroll bar (lit while `held`); returns the scroll a press on
// it asks for (0 the list's top, 1 its end), or -1.
float merchantListBar(WidgetPanel& panel, const ShopList& list, float x, float y, bool held);
