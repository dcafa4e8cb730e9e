/*
 * Lays out the trade window and the question that comes before it, and answers presses on them.
 * The same layout functions serve both uses: they push shapes into a frame and return what the
 * pointer pressed. Drawing runs them with an idle pointer and flushes the frame; a press runs them
 * with the pointer down, drops the frame and acts on the result. Offers and confirmations live in
 * shared trade state, which this code reads to draw and changes only through the trade functions
 * it calls.
 */
#include "ui/panels/trade_panel.h"

#include <cmath>
#include <cstdio>

#include "core/font_fold.h"
#include "core/game_globals.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "net/trade/trade_offer.h"
#include "input/trade/live_trade.h"
#include "items/item_describe.h"
#include "items/player_inventory.h"
#include "net/network.h"
#include "ui/items/bag_prims.h"
#include "ui/items_gl.h"
#include "kit/text_layout.h"
#include "kit/widgets/button.h"
#include "kit/widgets/card_grid.h"
#include "kit/widgets/framed_window.h"

namespace {

// A slot counts as empty when it holds neither block nor item, or when its count is below 1,
// whatever kind is still written in it.
bool emptySlot(const BagSlot& s) { return (s.block == B_AIR && s.item == IT_NONE) || s.count < 1; }

void box(std::vector<float>& l, const PmBtn& r, float cr, float cg, float cb, float a) {
    pushBagRect(l, r.x, r.y, r.w, r.h, cr, cg, cb, a);
}

void text(TradeFrame& f, const std::string& s, float x, float y, float scale, float r, float g, float b) {
    pushBagText(f.glyphs, foldForFont8x8(s), x, y, scale, r, g, b);
}

// A bag stack's icon and count in a 44 x 44 cell at (x, y). Counts are
// written short, as the bag writes them: "100000" ran into the next cell.
void stack(TradeFrame& f, const BagSlot& s, float x, float y) {
    pushBlockSprite(f.icons, x + 3, y + 3, 38, s.block);
    if (s.count > 1) text(f, formatCount(s.count), x + 2, y + 3, 1.0f, 1.0f, 1.0f, 0.4f);
}

// The window: lit and shaded lines just inside its ground, blue corner ticks,
// the title band along the top; no close box (CANCEL, Escape or a press
// outside close it).
const FramedWindowLook TRADE_FRAME{
    .edge = FramedWindowLook::Edge::Lines, .ground = {0.07f, 0.07f, 0.11f, 0.97f},
    .edgeColour = {0.4f, 0.5f, 0.8f}, .cornerArm = 8,
    .lightLine = {0.3f, 0.3f, 0.4f}, .darkLine = {0.04f, 0.04f, 0.06f},
    .barHeight = 26, .bar = {0.08f, 0.16f, 0.28f},
    .titleScale = 1.2f, .titleDx = 8, .titleDrop = 19, .title = {0.9f, 1.0f, 0.9f}, .closeSize = 0};

// The question: its ground and title band alone.
const FramedWindowLook ASK_FRAME{.edge = FramedWindowLook::Edge::None, .ground = {0.07f, 0.07f, 0.11f, 0.97f},
                                 .barHeight = 26, .bar = {0.08f, 0.16f, 0.28f}, .titleScale = 1.2f, .titleDx = 10,
                                 .titleDrop = 19, .title = {0.9f, 1.0f, 0.9f}, .closeSize = 0};

// A flat button, its white label (dx, dy) from its lower-left corner.
bool tradeFlatButton(WidgetPanel& p, const PmBtn& r, const std::string& label, PmRgb fill, float scale, float dx,
                     float dy) {
    return button(p, r, label,
                  ButtonFace{.fill = {fill.r, fill.g, fill.b, 0.95f}, .bevel = false, .textScale = scale,
                             .centred = false, .textDx = dx, .textDy = dy});
}

// CONFIRM and CANCEL: a flat button lit along its top and left edges.
bool tradeLitButton(WidgetPanel& p, const PmBtn& r, const std::string& label, PmRgb fill, PmRgb lit) {
    const bool pressed = tradeFlatButton(p, r, label, fill, 1.0f, 6, 10);
    // The lit lines are pushed after the button's face so that they lie on top of it.
    pushBagRect(p.rects, r.x, r.y + r.h - 1, r.w, 1, lit.r, lit.g, lit.b, 1.0f);
    pushBagRect(p.rects, r.x, r.y, 1, r.h, lit.r, lit.g, lit.b, 1.0f);
    return pressed;
}

// The offers' cards: four to a row, slot 0..3 along the lower row.
CardGridLayout offerGrid(float x, float y0) { return {PmBtn{x, y0 + 284, 188, 92}, 4, 44, 44, 4, 4}; }
// Cards are numbered from the upper row, slots from the lower one, so the rows swap: card 1 is
// slot 5 and card 5 is slot 1.
int offerSlotOfCard(size_t card) { return static_cast<int>(card < 4 ? card + 4 : card - 4); }

}  // namespace

