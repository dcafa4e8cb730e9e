// The creative screen's picture.
#include <algorithm>
#include <string>

#include "items/equipment.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "input/panel_state.h"
#include "items/player_inventory.h"
#include "kit/widgets/text_field.h"
#include "ui/items/bag_prims.h"
#include "ui/items/creative_layout.h"
#include "ui/items/creative_screen.h"
#include "ui/items/hotbar_parts.h"

namespace {

// Edged all round, 2 wide, the text 10 up from its bottom; "search..."
// while it is empty.
const TextFieldLook CREATIVE_SEARCH{.fill = {0.08f, 0.08f, 0.1f, 1.0f},
                                    .edge = {0.18f, 0.18f, 0.22f},
                                    .focusedEdge = {0.18f, 0.18f, 0.22f},
                                    .textScale = 1.6f,
                                    .padX = 8,
                                    .centred = false,
                                    .textDy = 10,
                                    .hint = "search..."};

// Builds the creative screen into a HotbarFrame: the window, the palette of blocks or items, tabs,
// scroll bar, search field, hotbar and bin, and last the stack held on the pointer. The active tab
// picks which filtered list and which scroll position the palette reads. Places come from
// creativeLayout, with y growing upward, so the pointer is flipped before any hover test. Besides
// the vertices, the build refreshes the item filter and may set the screen's hover text.
void rect(std::vector<float>& l, const CreativeRect& r, float red, float g, float b, float a) {
    pushBagRect(l, r.x, r.y, r.w, r.h, red, g, b, a);
}

}  // namespace

