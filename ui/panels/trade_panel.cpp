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
#include "ui/items_gl.h"
#include "kit/text_layout.h"

namespace {

using Inv = PlayerInventory;

bool emptySlot(const BagSlot& s) { return (s.block == B_AIR && s.item == IT_NONE) || s.count < 1; }

void box(std::vector<float>& l, const PmBtn& r, float cr, float cg, float cb, float a) {
    Inv::pushRect(l, r.x, r.y, r.w, r.h, cr, cg, cb, a);
}

void text(TradeFrame& f, const std::string& s, float x, float y, float scale, float r, float g, float b) {
    Inv::pushText(f.glyphs, foldForFont8x8(s), x, y, scale, r, g, b);
}

// A bag stack's icon and count in a 44 x 44 cell at (x, y). Counts are
// written short, as the bag writes them: "100000" ran into the next cell.
void stack(TradeFrame& f, const BagSlot& s, float x, float y) {
    Inv::pushSprite(f.icons, x + 3, y + 3, 38, s.block);
    if (s.count > 1) text(f, formatCount(s.count), x + 2, y + 3, 1.0f, 1.0f, 1.0f, 0.4f);
}

void frame(TradeFrame& f, float x0, float y0) {
    const float W = TradePanelLayout::W, H = TradePanelLayout::H;
    auto& b = f.boxes;
    Inv::pushRect(b, x0, y0, W, H, 0.07f, 0.07f, 0.11f, 0.97f);
    Inv::pushRect(b, x0, y0 + H - 1, W, 1, 0.3f, 0.3f, 0.4f, 1.0f);
    Inv::pushRect(b, x0, y0, 1, H, 0.3f, 0.3f, 0.4f, 1.0f);
    Inv::pushRect(b, x0, y0, W, 1, 0.04f, 0.04f, 0.06f, 1.0f);
    Inv::pushRect(b, x0 + W - 1, y0, 1, H, 0.04f, 0.04f, 0.06f, 1.0f);
    // Two 8-pixel ticks along the border lines at each corner.
    for (int cx = 0; cx < 2; ++cx)
        for (int cy = 0; cy < 2; ++cy) {
            const float x = cx ? x0 + W - 8 : x0, y = cy ? y0 + H - 1 : y0;
            Inv::pushRect(b, x, y, 8, 1, 0.4f, 0.5f, 0.8f, 1.0f);
            const float vx = cx ? x0 + W - 1 : x0, vy = cy ? y0 + H - 8 : y0;
            Inv::pushRect(b, vx, vy, 1, 8, 0.4f, 0.5f, 0.8f, 1.0f);
        }
}

}  // namespace

TradePanelLayout tradePanelLayout(int w, int h) {
    return {w > 452 ? static_cast<float>((w - 444) / 2) : 4.0f, h > 438 ? static_cast<float>((h - 430) / 2) : 4.0f};
}

const char* tradeStateText(bool mine, bool theirs) {
    if (mine && theirs) return "BOTH CONFIRMED - trade executing!";
    if (theirs) return "They confirmed - add items and confirm";
    if (mine) return "You confirmed - waiting for them...";
    return "Add items below, then click Confirm";
}

