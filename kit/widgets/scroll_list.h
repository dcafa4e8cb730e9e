#pragma once
#include <cstddef>
#include <functional>

#include "kit/widgets/widget_panel.h"

// A column of rows in a box, scrolled by a number of pixels: at scroll 0
// row 0's bottom edge stands at firstY and each next row `pitch` lower;
// scrolling by s lifts every row by s.
struct ScrollListLayout {
    PmBtn box;       // rows are drawn only wholly inside it
    float firstY = 0.0f;
    float pitch = 18.0f;
};

// A scroll kept inside [0, maxScroll]; anything else that is not a number
// (a NaN) reads as the top of the list.
float clampScroll(float scroll, float maxScroll);
// The largest scroll of `rows` rows when `shown` pixels of them are seen at
// once (0 when they all fit).
float scrollListMax(size_t rows, float pitch, float shown);
// The bottom edge of row i at this scroll.
float scrollRowY(const ScrollListLayout& layout, float scroll, size_t i);

// Calls drawRow(i, y) for every row that stands wholly inside the box, row i
// rowHeight(i) high with its bottom at y, top to bottom; returns the row the
// pointer pressed in this call (its rectangle: the box's width, the row's
// height), or -1.
int scrollList(WidgetPanel& panel, const ScrollListLayout& layout, float scroll, size_t rows,
               const std::function<float(size_t)>& rowHeight, const std::function<void(size_t, float)>& drawRow);

// A scroll bar down the side of a list: a track and a thumb inset a pixel in
// it, the thumb's length the share of the list shown (never under
// `leastThumb`), its place the scroll: at 0 on top, at 1 at the bottom.
struct ScrollBarLook {
    float track[4] = {0.1f, 0.1f, 0.15f, 0.8f};
    // The thumb is grey (lighter under the pointer over the track) and blue.
    float thumbGrey = 0.3f, hoverGrey = 0.5f;
    float thumbBlue = 0.6f, thumbAlpha = 0.9f;
    float leastThumb = 20.0f;
};

// The thumb's length on a track `shown` long over a list `content` long: the
// whole track while the list fits.
float scrollThumbLength(float shown, float content, float leastThumb);
// Draws the bar over `track` for a list `content` high at scroll 0..1, and
// returns the scroll a press on the track asks for (the thumb centred under
// the pointer), or -1 without one; a list that fits takes no press.
float scrollBar(WidgetPanel& panel, const PmBtn& track, float content, float scroll, const ScrollBarLook& look);