// Centres the 444 x 430 window in whole pixels: 1280 x 720 gives (418, 145). A window too small to
// leave more than 4 pixels at the side or below gets a corner at 4 instead.
TradePanelLayout tradePanelLayout(int w, int h) {
    return {w > 452 ? static_cast<float>((w - 444) / 2) : 4.0f, h > 438 ? static_cast<float>((h - 430) / 2) : 4.0f};
}

const char* tradeStateText(bool mine, bool theirs) {
    if (mine && theirs) return "BOTH CONFIRMED - trade executing!";
    if (theirs) return "They confirmed - add items and confirm";
    if (mine) return "You confirmed - waiting for them...";
    return "Add items below, then click Confirm";
}

// Draws the window from the bag and the shared offer state, and reports the press found on the
// way. It changes no trade state itself, so it can be run again at any time for hit testing. The
// partner's name affects only the title, never where a control stands.
TradePanelPress layTradeUI(int w, int h, const PlayerInventory& bag, const std::string& partner,
                           const PointerState& pointer, TradeFrame& f) {
    const TradePanelLayout l = tradePanelLayout(w, h);
    const float x0 = l.x0, y0 = l.y0;
    auto& b = f.boxes;
    WidgetPanel panel{f.boxes, f.glyphs, pointer, kBagTextStyle};
    TradePanelPress pressed;
    // The headings stand over the upper row of offer slots (which ends at
    // 376): lower, they lay on its cells.
    char title[64];
    // The buffer bounds the title: after the 13 characters before it, at most 50 bytes of the
    // partner's name fit.
    std::snprintf(title, sizeof title, "TRADE  with  %s", partner.c_str());
    framedWindow(panel, PmBtn{x0, y0, TradePanelLayout::W, TradePanelLayout::H}, foldForFont8x8(title), TRADE_FRAME);

    pushBagRect(b, x0 + 2, y0 + 276, 217, 126, 0.07f, 0.14f, 0.07f, 0.55f);
    text(f, "YOUR OFFER", x0 + 8, y0 + 390, 0.9f, 0.5f, 1.0f, 0.5f);
    text(f, "(right-click to remove)", x0 + 8, y0 + 380, 0.8f, 0.4f, 0.7f, 0.4f);
    pushBagRect(b, x0 + 223, y0 + 276, 217, 126, 0.14f, 0.07f, 0.07f, 0.55f);
    text(f, "THEIR OFFER", x0 + 225, y0 + 390, 0.9f, 1.0f, 0.5f, 0.5f);
    pushBagRect(b, x0 + 221, y0 + 276, 2, 128, 0.3f, 0.3f, 0.35f, 0.8f);

    const int mineCard = cardGrid(panel, offerGrid(x0 + 8, y0), 8, [&](size_t card, const PmBtn& mine, bool) {
        const int i = offerSlotOfCard(card);
        const bool filled = g_tradeMySlots[i].count != 0;
        if (filled) box(b, mine, 0.1f, 0.3f, 0.1f, 0.9f);
        else box(b, mine, 0.08f, 0.08f, 0.08f, 0.9f);
        // An own offer slot remembers which bag slot it came from, and the stack is drawn from
        // there. The index is checked before use; a filled slot without a valid one shows only its
        // green ground.
        const int k = g_tradeMyBagIdx[i];
        if (filled && k >= 0 && k < PlayerInventory::BAG_SLOTS) stack(f, bag.bag[k], mine.x, mine.y);
    });
    if (mineCard >= 0) pressed.mySlot = offerSlotOfCard(static_cast<size_t>(mineCard));
    // The result is not used, since the partner's cards answer no press. They show a count but no
    // icon.
    cardGrid(panel, offerGrid(x0 + 225, y0), 8, [&](size_t card, const PmBtn& theirs, bool) {
        const int i = offerSlotOfCard(card);
        if (g_tradeTheirSlots[i].count != 0) {
            box(b, theirs, 0.3f, 0.08f, 0.08f, 0.9f);
            text(f, "x" + formatCount(g_tradeTheirSlots[i].count), theirs.x + 3, theirs.y + 17, 1.0f, 1.0f, 0.8f,
                 0.8f);
        } else {
            box(b, theirs, 0.08f, 0.08f, 0.08f, 0.9f);
        }
    });

    pushBagRect(b, x0, y0 + 210, 444, 66, 0.06f, 0.06f, 0.09f, 0.8f);
    const bool mine = g_tradeMyConfirmed, theirs = g_tradeTheirConfirmed;
    // The band turns green when both have confirmed and olive when only the partner has; the
    // player's own confirmation alone changes just the text.
    float sr = 0.06f, sg = 0.06f, sb = 0.06f;
    if (mine && theirs) sr = 0.05f, sg = 0.45f, sb = 0.06f;
    else if (theirs) sr = 0.25f, sg = 0.25f, sb = 0.06f;
    pushBagRect(b, x0 + 4, y0 + 218, 436, 14, sr, sg, sb, 0.75f);
    text(f, tradeStateText(mine, theirs), x0 + 8, y0 + 220, 0.85f, 1.0f, 1.0f, 1.0f);

    // After confirming, the button changes its label and colours but still reports presses, which
    // go on to confirmTrade as before.
    pressed.confirm = tradeLitButton(panel, l.confirm(), mine ? "CONFIRMED" : "CONFIRM OFFER",
                                mine ? PmRgb{0.05f, 0.55f, 0.05f} : PmRgb{0.12f, 0.32f, 0.05f},
                                {mine ? 0.3f : 0.44f, mine ? 1.0f : 0.68f, 0.2f});
    pressed.cancel = tradeLitButton(panel, l.cancel(), "CANCEL", {0.5f, 0.08f, 0.08f}, {0.75f, 0.22f, 0.22f});

    pushBagRect(b, x0, y0 + 204, 444, 6, 0.15f, 0.15f, 0.2f, 0.9f);
    // Between the bag's top row (which ends at 196) and the band: at 190 it
    // lay on the row's cells.
    text(f, "YOUR INVENTORY  (click to add to offer)", x0 + 8, y0 + 197, 0.85f, 0.7f, 0.7f, 0.85f);
    // Nine cells of 44 with gaps of 4 make 428 across, and four rows make 188. Here the card
    // number is the bag slot itself, without the row swap of the offers.
    const CardGridLayout bagGrid{PmBtn{x0 + 8, y0 + 8, 428, 188}, 9, 44, 44, 4, 4};
    pressed.bagCell = cardGrid(panel, bagGrid, PlayerInventory::BAG_SLOTS, [&](size_t k, const PmBtn& cell, bool) {
        if (bagSlotOffered(static_cast<int>(k))) {
            // Pushed before the cell and one pixel larger on each side, so that only a thin green
            // rim stays visible round an offered stack.
            pushBagRect(b, cell.x - 1, cell.y - 1, 46, 46, 0.2f, 0.8f, 0.2f, 0.7f);
            box(b, cell, 0.1f, 0.26f, 0.2f, 0.95f);
        } else {
            box(b, cell, 0.18f, 0.18f, 0.2f, 0.95f);
        }
        if (!emptySlot(bag.bag[k])) stack(f, bag.bag[k], cell.x, cell.y);
    });
    return pressed;
}

