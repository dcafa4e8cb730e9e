/*
 * Applies one mouse event to the skin editor's shared paint state. A left press first assumes a
 * stroke, then tests swatches, sliders, save and reset in turn; each of these clears
 * g_skinMouseDown again and returns, so only a left press that misses them all leaves the stroke
 * on.
 */
#include "ui/skin/skin_clicks.h"

#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "render/creatures/avatar/skin_image.h"
#include "ui/skin/skin_layout.h"

void skinEditorClick(const ClickEvent& ev, const std::string& savePath) {
    // Either button's release ends the stroke, whichever began it.
    if (ev.action == 0) {
        g_skinMouseDown = false;
        g_skinErasing = false;
        return;
    }
    const SkinEditorLayout l = skinEditorLayout(ev.fbW, ev.fbH, g_skinCanvasZoom);
    const double x = ev.mx, y = ev.my;
    int column = 0, row = 0;
    if (ev.rightPress()) {
        // Anywhere, not only on the canvas: the cell test alone decides.
        g_skinErasing = true;
        g_skinMouseDown = true;
        if (skinCanvasCell(l, x, y, column, row)) skinPaintPixel(column, row);
        return;
    }
    if (!ev.leftPress()) return;
    g_skinErasing = false;
    g_skinMouseDown = true;
    if (const int swatch = skinSwatchAt(l, x, y); swatch >= 0) {
        int rgba[4];
        skinSwatchColour(swatch, rgba);
        g_skinPaintR = rgba[0];
        g_skinPaintG = rgba[1];
        g_skinPaintB = rgba[2];
        g_skinPaintA = rgba[3];
        g_skinMouseDown = false;
        return;
    }
    if (const int slider = skinSliderAt(l, x, y); slider >= 0) {
        // Sliders 0, 1 and 2 set red, green and blue, so skinSliderAt must stay below 3; alpha
        // keeps the value the last swatch gave it.
        int* channel[3] = {&g_skinPaintR, &g_skinPaintG, &g_skinPaintB};
        *channel[slider] = skinSliderValue(l, x);
        g_skinMouseDown = false;
        return;
    }
    if (skinSaveButtonAt(l, x, y)) {
        skinSave(savePath);
        g_skinMouseDown = false;
        return;
    }
    if (skinResetButtonAt(l, x, y)) {
        skinInitDefault();
        g_skinDirty = true;
        g_skinMouseDown = false;
        return;
    }
    // On the canvas the stroke stays on, so dragging goes on painting.
    if (skinCanvasContains(l, x, y) && skinCanvasCell(l, x, y, column, row)) skinPaintPixel(column, row);
}