void buildTradeUI(int w, int h, const PlayerInventory& bag, const std::string& partner, TradeFrame& f) {
    const TradePanelLayout l = tradePanelLayout(w, h);
    const float x0 = l.x0, y0 = l.y0;
    auto& b = f.boxes;
    frame(f, x0, y0);
    // The headings stand over the upper row of offer slots (which ends at
    // 376): lower, they lay on its cells.
    Inv::pushRect(b, x0, y0 + 404, 444, 26, 0.08f, 0.16f, 0.28f, 1.0f);
    char title[64];
    std::snprintf(title, sizeof title, "TRADE  with  %s", partner.c_str());
    text(f, title, x0 + 8, y0 + 411, 1.2f, 0.9f, 1.0f, 0.9f);

    Inv::pushRect(b, x0 + 2, y0 + 276, 217, 126, 0.07f, 0.14f, 0.07f, 0.55f);
    text(f, "YOUR OFFER", x0 + 8, y0 + 390, 0.9f, 0.5f, 1.0f, 0.5f);
    text(f, "(right-click to remove)", x0 + 8, y0 + 380, 0.8f, 0.4f, 0.7f, 0.4f);
    Inv::pushRect(b, x0 + 223, y0 + 276, 217, 126, 0.14f, 0.07f, 0.07f, 0.55f);
    text(f, "THEIR OFFER", x0 + 225, y0 + 390, 0.9f, 1.0f, 0.5f, 0.5f);
    Inv::pushRect(b, x0 + 221, y0 + 276, 2, 128, 0.3f, 0.3f, 0.35f, 0.8f);

    for (int i = 0; i < 8; ++i) {
        const PmBtn mine = l.mySlot(i);
        const bool filled = g_tradeMySlots[i].count != 0;
        if (filled) box(b, mine, 0.1f, 0.3f, 0.1f, 0.9f);
        else box(b, mine, 0.08f, 0.08f, 0.08f, 0.9f);
        const int k = g_tradeMyBagIdx[i];
        if (filled && k >= 0 && k < PlayerInventory::BAG_SLOTS) stack(f, bag.bag[k], mine.x, mine.y);
        const PmBtn theirs = l.theirSlot(i);
        if (g_tradeTheirSlots[i].count != 0) {
            box(b, theirs, 0.3f, 0.08f, 0.08f, 0.9f);
            text(f, "x" + formatCount(g_tradeTheirSlots[i].count), theirs.x + 3, theirs.y + 17, 1.0f, 1.0f, 0.8f,
                 0.8f);
        } else {
            box(b, theirs, 0.08f, 0.08f, 0.08f, 0.9f);
        }
    }

    Inv::pushRect(b, x0, y0 + 210, 444, 66, 0.06f, 0.06f, 0.09f, 0.8f);
    const bool mine = g_tradeMyConfirmed, theirs = g_tradeTheirConfirmed;
    float sr = 0.06f, sg = 0.06f, sb = 0.06f;
    if (mine && theirs) sr = 0.05f, sg = 0.45f, sb = 0.06f;
    else if (theirs) sr = 0.25f, sg = 0.25f, sb = 0.06f;
    Inv::pushRect(b, x0 + 4, y0 + 218, 436, 14, sr, sg, sb, 0.75f);
    text(f, tradeStateText(mine, theirs), x0 + 8, y0 + 220, 0.85f, 1.0f, 1.0f, 1.0f);

    const PmBtn confirm = l.confirm();
    if (mine) box(b, confirm, 0.05f, 0.55f, 0.05f, 0.95f);
    else box(b, confirm, 0.12f, 0.32f, 0.05f, 0.95f);
    const float er = mine ? 0.3f : 0.44f, eg = mine ? 1.0f : 0.68f;
    Inv::pushRect(b, x0 + 8, y0 + 267, 210, 1, er, eg, 0.2f, 1.0f);
    Inv::pushRect(b, x0 + 8, y0 + 236, 1, 32, er, eg, 0.2f, 1.0f);
    text(f, mine ? "CONFIRMED" : "CONFIRM OFFER", x0 + 14, y0 + 246, 1.0f, 1.0f, 1.0f, 1.0f);
    box(b, l.cancel(), 0.5f, 0.08f, 0.08f, 0.95f);
    Inv::pushRect(b, x0 + 226, y0 + 267, 210, 1, 0.75f, 0.22f, 0.22f, 1.0f);
    Inv::pushRect(b, x0 + 226, y0 + 236, 1, 32, 0.75f, 0.22f, 0.22f, 1.0f);
    text(f, "CANCEL", x0 + 232, y0 + 246, 1.0f, 1.0f, 1.0f, 1.0f);

    Inv::pushRect(b, x0, y0 + 204, 444, 6, 0.15f, 0.15f, 0.2f, 0.9f);
    // Between the bag's top row (which ends at 196) and the band: at 190 it
    // lay on the row's cells.
    text(f, "YOUR INVENTORY  (click to add to offer)", x0 + 8, y0 + 197, 0.85f, 0.7f, 0.7f, 0.85f);
    for (int k = 0; k < PlayerInventory::BAG_SLOTS; ++k) {
        const PmBtn cell = l.bagCell(k);
        if (bagSlotOffered(k)) {
            Inv::pushRect(b, cell.x - 1, cell.y - 1, 46, 46, 0.2f, 0.8f, 0.2f, 0.7f);
            box(b, cell, 0.1f, 0.26f, 0.2f, 0.95f);
        } else {
            box(b, cell, 0.18f, 0.18f, 0.2f, 0.95f);
        }
        if (!emptySlot(bag.bag[k])) stack(f, bag.bag[k], cell.x, cell.y);
    }
}

