// The screens' CPU-side batches: quads and 8 x 8 text in target pixels,
// origin top-left. No GL here, so layouts are checked without a context.
#include "circuitry/circuitry.h"
#include "kit/layout_record.h"

namespace {
void vertex(Circuitry::TermBatch& b, float x, float y, float u, float v, float r, float g, float bl, float a) {
    b.insert(b.end(), {x, y, u, v, r, g, bl, a});
}
}  // namespace

void Circuitry::termPushQuad(TermBatch& batch, float x, float y, float w, float h, float uLeft, float vTop,
                             float uRight, float vBottom, float r, float g, float b, float a) {
    const float x1 = x + w, y1 = y + h;
    vertex(batch, x, y, uLeft, vTop, r, g, b, a);
    vertex(batch, x1, y, uRight, vTop, r, g, b, a);
    vertex(batch, x1, y1, uRight, vBottom, r, g, b, a);
    vertex(batch, x, y, uLeft, vTop, r, g, b, a);
    vertex(batch, x1, y1, uRight, vBottom, r, g, b, a);
    vertex(batch, x, y1, uLeft, vBottom, r, g, b, a);
}

void Circuitry::termDrawText(TermBatch& batch, const std::string& text, float x, float y, float scale, float r,
                             float g, float b, float a) {
    const float cell = 8.0f * scale;
    layoutNoteText(text, x, y, cell, cell, true);
    float pen = x;
    for (char ch : text) {
        const unsigned c = static_cast<unsigned char>(ch);
        // Control bytes and the bytes of multi-byte sequences leave a blank
        // cell: the pen moves on whatever the byte is.
        if (c >= 32 && c <= 127)
            termPushQuad(batch, pen, y, cell, cell, static_cast<float>(c - 32) / 96.0f, 0.0f,
                         static_cast<float>(c - 31) / 96.0f, 1.0f, r, g, b, a);
        pen += cell;
    }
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
