/*
 * Paints a text field and answers its press in one call. textField lays down the ground first,
 * then the text over it: rows when rowChars is set, otherwise one line, or the hint when that line
 * comes out empty. textFieldShown and textFieldRows pick the visible part of the text. Text, focus
 * and caret state come in with each call and are not kept here.
 */
#include "kit/widgets/text_field.h"

#include <cstddef>

#include "kit/layout_record.h"
#include "kit/text_layout.h"

// As a non-null box it wins over the bevel and the edges in textField, so neither shapes nor a
// layout note are made.
void textFieldOnGround(std::vector<float>&, const PmBtn&, bool) {}

std::string textFieldShown(const std::string& text, float width, bool focused, bool caretShown,
                           const TextFieldLook& l) {
    const float room = width - 2.0f * l.padX;
    if (!focused && !l.endWhenIdle) return fitToWidth(text + l.unit, room, l.textScale);
    // The caret goes in before the unit: "12" with caret "_" and unit "g" reads "12_g".
    const std::string typed = (focused && caretShown ? text + l.caret : text) + l.unit;
    return clipTextStart(typed, glyphsThatFit(room, l.textScale));
}

std::vector<std::string> textFieldRows(const std::string& text, size_t fit, bool focused, bool caretShown,
                                       const TextFieldLook& l) {
    std::vector<std::string> rows = cutIntoRows(focused && caretShown ? text + l.caret : text, l.rowChars);
    // Drops rows from the front: 5 rows with fit 3 lose the first 2. The size test keeps the erase
    // end from falling before begin().
    if (rows.size() > fit) rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(fit));
    return rows;
}

bool textField(WidgetPanel& p, const PmBtn& r, const std::string& text, bool focused, bool caretShown,
               const TextFieldLook& l) {
    if (l.box) {
        l.box(p.rects, r, focused);
    } else if (l.bevel) {
        // The bevel is the field's one box to the layout record.
        pm_pushBevelRect(p.rects, r.x, r.y, r.w, r.h, l.fill[0], l.fill[1], l.fill[2], l.fill[3], false);
    } else {
        // The field is one box to the layout record; its edges are its own shapes.
        layoutNoteBox(LayoutKind::Button, r.x, r.y, r.w, r.h);
        auto quad = [&](float x, float y, float w, float h, const float* c, float a) {
            pm_pushQuad(p.rects, x, y, x + w, y + h, 0.0f, 0.0f, 0.0f, 0.0f, c[0], c[1], c[2], a);
        };
        quad(r.x, r.y, r.w, r.h, l.fill, l.fill[3]);
        const float* e = focused ? l.focusedEdge : l.edge;
        const float t = l.edgeWidth;
        // y runs upward, so this is the top edge: y 100, h 30 and t 2 cover 128 to 130.
        quad(r.x, r.y + r.h - t, r.w, t, e, 1.0f);
        quad(r.x, r.y, r.w, t, e, 1.0f);
        if (l.sideEdges) {
            quad(r.x, r.y, t, r.h, e, 1.0f);
            quad(r.x + r.w - t, r.y, t, r.h, e, 1.0f);
        }
    }
    const float textY = l.centred ? pm_textMiddle(r, l.textScale) : r.y + l.textDy;
    // With the first row 40 above the field's foot and a rowStep of 20, rows stand at 40, 20 and
    // 0. Without a positive rowStep only one is allowed, as more would not move down.
    if (l.rowChars > 0) {
        // Rows stand while their foot stays on the field.
        const size_t fit = l.rowStep > 0.0f ? rowsBefore(0.0f, l.rowStep, textY - r.y + 1e-3f) : 1;
        const std::vector<std::string> rows = textFieldRows(text, fit, focused, caretShown, l);
        for (size_t i = 0; i < rows.size(); ++i)
            pm_pushText(p.glyphs, rows[i], r.x + l.padX, textY - l.rowStep * static_cast<float>(i), l.textScale,
                        l.text[0], l.text[1], l.text[2], 1.0f, p.textStyle);
        return p.pressedIn(r);
    }
    const std::string shown = textFieldShown(text, r.w, focused, caretShown, l);
    if (!shown.empty()) {
        pm_pushText(p.glyphs, shown.c_str(), r.x + l.padX, textY, l.textScale, l.text[0],
                    l.text[1], l.text[2], 1.0f, p.textStyle);
    } else if (l.hint[0] != '\0') {
        const std::string hint = fitToWidth(l.hint, r.w - 2.0f * l.padX, l.textScale);
        const float* c = l.hintOwnColour ? l.hintColour : l.text;
        pm_pushText(p.glyphs, hint, r.x + l.padX, textY, l.textScale, c[0], c[1], c[2], l.hintAlpha, p.textStyle);
    }
    return p.pressedIn(r);
}