void buildTradeUI(int w, int h, const PlayerInventory& bag, const std::string& partner, TradeFrame& f) {
    layTradeUI(w, h, bag, partner, PointerState{}, f);
}

TradeAskLayout tradeAskLayout(int w, int h) {
    // The question is centred across, with its top edge at 80% of the height: at 720 that is 576.
    // Rounding down keeps it on whole pixels.
    return {std::floor((static_cast<float>(w) - TradeAskLayout::W) / 2.0f),
            std::floor(static_cast<float>(h) * 0.8f - TradeAskLayout::H)};
}

std::string tradeAskText(const std::string& name) {
    // A name of 24 characters ran 34 pixels out of the question's right edge.
    static const std::string wants = " wants to trade";
    // The limit must be no smaller than the 15 characters of the ending, as this unsigned
    // subtraction would wrap.
    const size_t room = TRADE_ASK_TEXT_MAX - wants.size();
    const std::string shown = cutWithMark(name, room, "..");
    return shown + wants;
}

TradeAskPress layTradeAsk(int w, int h, const std::string& name, const PointerState& pointer, TradeFrame& f) {
    const TradeAskLayout l = tradeAskLayout(w, h);
    WidgetPanel panel{f.boxes, f.glyphs, pointer, kBagTextStyle};
    TradeAskPress pressed;
    framedWindow(panel, PmBtn{l.x0, l.y0, TradeAskLayout::W, TradeAskLayout::H}, foldForFont8x8(tradeAskText(name)),
                 ASK_FRAME);
    pressed.accept = tradeFlatButton(panel, l.accept(), "ACCEPT", {0.05f, 0.55f, 0.05f}, 1.2f, 46, 12);
    pressed.decline = tradeFlatButton(panel, l.decline(), "DECLINE", {0.5f, 0.08f, 0.08f}, 1.2f, 42, 12);
    return pressed;
}

