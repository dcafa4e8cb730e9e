// The cauldron panel beside the bag: two herb slots, BREW, the brew bar and
// the recipe list.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "input/panel_state.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"
#include "items/stations/station_recipes.h"
#include "kit/text_layout.h"
#include "ui/items/bag_prims.h"
#include "ui/items/bag_screen_state.h"
#include "ui/items/station_layout.h"
#include "ui/items/station_panels.h"

namespace {

// Builds the cauldron panel from the cauldron's two herbs and its brewing state, reading them
// without changing them. The frame comes first, then the herb slots, BREW, the progress bar while
// a brew runs, the recipe list and the status line. A recipe row lights up when the two slots hold
// its herbs in either order, which is what sameHerbs tests. The panel shares the bag screen's
// tooltip and claims it just when no earlier panel has.
bool sameHerbs(const BrewRecipe& r, int h1, int h2) {
    return (h1 == r.herbA && h2 == r.herbB) || (h1 == r.herbB && h2 == r.herbA);
}

}  // namespace

void drawCauldronPanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>&, std::vector<float>& glyphs,
                                        float x, float y, CauldronContents* cauldron, int, int H) {
    const CauldronPanelLayout l = cauldronPanelLayout(x, y);
    pushBagPanelFrame(shapes, glyphs, "CAULDRON", H, x, y, CauldronPanelLayout::W, BagLayout::BAG_H, 0.1f, 0.28f,
                      0.3f, 0.22f, 0.9f, 0.65f);
    // Without contents the titled frame still stands, but nothing is drawn inside it.
    if (!cauldron) return;
    const CauldronContents& c = *cauldron;
    const float px = static_cast<float>(g_mouseX), py = static_cast<float>(H - g_mouseY);

    const int herbs[2] = {c.herb1, c.herb2};
    const char* labels[2] = {"HERB 1", "HERB 2"};
    for (int i = 0; i < 2; ++i) {
        const PanelRect& r = l.herb[i];
        pushBagRect(shapes, r.x - 3, r.y - 3, 52, 52, 0.15f, 0.45f, 0.3f, 0.9f);
        const bool hov = r.contains(px, py);
        if (hov)
            pushBagRect(shapes, r.x, r.y, 46, 46, 0.18f, 0.38f, 0.28f, 1.0f);
        else
            pushBagRect(shapes, r.x, r.y, 46, 46, 0.08f, 0.18f, 0.13f, 1.0f);
        // In the gap between the BREW button's rim (y + 426) and the slot.
        pushBagText(glyphs, labels[i], r.x + 23 - textWidth(labels[i], 0.85f) / 2, y + 427, 0.85f, 0.35f, 0.9f, 0.6f);
        // Zero marks an empty slot: its label and background are already in place, and there is no
        // icon or name to add.
        if (herbs[i] == 0) continue;
        pushBagRect(shapes, r.x + 4, r.y + 4, 38, 38, 0.05f, 0.25f, 0.1f, 1.0f);
        pushBagItemSprite(inv, r.x + 2, r.y + 2, 42, static_cast<ItemType>(herbs[i]));
        const char* nm = itemDef(herbs[i]).name;
        // A missing name becomes an empty string, since a std::string must not be built from a
        // null pointer.
        const std::string name = nm ? nm : "";
        // Names of up to 6 characters are centred on the 46-wide slot, at r.x + 23; longer ones
        // start near its left edge instead, so they don't spill out to the left.
        const float nx = name.size() <= 6 ? r.x + 23 - textWidth(name, 0.85f) / 2 : r.x + 2;
        pushBagText(glyphs, name, nx, y + 453, 0.85f, 0.4f, 1.0f, 0.55f);
        // The tooltip gives way to a status message as well as to a name already set. A one-item
        // stack is made up because getTooltip takes a slot and the cauldron keeps just the item's
        // number.
        if (hov && inv.cauldronStatus.empty() && g_bagScreen.tooltip.empty()) {
            BagSlot s;
            s.item = static_cast<ItemType>(herbs[i]);
            s.count = 1;
            g_bagScreen.tooltip = inv.getTooltip(s);
        }
    }

    // BREW: lit when a brew could start from here.
    const bool ready = !c.brewing && ((c.herb1 != 0 && c.herb2 != 0) || c.herb1 == IT_CHOCOLATE_BAR);
    const bool brewHov = l.brew.contains(px, py);
    pushBagRect(shapes, l.brewRim.x, l.brewRim.y, l.brewRim.w, l.brewRim.h, 0.05f, 0.2f, 0.12f, 1.0f);
    // Any two herbs light the button, whether or not they match a recipe. A chocolate bar in the
    // first slot is enough alone; in the second slot it still needs something in the first.
    if (ready)
        pushBagBevelRect(shapes, l.brew.x, l.brew.y, l.brew.w, l.brew.h, 0.15f, brewHov ? 0.75f : 0.55f, 0.3f);
    else
        pushBagBevelRect(shapes, l.brew.x, l.brew.y, l.brew.w, l.brew.h, 0.12f, 0.2f, 0.15f);
    pushBagText(glyphs, "BREW", x + 92.2f, y + 401, 1.3f, ready ? 1.0f : 0.5f, ready ? 1.0f : 0.55f, ready ? 1.0f : 0.5f);

    if (c.brewing) {
        pushBagRect(shapes, x + 57, y + 379, 112, 12, 0.03f, 0.1f, 0.06f, 1.0f);
        // The bar is full at a brewTime of 5 and held there after that; 2.5 fills half of it.
        const float fill = l.bar.w * std::min(c.brewTime / 5.0f, 1.0f);
        if (fill > 0.0f) {
            pushBagRect(shapes, l.bar.x, l.bar.y, fill, l.bar.h, 0.15f, 0.85f, 0.45f, 1.0f);
            // A brighter tip covers the last 3 units of the fill. When the fill is narrower than
            // that, the tip shrinks to match: a fill of 2 gives a tip 2 wide, starting at the
            // bar's left edge.
            pushBagRect(shapes, l.bar.x + std::max(fill - 3, 0.0f), l.bar.y, std::min(3.0f, fill), l.bar.h, 0.6f, 1.0f,
                        0.75f, 1.0f);
        }
        char buf[16];
        // Times 20 agrees with the bar's division by 5: a brewTime of 2.5 reads 50%, and the cap
        // stops it at 100%.
        std::snprintf(buf, sizeof buf, "%.0f%%", std::min(c.brewTime * 20.0f, 100.0f));
        pushBagText(glyphs, buf, x + 113 - textWidth(buf, 0.85f) / 2, y + 381, 0.85f, 1.0f, 1.0f, 1.0f);
    }

    // The list is 18 shorter during a brew, while the progress bar is shown.
    const float listH = c.brewing ? 360.0f : 378.0f;
    pushBagRect(shapes, l.list.x, l.list.y, l.list.w, listH, 0.03f, 0.08f, 0.08f, 0.85f);
    // Rows are 26 high and only whole ones count: (378 - 4) / 26 gives 14, and 13 during a brew.
    // Recipes beyond that are not drawn.
    const int fit = static_cast<int>((listH - 4) / 26);
    for (int i = 0; i < BREW_RECIPE_COUNT && i < fit; ++i) {
        const BrewRecipe& rec = BREW_RECIPES[i];
        const PanelRect r = l.row(i);
        const bool lit = sameHerbs(rec, c.herb1, c.herb2);
        // A match takes the place of the faint stripe on odd rows.
        if (lit)
            pushBagRect(shapes, r.x, r.y, r.w, r.h, 0.08f, 0.3f, 0.18f, 1.0f);
        else if (i % 2 == 1)
            pushBagRect(shapes, r.x, r.y, r.w, r.h, 1.0f, 1.0f, 1.0f, 0.04f);
        const float tg = lit ? 1.0f : 0.8f;
        // Name above, effect below: side by side the longer ones ran together.
        pushBagText(glyphs, rec.name, x + 14, r.y + 14, 1.0f, lit ? 0.85f : 0.6f, tg, lit ? 0.85f : 0.65f);
        pushBagText(glyphs, rec.description, x + 14, r.y + 3, 0.8f, 0.55f, 0.7f, 0.6f);
    }
    // Centred on x + 113, the same middle line as the percentage.
    if (!inv.cauldronStatus.empty())
        pushBagText(glyphs, inv.cauldronStatus, x + 113 - textWidth(inv.cauldronStatus, 1.0f) / 2, y + 476, 1.0f, 1.0f, 0.9f,
                    0.3f);
}
