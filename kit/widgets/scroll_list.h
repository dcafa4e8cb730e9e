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
