// The furnace panel beside the bag: three slots, progress, flame and fuel gauge.
#include <algorithm>
#include <cstdio>

#include "input/panel_state.h"
#include "items/player_inventory.h"
#include "kit/text_layout.h"
#include "ui/items/bag_prims.h"
#include "ui/items/bag_screen_state.h"
#include "ui/items/station_layout.h"
#include "ui/items/station_panels.h"

namespace {

struct Colour {
    float r, g, b;
};

// Starts half the text's width left of cx: text 80 wide centred on 200 begins at 160.
void centredText(std::vector<float>& glyphs, const std::string& t, float cx, float y, float scale, Colour c) {
    pushBagText(glyphs, t, cx - textWidth(t, scale) / 2, y, scale, c.r, c.g, c.b);
}

}  // namespace

// Slot boxes, bar, flame and gauge lie where furnacePanelLayout puts them, the same layout
// furnaceClick tests. Without a furnace the frame alone is drawn.
void drawFurnacePanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& icons,
                                       std::vector<float>& glyphs, float x, float y, FurnaceContents* furnace, int,
                                       int H) {
    const FurnacePanelLayout l = furnacePanelLayout(x, y);
    pushBagPanelFrame(shapes, glyphs, "FURNACE", H, x, y, FurnacePanelLayout::W, BagLayout::BAG_H, 0.5f, 0.22f,
                      0.06f, 1.0f, 0.55f, 0.1f);
    if (!furnace) return;
    const FurnaceContents& f = *furnace;
    const float px = static_cast<float>(g_mouseX), py = static_cast<float>(H - g_mouseY);

    // Paints one slot in shades of its colour c: an outer rim of 52 at 0.4, an inner rim of 48 at
    // 0.7, then the 46 face, which goes from 0.22 to 0.45 under the pointer. Each layer covers the
    // middle of the one before, so their order matters.
    auto paintSlot = [&](const PanelRect& r, const ChestSlot& s, const char* label, Colour c) {
        pushBagRect(shapes, r.x - 3, r.y - 3, 52, 52, 0.4f * c.r, 0.4f * c.g, 0.4f * c.b, 0.9f);
        pushBagRect(shapes, r.x - 1, r.y - 1, 48, 48, 0.7f * c.r, 0.7f * c.g, 0.7f * c.b, 1.0f);
        const bool hov = r.contains(px, py);
        const float k = hov ? 0.45f : 0.22f;
        pushBagRect(shapes, r.x, r.y, 46, 46, k * c.r, k * c.g, k * c.b, 1.0f);
        // A slot counts as filled only with both a count and a kind; a block or item left with
        // count 0 draws as empty. When both kinds are set, the block is the one shown.
        const bool filled = s.count >= 1 && (s.block != B_AIR || s.item != IT_NONE);
        if (filled) {
            if (s.block != B_AIR)
                pushBlockSprite(icons, r.x + 2, r.y + 2, 42, s.block);
            else
                pushBagItemSprite(inv, r.x + 2, r.y + 2, 42, s.item);
            if (s.count > 1) {
                pushBagRect(shapes, r.x, r.y, 22, 14, 0.0f, 0.0f, 0.0f, 0.55f);
                pushBagText(glyphs, std::to_string(s.count), r.x + 2, r.y + 2, 1.0f, 1.0f, 1.0f, 0.4f);
            }
        }
        centredText(glyphs, label, r.x + 23, r.y - 14, 0.95f, c);
        // An empty slot offers its label as the tooltip, and a tooltip already set is kept.
        if (hov && g_bagScreen.tooltip.empty()) g_bagScreen.tooltip = filled ? inv.getTooltip(s) : std::string(label);
    };
    paintSlot(l.input, f.input, "INPUT", {0.9f, 0.65f, 0.3f});
    paintSlot(l.output, f.output, "OUTPUT", {0.3f, 0.95f, 0.4f});
    paintSlot(l.fuel, f.fuel, "FUEL", {0.9f, 0.45f, 0.15f});

    // Progress bar towards the ten seconds of a smelt.
    pushBagRect(shapes, l.bar.x, l.bar.y, l.bar.w, l.bar.h, 0.08f, 0.06f, 0.04f, 0.9f);
    pushBagRect(shapes, l.bar.x, l.bar.y, l.bar.w, 1, 0.25f, 0.2f, 0.1f, 0.8f);
    // This line's height is measured from the panel's corner, not from l.bar, so moving the bar in
    // the layout means changing it here too.
    pushBagRect(shapes, l.bar.x, y + 366.6f, l.bar.w, 1, 0.25f, 0.2f, 0.1f, 0.8f);
    // Progress is in seconds: 2.5 fills a quarter of the bar, and anything past 10 stays at full
    // width.
    const float fill = l.bar.w * std::min(f.progress / 10.0f, 1.0f);
    if (fill > 0.0f) pushBagRect(shapes, l.bar.x, l.bar.y, fill, l.bar.h, 1.0f, 0.5f, 0.05f, 1.0f);
    // A bright tip covers the last 3 pixels of the filled part, so its right edge marks the exact
    // progress.
    if (fill > 0.01f) pushBagRect(shapes, l.bar.x + fill - 3, l.bar.y, 3, l.bar.h, 1.0f, 0.85f, 0.5f, 1.0f);

    // Fuel left is not enough to count as burning: without a block in the input the flame stays
    // dim and the status line does not say smelting.
    const bool burning = f.fuelLeft > 0.0f && f.input.count >= 1 && f.input.block != B_AIR;
    if (burning)
        pushBagRect(shapes, l.flame.x, l.flame.y, l.flame.w, l.flame.h, 0.9f, 0.4f, 0.05f, 0.95f);
    else
        pushBagRect(shapes, l.flame.x, l.flame.y, l.flame.w, l.flame.h, 0.3f, 0.2f, 0.05f, 1.0f);

    // Fuel gauge, full at the eighty seconds of the longest fuel.
    pushBagRect(shapes, l.gauge.x, l.gauge.y, l.gauge.w, l.gauge.h, 0.08f, 0.05f, 0.03f, 0.9f);
    const float left = std::max(f.fuelLeft, 0.0f);
    // Forty seconds left fill half the gauge; more than eighty fill it and no further.
    const float gw = l.gauge.w * std::min(left, 80.0f) / 80.0f;
    if (gw > 0.0f) {
        // Green rises from 0.3 to 0.7 as the fuel nears eighty seconds, 0.5 at forty, so it meets
        // the fixed colour used above eighty without a jump.
        if (left > 80.0f)
            pushBagRect(shapes, l.gauge.x, l.gauge.y, gw, l.gauge.h, 1.0f, 0.7f, 0.0f, 1.0f);
        else
            pushBagRect(shapes, l.gauge.x, l.gauge.y, gw, l.gauge.h, 1.0f, 0.3f + 0.4f * left / 80.0f, 0.0f, 1.0f);
        pushBagRect(shapes, l.gauge.x + gw - 3, l.gauge.y, 3, l.gauge.h, 1.0f, 0.85f, 0.4f, 1.0f);
    }
    pushBagText(glyphs, "FUEL", x + 33.6f, y + 74, 1.0f, 0.9f, 0.45f, 0.15f);

    const float cx = x + FurnacePanelLayout::W / 2;
    char buf[64];
    // One status line at most is shown, tried in this order: smelting, then an empty input, then
    // missing fuel. An empty furnace therefore asks for ore before it asks for fuel.
    if (burning) {
        // Seconds out of ten become percent by a factor of ten: 3.7 seconds read as 37%.
        std::snprintf(buf, sizeof buf, "Smelting... %.0f%%", std::min(f.progress * 10.0f, 100.0f));
        centredText(glyphs, buf, cx, y + 394.6f, 1.0f, {1.0f, 0.7f, 0.3f});
    } else if (f.input.count < 1 || (f.input.block == B_AIR && f.input.item == IT_NONE)) {
        centredText(glyphs, "Place ore in INPUT", cx, y + 394.6f, 1.0f, {0.6f, 0.6f, 0.5f});
    } else if (f.fuelLeft <= 0.0f) {
        centredText(glyphs, "Needs fuel!", cx, y + 394.6f, 1.0f, {1.0f, 0.4f, 0.2f});
    }
    // Outside the chain above and 14 higher, so finished output can be announced together with the
    // smelting or fuel line.
    if (f.output.block != B_AIR && f.output.count >= 1) {
        std::snprintf(buf, sizeof buf, "Ready: %d items", f.output.count);
        centredText(glyphs, buf, cx, y + 408.6f, 1.0f, {0.4f, 1.0f, 0.4f});
    }
}
