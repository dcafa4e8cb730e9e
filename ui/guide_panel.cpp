#include "ui/guide_panel.h"

#include <algorithm>

#include "input/panel_state.h"
#include "kit/text_layout.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/tab_strip.h"

int g_guideTab = 0;

namespace {

struct Look {
    float scale, r, g, b;
};

Look lookOf(GuideStyle s) {
    switch (s) {
        case GuideStyle::Heading: return {1.12f, 0.45f, 0.82f, 1.0f};
        case GuideStyle::Key: return {1.05f, 1.0f, 0.85f, 0.3f};
        case GuideStyle::Green: return {1.05f, 0.6f, 0.9f, 0.6f};
        case GuideStyle::LightGreen: return {1.05f, 0.6f, 1.0f, 0.6f};
        case GuideStyle::Amber: return {1.05f, 1.0f, 0.85f, 0.3f};
        case GuideStyle::Orange: return {1.05f, 1.0f, 0.6f, 0.3f};
        case GuideStyle::Cyan: return {1.05f, 0.4f, 0.9f, 1.0f};
        case GuideStyle::Gold: return {1.05f, 0.9f, 0.7f, 0.3f};
        case GuideStyle::White: return {1.05f, 1.0f, 1.0f, 1.0f};
        default: return {1.05f, 0.88f, 0.88f, 0.88f};
    }
}

void text(std::vector<float>& glyphs, const char* t, float x, float y, const Look& l) {
    pm_pushText(glyphs, t, x, y, l.scale, l.r, l.g, l.b, 1);
}

// Key rows put their text 100 pixels right of the key, further when a key of
// the column is wider than that, so no key runs into its text.
float keyTextOffset(const GuideColumn& c) {
    const float keyScale = lookOf(GuideStyle::Key).scale;
    float widest = 0;
    for (int i = 0; i < c.count; ++i)
        if (c.rows[i].style == GuideStyle::Key) widest = std::max(widest, textWidth(c.rows[i].key, keyScale));
    return std::max(100.0f, widest + 8.0f);
}

// Tabs 0-4: one running pen per column.
void writeColumn(std::vector<float>& glyphs, const GuideColumn& c, float x, float top) {
    const float keyGap = keyTextOffset(c);
    float y = top - 52;
    for (int i = 0; i < c.count; ++i) {
        const GuideRow& row = c.rows[i];
        const Look look = lookOf(row.style);
        if (row.style == GuideStyle::Heading) {
            y -= 4;
            text(glyphs, row.text, x, y, look);
            y -= 2 + 18;
        } else if (row.style == GuideStyle::Key) {
            text(glyphs, row.key, x, y, look);
            text(glyphs, row.text, x + keyGap, y, {1.05f, 0.82f, 0.82f, 0.82f});
            y -= 18;
        } else {
            text(glyphs, row.text, x, y, look);
            y -= 18;
        }
    }
}

// The tutorial: every line at its own depth below the top.
void placeColumn(std::vector<float>& glyphs, const GuideColumn& c, float x, float top) {
    for (int i = 0; i < c.count; ++i) text(glyphs, c.rows[i].text, x, top - c.rows[i].depth, lookOf(c.rows[i].style));
}

}  // namespace

namespace {
// The panel's extent along one side of the window: its full size with room
// for the margins, else the window less the margins.
void fit(float window, float full, float margin, float& start, float& length) {
    if (window > full + 2 * margin) {
        length = full;
        start = (window - full) / 2;
    } else {
        length = window - 2 * margin;
        start = margin;
    }
}
}  // namespace

GuideLayout guideLayout(int W, int H) {
    GuideLayout l;
    fit(static_cast<float>(W), 1100, 20, l.PX, l.PW);
    fit(static_cast<float>(H), 780, 15, l.PY, l.PH);
    l.T = l.PY + l.PH;
    l.TW = l.PW / GUIDE_TAB_COUNT;
    return l;
}

