// Clicks on the bag screen: which slot or button a press lands on, handed to
// the station panels and to the bag's moves.
#include "ui/items/bag_screen.h"

#include "items/bag_moves.h"
#include "items/inventory.h"
#include "items/player_inventory.h"
#include "ui/items/bag_layout.h"
#include "ui/items/exchange_screen.h"
#include "ui/items/shop_screen.h"
#include "ui/items/station_panels.h"

namespace {

constexpr int LEFT = 0, RIGHT = 1;

}  // namespace

// Tests areas in a fixed order and returns at the first hit, so one press has one effect. The
// order is the listing box, close boxes, station, craft grid, output, bag and hotbar. The cursor
// stack in inv is what carries items between the slots.
void handleBagMouseButton(PlayerInventory& inv, double mx, double my, int button, int action, int W, int H,
                                        std::array<ChestSlot, 27>* chest, FurnaceContents* furnace,
                                        CauldronContents* cauldron) {
    if (!inv.open) return;
    // A release ends the shop's scroll drag wherever the pointer is, since no position has been
    // tested yet.
    if (action == 0) {
        g_bagScreen.shopScrollDrag = false;
        return;
    }
    // Only presses go on; other actions, such as key-style repeats, are ignored.
    if (action != 1) return;
    // Passing true for forClicks means the cauldron counts as the station only when its contents
    // were given.
    const BagLayout l = bagLayout(inv, W, H, chest, furnace, cauldron, true);
    const float px = static_cast<float>(mx), py = static_cast<float>(H - my);

    // The owner's listing box is modal over the bag panel: only its button works.
    if (inv.listingBoxShown() && inRect(px, py, l.bx, l.by, BagLayout::BAG_W, BagLayout::BAG_H)) {
        // The return below ends every press on the bag panel, even one on its close box, which
        // lies inside this area. Presses beside the bag still go on.
        if (button == LEFT && inRect(px, py, l.bx + 163, l.by + 222, 140, 24)) inv.commitListing();
        return;
    }
    // Both close boxes come before the button filter, so any mouse button works on them.
    if (inRect(px, py, l.closeX(), l.closeY(), 22, 22)) {
        inv.closeScreen();
        return;
    }
    if (l.station == BagStation::Chest && inRect(px, py, l.chestCloseX(), l.by + 499, 22, 22)) {
        inv.chestOpen = false;
        return;
    }
    if (button != LEFT && button != RIGHT) return;
    // Each station function reports whether it used the press. On false, control falls through to
    // the bag's slots, which therefore stay usable beside an open station.
    if (l.station == BagStation::Furnace && furnaceClick(inv, px, py, button, l.sx, l.by, furnace)) return;
    if (l.station == BagStation::SpellForge && spellForgeClick(inv, px, py, button, l.sx, l.by)) return;
    if (l.station == BagStation::Anvil && anvilClick(inv, px, py, button, l.sx, l.by)) return;
    if (l.station == BagStation::CraftingTable && craftingTableClick(inv, px, py, button, l.sx, l.by)) return;
    if (l.station == BagStation::Cauldron && cauldronClick(inv, px, py, button, l.sx, l.by, cauldron)) return;
    if (l.station == BagStation::Exchange && exchangeClick(inv, px, py, l.sx, l.by)) return;
    if (l.station == BagStation::Shop && shopClick(inv, px, py, button, l.sx, l.by)) return;

    // bagLayout picks the chest only when the chest pointer is not null, so the dereference below
    // holds.
    if (l.station == BagStation::Chest) {
        for (int i = 0; i < 27; ++i)
            if (inRect(px, py, l.chestSlotX(i), l.chestSlotY(i), 46, 46)) {
                chestSlotClick(inv, (*chest)[i], button);
                return;
            }
    }
    for (int k = 0; k < PlayerInventory::GRID_SLOTS; ++k)
        if (inRect(px, py, l.gridSlotX(k), l.gridSlotY(k), 46, 46)) {
            // Boxes count from the bottom row and cells from the top: box 0, at the lower left,
            // edits cell 6.
            BagSlot& s = inv.craftGrid[gridCellOfBox(k)];
            // A right press with a loaded cursor puts down one item. With an empty cursor it acts
            // like a left press on a filled cell, and does nothing on an empty one.
            if (button == LEFT)
                bagLeftClick(inv.cursor, s);
            else if (!inv.cursor.empty())
                placeOneFromCursor(inv.cursor, s);
            else if (!s.empty())
                bagLeftClick(inv.cursor, s);
            // The result depends on the whole grid, so it is worked out again after any press on a
            // cell.
            inv.updateCraftOutput();
            return;
        }
    if (inRect(px, py, l.outputX(), l.outputY(), 46, 46)) {
        if (!inv.craftOutput.empty()) inv.takeCraftOutput();
        return;
    }
    // Slots are 46 wide and 50 apart, so even with inclusive edges a press matches at most one.
    for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i)
        if (inRect(px, py, l.bagSlotX(i), l.bagSlotY(i), 46, 46)) {
            // A right press tries the exchange draft first, which needs an empty cursor and a
            // filled slot, then the shop. Only if shopBagRightClick returns false does the
            // ordinary bag move happen.
            if (button == LEFT)
                bagLeftClick(inv.cursor, inv.bag[i]);
            else if (inv.exchangeOpen && inv.cursor.empty() && !inv.bag[i].empty())
                inv.geDraft(i);
            else if (inv.shopBagRightClick(i))
                return;
            else
                bagRightClick(inv.cursor, inv.bag[i]);
            return;
        }
    if (inv.hotbar) {
        for (int j = 0; j < Inventory::SLOTS; ++j)
            if (inRect(px, py, l.hotbarSlotX(j), l.hotbarSlotY(), 46, 46)) {
                if (button == LEFT)
                    bagLeftClick(inv.cursor, inv.hotbar->slots[j]);
                else
                    bagRightClick(inv.cursor, inv.hotbar->slots[j]);
                return;
            }
    }
}