TradeAskLayout tradeAskLayout(int w, int h) {
    return {std::floor((static_cast<float>(w) - TradeAskLayout::W) / 2.0f),
            std::floor(static_cast<float>(h) * 0.8f - TradeAskLayout::H)};
}

std::string tradeAskText(const std::string& name) {
    // A name of 24 characters ran 34 pixels out of the question's right edge.
    static const std::string wants = " wants to trade";
    const size_t room = TRADE_ASK_TEXT_MAX - wants.size();
    const std::string shown = cutWithMark(name, room, "..");
    return shown + wants;
}

void buildTradeAsk(int w, int h, const std::string& name, TradeFrame& f) {
    const TradeAskLayout l = tradeAskLayout(w, h);
    auto& b = f.boxes;
    Inv::pushRect(b, l.x0, l.y0, TradeAskLayout::W, TradeAskLayout::H, 0.07f, 0.07f, 0.11f, 0.97f);
    Inv::pushRect(b, l.x0, l.y0 + TradeAskLayout::H - 26, TradeAskLayout::W, 26, 0.08f, 0.16f, 0.28f, 1.0f);
    text(f, tradeAskText(name), l.x0 + 10, l.y0 + TradeAskLayout::H - 19, 1.2f, 0.9f, 1.0f, 0.9f);
    box(b, l.accept(), 0.05f, 0.55f, 0.05f, 0.95f);
    text(f, "ACCEPT", l.accept().x + 46, l.accept().y + 12, 1.2f, 1.0f, 1.0f, 1.0f);
    box(b, l.decline(), 0.5f, 0.08f, 0.08f, 0.95f);
    text(f, "DECLINE", l.decline().x + 42, l.decline().y + 12, 1.2f, 1.0f, 1.0f, 1.0f);
}

void drawTradeUI(int w, int h) {
    if (g_tradeAskOpen && g_playerInv) {
        TradeFrame f;
        buildTradeAsk(w, h, g_tradeAskName.empty() ? std::string("Player") : g_tradeAskName, f);
        g_itemScreensGL.bag.flush(f.boxes, f.icons, w, h);
        g_itemScreensGL.bag.flushFont(f.glyphs, w, h);
    }
    if (!g_tradeOpen || !g_playerInv) return;
    const auto& players = Network::get().remotePlayers;
    const auto it = players.find(g_tradePeer);
    const std::string partner = it == players.end() || it->second.name.empty() ? "Player" : it->second.name;
    TradeFrame f;
    buildTradeUI(w, h, *g_playerInv, partner, f);
    g_itemScreensGL.bag.flush(f.boxes, f.icons, w, h);
    g_itemScreensGL.bag.flushFont(f.glyphs, w, h);
}

void tradePanelPress(const ClickEvent& ev, const TradeContext& c) {
    if (g_tradeAskOpen && ev.leftPress()) {
        const TradeAskLayout a = tradeAskLayout(ev.fbW, ev.fbH);
        const float x = static_cast<float>(ev.cx), y = static_cast<float>(ev.fbH - ev.cy);
        if (a.accept().contains(x, y)) acceptTradeAsk(c);
        else if (a.decline().contains(x, y)) declineTradeAsk(c);
        return;
    }
    if (g_tradeAskOpen) return;
    if (!ev.press() || !g_tradeOpen || !c.bag) return;
    const TradePanelLayout l = tradePanelLayout(ev.fbW, ev.fbH);
    const float x = static_cast<float>(ev.cx), y = static_cast<float>(ev.fbH - ev.cy);
    if (!l.inside(x, y)) {
        closeTradeAndTell(c);
        return;
    }
    if (ev.rightPress()) {
        if (y < l.y0 + 276) return;
        for (int i = 0; i < 8; ++i)
            if (l.mySlot(i).contains(x, y)) takeBackOfferSlot(i, c);
        return;
    }
    if (!ev.leftPress()) return;
    if (y < l.y0 + 204) {
        for (int k = 0; k < PlayerInventory::BAG_SLOTS; ++k)
            if (l.bagCell(k).contains(x, y)) {
                offerBagSlot(k, c);
                return;
            }
        return;
    }
    if (y >= l.y0 + 236 && y < l.y0 + 268) {
        if (x >= l.x0 + 8 && x < l.x0 + 218) confirmTrade(c);
        else if (x >= l.x0 + 226 && x < l.x0 + 436) closeTradeAndTell(c);
    }
}

void tradePanelClick(const ClickEvent& ev) { tradePanelPress(ev, liveTradeContext()); }
