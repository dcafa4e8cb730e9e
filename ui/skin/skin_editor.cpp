/*
 * Turns the skin editor's current state into rectangle and text lists, without touching GL. The
 * three list builders only append, so the caller clears the lists, picks the order and flushes
 * them. They read the paint colour, hovered swatch, erase mode, pixels and save message from
 * globals and change none of them. Positions are fixed offsets from the panel's lower-left corner,
 * y up, and those of the sliders and buttons repeat numbers held in the hit tests of
 * skin_layout.cpp, so the two must change together.
 */
#include "ui/skin/skin_editor.h"

#include <cmath>
#include <cstdio>

#include "input/panel_state.h"
#include "kit/overlay.h"
#include "kit/widgets/framed_window.h"
#include "render/creatures/avatar/skin_image.h"


namespace {

// Draws a border one pixel thick from four strips that lie inside the w x h box. The corner pixels
// are pushed twice, which would show only with an alpha below 1.
void frame(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b, float a) {
    pm_pushRect(list, x, y, w, 1, r, g, b, a);
    pm_pushRect(list, x, y + h - 1, w, 1, r, g, b, a);
    pm_pushRect(list, x, y, 1, h, r, g, b, a);
    pm_pushRect(list, x + w - 1, y, 1, h, r, g, b, a);
}

// The editor's window: a plain ground inside a one-pixel blue line, no
// title bar and no close box (F2 closes it), the title 10 in and 18 down.
const FramedWindowLook SKIN_EDITOR_WINDOW_LOOK{.edge = FramedWindowLook::Edge::Lines,
                                               .ground = {0.08f, 0.09f, 0.12f, 0.97f},
                                               .cornerArm = 0,
                                               .lightLine = {0.5f, 0.6f, 1.0f},
                                               .darkLine = {0.5f, 0.6f, 1.0f},
                                               .barHeight = 0,
                                               .titleScale = 1.4f,
                                               .titleDx = 10,
                                               .titleDrop = 18,
                                               .title = {0.7f, 0.85f, 1.0f},
                                               .closeSize = 0};

// Compares with a tolerance because picking a swatch truncates its colour to bytes: 0.87 becomes
// 221, which reads back as 0.8667 and would fail an exact test. One byte step is about 0.0039, so
// 0.01 lets a channel be up to two steps off.
bool swatchMatchesPaint(int i) {
    const int paint[3] = {g_skinPaintR, g_skinPaintG, g_skinPaintB};
    for (int c = 0; c < 3; ++c)
        if (std::fabs(SKIN_PALETTE[i][c] - paint[c] / 255.0f) > 0.01f) return false;
    return true;
}

}  // namespace

