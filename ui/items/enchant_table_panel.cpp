// The enchanting table panel and its clicks.
#include <cstdio>

#include "input/panel_state.h"
#include "items/item_defs.h"
#include "items/left_click.h"
#include "items/stations/enchant_table.h"
#include "ui/items/bag_prims.h"
#include "ui/items/bag_screen_state.h"
#include "ui/items/station_layout.h"
#include "ui/items/station_panels.h"

// Takes its boxes from enchantTableLayout, as spellForgeClick does, so a box that lights up is the
// one that takes the press. Rims are pushed before the faces that cover their middles.
void drawSpellForgePanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>&,
                                          std::vector<float>& glyphs, float x, float y, int, int H) {
    const EnchantTableLayout l = enchantTableLayout(x, y);
    pushBagPanelFrame(shapes, glyphs, "ENCHANTING TABLE", H, x, y, EnchantTableLayout::W, EnchantTableLayout::H,
                      0.45f, 0.1f, 0.7f, 0.85f, 0.4f, 1.0f);
    // The mouse counts y from the top and the panel from the bottom, hence the flip before any
    // hover test.
    const float px = static_cast<float>(g_mouseX), py = static_cast<float>(H - g_mouseY);
    pushBagText(glyphs, "Place item + gems \xE2\x80\x94 ENCHANT to apply.", x + 10, y + 336, 0.85f, 0.6f, 0.65f, 0.8f);
    pushBagText(glyphs, "Right-click item slot to DISENCHANT.", x + 10, y + 323, 0.85f, 0.6f, 0.65f, 0.8f);

    pushBagRect(shapes, x + 173, y + 173, 54, 54, 0.9f, 0.75f, 0.1f, 0.9f);
    const bool itemHov = l.item.contains(px, py);
    if (itemHov)
        pushBagBevelRect(shapes, l.item.x, l.item.y, 46, 46, 0.35f, 0.28f, 0.45f);
    else
        pushBagBevelRect(shapes, l.item.x, l.item.y, 46, 46, 0.18f, 0.14f, 0.25f);
    pushBagText(glyphs, "ITEM", x + 181, y + 227, 1.0f, 0.9f, 0.8f, 0.3f);
    if (inv.enchantItem.filled()) {
        pushBagItemSprite(inv, l.item.x + 2, l.item.y + 2, 42, inv.enchantItem.item);
        // The tooltip is set only while empty, so text already put there is kept.
        if (itemHov && g_bagScreen.tooltip.empty()) g_bagScreen.tooltip = inv.getTooltip(stackOf(inv.enchantItem));
    }
    for (int i = 0; i < 5; ++i) {
        const GemSocket& g = GEM_LAYOUT[i];
        const PanelRect& r = l.socket[i];
        // The coloured rim shows 3 pixels on each side of the 46-pixel socket: 3 + 46 + 3 = 52.
        pushBagRect(shapes, r.x - 3, r.y - 3, 52, 52, g.r, g.g, g.b, 0.85f);
        if (r.contains(px, py))
            pushBagBevelRect(shapes, r.x, r.y, 46, 46, 0.28f, 0.18f, 0.35f);
        else
            pushBagBevelRect(shapes, r.x, r.y, 46, 46, 0.12f, 0.08f, 0.16f);
        // Measured from the socket's centre: 21 to the left, and 36 down, which is 13 below the
        // socket's lower edge.
        pushBagText(glyphs, g.label, r.x + 23 - 21, r.y + 23 - 36, 0.85f, g.r, g.g, g.b);
        if (inv.enchantGems[i].filled()) pushBagItemSprite(inv, r.x + 2, r.y + 2, 42, inv.enchantGems[i].item);
    }
    float ly = y + 161;
    bool any = false;
    for (const Enchant& e : inv.enchantItem.enchants) {
        // Besides empty entries this skips types past the end of the name and colour tables, which
        // are indexed by type below.
        if (e.type == ENCHANT_NONE || e.type >= ENCHANT_TYPE_COUNT) continue;
        any = true;
        // Stars stop at three while the text gives the real level: level 5 shows three stars and
        // "Tier 5". Anything below 2 shows one star.
        const char* stars = e.level >= 3 ? "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85"
                            : e.level == 2 ? "\xE2\x98\x85\xE2\x98\x85"
                                           : "\xE2\x98\x85";
        char buf[64];
        // snprintf cuts a long line to the buffer, terminator included, so a longer enchantment
        // name cannot overrun it.
        std::snprintf(buf, sizeof buf, "%s %s (Tier %d)", ENCHANT_TYPE_NAMES[e.type], stars, e.level);
        const float* c = ENCHANT_TYPE_COLORS[e.type];
        pushBagText(glyphs, buf, x + 10, ly, 1.0f, c[0], c[1], c[2]);
        // Moves down only after a line is drawn, so skipped entries leave no gap.
        ly -= 14;
    }
    if (!any) pushBagText(glyphs, "No enchantments", x + 10, ly, 1.0f, 0.6f, 0.6f, 0.6f);

    pushBagRect(shapes, x + 119, y + 45, 162, 36, 0.8f, 0.4f, 1.0f, 1.0f);
    const bool hov = l.enchant.contains(px, py);
    pushBagBevelRect(shapes, l.enchant.x, l.enchant.y, l.enchant.w, l.enchant.h, hov ? 0.55f : 0.38f, 0.12f,
                     hov ? 0.8f : 0.6f);
    pushBagText(glyphs, "[ ENCHANT ]", x + 148, y + 55, 1.3f, 1.0f, 1.0f, 1.0f);
    if (!inv.forgeStatus.empty()) pushBagText(glyphs, inv.forgeStatus, x + 10, y + 86, 1.0f, 0.9f, 0.8f, 0.4f);
}

// Returns true when a box was hit, even if that button does nothing there, and false when the
// point lies on none of them. The point and the panel corner both count from the bottom-left, and
// the corner must be the one the panel was drawn at.
bool spellForgeClick(PlayerInventory& inv, float px, float py, int button, float sx, float by) {
    const EnchantTableLayout l = enchantTableLayout(sx, by);
    if (l.close.contains(px, py)) {
        inv.spellForgeOpen = false;  // the item and gems stay on the table
        return true;
    }
    if (l.item.contains(px, py)) {
        // The button is passed on because the item slot tells buttons apart; the sockets below get
        // only their index, so any button works them alike.
        enchantItemClick(inv, button);
        return true;
    }
    for (int i = 0; i < 5; ++i)
        if (l.socket[i].contains(px, py)) {
            enchantSocketClick(inv, i);
            return true;
        }
    if (l.enchant.contains(px, py)) {
        // Other buttons on ENCHANT are taken without applying anything.
        if (button == LEFT_CLICK) enchantApply(inv);
        return true;
    }
    return false;
}
