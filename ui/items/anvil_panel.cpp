// The anvil panel: item, hammer and gem slots, the hammer's capacity, the
// effect list and APPLY IMBUE.
#include <bit>
#include <cstdio>

#include "input/panel_state.h"
#include "items/imbue_table.h"
#include "items/item_defs.h"
#include "items/stations/anvil.h"
#include "kit/text_layout.h"
#include "ui/items/bag_prims.h"
#include "ui/items/bag_screen_state.h"
#include "ui/items/station_layout.h"
#include "ui/items/station_panels.h"


void drawAnvilPanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>&, std::vector<float>& glyphs,
                                     float x, float y, int, int H) {
    // The rectangles come from the same anvilLayout that anvilClick uses, so moving a slot, the
    // list or the button there moves its picture and its click area together.
    const AnvilLayout l = anvilLayout(x, y);
    pushBagPanelFrame(shapes, glyphs, "ANVIL", H, x, y, AnvilLayout::W, BagLayout::BAG_H, 0.28f, 0.2f, 0.42f,
                      0.75f, 0.52f, 1.0f);
    // The mouse counts y from the top and the panel counts it from the bottom: with H at 720, a
    // mouse at 100 is tested at 620.
    const float px = static_cast<float>(g_mouseX), py = static_cast<float>(H - g_mouseY);
    const ItemInstance* slots[3] = {&inv.anvilItem, &inv.anvilHammer, &inv.anvilGem};
    const char* labels[3] = {"ITEM", "HAMMER", "GEM"};
    for (int k = 0; k < 3; ++k) {
        const PanelRect& r = l.slot[k];
        pushBagRect(shapes, r.x - 3, r.y - 3, 52, 52, 0.45f, 0.32f, 0.65f, 0.9f);
        const bool hov = r.contains(px, py);
        // Hovering lifts the base grey from 0.15 to 0.35. Scaling green by 0.8 and blue by 1.3
        // then tints it violet.
        const float g = hov ? 0.35f : 0.15f;
        pushBagBevelRect(shapes, r.x, r.y, 46, 46, g, g * 0.8f, g * 1.3f);
        const float lw = textWidth(labels[k], 1.0f);
        pushBagText(glyphs, labels[k], r.x + 23 - lw / 2, y + 422, 1.0f, 0.8f, 0.7f, 1.0f);
        // An empty slot keeps its frame and label; the sprite, name and tooltip below all need an
        // item.
        if (!slots[k]->filled()) continue;
        pushBagItemSprite(inv, r.x + 2, r.y + 2, 42, slots[k]->item);
        pushBagText(glyphs, itemName(slots[k]->item), r.x, y + 455 + 30, 0.8f, 1.0f, 1.0f, 1.0f);
        // A tooltip that is already set is kept, so this one only fills an empty place.
        if (hov && g_bagScreen.tooltip.empty()) g_bagScreen.tooltip = inv.getTooltip(stackOf(*slots[k]));
    }
    pushBagRect(shapes, l.info.x, l.info.y, l.info.w, l.info.h, 0.1f, 0.07f, 0.15f, 0.9f);
    // With no hammer in its slot the tier is shown as 1.
    const int tier = inv.anvilHammer.filled() ? hammerCapacity(inv.anvilHammer.item) : 1;
    // Each set bit is one imbue on the item, so three set bits under a tier 4 hammer read as 3/4.
    const int used = inv.anvilItem.filled() ? std::popcount(inv.anvilItem.imbueBits) : 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "Tier: %d", tier);
    pushBagText(glyphs, buf, x + 188, y + 466, 1.0f, 0.95f, 0.6f, 0.2f);
    std::snprintf(buf, sizeof buf, "%d/%d", used, tier);
    pushBagText(glyphs, buf, x + 188, y + 452, 1.0f, 1.0f, 1.0f, 1.0f);
    pushBagText(glyphs, "SLOTS", x + 188, y + 438, 1.0f, 0.7f, 0.7f, 0.8f);

    pushBagRect(shapes, l.list.x, l.list.y, l.list.w, l.list.h, 0.06f, 0.04f, 0.09f, 0.85f);
    // This list, its first row and the loop bound match those in anvilClick. They have to change
    // together, or a press would pick another line than the one drawn under the pointer.
    const std::vector<int> rows = anvilListedRows(inv.anvilGem.filled() ? inv.anvilGem.item : IT_NONE);
    const int first = anvilFirstRow(inv.anvilImbueRow);
    // Ends at the panel's last line or at the end of the list, whichever comes first: with 5 rows
    // and first at 3, only two lines are drawn.
    for (int n = 0; n < AnvilLayout::LIST_ROWS && first + n < static_cast<int>(rows.size()); ++n) {
        const int idx = rows[first + n];
        const ImbueRow& ir = IMBUE_TABLE[idx];
        const PanelRect r = l.row(n);
        // One background per line: the chosen row wins over the hovered one, and the faint stripe
        // on odd lines shows only when neither applies.
        if (idx == inv.anvilImbueRow)
            pushBagRect(shapes, r.x, r.y, r.w, r.h, 0.25f, 0.15f, 0.38f, 1.0f);
        else if (r.contains(px, py))
            pushBagRect(shapes, r.x, r.y, r.w, r.h, 0.15f, 0.12f, 0.2f, 1.0f);
        else if (n % 2 == 1)
            pushBagRect(shapes, r.x, r.y, r.w, r.h, 1.0f, 1.0f, 1.0f, 0.04f);
        // The item already carries this imbue when the row's bit is set in its mask; the name then
        // turns green and gains the mark.
        const bool done = inv.anvilItem.filled() && (inv.anvilItem.imbueBits & ir.bit);
        pushBagText(glyphs, ir.name, r.x + 4, r.y + 5, 1.0f, done ? 0.2f : 1.0f, done ? 0.9f : 1.0f, done ? 0.2f : 1.0f);
        if (done) pushBagText(glyphs, "[DONE]", x + 210, r.y + 5, 1.0f, 0.2f, 0.9f, 0.2f);
        // Right-aligned: subtracting the text width makes each description end at x + 382.
        const std::string d = ir.description;
        pushBagText(glyphs, d, x + 382 - textWidth(d, 0.8f), r.y + 6, 0.8f, 0.7f, 0.7f, 0.8f);
    }
    // Affects only the button's colours. anvilClick calls anvilApply on a left press whether or
    // not the three slots are filled.
    const bool ready = inv.anvilItem.filled() && inv.anvilHammer.filled() && inv.anvilGem.filled();
    pushBagRect(shapes, x + 131, y + 10, 134, 36, 0.45f, 0.32f, 0.65f, 1.0f);
    pushBagBevelRect(shapes, l.apply.x, l.apply.y, l.apply.w, l.apply.h, ready ? 0.55f : 0.25f, ready ? 0.3f : 0.2f,
                     ready ? 0.85f : 0.3f);
    pushBagText(glyphs, "APPLY IMBUE", x + 145.2f, y + 19, 1.2f, 1.0f, 1.0f, 1.0f);
    // Centred on x + 198, the middle of the 396 pixels that bagLayout reserves for the anvil.
    if (!inv.anvilStatus.empty())
        pushBagText(glyphs, inv.anvilStatus, x + 198 - textWidth(inv.anvilStatus, 1.0f) / 2, y + 47 - 14, 1.0f,
                    1.0f, 0.85f, 0.3f);
}
