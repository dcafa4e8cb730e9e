#pragma once
// Where the furnace and cauldron panels put their parts, relative to the
// panel's lower-left corner (sx, by) of the bag layout. The picture and the
// clicks both read these, so a click hits exactly what was drawn.
#include "ui/items/bag_layout.h"

struct PanelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return inRect(px, py, x, y, w, h); }
};

struct FurnacePanelLayout {
    static constexpr float W = 186.0f;
    PanelRect panel, close, input, output, fuel, bar, flame, gauge;
};
FurnacePanelLayout furnacePanelLayout(float sx, float by);

struct CauldronPanelLayout {
    static constexpr float W = 226.0f;
    PanelRect panel, close, herb[2], brewRim, brew, bar, list;
    float sx = 0, by = 0;
    // Row i of the recipe list, row 0 at the bottom.
    PanelRect row(int i) const { return {sx + 10, by + 12 + 26.0f * i, 206, 24}; }
};
CauldronPanelLayout cauldronPanelLayout(float sx, float by);

struct CraftingTableLayout {
    static constexpr float W = 420.0f;
    PanelRect panel, close, output, uncraft;
    PanelRect grid[9];        // craft grid cell k, row 0 at the top
    PanelRect deconstruct[9];  // DECONSTRUCT cell k, row 0 at the top
};
CraftingTableLayout craftingTableLayout(float sx, float by);

struct AnvilLayout {
    static constexpr float W = 396.0f;
    static constexpr int LIST_ROWS = 18;
    PanelRect panel, close, slot[3], info, list, apply;
    float sx = 0, by = 0;
    // The n-th row shown in the effect list, from the bottom.
    PanelRect row(int n) const { return {sx + 10, by + 50 + 20.0f * n, 376, 19}; }
};
AnvilLayout anvilLayout(float sx, float by);

struct EnchantTableLayout {
    static constexpr float W = 400.0f, H = 380.0f;
    PanelRect panel, close, item, enchant;
    PanelRect socket[5];
};
EnchantTableLayout enchantTableLayout(float sx, float by);
// Where each socket suggests its gem goes, from the item slot's centre.
struct GemSocket {
    float dx, dy;
    const char* label;
    float r, g, b;
};
extern const GemSocket GEM_LAYOUT[5];
