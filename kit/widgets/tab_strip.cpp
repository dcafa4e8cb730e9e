/*
 * Places, draws and tests a row of equal tabs, with tabRect as the one source of their geometry,
 * so drawing and pointer answers agree. tabStrip first asks tabAt which tab the pointer is on,
 * then draws the tabs, then lays the veil, and returns that same tab if the pointer was pressed.
 * The overload for plain labels wraps them in default tabs and passes them on.
 */
#include "kit/widgets/tab_strip.h"

#include "kit/layout_record.h"

PmBtn tabRect(const PmBtn& s, size_t n, size_t i, float gap) {
    if (n == 0) return PmBtn{s.x, s.y, 0.0f, 0.0f};
    const float count = static_cast<float>(n);
    // n tabs have n - 1 gaps between them: a strip 306 wide with 4 tabs and gaps of 2 leaves 300,
    // so each tab is 75 wide and tab 1 starts at 77.
    const float w = (s.w - gap * (count - 1.0f)) / count;
    return PmBtn{s.x + (w + gap) * static_cast<float>(i), s.y, w, s.h};
}

int tabAt(const PmBtn& s, size_t n, const TabStripLook& l, float x, float y) {
    if (n == 0) return -1;
    if (l.pressInGaps) {
        // All tabs share one y and height, so testing the first settles the vertical question for
        // the whole strip.
        const PmBtn first = tabRect(s, n, 0, l.gap);
        if (y < first.y - l.cellPadY[0] || y > first.y + first.h + l.cellPadY[1]) return -1;
    }
    int hit = -1;
    for (size_t i = 0; i < n; ++i) {
        const PmBtn t = tabRect(s, n, i, l.gap);
        if (!l.pressInGaps) {
            // Where two tabs touch (no gap) the later one takes the edge.
            if (t.contains(x, y)) hit = static_cast<int>(i);
            continue;
        }
        // With a gap of 6 and gapLead 2, the 2 pixels before a tab are its own and the other 4
        // belong to the tab on its left.
        const float left = i == 0 ? t.x - l.cellPadX[0] : t.x - l.gapLead;
        // The last tab ends where the strip does.
        const float right = i + 1 < n ? tabRect(s, n, i + 1, l.gap).x - l.gapLead : s.x + s.w + l.cellPadX[1];
        const bool farEnd = l.lastCellHoldsEnd && i + 1 == n && x == right;
        if (x >= left && (x < right || farEnd)) return static_cast<int>(i);
    }
    return hit;
}

namespace {

// The label as it stands on its tab: cut to the tab's width, centred across
// it, and centred up and down or raised as the look says.
void tabStripLabel(WidgetPanel& p, const PmBtn& t, const std::string& label, float scale, const float* c,
                   const TabStripLook& l) {
    if (label.empty()) return;
    const float dx = l.textDx;
    // Moving a centred label by dx uses up room on one side, so twice that is taken off: on a tab
    // 80 wide with dx 5, a 70-wide label runs from 10 to 80.
    const std::string shown = fitToWidth(label, t.w - 2.0f * (dx < 0.0f ? -dx : dx), scale);
    const float x = t.x + (t.w - textWidth(shown, scale)) / 2.0f + dx;
    const float y = l.textCentred ? pm_textMiddle(t, scale) : t.y + l.textRise;
    pm_pushText(p.glyphs, shown, x, y, scale, c[0], c[1], c[2], 1.0f, p.textStyle);
}

}  // namespace

int tabStrip(WidgetPanel& p, const PmBtn& strip, const std::vector<TabStripTab>& tabs, int current,
             const TabStripLook& l) {
    const PmWinding winding = p.textStyle.winding;
    const int hot = tabAt(strip, tabs.size(), l, p.pointer.x, p.pointer.y);
    for (size_t i = 0; i < tabs.size(); ++i) {
        const TabStripTab& tab = tabs[i];
        const PmBtn t = tabRect(strip, tabs.size(), i, l.gap);
        const bool lit = static_cast<int>(i) == current;
        // Being current outranks a tab's own fill, whereas its own text colours come in a pair and
        // apply in both states.
        const float* fill = lit ? l.current : tab.ownFill ? tab.fill : l.tab;
        if (l.bevel) {
            pm_pushBevelRect(p.rects, t.x, t.y, t.w, t.h, fill[0], fill[1], fill[2], fill[3], false, false, winding);
        } else {
            // A flat tab is still a button to the layout record: its label must lie inside it.
            layoutNoteBox(LayoutKind::Button, t.x, t.y, t.w, t.h, p.textStyle.yDown);
            pm_pushQuad(p.rects, t.x, t.y, t.x + t.w, t.y + t.h, 0.0f, 0.0f, 0.0f, 0.0f, fill[0], fill[1], fill[2],
                        fill[3], winding);
        }
        if (lit && l.accentH > 0.0f)
            pm_pushShapeRect(p.rects, t.x, t.y + l.accentRise, t.w, l.accentH, l.accent[0], l.accent[1], l.accent[2],
                             l.accent[3], winding);
        if (l.dividerH > 0.0f)
            pm_pushShapeRect(p.rects, t.x + t.w, t.y, l.gap, l.dividerH, l.divider[0], l.divider[1], l.divider[2],
                             l.divider[3], winding);
        const float scale = tab.textScale > 0.0f ? tab.textScale : l.textScale;
        const float* text = tab.ownText ? (lit ? tab.currentText : tab.text) : lit ? l.currentText : l.text;
        tabStripLabel(p, t, tab.label, scale, text, l);
    }
    if (hot >= 0 && l.veil[3] > 0.0f) {
        // The veil covers the tab as drawn, even when the pointer lies in a gap that counts as
        // part of its cell.
        const PmBtn t = tabRect(strip, tabs.size(), static_cast<size_t>(hot), l.gap);
        pm_pushShapeRect(p.rects, t.x, t.y, t.w, t.h, l.veil[0], l.veil[1], l.veil[2], l.veil[3], winding);
    }
    // A press on the tab that is already current is returned like any other.
    return p.pointer.pressed ? hot : -1;
}

int tabStrip(WidgetPanel& p, const PmBtn& strip, const std::vector<std::string>& labels, int current,
             const TabStripLook& l) {
    // Default tabs have no colours of their own and a scale of 0, so the look decides everything
    // but the label.
    std::vector<TabStripTab> tabs(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) tabs[i].label = labels[i];
    return tabStrip(p, strip, tabs, current, l);
}
