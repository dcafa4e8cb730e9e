#pragma once
// The player-to-player trade window: both offers, the partner's counts, the
// state line, CONFIRM and CANCEL, and the bag to take stacks from. Drawn
// with the inventory screens' program, block icons and font. Its state is
// net/trade/trade_state.h's.
#include <cstddef>
#include <string>
#include <vector>

#include "net/trade/trade_state.h"
#include "kit/overlay.h"
#include "kit/widgets/widget_panel.h"

class PlayerInventory;
struct ClickEvent;

// The window's corner for a w x h framebuffer: 444 x 430, centred (at 4
// when the framebuffer is too small). The offers' headings stand over the
// upper row of offer slots, under the title band.
struct TradePanelLayout {
    float x0 = 0, y0 = 0;
    static constexpr float W = 444, H = 430;
    bool inside(float x, float y) const { return x >= x0 && x <= x0 + W && y >= y0 && y <= y0 + H; }
    PmBtn mySlot(int i) const { return {x0 + 8 + 48.0f * (i % 4), y0 + 284 + 48.0f * (i / 4), 44, 44}; }
    PmBtn theirSlot(int i) const { return {x0 + 225 + 48.0f * (i % 4), y0 + 284 + 48.0f * (i / 4), 44, 44}; }
    // Bag slots 0..8 form the top row.
    PmBtn bagCell(int k) const { return {x0 + 8 + 48.0f * (k % 9), y0 + 8 + 48.0f * (3 - k / 9), 44, 44}; }
    PmBtn confirm() const { return {x0 + 8, y0 + 236, 210, 32}; }
    PmBtn cancel() const { return {x0 + 226, y0 + 236, 210, 32}; }
};
TradePanelLayout tradePanelLayout(int w, int h);

// The state line by the two confirmation flags.
const char* tradeStateText(bool mine, bool theirs);

// The window's vertex lists: boxes (drawn first), block icons, then texts.
struct TradeFrame {
    std::vector<float> boxes, icons, glyphs;
};
// What a press on the window lands on, as laid out and drawn: a bag cell
// and an offer slot of mine (-1 none), CONFIRM, CANCEL.
struct TradePanelPress {
    int bagCell = -1, mySlot = -1;
    bool confirm = false, cancel = false;
};
TradePanelPress layTradeUI(int w, int h, const PlayerInventory& bag, const std::string& partner,
                           const PointerState& pointer, TradeFrame& f);
void buildTradeUI(int w, int h, const PlayerInventory& bag, const std::string& partner, TradeFrame& f);
// Draws nothing unless the window is open and the bag exists.
void drawTradeUI(int w, int h);

// The question a trade request asks: 360 x 110, centred across, its top a
// fifth of the way down; ACCEPT on the left, DECLINE on the right.
struct TradeAskLayout {
    float x0 = 0, y0 = 0;
    static constexpr float W = 360, H = 110;
    bool inside(float x, float y) const { return x >= x0 && x <= x0 + W && y >= y0 && y <= y0 + H; }
    PmBtn accept() const { return {x0 + 16, y0 + 16, 156, 36}; }
    PmBtn decline() const { return {x0 + 188, y0 + 16, 156, 36}; }
};
TradeAskLayout tradeAskLayout(int w, int h);
// "NAME wants to trade", 35 characters at most: what fits across the
// question's 360 pixels at scale 1.2 inside its 10-pixel margins. A longer
// name keeps its first 18 characters and "..".
constexpr size_t TRADE_ASK_TEXT_MAX = 35;
std::string tradeAskText(const std::string& name);
struct TradeAskPress {
    bool accept = false, decline = false;
};
TradeAskPress layTradeAsk(int w, int h, const std::string& name, const PointerState& pointer, TradeFrame& f);
void buildTradeAsk(int w, int h, const std::string& name, TradeFrame& f);

// One press of any button while the window (or the question) is open, on
// trade `c`. The question takes presses on its two buttons only.
void tradePanelPress(const ClickEvent& ev, const TradeContext& c);
// The click list's entry: the press on the live trade.
void tradePanelClick(const ClickEvent& ev);
