// The screens' CPU-side batches: quads and 8 x 8 text in target pixels,
// origin top-left. No GL here, so layouts are checked without a context.
#include "circuitry/circuitry.h"
#include "kit/overlay.h"

void Circuitry::termPushQuad(TermBatch& batch, float x, float y, float w, float h, float uLeft, float vTop,
                             float uRight, float vBottom, float r, float g, float b, float a) {
    pm_pushQuad(batch, x, y, x + w, y + h, uLeft, vTop, uRight, vBottom, r, g, b, a);
}

void Circuitry::termDrawText(TermBatch& batch, const std::string& text, float x, float y, float scale, float r,
                             float g, float b, float a) {
    // y counts down to the run's top edge; the screens' font texture holds a
    // glyph's top row first.
    pm_pushText(batch, text, x, y, scale, r, g, b, a, {PmGlyphRows::TopRowFirst, PmWinding::CounterClockwise, true});
}

void Circuitry::termOrtho(float out[16], int W, int H) {
    for (int i = 0; i < 16; ++i) out[i] = 0.0f;
    out[0] = 2.0f / static_cast<float>(W);
    out[5] = -2.0f / static_cast<float>(H);
    out[10] = -1.0f;
    out[12] = -1.0f;
    out[13] = 1.0f;
    out[15] = 1.0f;
}
