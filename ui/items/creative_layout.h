#pragma once
#include <cstddef>

#include "kit/overlay.h"
#include "kit/widgets/framed_window.h"

// Where the creative screen's parts lie for a framebuffer of W x H (window
// pixels, origin bottom-left). The panel is centred; it is tall enough that
// the palette's seven rows end below the tabs and the title bar.
struct CreativeRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

constexpr int CREATIVE_COLS = 10;
constexpr int CREATIVE_ROWS = 7;
constexpr float CREATIVE_PANEL_W = 620;
constexpr float CREATIVE_PANEL_H = 536;

// The creative screen's window: a flat mount 4 wide round a flat ground,
// corner marks (arm 8) round the ground, a flat bar 24 high with the title
// centred at scale 2, and a 22-pixel close box 28 in from the right edge in
// the hotbar's bevel shade, lit under the pointer.
FramedWindowLook creativeWindowLook();

struct CreativeLayout {
    float L = 0, B = 0;
    // The window (its mount stands outside it).
    PmBtn panel;
    // The close box: where it is drawn, lit and pressed.
    PmBtn close;
    CreativeRect blocksTab, itemsTab, scrollUp, scrollDown, bin;
    // The search field, edges and all.
    PmBtn search;
    CreativeRect hotbarFrame(int i) const { return {L + 76 + 52.0f * i, B + 12, 52, 52}; }
    // Palette cell at column c, row r counted from the bottom.
    CreativeRect paletteCell(int c, int r) const { return {L + 14 + 52.0f * c, B + 120 + 52.0f * r, 48, 48}; }
    // The palette entry under a point, or -1.
    int paletteEntryAt(float px, float py, int scroll) const;
};

CreativeLayout creativeLayout(int W, int H);

// The highest first row of a palette of n entries (seven rows show).
int creativeMaxScroll(size_t entries);
