// Clicks on the anvil panel: its three slots, the effect list and APPLY IMBUE.
#include <algorithm>

#include "items/left_click.h"
#include "items/stations/anvil.h"
#include "ui/items/station_layout.h"
#include "ui/items/station_panels.h"

// Gives 0 while selected is below LIST_ROWS and selected - LIST_ROWS + 1 from there on. If
// LIST_ROWS were 8, a selected of 10 would give 3.
int anvilFirstRow(int selected) { return std::max(0, selected - AnvilLayout::LIST_ROWS + 1); }

// True means the press is used up and handleBagMouseButton stops; false lets it go on to the bag's
// own slots. The slots and the apply button also use up a right press, without acting on it.
bool anvilClick(PlayerInventory& inv, float px, float py, int button, float sx, float by) {
    const AnvilLayout l = anvilLayout(sx, by);
    if (l.close.contains(px, py)) {
        inv.closeAnvil();
        return true;
    }
    const AnvilSlot slots[3] = {AnvilSlot::Item, AnvilSlot::Hammer, AnvilSlot::Gem};
    for (int k = 0; k < 3; ++k)
        if (l.slot[k].contains(px, py)) {
            if (button == LEFT_CLICK) anvilSlotClick(inv, slots[k]);
            return true;
        }
    if (l.apply.contains(px, py)) {
        if (button == LEFT_CLICK) anvilApply(inv);
        return true;
    }
    const std::vector<int> rows = anvilListedRows(inv.anvilGem.filled() ? inv.anvilGem.item : IT_NONE);
    const int first = anvilFirstRow(inv.anvilImbueRow);
    for (int n = 0; n < AnvilLayout::LIST_ROWS && first + n < static_cast<int>(rows.size()); ++n)
        if (l.row(n).contains(px, py)) {
            // The listed rows are indices into IMBUE_TABLE, so this stores a table index and not a
            // line number.
            inv.anvilImbueRow = rows[first + n];
            inv.anvilStatus.clear();
            return true;
        }
    return false;
}