void skinEditorPanelLists(const SkinEditorLayout& l, std::vector<float>& rects, std::vector<float>& glyphs) {
    const float px = static_cast<float>(l.px), py = static_cast<float>(l.py);
    WidgetPanel panel{rects, glyphs};
    // The window ground goes in first, since everything pushed after it has to lie on top.
    framedWindow(panel, PmBtn{px, py, 900, 560}, "SKIN EDITOR", SKIN_EDITOR_WINDOW_LOOK);
    pm_pushText(glyphs, "F2  close  |  LMB  paint  |  RMB  erase  |  Scroll  zoom", px + 330, py + 544, 0.9f, 0.4f,
                0.5f, 0.6f, 1.0f);
    pm_pushText(glyphs, "PALETTE", px + 8, py + 518, 1.0f, 0.7f, 0.85f, 1.0f, 1.0f);

    for (int i = 0; i < SKIN_PALETTE_SIZE; ++i) {
        const float sx = static_cast<float>(skinSwatchX(l, i)), sy = static_cast<float>(skinSwatchY(l, i));
        const float* c = SKIN_PALETTE[i];
        pm_pushRect(rects, sx, sy, 18, 18, c[0], c[1], c[2], 1.0f);
        // The white frame lies one pixel outside the 18 x 18 swatch. With swatches 20 apart, the
        // frames of two neighbours touch but do not overlap. Several swatches can be lit at once,
        // one hovered and others matching the paint.
        if (i == g_skinHovSwatch || swatchMatchesPaint(i))
            frame(rects, sx - 1, sy - 1, 20, 20, 1.0f, 1.0f, 1.0f, 1.0f);
        else
            frame(rects, sx, sy, 18, 18, 0.25f, 0.25f, 0.25f, 1.0f);
    }

    static const char* const names[3] = {"R", "G", "B"};
    static const float fills[3][3] = {{1, 0.15f, 0.15f}, {0.15f, 1, 0.15f}, {0.15f, 0.15f, 1}};
    const int values[3] = {g_skinPaintR, g_skinPaintG, g_skinPaintB};
    for (int j = 0; j < 3; ++j) {
        // The track's corner and its 150 x 12 size are the numbers skinSliderAt and
        // skinSliderValue use. Moving it here alone would leave the grab area behind.
        const float y = py + 148 + 20 * j;
        const float v = static_cast<float>(values[j]);
        pm_pushText(glyphs, names[j], px + 8, y + 2, 1.0f, 0.8f, 0.8f, 0.8f, 1.0f);
        pm_pushRect(rects, px + 20, y, 150, 12, 0.15f, 0.15f, 0.18f, 1.0f);
        // The inverse of skinSliderValue: 0 to 255 is spread over 150 pixels, so a value of 51
        // fills 30.
        pm_pushRect(rects, px + 20, y, v * 150 / 255, 12, fills[j][0], fills[j][1], fills[j][2], 0.9f);
        // The knob is 6 wide and centred on the end of the fill, hence 17 and not 20. At 255 it
        // ends at px + 173, just short of the number at px + 174.
        pm_pushRect(rects, px + 17 + v * 150 / 255, y - 2, 6, 16, 1, 1, 1, 1);
        char num[16];
        std::snprintf(num, sizeof num, "%d", values[j]);
        pm_pushText(glyphs, num, px + 174, y + 1, 1.0f, 0.7f, 0.7f, 0.7f, 1.0f);
    }

    // The paint bytes are scaled to the 0..1 range the rectangle list takes.
    pm_pushRect(rects, px + 8, py + 212, 40, 24, g_skinPaintR / 255.0f, g_skinPaintG / 255.0f, g_skinPaintB / 255.0f,
                1.0f);
    frame(rects, px + 8, py + 212, 40, 24, 0.7f, 0.7f, 0.7f, 1.0f);
    if (g_skinErasing)
        pm_pushText(glyphs, "ERASE MODE", px + 52, py + 218, 0.9f, 1.0f, 0.4f, 0.4f, 1.0f);
    else
        pm_pushText(glyphs, "PAINT MODE", px + 52, py + 218, 0.9f, 0.4f, 0.9f, 0.4f, 1.0f);

    pm_pushText(glyphs, "SECTIONS:", px + 8, py + 96, 0.9f, 0.6f, 0.7f, 0.9f, 1.0f);
    for (int i = 0; i < SKIN_SECTION_COUNT; ++i)
        pm_pushText(glyphs, SKIN_SECTIONS[i].name, px + 12, py + 8 + 14 * i, 0.9f, 0.6f, 0.6f, 0.6f, 1.0f);

    // The same box as skinSaveButtonAt: px + 8 to px + 80, py + 8 to py + 28.
    pm_pushRect(rects, px + 8, py + 8, 72, 20, 0.2f, 0.55f, 0.25f, 0.9f);
    frame(rects, px + 8, py + 8, 72, 20, 0.4f, 1.0f, 0.5f, 1.0f);
    pm_pushText(glyphs, "SAVE", px + 28, py + 13, 1.0f, 1, 1, 1, 1);
    // The same box as skinResetButtonAt: px + 84 to px + 156, at SAVE's height.
    pm_pushRect(rects, px + 84, py + 8, 72, 20, 0.25f, 0.35f, 0.65f, 0.9f);
    frame(rects, px + 84, py + 8, 72, 20, 0.4f, 0.6f, 1.0f, 1.0f);
    pm_pushText(glyphs, "RESET", px + 90, py + 13, 1.0f, 1, 1, 1, 1);

    // The last save's outcome, beside the buttons, so a failed SAVE is seen.
    if (!g_skinSaveMessage.empty()) {
        // Success is recognised by this exact text, and any other message is shown in red. Whoever
        // rewords the success message must change it here too.
        const bool ok = g_skinSaveMessage == "Skin saved.";
        pm_pushText(glyphs, g_skinSaveMessage.c_str(), px + 8, py + 36, 0.9f, ok ? 0.4f : 1.0f, ok ? 0.9f : 0.4f,
                    0.4f, 1.0f);
    }
}