void buildTradeAsk(int w, int h, const std::string& name, TradeFrame& f) { layTradeAsk(w, h, name, PointerState{}, f); }

void drawTradeUI(int w, int h) {
    // The question and the trade window are tested separately; if both are open, the window is
    // drawn second and lies on top. Neither is drawn without a player inventory.
    if (g_tradeAskOpen && g_playerInv) {
        TradeFrame f;
        buildTradeAsk(w, h, g_tradeAskName.empty() ? std::string("Player") : g_tradeAskName, f);
        g_itemScreensGL.bag.flush(f.boxes, f.icons, w, h);
        g_itemScreensGL.bag.flushFont(f.glyphs, w, h);
    }
    if (!g_tradeOpen || !g_playerInv) return;
    const auto& players = Network::get().remotePlayers;
    const auto it = players.find(g_tradePeer);
    // A partner who has left the player list, or has no name yet, is shown as "Player"; the
    // missing entry is tested before its name is read.
    const std::string partner = it == players.end() || it->second.name.empty() ? "Player" : it->second.name;
    TradeFrame f;
    buildTradeUI(w, h, *g_playerInv, partner, f);
    g_itemScreensGL.bag.flush(f.boxes, f.icons, w, h);
    g_itemScreensGL.bag.flushFont(f.glyphs, w, h);
}

void tradePanelPress(const ClickEvent& ev, const TradeContext& c) {
    // A press lands where the window draws: it is laid out again with the
    // pointer down (a right press asks it the same way which card is under it).
    const PointerState down{static_cast<float>(ev.cx), static_cast<float>(ev.fbH - ev.cy), true};
    // Only takes the shapes that the layout pushes along the way; it is never flushed.
    TradeFrame scratch;
    // An open question has the first claim on presses. One that hits neither button is swallowed
    // here, and the next test stops other events too, so nothing reaches a trade window beneath
    // it.
    if (g_tradeAskOpen && ev.leftPress()) {
        const TradeAskPress p = layTradeAsk(ev.fbW, ev.fbH, g_tradeAskName, down, scratch);
        if (p.accept) acceptTradeAsk(c);
        else if (p.decline) declineTradeAsk(c);
        return;
    }
    if (g_tradeAskOpen) return;
    if (!ev.press() || !g_tradeOpen || !c.bag) return;
    const TradePanelLayout l = tradePanelLayout(ev.fbW, ev.fbH);
    // Either mouse button closes the trade when pressed outside the window, so this stands before
    // the two buttons are told apart.
    if (!l.inside(down.x, down.y)) {
        closeTradeAndTell(c);
        return;
    }
    const TradePanelPress p = layTradeUI(ev.fbW, ev.fbH, *c.bag, std::string(), down, scratch);
    if (ev.rightPress()) {
        // A right press acts only on the player's own offer cards; anywhere else inside the window
        // it does nothing.
        if (p.mySlot >= 0) takeBackOfferSlot(p.mySlot, c);
        return;
    }
    if (!ev.leftPress()) return;
    // One press leads to one action at most. The bag cell's number is passed on unchecked for
    // content, so offerBagSlot also receives presses on empty cells.
    if (p.bagCell >= 0) offerBagSlot(p.bagCell, c);
    else if (p.confirm) confirmTrade(c);
    else if (p.cancel) closeTradeAndTell(c);
}

// Supplies the running game's trade context; tradePanelPress itself works with whichever context
// it is given.
void tradePanelClick(const ClickEvent& ev) { tradePanelPress(ev, liveTradeContext()); }
