/*
 * Works out where the bag screen lies from the inventory's open flags and the window size. The
 * first open station in the table wins, and bag and station are then centred as one block.
 */
#include "ui/items/bag_layout.h"

// Flips the rows and keeps the columns: box 1, in the bottom row, shows cell 7.
int gridCellOfBox(int box) { return (2 - box / 3) * 3 + box % 3; }

BagLayout bagLayout(const PlayerInventory& inv, int W, int H, const std::array<ChestSlot, 27>* chest,
                    const FurnaceContents* furnace, const CauldronContents* cauldron, bool forClicks) {
    BagLayout l;
    struct Row {
        bool shown;
        BagStation station;
        float width;
    };
    const Row rows[] = {
        {inv.chestOpen && chest, BagStation::Chest, 166},
        {inv.furnaceOpen && furnace, BagStation::Furnace, 186},
        {inv.anvilOpen, BagStation::Anvil, 396},
        {inv.spellForgeOpen, BagStation::SpellForge, 400},
        {inv.cauldronOpen && (!forClicks || cauldron), BagStation::Cauldron, 226},
        {inv.exchangeOpen, BagStation::Exchange, 560},
        {inv.shopOpen, BagStation::Shop, 420},
        {inv.craftingTableOpen, BagStation::CraftingTable, 420},
    };
    for (const Row& r : rows)
        if (r.shown) {
            l.station = r.station;
            l.stationWidth = r.width;
            break;
        }
    // 476 is the 466-wide bag plus a gap of 10. A chest makes 642, so a 1280-wide window puts bx
    // at 319 and sx at 795.
    const float composite = l.station == BagStation::None ? BagLayout::BAG_W : 476.0f + l.stationWidth;
    l.bx = (static_cast<float>(W) - composite) / 2.0f;
    l.by = (static_cast<float>(H) - BagLayout::BAG_H) / 2.0f;
    l.sx = l.bx + 476.0f;
    return l;
}
