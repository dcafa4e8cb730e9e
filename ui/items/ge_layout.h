#pragma once
// Where the Grand Exchange panel puts its parts, from the panel's lower-left
// corner (sx, by). The picture and the clicks both read these.
#include "ui/items/station_layout.h"

struct ExchangeLayout {
    static constexpr float W = 560.0f;
    static constexpr int LIST_ROWS = PlayerInventory::GE_LIST_ROWS;
    static constexpr float ROW_H = 296.0f / LIST_ROWS;
    float sx = 0, by = 0;
    PanelRect panel, close, list, scrollTrack, details, button, postArea, draftSlot, post, status;
    // The typed fields, rims and all (a press anywhere on one focuses it).
    PanelRect search, qty, price;
    // Switches the post area between selling and buying.
    PanelRect side;
    // The band of the k-th listed offer (k = 0 at the top), and the bevel drawn in it.
    PanelRect band(int k) const { return {sx + 15, by + 436 - ROW_H * (k + 1), 336, ROW_H}; }
    PanelRect rowBevel(int k) const { return {sx + 17, band(k).y + 2, 332, ROW_H - 4}; }
};
ExchangeLayout exchangeLayout(float sx, float by);
