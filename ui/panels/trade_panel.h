#pragma once
// The player-to-player trade window: both offers, the partner's counts, the
// state line, CONFIRM and CANCEL, and the bag to take stacks from. Drawn
// with the inventory screens' program, block icons and font. Its state is
// input/trade/trade_state.h's.
#include <string>
#include <vector>

#include "input/trade/trade_state.h"
#include "ui/kit/overlay.h"

class PlayerInventory;
struct ClickEvent;

// The window's corner for a w x h framebuffer: 444 x 410, centred (at 4
// when the framebuffer is too small).
struct TradePanelLayout {
    float x0 = 0, y0 = 0;
    static constexpr float W = 444, H = 410;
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
void buildTradeUI(int w, int h, const PlayerInventory& bag, const std::string& partner, TradeFrame& f);
// Draws nothing unless the window is open and the bag exists.
void drawTradeUI(int w, int h);

// One press of any button while the window is open, on trade `c`.
void tradePanelPress(const ClickEvent& ev, const TradeContext& c);
// The click list's entry: the press on the live trade.
void tradePanelClick(const ClickEvent& ev);