void buildCreativePanel(CreativeScreen& screen, Inventory& inv, int W, int H, HotbarFrame& f) {
    const CreativeLayout l = creativeLayout(W, H);
    const float L = l.L, B = l.B;
    const float px = static_cast<float>(g_mouseX), py = static_cast<float>(H - g_mouseY);
    const bool blocks = screen.tab == 0;
    // The item list is rebuilt before its size is read below; the count, the scroll limit and the
    // cells all depend on that size.
    if (!blocks) rebuildItemFilter(screen);
    const size_t n = blocks ? screen.blockFilter.size() : screen.itemFilter.size();
    const int scroll = blocks ? screen.blockScroll : screen.itemScroll;
    const int maxScroll = creativeMaxScroll(n);

    // The window, its title bar and its close box (lit under the pointer on
    // the box it draws; a press there goes through the screen's click).
    WidgetPanel window{f.shapes, f.glyphs, PointerState{px, py}};
    framedWindow(window, l.panel, "CREATIVE INVENTORY", creativeWindowLook());
    pushBagRect(f.shapes, L + 10, B + 116, 524, 368, 0.2f, 0.2f, 0.25f, 1.0f);
    pushBagRect(f.shapes, L + 12, B + 118, 520, 364, 0.08f, 0.08f, 0.1f, 1.0f);
    for (int r = 0; r < CREATIVE_ROWS; ++r)
        for (int c = 0; c < CREATIVE_COLS; ++c) {
            const CreativeRect cell = l.paletteCell(c, r);
            // Row 0 is the bottom one, while entries run from the top, so the row is turned over.
            // With scroll at 2 the top row starts at entry 20 and the row beneath it at entry 30.
            const int entry = scroll * 10 + (CREATIVE_ROWS - 1 - r) * 10 + c;
            // Cells past the end of the list get a dim face and nothing else; going on would read
            // outside the filter.
            if (entry < 0 || static_cast<size_t>(entry) >= n) {
                pushBevelRect(f.shapes, cell.x, cell.y, 48, 48, 0.18f, 0.18f, 0.24f, 0.46f, false);
                continue;
            }
            const bool hov = cell.contains(px, py);
            const float g = hov ? 0.38f : 0.18f;
            pushBevelRect(f.shapes, cell.x, cell.y, 48, 48, g, g, hov ? 0.44f : 0.24f, 0.92f, false);
            // A stack of one exists just to give pushStackIcon something to draw; the inventory is
            // not touched.
            ItemStack s;
            s.count = 1;
            if (blocks)
                s.block = screen.blockFilter[entry];
            else
                s.item = screen.itemFilter[entry];
            pushStackIcon(inv, f, s, cell.x + 4, cell.y + 4, 40, nullptr, nullptr);
            // Text that is already set is kept, and this function never clears it.
            if (hov && screen.hoverText.empty()) {
                // BLOCK_NAMES is indexed only below BUILTIN_BLOCK_COUNT; a block at or above that
                // shows an empty name.
                if (blocks)
                    screen.hoverText = s.block < BUILTIN_BLOCK_COUNT ? Inventory::BLOCK_NAMES[s.block] : "";
                else
                    screen.hoverText = itemName(s.item);
            }
        }

    // The tabs stand above the palette's top row, below the title bar.
    auto tab = [&](const CreativeRect& r, const char* label, bool active) {
        // The active tab gets a lighter face and a 2-high blue line along its bottom edge.
        if (active) {
            rect(f.shapes, r, 0.25f, 0.25f, 0.32f, 1.0f);
            pushBagRect(f.shapes, r.x, r.y, 80, 2, 0.55f, 0.75f, 1.0f, 1.0f);
        } else {
            rect(f.shapes, r, 0.12f, 0.12f, 0.15f, 1.0f);
        }
        const float c = active ? 1.0f : 0.5f;
        pushSizedText(f.glyphs, label, r.x + 8, r.y + 6, 9.6f, c, c, active ? 1.0f : 0.6f);
    };
    tab(l.blocksTab, "BLOCKS", blocks);
    tab(l.itemsTab, "ITEMS", !blocks);

    auto arrow = [&](const CreativeRect& r, const char* glyph) {
        // The glyph also tells the direction: '^' is lit while there are rows above, anything else
        // while there are rows below.
        const bool can = glyph[0] == '^' ? scroll > 0 : scroll < maxScroll;
        if (can)
            rect(f.shapes, r, 0.25f, 0.45f, 0.25f, 1.0f);
        else
            rect(f.shapes, r, 0.12f, 0.2f, 0.12f, 1.0f);
        pushSizedText(f.glyphs, glyph, r.x + 6, r.y + 4, 9.6f, 1, 1, 1);
    };
    arrow(l.scrollUp, "^");
    arrow(l.scrollDown, "v");
    pushBagRect(f.shapes, L + 542, B + 140, 8, 320, 0.12f, 0.12f, 0.15f, 0.85f);
    // The palette shows 7 rows of 10, so up to 70 entries fit and need no thumb.
    if (n > 70) {
        // A part-filled last row counts as a row: 95 entries make 10 rows, so the thumb is 320 * 7
        // / 10 = 224 high. It never gets smaller than 10, so it stays visible in a long list.
        const float rows = static_cast<float>((n + 9) / 10);
        const float thumb = std::max(10.0f, 320.0f * 7.0f / rows);
        // The track is measured from its foot, so the fraction is reversed: scroll 0 gives 1 and
        // puts the thumb at the top, and maxScroll gives 0. The test avoids dividing by zero.
        const float frac = maxScroll > 0 ? 1.0f - static_cast<float>(scroll) / maxScroll : 1.0f;
        pushBagRect(f.shapes, L + 542, B + 140 + (320 - thumb) * frac, 8, thumb, 0.5f, 0.5f, 0.8f, 1.0f);
    }

    // Every key typed while the screen is open goes to the search, so it
    // is always the field typed into, with no caret.
    WidgetPanel search{f.shapes, f.glyphs};
    textField(search, l.search, screen.searchText, true, false, CREATIVE_SEARCH);
    // The count ran past the panel's right edge beside the search field: it
    // stands on the HOTBAR line instead, ending 8 inside the edge.
    const std::string count = std::to_string(n) + (blocks ? " blocks" : " items");
    // Each character is taken as 12 wide, so the text ends at L + 612: "95 items" is 8 characters,
    // 96 wide, and starts at L + 516.
    pushSizedText(f.glyphs, count, L + 612 - 12.0f * static_cast<float>(count.size()), B + 68, 12, 0.6f, 0.6f, 0.6f);
    pushSizedText(f.glyphs, "HOTBAR", L + 78, B + 68, 12, 0.7f, 0.7f, 0.7f);
    if (!screen.message.empty())
        pushSizedText(f.glyphs, screen.message, L + 200, B + 68, 10, 1.0f, 0.45f, 0.35f);

    for (int i = 0; i < Inventory::SLOTS; ++i) {
        const CreativeRect fr = l.hotbarFrame(i);
        const bool sel = i == inv.selected;
        if (sel) {
            rect(f.shapes, fr, 0.55f, 0.55f, 0.65f, 1.0f);
            pushBevelRect(f.shapes, fr.x + 2, fr.y + 2, 48, 48, 0.45f, 0.45f, 0.55f, 1.0f, false);
            pushBagRect(f.shapes, fr.x, fr.y, 52, 2, 1.0f, 0.85f, 0.2f, 1.0f);
        } else {
            rect(f.shapes, fr, 0.15f, 0.15f, 0.18f, 0.9f);
            pushBagRect(f.shapes, fr.x + 2, fr.y + 2, 48, 48, 0.22f, 0.22f, 0.26f, 0.9f);
        }
        const HotbarSlot& s = inv.slots[i];
        // Icons step by 52, the width of a frame, so slot 2 has its icon at L + 186.
        pushStackIcon(inv, f, s, L + 82 + 52.0f * i, B + 18, 40, nullptr, nullptr);
        if (!s.empty()) pushSmallCount(f.glyphs, s.count, L + 80 + 52.0f * i, B + 18);
    }
    const bool binHover = l.bin.contains(px, py);
    rect(f.shapes, l.bin, binHover ? 0.65f : 0.35f, 0.07f, 0.07f, 0.95f);
    // Centred on the bin (its three glyphs are 43.2 wide, the bin 40).
    pushSizedText(f.glyphs, "BIN", l.bin.x + (l.bin.w - 3 * 14.4f) / 2, B + 28, 14.4f, 1, 1, 1);

    // The held stack has lists of its own for its plate and icons, so it can be drawn over the
    // rest. Both are centred on the pointer: the 48-wide plate starts 24 before it and the 40-wide
    // icon 20 before it.
    if (!inv.held.empty()) {
        pushBagRect(f.heldShapes, px - 24, py - 24, 48, 48, 0.3f, 0.3f, 0.35f, 0.8f);
        pushStackIcon(inv, f, inv.held, px - 20, py - 20, 40, &f.heldBlockIcons, &f.heldItemIcons);
    }
}
