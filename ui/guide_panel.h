#pragma once
#include <string>
#include <vector>

#include "kit/overlay.h"
#include "kit/widgets/widget_panel.h"

// The F9 guide: a full-screen help overlay with six tabs of fixed text.
// g_guideOpen (input) shows it; g_guideTab picks the tab.

constexpr int GUIDE_TAB_COUNT = 6;
extern const char* const GUIDE_TAB_NAMES[GUIDE_TAB_COUNT];
extern int g_guideTab;  // 0..5; another value draws no content

enum class GuideStyle { Heading, Key, Line, Green, LightGreen, Amber, Orange, Cyan, Gold, White };

// One line of a column: a heading, a key row (key and its text) or a line in
// a note colour. Tutorial lines stand at a fixed depth below the panel top.
struct GuideRow {
    GuideStyle style;
    const char* key;   // key rows only
    const char* text;
    float depth = 0;   // tutorial only: baseline distance below the top
};
struct GuideColumn {
    const GuideRow* rows;
    int count;
};
// Column 0 left, 1 right, of tab t (0..5).
GuideColumn guideColumn(int tab, int column);

// Panel, tab strip and tab rectangles for a W x H framebuffer (y from the bottom).
struct GuideLayout {
    float PX, PY, PW, PH;
    float T;    // top edge
    float TW;   // tab width
    PmBtn panel() const { return PmBtn{PX, PY, PW, PH}; }
    PmBtn strip() const { return PmBtn{PX, T - 30, PW, 30}; }
    // The row the tabs stand in: the strip inside the panel's two-pixel
    // border (the tabs once covered its inner pixel on the top and sides).
    PmBtn tabRow() const { return PmBtn{PX + 2, T - 29, PW - 4, 27}; }
    // The part of tab i that shows as its button.
    PmBtn tab(int i) const;
    // The tab the point (x, y from the bottom) picks, or -1: the tab it lies
    // over, or the one whose side of a gap or of the rim it lies on.
    int tabAt(float x, float y) const;
};
GuideLayout guideLayout(int W, int H);
// The guide's tabs drawn into the panel's lists (the current tab lit, the one
// under the pointer veiled); returns the tab the pointer pressed, or -1. The
// drawing and the presses both go through it.
int guideTabStrip(WidgetPanel& panel, const GuideLayout& l, int current);

// Appends the shapes and the text of the guide; the cursor is (mx, my) with
// my from the bottom. The shapes are flushed before the text.
void buildGuidePanel(int W, int H, float mx, float my, std::vector<float>& shapes, std::vector<float>& glyphs);
void drawGuidePanel(int W, int H);
