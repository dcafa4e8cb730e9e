// Clicks on the crafting table panel: which grid slot, output or button a
// press lands on.
#include "items/left_click.h"
#include "items/stations/crafting_table.h"
#include "ui/items/station_layout.h"
#include "ui/items/station_panels.h"

// Finds which part of the crafting table panel a press landed on, from the close box through the
// craft grid, output and DECONSTRUCT grid to UN-CRAFT, and passes it to the matching inventory
// action. It returns true when something was hit.
bool craftingTableClick(PlayerInventory& inv, float px, float py, int button, float sx, float by) {
    const CraftingTableLayout l = craftingTableLayout(sx, by);
    if (l.close.contains(px, py)) {
        inv.closeCraftingTable();
        return true;
    }
    for (int k = 0; k < PlayerInventory::GRID_SLOTS; ++k)
        if (l.grid[k].contains(px, py)) {
            // Only the craft grid is told which button was pressed.
            craftingGridClick(inv, inv.craftGrid[k], button);
            // The output depends on the grid, so it is worked out again after each click there.
            inv.updateCraftOutput();
            return true;
        }
    if (l.output.contains(px, py)) {
        // A press on an empty output takes nothing but is still handled.
        if (!inv.craftOutput.empty()) inv.takeCraftOutputToCursor();
        return true;
    }
    for (int k = 0; k < PlayerInventory::GRID_SLOTS; ++k)
        if (l.deconstruct[k].contains(px, py)) {
            craftingDeconstructClick(inv, inv.uncraftGrid[k]);
            return true;
        }
    if (l.uncraft.contains(px, py)) {
        inv.uncraft();
        return true;
    }
    return false;
}