void skinEditorCanvasLists(const SkinEditorLayout& l, std::vector<float>& rects, std::vector<float>& glyphs) {
    const float z = static_cast<float>(l.zoom);
    const float cx = static_cast<float>(l.canvasX()), cy = static_cast<float>(l.canvasY());
    const float px = static_cast<float>(l.px), py = static_cast<float>(l.py);
    for (int y = 0; y < SKIN_H; ++y) {
        for (int x = 0; x < SKIN_W; ++x) {
            // Image rows count down from the top while the window's y goes up, so the row is
            // flipped: row 0 lies at cy + 31 * z and row 31 at cy. skinCanvasCell makes the same
            // flip in reverse.
            const float gx = cx + z * x, gy = cy + z * (31 - y);
            const float g = (x + y) % 2 ? 0.2f : 0.25f;
            pm_pushRect(rects, gx, gy, z, z, g, g, g + 0.03f, 1.0f);
            // Four bytes per pixel, red, green, blue, alpha, stored row by row. With 64 columns, x
            // = 2, y = 1 starts at byte 264.
            const uint8_t* p = &g_skinPixels[static_cast<size_t>(y) * SKIN_W * 4 + static_cast<size_t>(x) * 4];
            // A fully transparent pixel adds no rectangle, so the checker under it stays visible.
            // Other pixels keep their own alpha over the checker.
            if (p[3] > 0) pm_pushRect(rects, gx, gy, z, z, p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
        }
    }

    // The lines are one pixel thick at every zoom, so at zoom 1 each would hide a whole row or
    // column of cells.
    if (l.zoom > 2) {
        // Offsets are in skin pixels from the canvas's lower-left corner, times the zoom: the head
        // takes columns 0 to 31 of the upper 16 rows.
        frame(rects, cx, cy + 16 * z, 32 * z, 16 * z, 0.8f, 0.5f, 0.3f, 1.0f);       // head
        frame(rects, cx + 32 * z, cy + 16 * z, 16 * z, 16 * z, 0.3f, 0.8f, 0.4f, 1.0f);  // left arm
        frame(rects, cx + 48 * z, cy + 16 * z, 16 * z, 16 * z, 0.3f, 0.6f, 0.9f, 1.0f);  // right arm
        frame(rects, cx, cy, 16 * z, 16 * z, 0.8f, 0.8f, 0.3f, 1.0f);                  // left leg
        frame(rects, cx + 16 * z, cy, 16 * z, 16 * z, 0.8f, 0.6f, 0.3f, 1.0f);         // right leg
        // The body ends at column 55, which is why the lower guide below is 56 cells long and not
        // 64.
        frame(rects, cx + 32 * z, cy, 24 * z, 16 * z, 0.3f, 0.6f, 0.9f, 1.0f);         // body
        // The head's face boundaries, then the limbs' and body's.
        pm_pushRect(rects, cx, cy + 24 * z, 32 * z, 1, 0.5f, 0.5f, 0.5f, 0.5f);
        // Cuts the head's 32 columns into four strips of 8.
        for (int k = 1; k <= 3; ++k) pm_pushRect(rects, cx + 8 * k * z, cy + 16 * z, 1, 16 * z, 0.5f, 0.5f, 0.5f, 0.5f);
        pm_pushRect(rects, cx + 32 * z, cy + 20 * z, 32 * z, 1, 0.4f, 0.4f, 0.4f, 0.4f);
        pm_pushRect(rects, cx, cy + 4 * z, 56 * z, 1, 0.4f, 0.4f, 0.4f, 0.4f);
    }

    // The canvas starts at px + 182, py + 28. This frame starts one pixel before that and is two
    // larger, so it surrounds the cells without covering the outer ones.
    frame(rects, px + 181, py + 27, 64 * z + 2, 32 * z + 2, 0.5f, 0.6f, 1.0f, 1.0f);

    char zoom[16];
    std::snprintf(zoom, sizeof zoom, "Zoom: %dx", l.zoom);
    pm_pushText(glyphs, zoom, cx, py + 544, 1.0f, 0.5f, 0.7f, 0.9f, 1.0f);
    // The part labels are pushed at every zoom, unlike the outlines. Here px + 183 is one pixel
    // right of the canvas edge, as cx + 1 would be.
    pm_pushText(glyphs, "HEAD", px + 183, cy + 17 * z, 0.9f, 0.9f, 0.6f, 0.4f, 1.0f);
    pm_pushText(glyphs, "L.ARM", cx + 32 * z + 1, cy + 17 * z, 0.9f, 0.4f, 0.9f, 0.5f, 1.0f);
    pm_pushText(glyphs, "R.ARM", cx + 48 * z + 1, cy + 17 * z, 0.9f, 0.5f, 0.7f, 1.0f, 1.0f);
    pm_pushText(glyphs, "L.LEG", px + 183, cy + 2 * z, 0.9f, 0.9f, 0.9f, 0.4f, 1.0f);
    pm_pushText(glyphs, "R.LEG", cx + 16 * z + 1, cy + 2 * z, 0.9f, 0.9f, 0.7f, 0.4f, 1.0f);
    pm_pushText(glyphs, "BODY", cx + 32 * z + 1, cy + 2 * z, 0.9f, 0.4f, 0.7f, 0.9f, 1.0f);
}

// Fills only the text list. Both captions stand above the preview box, whose top edge is at py +
// 375.
void skinEditorPreviewLabels(const SkinEditorLayout& l, std::vector<float>& glyphs) {
    const float px = static_cast<float>(l.px), py = static_cast<float>(l.py);
    pm_pushText(glyphs, "3D PREVIEW", px + 725, py + 538, 1.0f, 0.6f, 0.8f, 1.0f, 1.0f);
    pm_pushText(glyphs, "(auto-rotates)", px + 725, py + 526, 0.85f, 0.4f, 0.5f, 0.6f, 1.0f);
}
