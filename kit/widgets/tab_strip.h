#pragma once
#include <string>
#include <vector>

#include "kit/widgets/widget_panel.h"

// How a strip of tabs looks, and where its tabs answer the pointer. Every
// option past the colours is off by default: a plain strip of flat tabs,
// labels centred, a tab answering only where it is drawn.
struct TabStripLook {
    float tab[4] = {0.06f, 0.09f, 0.14f, 1.0f};
    float current[4] = {0.15f, 0.28f, 0.45f, 1.0f};
    float text[3] = {0.45f, 0.65f, 0.8f};
    float currentText[3] = {0.55f, 0.85f, 1.0f};
    float textScale = 1.0f;
    // Between two tabs.
    float gap = 2.0f;
    // Bevelled tabs (light top and left edges, dark bottom and right, not
    // lit under the pointer); false: one flat fill.
    bool bevel = false;
    // A label's height on its tab: centred up and down; false: its lower
    // edge `textRise` from the tab's lower edge (so labels of several sizes
    // stand on one line).
    bool textCentred = true;
    float textRise = 0.0f;
    // Labels centred `textDx` right of their tab's middle (cut to stay on it).
    float textDx = 0.0f;
    // A bar across the current tab in `accent`, its lower edge `accentRise`
    // from the tab's, `accentH` high (0: no bar).
    float accent[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float accentRise = 0.0f, accentH = 0.0f;
    // A veil over the tab the pointer lies on, laid after every tab (alpha
    // 0: none).
    float veil[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // A line filling the gap after every tab, `dividerH` high from the tabs'
    // y (0: none).
    float divider[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float dividerH = 0.0f;
    // Where a tab answers the pointer. Off: on the tab as drawn, and the gaps
    // answer nothing. On: the strip is cut into one cell a tab so that a press
    // in a gap picks a neighbour: a tab's cell starts `gapLead` left of the tab
    // (the part of the gap before it that is its own) and runs to where the
    // next cell starts; the first cell starts `cellPadX[0]` left of its tab,
    // the last ends `cellPadX[1]` right of its tab. A cell holds its left edge
    // but not its right, so each point of the strip picks one tab; the last
    // cell holds its right edge too when `lastCellHoldsEnd` (a strip whose
    // end is its panel's edge answers on that edge). Cells reach
    // `cellPadY[0]` past the tabs' edge of lesser y and `cellPadY[1]` past
    // their edge of greater y.
    bool pressInGaps = false;
    float gapLead = 0.0f;
    float cellPadX[2] = {0.0f, 0.0f};
    float cellPadY[2] = {0.0f, 0.0f};
    bool lastCellHoldsEnd = false;
};

// One tab of a strip: its label, and for a tab set apart from the others its
// own fill while it is not the current one, its own label colours (as it is
// not and as it is the current one) and its own label scale (0: the look's).
struct TabStripTab {
    std::string label;
    bool ownFill = false;
    float fill[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool ownText = false;
    float text[3] = {0.0f, 0.0f, 0.0f};
    float currentText[3] = {0.0f, 0.0f, 0.0f};
    float textScale = 0.0f;
};

// Tab i of n laid side by side across the strip, all one width, `gap` apart.
PmBtn tabRect(const PmBtn& strip, size_t n, size_t i, float gap);
// The tab of n that answers a pointer at (x, y), as the look places its
// tabs' answers, or -1.
int tabAt(const PmBtn& strip, size_t n, const TabStripLook& look, float x, float y);
// Draws one tab per label across the strip (each label centred on its tab,
// cut with "..." to its width), the current one lit; returns the tab the
// pointer pressed in this call, or -1.
int tabStrip(WidgetPanel& panel, const PmBtn& strip, const std::vector<std::string>& labels, int current,
             const TabStripLook& look);
// The same for tabs of their own looks.
int tabStrip(WidgetPanel& panel, const PmBtn& strip, const std::vector<TabStripTab>& tabs, int current,
             const TabStripLook& look);
