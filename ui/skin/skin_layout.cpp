/*
 * Works out where the skin editor's parts lie and which of them a point hits. skinEditorLayout
 * centres the 900 x 560 panel, and the other functions measure from its corner, so a caller must
 * build the layout with the current window size and zoom. Points must already have y measured from
 * the bottom. Nothing here keeps state.
 */
#include "ui/skin/skin_layout.h"

#include <algorithm>

const float SKIN_PALETTE[SKIN_PALETTE_SIZE][3] = {
    // skin tones
    {1.0f, 0.87f, 0.74f}, {0.95f, 0.76f, 0.57f}, {0.87f, 0.65f, 0.43f}, {0.74f, 0.52f, 0.32f},
    {0.55f, 0.36f, 0.2f}, {0.36f, 0.22f, 0.1f},
    // reds
    {0.9f, 0.2f, 0.2f}, {1.0f, 0.45f, 0.45f}, {0.8f, 0.1f, 0.4f},
    // greens
    {0.18f, 0.65f, 0.25f}, {0.1f, 0.4f, 0.15f}, {0.55f, 0.8f, 0.3f},
    // blues
    {0.2f, 0.4f, 0.85f}, {0.1f, 0.2f, 0.6f}, {0.45f, 0.7f, 1.0f},
    // purples
    {0.55f, 0.2f, 0.8f}, {0.75f, 0.45f, 0.9f}, {0.35f, 0.1f, 0.55f},
    // yellows and oranges
    {0.95f, 0.85f, 0.1f}, {1.0f, 0.6f, 0.1f}, {0.85f, 0.4f, 0.05f},
    // greys, white to black
    {1.0f, 1.0f, 1.0f}, {0.8f, 0.8f, 0.8f}, {0.55f, 0.55f, 0.55f}, {0.3f, 0.3f, 0.3f}, {0.1f, 0.1f, 0.1f},
    {0.0f, 0.0f, 0.0f},
    // teals
    {0.1f, 0.75f, 0.75f}, {0.3f, 0.9f, 0.85f},
    // browns
    {0.45f, 0.28f, 0.1f}, {0.65f, 0.45f, 0.22f}, {0.8f, 0.62f, 0.4f},
};

SkinEditorLayout skinEditorLayout(int windowW, int windowH, int zoom) {
    SkinEditorLayout l;
    // Whole-pixel division. A window narrower than the panel gives a negative corner: 800 wide
    // puts px at -50.
    l.px = (windowW - 900) / 2;
    l.py = (windowH - 560) / 2;
    l.zoom = zoom;
    return l;
}

int skinSwatchX(const SkinEditorLayout& l, int i) { return l.px + 8 + 20 * (i % 8); }
// Rows go down as i grows: swatch 9 is column 1 of row 1, at px + 28, py + 482.
int skinSwatchY(const SkinEditorLayout& l, int i) { return l.py + 502 - 20 * (i / 8); }

int skinSwatchAt(const SkinEditorLayout& l, double x, double y) {
    for (int i = 0; i < SKIN_PALETTE_SIZE; ++i) {
        const int sx = skinSwatchX(l, i), sy = skinSwatchY(l, i);
        // Swatches are 18 wide and 20 apart, so a point in the gap between two belongs to neither.
        if (x >= sx && x <= sx + 18 && y >= sy && y <= sy + 18) return i;
    }
    return -1;
}

void skinSwatchColour(int i, int rgba[4]) {
    // Truncates and does not round: 0.87 * 255 = 221.85 gives 221.
    for (int c = 0; c < 3; ++c) rgba[c] = static_cast<int>(SKIN_PALETTE[i][c] * 255.0f);
    rgba[3] = 255;
}

int skinSliderAt(const SkinEditorLayout& l, double x, double y) {
    if (x < l.px + 20 || x > l.px + 170) return -1;
    for (int j = 0; j < 3; ++j) {
        const int top = l.py + 148 + 20 * j;
        if (y >= top && y <= top + 12) return j;
    }
    return -1;
}

int skinSliderValue(const SkinEditorLayout& l, double x) {
    // The clamp lets a drag run past either end and still give 0 or 255. The middle, px + 95,
    // gives 0.5 and so 127.
    const double f = std::clamp((x - l.px - 20) / 150.0, 0.0, 1.0);
    return static_cast<int>(255.0 * f);
}

bool skinSaveButtonAt(const SkinEditorLayout& l, double x, double y) {
    return x >= l.px + 8 && x <= l.px + 80 && y >= l.py + 8 && y <= l.py + 28;
}

bool skinResetButtonAt(const SkinEditorLayout& l, double x, double y) {
    return x >= l.px + 84 && x <= l.px + 156 && y >= l.py + 8 && y <= l.py + 28;
}

bool skinCanvasContains(const SkinEditorLayout& l, double x, double y) {
    const int cx = l.canvasX(), cy = l.canvasY();
    return x >= cx && x <= cx + 64 * l.zoom && y >= cy && y <= cy + 32 * l.zoom;
}

bool skinCanvasCell(const SkinEditorLayout& l, double x, double y, int& column, int& row) {
    // Keeps the divisions below from dividing by zero; column and row are then left unset.
    if (l.zoom <= 0) return false;
    column = static_cast<int>((x - l.canvasX()) / l.zoom);
    // Flips to rows from the top: at zoom 6, a point 10 above the canvas's lower edge is cell 1
    // from the bottom, row 30.
    row = 31 - static_cast<int>((y - l.canvasY()) / l.zoom);
    // The outputs are written even when this is false. A point exactly on the right edge passes
    // skinCanvasContains but gives column 64 and fails here.
    return column >= 0 && column <= 63 && row >= 0 && row <= 31;
}
