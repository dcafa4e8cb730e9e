/*
 * Draws a scrolled column of rows and its bar from values the caller keeps; no scroll is stored
 * here. scrollList takes the scroll in pixels, while scrollBar takes and returns a share from 0 to
 * 1, so the caller converts between them with scrollListMax.
 */
#include "kit/widgets/scroll_list.h"

#include <algorithm>

float clampScroll(float scroll, float maxScroll) {
    if (!(scroll >= 0.0f)) return 0.0f;
    return std::min(scroll, std::max(maxScroll, 0.0f));
}

float scrollListMax(size_t rows, float pitch, float shown) {
    const float content = pitch * static_cast<float>(rows) - shown;
    return std::max(content, 0.0f);
}

size_t scrollListRowsShown(const ScrollListLayout& l, float rowHeight) {
    const float top = l.box.y + l.box.h, bottom = l.box.y;
    // The room from row 0's far edge to the box's other end.
    float room = 0.0f;
    if (l.yDown) {
        if (l.firstY < bottom) return 0;
        room = top - l.firstY - rowHeight;
    } else {
        if (l.firstY + rowHeight > top) return 0;
        room = l.firstY - bottom;
    }
    if (!(room >= 0.0f) || !(l.pitch > 0.0f)) return 0;
    // The 1 is row 0 itself, already known to fit: 40 pixels of room at pitch 18 hold 2 more rows,
    // 3 in all.
    return static_cast<size_t>(room / l.pitch) + 1;
}

float scrollRowY(const ScrollListLayout& l, float scroll, size_t i) {
    if (l.yDown) return l.firstY - scroll + l.pitch * static_cast<float>(i);
    return l.firstY + scroll - l.pitch * static_cast<float>(i);
}

int scrollList(WidgetPanel& p, const ScrollListLayout& l, float scroll, size_t rows,
               const std::function<float(size_t)>& rowHeight, const std::function<void(size_t, float)>& drawRow) {
    const float top = l.box.y + l.box.h, bottom = l.box.y;
    int pressed = -1;
    // Rows are walked from 0 at any scroll, so rowHeight is also asked about rows that are not
    // drawn. Stopping early relies on a positive pitch.
    for (size_t i = 0; i < rows; ++i) {
        const float y = scrollRowY(l, scroll, i);
        const float h = rowHeight(i);
        if (l.yDown) {
            if (y < bottom) continue;  // scrolled off the top (the lower y)
            if (y + h > top) break;    // this row and the rest lie below
        } else {
            if (y + h > top) continue;  // scrolled off the top
            if (y < bottom) break;      // this row and the rest lie below
        }
        drawRow(i, y);
        if (p.pressedIn(PmBtn{l.box.x, y, l.box.w, h})) pressed = static_cast<int>(i);
    }
    return pressed;
}

float scrollThumbLength(float shown, float content, float least) {
    if (!(content > shown)) return shown;
    // A track of 100 over content of 400 gives 25; over 1000 it gives 10, raised to a least of 20.
    // The outer min comes last so that a least longer than the track still yields the track's
    // length.
    return std::min(std::max(shown * shown / content, least), shown);
}

float scrollBar(WidgetPanel& p, const PmBtn& t, float content, float scroll, const ScrollBarLook& l, bool held) {
    const float thumb = scrollThumbLength(t.h, content, l.leastThumb);
    const bool hover = p.hovers(t);
    pm_pushRect(p.rects, t.x, t.y, t.w, t.h, l.track[0], l.track[1], l.track[2], l.track[3]);
    const PmRgb c = hover || held ? l.lit : l.thumb;
    pm_pushRect(p.rects, t.x + l.inset, t.y + l.endInset + (t.h - thumb) * (1.0f - scroll), t.w - 2 * l.inset,
                thumb - 2 * l.endInset, c.r, c.g, c.b, l.thumbAlpha);
    if (!p.pointer.pressed || !hover || !(content > t.h)) return -1.0f;
    const float span = t.h - thumb;
    // A thumb as long as the track has nowhere to go, and the division below would be by zero.
    if (!(span > 0.0f)) return 0.0f;
    // Solves the thumb's placement above for scroll, with the thumb's middle at the pointer: track
    // 0 to 100, thumb 25, pointer at 50 gives 37.5 / 75 = 0.5.
    return std::clamp((t.y + t.h - p.pointer.y - thumb / 2.0f) / span, 0.0f, 1.0f);
}
