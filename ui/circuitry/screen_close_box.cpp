/*
 * Fits the kit's widgets to the circuitry's screens; the panel writes straight into the given
 * batches, so these must outlive it.
 */
#include "ui/circuitry/screen_close_box.h"

WidgetPanel screenWidgetPanel(Circuitry::TermBatch& shapes, Circuitry::TermBatch& text) {
    return WidgetPanel{shapes, text, PointerState{}, PmTextStyle{PmGlyphRows::TopRowFirst, PmWinding::CounterClockwise, true}};
}

ButtonFace screenCloseFace(float red, float textScale, float textDx, float textDy) {
    // Green and blue stay fixed, so `red` alone sets the shade.
    return ButtonFace{.fill = {red, 0.08f, 0.08f, 1.0f},
                      .bevel = false,
                      .textScale = textScale,
                      .centred = false,
                      .textDx = textDx,
                      .textDy = textDy};
}
