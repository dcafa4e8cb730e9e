// Clicks on the furnace panel: which slot a press lands on.
#include "items/left_click.h"
#include "items/stations/furnace.h"
#include "ui/items/station_layout.h"
#include "ui/items/station_panels.h"

// The close box is tried before the null check, so the panel can be closed even with no furnace
// behind it. True means the press landed on a box.
bool furnaceClick(PlayerInventory& inv, float px, float py, int button, float sx, float by, FurnaceContents* furnace) {
    const FurnacePanelLayout l = furnacePanelLayout(sx, by);
    if (l.close.contains(px, py)) {
        inv.furnaceOpen = false;
        return true;
    }
    if (!furnace) return false;
    if (l.input.contains(px, py)) {
        // A stack that fails the gate stays on the cursor, yet the press counts as taken. An empty
        // cursor skips the gate, so the input can still be picked up.
        if (!inv.cursor.empty() && !furnacePassesGate(inv.cursor)) return true;
        furnaceSlotClick(inv, furnace->input, button);
        return true;
    }
    if (l.fuel.contains(px, py)) {
        furnaceSlotClick(inv, furnace->fuel, button);
        return true;
    }
    if (l.output.contains(px, py)) {
        if (button == LEFT_CLICK) furnaceTakeOutput(inv, furnace->output);
        return true;
    }
    return false;
}
