/*
 * Turns a station panel's lower-left corner into the rectangles of its parts, in window pixels
 * with y upward. Each function fills a fresh layout from its arguments and fixed offsets and keeps
 * no state. Moving a part therefore means changing its offset here and checking it against its
 * neighbours.
 */
#include "ui/items/station_layout.h"

namespace {
// The close button pushBagPanelFrame draws in a panel's title bar.
PanelRect closeButton(float sx, float by, float w) { return {sx + w - 26, by + BagLayout::BAG_H - 25, 22, 22}; }
}  // namespace

FurnacePanelLayout furnacePanelLayout(float sx, float by) {
    FurnacePanelLayout l;
    l.panel = {sx, by, FurnacePanelLayout::W, BagLayout::BAG_H};
    l.close = closeButton(sx, by, FurnacePanelLayout::W);
    l.input = {sx + 25, by + 336.6f, 46, 46};
    l.output = {sx + 115, by + 336.6f, 46, 46};
    l.fuel = {sx + 25, by + 14, 46, 46};
    l.bar = {sx + 75, by + 351.6f, 36, 16};
    l.flame = {sx + 105, by + 348.6f, 8, 22};
    l.gauge = {sx + 22, by + 62, 52, 10};
    return l;
}

CauldronPanelLayout cauldronPanelLayout(float sx, float by) {
    CauldronPanelLayout l;
    // The recipe rows are worked out later by row(), which needs this corner as well as the
    // rectangles.
    l.sx = sx;
    l.by = by;
    l.panel = {sx, by, CauldronPanelLayout::W, BagLayout::BAG_H};
    l.close = closeButton(sx, by, CauldronPanelLayout::W);
    l.herb[0] = {sx + 65, by + 434, 46, 46};
    l.herb[1] = {sx + 115, by + 434, 46, 46};
    // Two pixels larger than the brew button on each side, so drawn beneath it only a rim shows.
    l.brewRim = {sx + 56, by + 394, 114, 32};
    l.brew = {sx + 58, by + 396, 110, 28};
    l.bar = {sx + 58, by + 380, 110, 10};
    l.list = {sx + 8, by + 10, 210, 378};
    return l;
}

CraftingTableLayout craftingTableLayout(float sx, float by) {
    CraftingTableLayout l;
    l.panel = {sx, by, CraftingTableLayout::W, BagLayout::BAG_H};
    l.close = closeButton(sx, by, CraftingTableLayout::W);
    // The grid's top row (and its frame) ends under the station's title bar
    // (from by + 496): at by + 456 it reached 6 pixels into it.
    l.output = {sx + 200, by + 398, 46, 46};
    l.uncraft = {sx + 180, by + 65, 120, 32};
    // k % 3 is the column and k / 3 the row, with y falling as the row grows. Cell 5 is column 2,
    // row 1: (sx + 120, by + 398), level with the output slot.
    for (int k = 0; k < 9; ++k) {
        const float x = sx + 20 + 50.0f * (k % 3);
        l.grid[k] = {x, by + 448 - 50.0f * (k / 3), 46, 46};
        l.deconstruct[k] = {x, by + 120 - 50.0f * (k / 3), 46, 46};
    }
    return l;
}

AnvilLayout anvilLayout(float sx, float by) {
    AnvilLayout l;
    l.sx = sx;
    l.by = by;
    l.panel = {sx, by, AnvilLayout::W, BagLayout::BAG_H};
    l.close = closeButton(sx, by, AnvilLayout::W);
    for (int k = 0; k < 3; ++k) l.slot[k] = {sx + 12 + 56.0f * k, by + 436, 46, 46};
    l.info = {sx + 184, by + 436, 202, 46};
    l.list = {sx + 8, by + 48, 380, 377.7f};
    l.apply = {sx + 133, by + 12, 130, 32};
    return l;
}

const GemSocket GEM_LAYOUT[5] = {
    {0, 110, "Sharp", 1.0f, 0.2f, 0.2f},       {110, 0, "Swift", 0.2f, 0.9f, 0.3f},
    {0, -64, "Fortify", 0.2f, 0.4f, 1.0f},     {-110, 0, "Radiant", 0.9f, 1.0f, 0.5f},
    {110, -110, "Venom", 0.8f, 0.1f, 1.0f},
};

EnchantTableLayout enchantTableLayout(float sx, float by) {
    EnchantTableLayout l;
    l.panel = {sx, by, EnchantTableLayout::W, EnchantTableLayout::H};
    // Written out because closeButton measures from BAG_H, while this panel has its own height.
    l.close = {sx + EnchantTableLayout::W - 26, by + EnchantTableLayout::H - 25, 22, 22};
    l.item = {sx + 177, by + 177, 46, 46};
    l.enchant = {sx + 120, by + 46, 160, 34};
    // The offsets are centre to centre, yet they can be added to the item's corner because sockets
    // and item slot are both 46 wide and high. Socket 2 lands at by + 113, clear of the enchant
    // button's top at by + 80.
    for (int i = 0; i < 5; ++i) l.socket[i] = {sx + 177 + GEM_LAYOUT[i].dx, by + 177 + GEM_LAYOUT[i].dy, 46, 46};
    return l;
}
