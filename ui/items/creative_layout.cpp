// Where the creative screen's parts lie; its picture and its clicks both
// read this.
#include "ui/items/creative_layout.h"

CreativeLayout creativeLayout(int W, int H) {
    CreativeLayout l;
    l.L = (static_cast<float>(W) - CREATIVE_PANEL_W) / 2.0f;
    l.B = (static_cast<float>(H) - CREATIVE_PANEL_H) / 2.0f;
    const float L = l.L, B = l.B;
    l.blocksTab = {L + 228, B + 488, 80, 22};
    l.itemsTab = {L + 312, B + 488, 80, 22};
    l.scrollUp = {L + 536, B + 460, 20, 20};
    l.scrollDown = {L + 536, B + 120, 20, 20};
    l.closeDrawn = {L + 592, B + 512, 22, 22};
    l.closeHit = {L + 590, B + 510, 24, 24};
    l.bin = {L + 566, B + 14, 40, 40};
    l.search = {L + 12, B + 82, 542, 32};
    return l;
}

int CreativeLayout::paletteEntryAt(float px, float py, int scroll) const {
    for (int r = 0; r < CREATIVE_ROWS; ++r)
        for (int c = 0; c < CREATIVE_COLS; ++c)
            if (paletteCell(c, r).contains(px, py)) return scroll * 10 + (CREATIVE_ROWS - 1 - r) * 10 + c;
    return -1;
}
