#pragma once
// The bank block's panel: the gold vault (g_vaultCoins) against the active
// wallet of the currency, at the one rate g_btcPerCoin in both directions.
// Its flag and amount field (g_bankOpen, g_bankAmount, g_bankAmountStr) live
// with the panels' flags; opening is the use key's, typing the text entry's.
#include <vector>

#include "kit/overlay.h"

class Circuitry;
struct ClickEvent;

// The panel's corner for a w x h framebuffer: 500 x 300, centred.
struct BankPanelLayout {
    float x0 = 0, y0 = 0;
    PmBtn panel() const { return {x0, y0, 500, 300}; }
    // The close box where the window's frame draws it.
    PmBtn close() const;
    PmBtn amountField() const { return {x0 + 200, y0 + 88, 150, 28}; }
    PmBtn buy() const { return {x0 + 35, y0 + 40, 210, 35}; }
    PmBtn sell() const { return {x0 + 255, y0 + 40, 210, 35}; }
};
BankPanelLayout bankPanelLayout(int w, int h);

// The price chart of `history` (oldest first) in the box at (x, y); nothing
// with fewer than two values.
void buildBankChart(float x, float y, const std::vector<double>& history, std::vector<float>& rects);
// The panel's vertex lists with the pointer at (mx, my) in overlay pixels.
void buildBankUI(int w, int h, const Circuitry& c, float mx, float my, std::vector<float>& rects,
                 std::vector<float>& glyphs);
void drawBankUI(int w, int h, PmFlushFn flush = pm_flush);

// The amount field's presets: 100 -> 1000 -> 5000 -> 100, anything else -> 100.
void bankNextPreset();

// One left press at cursor (mouseX, mouseY), y from the top.
void handleBankClick(double mouseX, double mouseY, int w, int h);
// The click list's entry for the panel.
void bankPanelClick(const ClickEvent& ev);
