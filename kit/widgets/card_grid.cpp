/*
 * Works out each card's rectangle from its index alone, so nothing is stored between calls.
 * cardGrid limits its loop by the rows that fit, then uses one rectangle for the hover test, the
 * drawing and the press. y counts up: later rows stand at lower y.
 */
#include "kit/widgets/card_grid.h"

#include <algorithm>
#include <cmath>

PmBtn cardRect(const CardGridLayout& l, size_t i) {
    const size_t cols = std::max<size_t>(l.columns, 1);
    const float col = static_cast<float>(i % cols), row = static_cast<float>(i / cols);
    const float x = l.area.x + col * (l.cardW + l.gapX);
    const float top = l.area.y + l.area.h - row * (l.cardH + l.gapY);
    return PmBtn{x, top - l.cardH, l.cardW, l.cardH};
}

bool cardInside(const CardGridLayout& l, size_t i) {
    const PmBtn r = cardRect(l, i);
    // A ten-thousandth of a pixel to spare for rounding.
    constexpr float e = 1e-4f;
    return r.x >= l.area.x - e && r.y >= l.area.y - e && r.x + r.w <= l.area.x + l.area.w + e &&
           r.y + r.h <= l.area.y + l.area.h + e;
}

size_t cardRowsThatFit(const CardGridLayout& l) {
    if (!(l.cardH > 0.0f)) return 0;
    // The last row needs no gap under it, so one gap is added to the height: 132 high with 64-high
    // cards and gaps of 4 gives 136 / 68 = 2 rows.
    return static_cast<size_t>(std::max(0.0f, std::floor((l.area.h + l.gapY) / (l.cardH + l.gapY) + 1e-4f)));
}

int cardGrid(WidgetPanel& p, const CardGridLayout& l, size_t count,
             const std::function<void(size_t, const PmBtn&, bool)>& drawCard) {
    const size_t cols = std::max<size_t>(l.columns, 1);
    // Past the last row that fits, no card is inside.
    const size_t shown = std::min(count, cols * cardRowsThatFit(l));
    int pressed = -1;
    for (size_t i = 0; i < shown; ++i) {
        if (!cardInside(l, i)) continue;
        const PmBtn r = cardRect(l, i);
        const bool hover = p.hovers(r);
        drawCard(i, r, hover);
        if (p.pointer.pressed && hover) pressed = static_cast<int>(i);
    }
    return pressed;
}
