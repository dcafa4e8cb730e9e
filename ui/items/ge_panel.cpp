// The Grand Exchange panel beside the bag: the rate, the search box, the
// offer list, the selected offer's details, the draft being posted and the
// status line.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/game_globals.h"
#include "input/panel_state.h"
#include "items/exchange/ge_price.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/item_describe.h"
#include "items/player_inventory.h"
#include "kit/text_layout.h"
#include "ui/items/bag_prims.h"
#include "ui/items/bag_screen_state.h"
#include "ui/items/exchange_screen.h"
#include "ui/items/ge_fields.h"
#include "ui/items/ge_layout.h"

namespace {

using Offer = PlayerInventory::GEOffer;

// Puts one number into a printf pattern, which must hold a single floating-point conversion. The
// result is cut at 63 characters.
std::string format(const char* fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// Items and blocks share one index range: item types come first, and block b sits at
// ITEM_TYPE_COUNT + b, so ITEM_TYPE_COUNT + 5 is block 5.
bool isBlockIndex(int itemIndex) { return itemIndex >= ITEM_TYPE_COUNT; }

// What hovering an offer describes: the item's stats, the block's name.
std::string offerDescription(int itemIndex) {
    // An empty row describes itself with an empty string, which leaves the tooltip free for
    // something else.
    if (itemIndex <= 0) return {};
    if (!isBlockIndex(itemIndex)) return formatItemStats(itemIndex, 0);
    const int b = itemIndex - ITEM_TYPE_COUNT;
    // The bound is tested before the cast, so an index past the built-in blocks gets a plain name
    // instead of a lookup.
    return b < BUILTIN_BLOCK_COUNT ? std::string(blockName(static_cast<BlockType>(b))) : "Unknown Block";
}

constexpr float EXCHANGE_MARGIN = 10.0f;

// A line from x in `room` pixels: at its scale when it fits, else shrunk to
// fit down to a least scale, and cut with "..." past that (a long item name,
// a big price, count or total ran past its box and the panel).
void exchangeFittedLine(std::vector<float>& glyphs, const std::string& text, float x, float y, float room,
                        float scale, float r, float g, float b) {
    constexpr float LEAST_SCALE = 0.75f;
    // The floor is applied after the fit, so a very long line can still be too wide at 0.75;
    // fitToWidth then does the cutting.
    const float fit = std::max(LEAST_SCALE, scaleToFit(glyphCount(text), room, scale));
    pushBagText(glyphs, fitToWidth(text, room, fit), x, y, fit, r, g, b);
}
// A line of the details box, 10 in from both its sides.
void exchangeDetailLine(std::vector<float>& glyphs, const std::string& text, const PanelRect& d, float y,
                        float scale, float r, float g, float b) {
    // With the box 169 wide this leaves 149 pixels, the same left edge and width as the button
    // below.
    exchangeFittedLine(glyphs, text, d.x + EXCHANGE_MARGIN, y, d.w - 2.0f * EXCHANGE_MARGIN, scale, r, g, b);
}

}  // namespace

// Appends the whole panel to the caller's lists from back to front, so each background must be
// pushed before what lies on it. It changes no offer or draft; the one thing it writes outside the
// lists is the shared tooltip.
void drawExchangePanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& icons,
                                        std::vector<float>& glyphs, float x, float y, int, int H) {
    const ExchangeLayout l = exchangeLayout(x, y);
    // The mouse counts y from the top of the window and the layout from the bottom: with H = 720,
    // a mouse y of 100 becomes 620.
    const float px = static_cast<float>(g_mouseX), py = static_cast<float>(H - g_mouseY);
    pushBagPanelFrame(shapes, glyphs, "GRAND EXCHANGE", H, x, y, ExchangeLayout::W, BagLayout::BAG_H, 0.42f,
                      0.32f, 0.08f, 1.0f, 0.85f, 0.2f);
    // The rate ends clear of the close button, whatever its width.
    const std::string rate = format("BTC: %.0f G", g_coinsPerBtc);
    // The close button starts at x + 534, so the text must end by x + 530. Up to 74 pixels wide it
    // starts at x + 456; a rate 90 wide moves left to x + 440.
    pushBagText(glyphs, rate, std::min(x + 456, l.close.x - 4 - textWidth(rate, 1.0f)), y + 504, 1.0f,
                0.3f, 1.0f, 0.3f);

    // These fields are for the picture alone and get no pointer position or press; exchangeClick
    // lays them out again to find what was hit.
    WidgetPanel fields{shapes, glyphs, PointerState{}, kBagTextStyle};
    exchangeSearchField(fields, inv, l);

    // The offer list, from the scroll row.
    pushBagRect(shapes, l.list.x, l.list.y, l.list.w, l.list.h, 0.04f, 0.04f, 0.02f, 0.9f);
    // The matches are indexes into geOffers, not offers, so a listed row goes through matches
    // before it reaches its offer. The selection is stored as such an index too, which is why the
    // loop compares it with index and not with k.
    const std::vector<int> matches = PlayerInventory::geMatchingRows();
    const int n = static_cast<int>(matches.size());
    const int first = PlayerInventory::geFirstListed(n);
    // Stops at whichever comes first, the last row that has room or the last match, so a short
    // result leaves the rest of the list blank.
    for (int k = 0; k < ExchangeLayout::LIST_ROWS && first + k < n; ++k) {
        const int index = matches[first + k];
        const Offer& o = PlayerInventory::geOffers[index];
        const PanelRect band = l.band(k), r = l.rowBevel(k);
        // Hovering is tested on the full band, not on the smaller bevel, so the gaps between
        // bevels still belong to a row.
        const bool hov = band.contains(px, py);
        // Selection is tested before hovering, so the chosen row keeps its colour under the
        // pointer.
        if (index == PlayerInventory::geSelectedSlot)
            pushBagBevelRect(shapes, r.x, r.y, r.w, r.h, 0.28f, 0.22f, 0.05f);
        else if (hov)
            pushBagBevelRect(shapes, r.x, r.y, r.w, r.h, 0.18f, 0.08f, 0.05f);
        else
            pushBagBevelRect(shapes, r.x, r.y, r.w, r.h, 0.08f, 0.08f, 0.05f);
        // Centres the 24-pixel icon in the bevel's height.
        const float iy = r.y + (r.h - 24) / 2;
        if (isBlockIndex(o.itemIndex)) {
            const int b = o.itemIndex - ITEM_TYPE_COUNT;
            // A block past the built-in ones gets no icon, but its row still shows name, price and
            // side.
            if (b < BUILTIN_BLOCK_COUNT) pushBlockSprite(icons, r.x + 6, iy, 24, static_cast<BlockType>(b));
        } else if (o.itemIndex > 0) {
            pushBagItemSprite(inv, r.x + 6, iy, 24, static_cast<ItemType>(o.itemIndex));
        }
        pushBagText(glyphs, PlayerInventory::geOfferName(o.itemIndex), r.x + 38, r.y + 26, 1.0f, 1.0f, 1.0f, 0.9f);
        if (o.itemIndex != 0) {  // an empty row offers nothing: no price, no side
            pushBagText(glyphs, format("%.3f BTC", o.price), r.x + 38, r.y + 9, 1.0f, 1.0f, 0.8f, 0.2f);
            if (o.isBuy)
                pushBagText(glyphs, "BUY", r.x + r.w - 36, r.y + 18, 1.0f, 0.4f, 1.0f, 0.4f);
            else
                pushBagText(glyphs, "SELL", r.x + r.w - 44, r.y + 18, 1.0f, 1.0f, 0.45f, 0.35f);
        }
        // The tooltip is shared, so the row fills it only while nothing else has claimed it.
        if (hov && g_bagScreen.tooltip.empty()) g_bagScreen.tooltip = offerDescription(o.itemIndex);
    }
    if (n > ExchangeLayout::LIST_ROWS) {
        const PanelRect& t = l.scrollTrack;
        pushBagRect(shapes, t.x, t.y, t.w, t.h, 0.1f, 0.08f, 0.03f, 0.9f);
        // The thumb takes the share of the track that the visible rows take of the matches. With n
        // twice LIST_ROWS it is 148 of the 296 pixels.
        const float thumb = t.h * ExchangeLayout::LIST_ROWS / n;
        // y grows upward, so the thumb hangs from the track's top and drops by first / n of its
        // height. In that same case, first = LIST_ROWS puts its lower end exactly on t.y.
        pushBagBevelRect(shapes, t.x + 1, t.y + t.h - thumb - t.h * first / n, t.w - 2, thumb, 0.6f, 0.48f, 0.15f);
    }

    // Details of the selected offer.
    const PanelRect& d = l.details;
    pushBagBevelRect(shapes, d.x, d.y, d.w, d.h, 0.1f, 0.08f, 0.03f);
    // The selection is a bare index that may point at nothing, so both ends are checked before
    // geOffers is read. A valid index on an empty row passes here but draws neither the hint nor
    // any details.
    const bool valid = PlayerInventory::geSelectedSlot >= 0 && PlayerInventory::geSelectedSlot < static_cast<int>(PlayerInventory::geOffers.size());
    if (!valid) {
        pushBagText(glyphs, "Select an offer", d.x + 12, d.y + 290, 1.0f, 0.55f, 0.55f, 0.55f);
        pushBagText(glyphs, "to view details", d.x + 12, d.y + 274, 1.0f, 0.55f, 0.55f, 0.55f);
    } else if (const Offer& o = PlayerInventory::geOffers[PlayerInventory::geSelectedSlot]; o.itemIndex != 0) {
        exchangeDetailLine(glyphs, PlayerInventory::geOfferName(o.itemIndex), d, d.y + 304, 1.2f, 1.0f, 1.0f, 1.0f);
        exchangeDetailLine(glyphs, format("Price: %.4f BTC", o.price), d, d.y + 280, 1.0f, 1.0f, 0.8f, 0.2f);
        char filled[48];
        std::snprintf(filled, sizeof filled, "Filled: %d / %d", o.qtyFilled, o.qtyTotal);
        exchangeDetailLine(glyphs, filled, d, d.y + 262, 1.0f, 0.9f, 0.9f, 0.9f);
        // The same test decides in exchangeClick whether a press cancels the offer before
        // collecting, so the two must change together or the label would promise something else.
        const bool open = o.qtyFilled < o.qtyTotal && !o.cancelled;
        const PanelRect& b = l.button;
        const float lit = b.contains(px, py) ? 0.2f : 0.0f;
        if (open)
            pushBagBevelRect(shapes, b.x, b.y, b.w, b.h, 0.6f + lit, 0.15f, 0.15f);
        else
            pushBagBevelRect(shapes, b.x, b.y, b.w, b.h, 0.15f, 0.55f + lit, 0.15f);
        const char* label = open ? "CANCEL" : "COLLECT";
        // Centres the label by counting characters: 4.8 is half a glyph's advance at scale 1.2, so
        // "CANCEL" starts 28.8 left of the middle.
        pushBagText(glyphs, label, b.x + b.w / 2 - 4.8f * static_cast<float>(std::string(label).size()), b.y + 10, 1.2f,
                    1.0f, 1.0f, 1.0f);
    }

    // The draft being posted.
    const PanelRect& a = l.postArea;
    pushBagRect(shapes, a.x, a.y, a.w, a.h, 0.12f, 0.09f, 0.02f, 0.9f);
    pushBagText(glyphs, inv.geBuying ? "POST BUY OFFER" : "POST SELL OFFER", x + 25, y + 105, 1.0f, 1.0f, 0.8f, 0.2f);
    const PanelRect& sd = l.side;
    pushBagBevelRect(shapes, sd.x, sd.y, sd.w, sd.h, 0.3f, 0.25f, sd.contains(px, py) ? 0.3f : 0.1f);
    const char* sideLabel = inv.geBuying ? "SELL INSTEAD" : "BUY INSTEAD";
    // At scale 1 half an advance is 4, so the 12 letters of "SELL INSTEAD" start 48 left of the
    // middle, 12 inside the 120-wide button.
    pushBagText(glyphs, sideLabel, sd.x + sd.w / 2 - 4.0f * static_cast<float>(std::string(sideLabel).size()), sd.y + 6,
                1.0f, 1.0f, 1.0f, 1.0f);
    const bool drafted = exchangeDrafted(inv);
    if (!drafted) {
        pushBagText(glyphs, inv.geBuying ? "CLICK AN OFFER OR BAG ITEM TO BUY" : "CLICK ITEMS IN BAG TO SELL", x + 96, y + 58,
                    1.0f, 0.7f, 0.7f, 0.6f);
    } else {
        const PanelRect& s = l.draftSlot;
        pushBagBevelRect(shapes, s.x, s.y, s.w, s.h, 0.22f, 0.22f, 0.22f);
        // One slot stands for either kind of draft, so the icon code below is shared. Selling
        // copies the bag stack, whose index exchangeDrafted has already checked; buying splits the
        // shared index back into an item or a block.
        BagSlot slot;
        if (!inv.geBuying)
            slot = inv.bag[inv.geDraftSlot];
        else if (inv.geBuyItem < ITEM_TYPE_COUNT)
            slot.item = static_cast<ItemType>(inv.geBuyItem);
        else if (inv.geBuyItem < ITEM_TYPE_COUNT + BUILTIN_BLOCK_COUNT)
            slot.block = static_cast<BlockType>(inv.geBuyItem - ITEM_TYPE_COUNT);
        if (slot.item != IT_NONE)
            pushBagItemSprite(inv, s.x + 7, s.y + 7, 32, slot.item);
        else if (slot.block != B_AIR)
            pushBlockSprite(icons, s.x + 7, s.y + 7, 32, slot.block);
        exchangeDraftFields(fields, inv, l);
        // Above the POST button, where the whole line has room at full size.
        // It ends 10 in from the post area's right side.
        const float totalX = x + 351, totalRoom = a.x + a.w - EXCHANGE_MARGIN - totalX;
        // Worked out from the typed price text on every draw, so the total follows the typing.
        exchangeFittedLine(glyphs, format("Total: %.4f BTC", inv.geDraftQty * geDraftPrice(inv.priceText)), totalX,
                           y + 92, totalRoom, 1.0f, 0.6f, 1.0f, 0.6f);
        const PanelRect& p = l.post;
        pushBagBevelRect(shapes, p.x, p.y, p.w, p.h, 0.2f, p.contains(px, py) ? 0.7f : 0.5f, 0.2f);
        pushBagText(glyphs, "POST", x + 475, y + 60, 1.2f, 1.0f, 1.0f, 1.0f);
    }

    // Status line.
    pushBagRect(shapes, l.status.x, l.status.y, l.status.w, l.status.h, 0.05f, 0.04f, 0.01f, 0.85f);
    // x + 280 is the middle of the 560-wide panel.
    pushBagText(glyphs, inv.geStatus, x + 280 - textWidth(inv.geStatus, 1.0f) / 2, y + 7, 1.0f, 1.0f, 0.88f, 0.3f);
}
