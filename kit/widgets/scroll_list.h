#pragma once
#include <cstddef>
#include <functional>

#include "kit/widgets/widget_panel.h"

// A column of rows in a box, scrolled by a number of pixels: at scroll 0
// row 0's bottom edge stands at firstY and each next row `pitch` lower;
// scrolling by s lifts every row by s.
// On a screen that counts y down from the window's top (yDown), firstY is
// row 0's top edge, each next row stands `pitch` further down and a row
// fills [y, y + height].
struct ScrollListLayout {
    PmBtn box;       // rows are drawn only wholly inside it
    float firstY = 0.0f;
    float pitch = 18.0f;
    bool yDown = false;
};

// A scroll kept inside [0, maxScroll]; anything else that is not a number
// (a NaN) reads as the top of the list.
float clampScroll(float scroll, float maxScroll);
// The largest scroll of `rows` rows when `shown` pixels of them are seen at
// once (0 when they all fit).
float scrollListMax(size_t rows, float pitch, float shown);
// How many rows `rowHeight` high stand wholly inside the box at a scroll of
// whole rows (row 0 wholly inside at scroll 0, or none).
size_t scrollListRowsShown(const ScrollListLayout& layout, float rowHeight);
// The bottom edge of row i at this scroll (its top edge on a y-down screen).
float scrollRowY(const ScrollListLayout& layout, float scroll, size_t i);

// Calls drawRow(i, y) for every row that stands wholly inside the box, row i
// rowHeight(i) high with its bottom at y, top to bottom; returns the row the
// pointer pressed in this call (its rectangle: the box's width, the row's
// height), or -1.
int scrollList(WidgetPanel& panel, const ScrollListLayout& layout, float scroll, size_t rows,
               const std::function<float(size_t)>& rowHeight, const std::function<void(size_t, float)>& drawRow);

// A scroll bar down the side of a list: a track and a thumb in it, the
// thumb's length the share of the list shown (never under `leastThumb`), its
// place the scroll: at 0 on top, at 1 at the bottom (on a y-down screen, at 0
// at the bottom). The thumb's sides stand `inset` in from the track's, its
// ends `endInset` in from its place.
struct ScrollBarLook {
    float track[4] = {0.1f, 0.1f, 0.15f, 0.8f};
    // The thumb, lighter under the pointer over the track or while held.
    PmRgb thumb{0.3f, 0.3f, 0.6f}, lit{0.5f, 0.5f, 0.6f};
    float thumbAlpha = 0.9f;
    float inset = 1.0f, endInset = 1.0f;
    float leastThumb = 20.0f;
};

// The thumb's length on a track `shown` long over a list `content` long: the
// whole track while the list fits.
float scrollThumbLength(float shown, float content, float leastThumb);
// Draws the bar over `track` for a list `content` high at scroll 0..1, and
// returns the scroll a press on the track asks for (the thumb centred under
// the pointer), or -1 without one; a list that fits takes no press. A bar
// `held` (being dragged) shows its thumb lit wherever the pointer is.
float scrollBar(WidgetPanel& panel, const PmBtn& track, float content, float scroll, const ScrollBarLook& look,
                bool held = false);