namespace {

const TabStripLook& guideTabsLook() {
    static const TabStripLook look = [] {
        TabStripLook l;
        l.textScale = 0.88f;
        // One tab a sixth of the strip, 2 pixels in from either side of it.
        l.gap = 4.0f;
        // Titles on one line a little below the tabs' middle.
        l.textCentred = false;
        l.textRise = 8.0f;
        // The current tab's bright edge along the strip's floor.
        const float edge[4] = {0.4f, 0.75f, 1.0f, 1.0f}, veil[4] = {0.2f, 0.35f, 0.55f, 0.4f};
        std::copy(edge, edge + 4, l.accent);
        l.accentRise = -1.0f;
        l.accentH = 3.0f;
        std::copy(veil, veil + 4, l.veil);
        // The strip holds no dead pixel: each gap, the border beside the end
        // tabs and the one above them go to the nearer tab.
        l.pressInGaps = true;
        l.gapLead = 2.0f;
        l.cellPadX[0] = l.cellPadX[1] = 2.0f;
        l.cellPadY[0] = 1.0f;
        l.cellPadY[1] = 2.0f;
        return l;
    }();
    return look;
}

// The guide's window: a plain ground with a 2-pixel edge just inside it
// (half seen along the bottom) over a bar 30 high that the tabs stand in,
// the title centred under the bar, and no close box (F9 closes it).
const FramedWindowLook GUIDE_WINDOW{.edge = FramedWindowLook::Edge::Inner,
                                    .ground = {0.05f, 0.06f, 0.1f, 0.97f},
                                    .edgeColour = {0.3f, 0.65f, 1.0f},
                                    .bottomEdgeAlpha = 0.5f,
                                    .barHeight = 30,
                                    .bar = {0.07f, 0.11f, 0.18f},
                                    .titleScale = 0.82f,
                                    .titleDrop = 44,
                                    .title = {0.38f, 0.62f, 0.88f},
                                    .titleCentred = true,
                                    .closeSize = 0};

}  // namespace

PmBtn GuideLayout::tab(int i) const {
    return tabRect(tabRow(), GUIDE_TAB_COUNT, static_cast<size_t>(std::max(i, 0)), guideTabsLook().gap);
}

int GuideLayout::tabAt(float x, float y) const {
    if (TW <= 0) return -1;
    return ::tabAt(tabRow(), GUIDE_TAB_COUNT, guideTabsLook(), x, y);
}

int guideTabStrip(WidgetPanel& panel, const GuideLayout& l, int current) {
    static const std::vector<std::string> names(GUIDE_TAB_NAMES, GUIDE_TAB_NAMES + GUIDE_TAB_COUNT);
    return tabStrip(panel, l.tabRow(), names, current, guideTabsLook());
}

void buildGuidePanel(int W, int H, float mx, float my, std::vector<float>& shapes, std::vector<float>& glyphs) {
    const GuideLayout l = guideLayout(W, H);
    const float PX = l.PX, T = l.T;
    pm_pushRect(shapes, 0, 0, static_cast<float>(W), static_cast<float>(H), 0, 0, 0, 0.68f);
    WidgetPanel panel{shapes, glyphs, PointerState{mx, my, false}};
    // The title stands under the strip, where no tab title lies.
    framedWindow(panel, l.panel(), "IN-GAME GUIDE  [F9]", GUIDE_WINDOW);
    guideTabStrip(panel, l, g_guideTab);

    if (g_guideTab < 0 || g_guideTab >= GUIDE_TAB_COUNT) return;
    const float left = PX + 12, right = static_cast<float>(W) / 2 + 8;
    if (g_guideTab == 5) {
        placeColumn(glyphs, guideColumn(5, 0), left, T);
        placeColumn(glyphs, guideColumn(5, 1), right, T);
    } else {
        writeColumn(glyphs, guideColumn(g_guideTab, 0), left, T);
        writeColumn(glyphs, guideColumn(g_guideTab, 1), right, T);
    }
}

void drawGuidePanel(int W, int H) {
    std::vector<float> shapes, glyphs;
    buildGuidePanel(W, H, static_cast<float>(g_mouseX), static_cast<float>(H - g_mouseY), shapes, glyphs);
    pm_flush(shapes, glyphs, W, H);  // the text over the shapes
}
