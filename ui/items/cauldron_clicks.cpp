// Clicks on the cauldron panel: which herb slot or BREW a press lands on.
#include "items/left_click.h"
#include "items/stations/cauldron.h"
#include "ui/items/station_layout.h"
#include "ui/items/station_panels.h"

// Tests a press against the close box, the two herb slots and BREW in turn, and returns true when
// it landed on one of them, whichever button was used.
bool cauldronClick(PlayerInventory& inv, float px, float py, int button, float sx, float by, CauldronContents* cauldron) {
    const CauldronPanelLayout l = cauldronPanelLayout(sx, by);
    if (l.close.contains(px, py)) {
        inv.closeCauldron();
        return true;
    }
    // Closing works without a cauldron, but everything below needs its contents.
    if (!cauldron) return false;
    for (int i = 0; i < 2; ++i)
        if (l.herb[i].contains(px, py)) {
            // Other buttons do nothing here, yet the press still counts as handled.
            if (button == LEFT_CLICK) cauldronHerbClick(inv, i == 0 ? cauldron->herb1 : cauldron->herb2);
            return true;
        }
    if (l.brew.contains(px, py)) {
        if (button == LEFT_CLICK) cauldronBrewClick(inv, *cauldron);
        return true;
    }
    return false;
}
