/*
 * Draws the bank window and answers presses on it, in pixels counted up from the bottom edge.
 * buildBankUI appends boxes and letters to two vertex lists, which drawBankUI passes to its flush;
 * handleBankClick tests a press against the same BankPanelLayout, so the picture and the press
 * areas move together. The balance, rate, price history and amount are globals read afresh on each
 * build. A press only closes the panel, steps the amount or calls bankBuy or bankSell.
 */
#include "ui/circuitry/bank_panel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "circuitry/bank.h"
#include "circuitry/circuitry.h"
#include "core/font_fold.h"
#include "core/game_globals.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "items/vault_coins.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/text_field.h"

namespace {

constexpr float CHART_W = 155.0f, CHART_H = 80.0f;

// Text is folded to what the 8x8 font can show before it is pushed, and is always opaque.
void text(std::vector<float>& glyphs, const std::string& s, float x, float y, float scale, float r, float g, float b) {
    pm_pushText(glyphs, foldForFont8x8(s).c_str(), x, y, scale, r, g, b, 1.0f);
}

// A bevelled white window on a gold mount, corner marks round the mount, a
// flat blue title bar 50 high, and a flat red close box lit under the pointer.
FramedWindowLook bankFrameLook() {
    FramedWindowLook l{.edge = FramedWindowLook::Edge::Bevel,
                       .ground = {0.95f, 0.95f, 0.98f, 0.98f},
                       .edgeColour = {1.0f, 0.9f, 0.2f},
                       .cornerArm = 10,
                       .mount = 4,
                       .mountColour = {0.85f, 0.75f, 0.3f, 1.0f},
                       .barHeight = 50,
                       .bar = {0.15f, 0.25f, 0.35f},
                       .titleScale = 1.4f,
                       .titleDx = 20,
                       .titleDrop = 35,
                       .title = {0.9f, 0.8f, 0.2f},
                       .closeSize = 24,
                       .closeRight = 36,
                       .closeDrop = 37};
    l.close = ButtonFace{.fill = {0.6f, 0.1f, 0.1f, 1.0f},
                         .bevel = false,
                         .litOnHover = true,
                         .hoverFill = {0.8f, 0.1f, 0.1f, 1.0f},
                         .textScale = 1.5f,
                         .centred = false,
                         .textDx = 6,
                         .textDy = 4};
    return l;
}
// Shared by the drawing and by BankPanelLayout::close(), so the close box is pressed exactly where
// it is drawn.
const FramedWindowLook BANK_FRAME = bankFrameLook();

// The amount field: a grey bevel two wide round a white well.
void bankAmountBox(std::vector<float>& rects, const PmBtn& r, bool) {
    // The bevel reaches 2 past the field on every side, hence 4 more in width and height. The
    // white well is pushed after it to cover the middle.
    pm_pushBevelRect(rects, r.x - 2, r.y - 2, r.w + 4, r.h + 4, 0.5f, 0.5f, 0.5f, 1.0f, false);
    pm_pushRect(rects, r.x, r.y, r.w, r.h, 1.0f, 1.0f, 1.0f, 1.0f);
}

// Always typed into: the amount's end and the caret stay in the well.
const TextFieldLook BANK_AMOUNT_LOOK{.textScale = 1.2f,
                                     .text = {0.1f, 0.5f, 0.1f},
                                     .padX = 10,
                                     .centred = false,
                                     .textDy = 6,
                                     .box = bankAmountBox};

// `format` must take exactly one double. A result longer than 95 characters is cut, not written
// past the buffer.
std::string formatted(const char* format, double v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

}  // namespace

PmBtn BankPanelLayout::close() const { return framedWindowLayout(panel(), BANK_FRAME).close; }

BankPanelLayout bankPanelLayout(int w, int h) {
    // Halved as integers, so the corner sits on a whole pixel: a width of 1281 gives 390. A window
    // narrower than 500 gives a negative corner, for example -50 at 400.
    return {static_cast<float>((w - 500) / 2), static_cast<float>((h - 300) / 2)};
}

void buildBankChart(float x, float y, const std::vector<double>& history, std::vector<float>& rects) {
    const size_t n = history.size();
    // One value has no segment to draw and would make the step below divide by zero.
    if (n < 2) return;
    pm_pushRect(rects, x, y, CHART_W, CHART_H, 0.05f, 0.1f, 0.05f, 0.9f);
    pm_pushRect(rects, x, y + CHART_H - 1, CHART_W, 1, 0.2f, 0.5f, 0.2f, 0.8f);
    const auto [loIt, hiIt] = std::minmax_element(history.begin(), history.end());
    const double lo = *loIt;
    double hi = *hiIt;
    // A flat history has no range to divide by; with a range of 1 each value maps to 0 and the
    // line lies along the bottom of the box.
    if (hi <= lo) hi = lo + 1.0;
    auto f = [&](double v) { return (v - lo) / (hi - lo); };
    // The width is shared between the gaps, not the values: 32 values make 31 segments of 5
    // pixels.
    const double step = CHART_W / static_cast<double>(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        const double a = x + static_cast<double>(i) * step, b = x + static_cast<double>(i + 1) * step;
        // Each segment is a level bar at the mean of its two ends, scaled to 0..78 so that its
        // 2-pixel thickness stays inside the 80-pixel box. A history of 10, 20, 15 maps to 0, 1,
        // 0.5 and gives bars at 39 and 58.5.
        const float dy = static_cast<float>(39.0 * (f(history[i]) + f(history[i + 1])));
        // Equal neighbours count as rising and are drawn green.
        const bool rising = history[i] <= history[i + 1];
        // From 157 values on the step is under a pixel; the minimum width keeps those bars
        // visible.
        pm_pushRect(rects, static_cast<float>(a), y + dy, std::max(1.0f, static_cast<float>(b - a)), 2,
                    rising ? 0.1f : 0.9f, rising ? 0.9f : 0.2f, 0.1f, 1.0f);
    }
}

void buildBankUI(int w, int h, const Circuitry& c, float mx, float my, std::vector<float>& rects,
                 std::vector<float>& glyphs) {
    const BankPanelLayout l = bankPanelLayout(w, h);
    const float x0 = l.x0, y0 = l.y0;
    // Built with the pointer's position but no press, so drawing can light the close box without
    // acting on it.
    WidgetPanel panel{rects, glyphs, PointerState{mx, my, false}};
    framedWindow(panel, l.panel(), "ROYAL BANK & TRUST", BANK_FRAME);

    text(glyphs, "Vault Balance: " + std::to_string(g_vaultCoins) + " Gold", x0 + 30, y0 + 210, 1.2f, 0.1f, 0.1f,
         0.2f);
    text(glyphs, formatted("BTC Wallet: %.4f BTC", bankWalletBalance(c)), x0 + 30, y0 + 185, 1.1f, 0.95f, 0.75f,
         0.1f);
    text(glyphs, formatted("BTC Price: %.0f gold  (Exchange Index)", g_coinsPerBtc), x0 + 30, y0 + 162, 0.85f,
         0.3f, 0.8f, 0.3f);
    // The same lower limit as buildBankChart's, so the caption and price are not left standing
    // without a chart.
    if (g_vcHistory.size() >= 2) {
        buildBankChart(x0 + 320, y0 + 100, g_vcHistory, rects);
        text(glyphs, "BTC / GOLD", x0 + 322, y0 + 182, 0.75f, 0.3f, 0.9f, 0.3f);
        text(glyphs, formatted("%.0f", g_coinsPerBtc), x0 + 435, y0 + 102, 0.85f, 1.0f, 1.0f, 0.2f);
    }

    pm_pushRect(rects, x0 + 20, y0 + 20, 460, 130, 0.9f, 0.9f, 0.9f, 1.0f);
    pm_pushRect(rects, x0 + 20, y0 + 125, 460, 25, 0.8f, 0.8f, 0.8f, 1.0f);
    text(glyphs, "CURRENCY EXCHANGE", x0 + 30, y0 + 130, 0.9f, 0.3f, 0.3f, 0.3f);
    text(glyphs, "AMOUNT TO TRADE:", x0 + 40, y0 + 95, 1.0f, 0.2f, 0.2f, 0.2f);
    textField(panel, l.amountField(), foldForFont8x8(g_bankAmountStr), true, true, BANK_AMOUNT_LOOK);

    const PmBtn buy = l.buy(), sell = l.sell();
    // The hover colour uses the same rectangle that handleBankClick tests.
    if (buy.contains(mx, my)) pm_pushBevelRect(rects, buy, 0.2f, 0.6f, 0.2f, 1.0f, false);
    else pm_pushBevelRect(rects, buy, 0.1f, 0.4f, 0.2f, 1.0f, false);
    text(glyphs, "BUY GOLD", x0 + 90, y0 + 50, 1.1f, 1.0f, 1.0f, 1.0f);
    // Cost here and gain below are the same figure, as buying and selling share one rate.
    text(glyphs, formatted("Cost: %.4f BTC", bankTradeValue()), x0 + 45, y0 + 25, 0.8f, 0.4f, 0.4f, 0.4f);
    if (sell.contains(mx, my)) pm_pushBevelRect(rects, sell, 0.7f, 0.5f, 0.1f, 1.0f, false);
    else pm_pushBevelRect(rects, sell, 0.5f, 0.3f, 0.1f, 1.0f, false);
    text(glyphs, "SELL GOLD", x0 + 305, y0 + 50, 1.1f, 1.0f, 1.0f, 1.0f);
    text(glyphs, formatted("Gain: %.4f BTC", bankTradeValue()), x0 + 265, y0 + 25, 0.8f, 0.4f, 0.4f, 0.4f);
}

void drawBankUI(int w, int h, PmFlushFn flush) {
    std::vector<float> rects, glyphs;
    // The cursor's y counts from the top and the panel's from the bottom: at a height of 720, 100
    // becomes 620.
    buildBankUI(w, h, Circuitry::get(), static_cast<float>(g_mouseX), static_cast<float>(h - g_mouseY), rects,
                glyphs);
    flush(rects, glyphs, w, h);
}

void bankNextPreset() {
    // A typed amount that is no preset, such as 250, goes to 100.
    g_bankAmount = g_bankAmount == 100 ? 1000 : g_bankAmount == 1000 ? 5000 : 100;
    // The field draws the string, so it has to be rewritten along with the number.
    g_bankAmountStr = std::to_string(g_bankAmount);
}

// w and h must be the size the panel was drawn at, or the areas drift from the picture. The first
// area hit takes the press; one anywhere else changes nothing.
void handleBankClick(double mouseX, double mouseY, int w, int h) {
    const BankPanelLayout l = bankPanelLayout(w, h);
    const float x = static_cast<float>(mouseX), y = static_cast<float>(h - mouseY);
    if (l.close().contains(x, y)) {
        g_bankOpen = false;
        updateCursorMode();
    } else if (l.amountField().contains(x, y)) {
        bankNextPreset();
    } else if (l.buy().contains(x, y)) {
        bankBuy(Circuitry::get());
    } else if (l.sell().contains(x, y)) {
        bankSell(Circuitry::get());
    }
}

// The event's y is passed on still counted from the top, since handleBankClick does the flip.
void bankPanelClick(const ClickEvent& ev) { handleBankClick(ev.cx, ev.cy, ev.fbW, ev.fbH); }
