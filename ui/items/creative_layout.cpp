// Where the creative screen's parts lie; its picture and its clicks both
// read this.
#include "ui/items/creative_layout.h"

// creativeLayout passes this same look to framedWindowLayout, so the close box that takes the
// press comes from the numbers here, not from a second set.
FramedWindowLook creativeWindowLook() {
    return FramedWindowLook{.edge = FramedWindowLook::Edge::Bevel,
                            .flatGround = true,
                            .ground = {0.12f, 0.12f, 0.16f, 0.97f},
                            .edgeColour = {1.0f, 0.85f, 0.3f},
                            .cornerArm = 8,
                            .mount = 4,
                            .mountColour = {0.28f, 0.28f, 0.42f, 1.0f},
                            .flatMount = true,
                            .cornersOnGround = true,
                            .shade = BevelShade::Vivid,
                            .barHeight = 24,
                            .bar = {0.18f, 0.18f, 0.28f},
                            .titleScale = 2.0f,
                            .titleDrop = 18,
                            .title = {0.85f, 0.85f, 1.0f},
                            .titleCentred = true,
                            .closeSize = 22,
                            .closeRight = 28,
                            .closeDrop = 24,
                            .close = ButtonFace{.fill = {0.45f, 0.08f, 0.08f, 1.0f},
                                                .shade = BevelShade::Vivid,
                                                .litOnHover = true,
                                                .hoverFill = {0.75f, 0.08f, 0.08f, 1.0f},
                                                .textScale = 2.0f,
                                                .centred = false,
                                                .textDx = 6,
                                                .textDy = 4}};
}

CreativeLayout creativeLayout(int W, int H) {
    CreativeLayout l;
    // Centres the panel: a 1280 x 720 framebuffer gives L = 330 and B = 92. A window smaller than
    // the panel gives a negative corner, so the panel hangs over both sides equally.
    l.L = (static_cast<float>(W) - CREATIVE_PANEL_W) / 2.0f;
    l.B = (static_cast<float>(H) - CREATIVE_PANEL_H) / 2.0f;
    const float L = l.L, B = l.B;
    l.panel = PmBtn{L, B, CREATIVE_PANEL_W, CREATIVE_PANEL_H};
    l.close = framedWindowLayout(l.panel, creativeWindowLook()).close;
    l.blocksTab = {L + 228, B + 488, 80, 22};
    l.itemsTab = {L + 312, B + 488, 80, 22};
    // The two buttons line up with the palette's ends: this one's top is at B + 480, where the top
    // row's cells end, and the lower one starts at B + 120 with the bottom row.
    l.scrollUp = {L + 536, B + 460, 20, 20};
    l.scrollDown = {L + 536, B + 120, 20, 20};
    l.bin = {L + 566, B + 14, 40, 40};
    l.search = {L + 12, B + 82, 542, 32};
    return l;
}

// Cells are 48 wide on a 52 pitch, so a point in a gap gives -1. Rows count from the bottom but
// entries run from the top, hence the flip: with scroll 2, column 3 of the top row (r = 6) is
// entry 23 and of the bottom row (r = 0) entry 83. The result may lie past the end of the list;
// the caller has to check it.
int CreativeLayout::paletteEntryAt(float px, float py, int scroll) const {
    for (int r = 0; r < CREATIVE_ROWS; ++r)
        for (int c = 0; c < CREATIVE_COLS; ++c)
            if (paletteCell(c, r).contains(px, py)) return scroll * 10 + (CREATIVE_ROWS - 1 - r) * 10 + c;
    return -1;
}
