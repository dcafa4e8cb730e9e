// The crafting table panel: the craft grid in reading order with its output,
// and the DECONSTRUCT grid with UN-CRAFT.
#include "input/panel_state.h"
#include "items/player_inventory.h"
#include "ui/items/bag_prims.h"
#include "ui/items/bag_screen_state.h"
#include "ui/items/station_layout.h"
#include "ui/items/station_panels.h"

namespace {

// Builds the crafting table panel: the craft grid with its output above, the DECONSTRUCT grid with
// its button below. The slots of both grids and the output go through one lambda, which draws rim,
// face and contents and offers a tooltip; slotStack adds the contents. Nothing in the inventory's
// slots is changed, and the hover name goes into the tooltip shared with the bag panel, where the
// first name set stays.
void slotStack(PlayerInventory& inv, std::vector<float>& icons, std::vector<float>& glyphs, const BagSlot& s,
               const PanelRect& r) {
    if (s.empty()) return;
    if (s.block != B_AIR) pushBlockSprite(icons, r.x + 2, r.y + 2, 42, s.block);
    if (s.item != IT_NONE) pushBagItemSprite(inv, r.x + 2, r.y + 2, 42, s.item);
    if (s.count > 1) pushBagText(glyphs, std::to_string(s.count), r.x + 2, r.y + 3, 1.1f, 1.0f, 1.0f, 0.5f);
}

}  // namespace

void drawCraftingTablePanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& icons,
                                             std::vector<float>& glyphs, float x, float y, int, int H) {
    const CraftingTableLayout l = craftingTableLayout(x, y);
    pushBagPanelFrame(shapes, glyphs, "CRAFTING TABLE", H, x, y, CraftingTableLayout::W, BagLayout::BAG_H, 0.38f,
                      0.25f, 0.1f, 1.0f, 0.88f, 0.22f);
    const float px = static_cast<float>(g_mouseX), py = static_cast<float>(H - g_mouseY);
    // Draws one slot; tr, tg and tb colour its rim, which tells the grids apart. The rim is 48
    // wide and must come first, so that the 46-wide face leaves 1 of it showing on each side.
    auto slot = [&](const BagSlot& s, const PanelRect& r, float tr, float tg, float tb) {
        pushBagBevelRect(shapes, r.x - 1, r.y - 1, 48, 48, tr, tg, tb, 0.6f);
        const bool hov = r.contains(px, py);
        const float g = hov ? 0.38f : 0.2f;
        pushBagBevelRect(shapes, r.x, r.y, 46, 46, g, g, g);
        slotStack(inv, icons, glyphs, s, r);
        // An empty slot doesn't claim the tooltip, so it stays free for a later one.
        if (hov && g_bagScreen.tooltip.empty() && !s.empty()) g_bagScreen.tooltip = inv.getTooltip(s);
    };
    // The grids fill their corner from the left edge: each title stands to
    // the right of its grid, at its top row's height, off the slots.
    pushBagText(glyphs, "CRAFT", x + 180, y + 463, 1.1f, 0.8f, 0.8f, 0.8f);
    // Box k shows cell k directly, with no mapping as in the bag's own small grid.
    // craftingTableClick uses the same index, so the two must change together.
    for (int k = 0; k < PlayerInventory::GRID_SLOTS; ++k) slot(inv.craftGrid[k], l.grid[k], 0.5f, 0.4f, 0.2f);
    pushBagText(glyphs, "=>", x + 170, y + 412, 1.8f, 0.8f, 0.8f, 0.2f);
    // The rim's green doubles from 0.4 to 0.8 when there is something to take.
    slot(inv.craftOutput, l.output, 0.1f, inv.craftOutput.empty() ? 0.4f : 0.8f, 0.1f);
    if (!inv.craftOutputName.empty())
        pushBagText(glyphs, inv.craftOutputName, l.output.x, l.output.y - 14, 1.0f, 0.4f, 1.0f, 0.4f);

    pushBagText(glyphs, "DECONSTRUCT", x + 180, y + 135, 1.1f, 0.8f, 0.6f, 0.6f);
    // These slots show uncraftGrid, which is separate from the craft grid above.
    for (int k = 0; k < PlayerInventory::GRID_SLOTS; ++k) slot(inv.uncraftGrid[k], l.deconstruct[k], 0.5f, 0.25f, 0.25f);
    const bool hov = l.uncraft.contains(px, py);
    pushBagBevelRect(shapes, l.uncraft.x, l.uncraft.y, l.uncraft.w, l.uncraft.h, hov ? 0.7f : 0.5f, 0.25f, 0.2f);
    pushBagText(glyphs, "UN-CRAFT", x + 195, y + 73, 1.1f, 1.0f, 0.9f, 0.8f);
}
