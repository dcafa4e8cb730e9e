#pragma once
#include <string>
#include <vector>

#include "kit/widgets/widget_panel.h"

// How a one-line text field looks.
struct TextFieldLook {
    float fill[4] = {0.1f, 0.1f, 0.1f, 0.9f};
    float edge[3] = {0.5f, 0.5f, 0.5f};
    float focusedEdge[3] = {1.0f, 1.0f, 1.0f};
    float edgeWidth = 2.0f;
    // Edges down the left and right sides too; false: only along the top
    // and the bottom.
    bool sideEdges = true;
    // A bevelled box of the fill (light top and left edges, dark bottom and
    // right, one pixel) instead of the edges above, focused or not.
    bool bevel = false;
    // The mark after the typed text where typing goes.
    const char* caret = "_";
    // A mark that always follows the text (and its caret): a unit, as the
    // "g" after a price in gold; a field with one shows no hint. Empty: none.
    const char* unit = "";
    float textScale = 2.0f;
    float text[3] = {1.0f, 1.0f, 1.0f};
    // The text's left edge from the field's, and the same room kept on the right.
    float padX = 8.0f;
    // The text centred in the field's height; false: its bottom stands textDy
    // above the field's.
    bool centred = true;
    float textDy = 0.0f;
    // A field not focused shows the end of its text too, as while typed
    // into (with no caret); false: its start, cut with "...".
    bool endWhenIdle = false;
    // Shown dimmed (in the text's colour at hintAlpha) while the field is
    // empty and no caret shows; empty: nothing.
    const char* hint = "";
    float hintAlpha = 0.35f;
    // The hint in a colour of its own (at hintAlpha) rather than the text's.
    bool hintOwnColour = false;
    float hintColour[3] = {1.0f, 1.0f, 1.0f};
    // A field of rows (a template, a note): its text and caret cut into rows
    // of rowChars glyphs, the first where the one line would stand and each
    // next rowStep below it; as many as stand inside the field, the last
    // ones (where typing goes) when there are more. It shows no hint and no
    // unit. 0: one line.
    size_t rowChars = 0;
    float rowStep = 0.0f;
    // The screen's own box under the text, in place of the edges or the
    // bevel above, for a look they cannot make; it notes to the layout record
    // what it draws. Null: the look's box.
    void (*box)(std::vector<float>& rects, const PmBtn& r, bool focused) = nullptr;
};

// A box painter that draws nothing: the field's text stands on a ground its
// screen drew round it (a list's row, an input bar).
void textFieldOnGround(std::vector<float>& rects, const PmBtn& r, bool focused);

// The text a field shows in a box of `width`: a focused field shows the end
// of its text (where typing goes), with the caret mark when caretShown; a
// field not focused shows the start of its text, cut with "..." (its end,
// with endWhenIdle); the look's unit follows either.
std::string textFieldShown(const std::string& text, float width, bool focused, bool caretShown,
                           const TextFieldLook& look);
// The rows a field of rows shows, its first `fit` rows' worth of room: the
// last `fit` rows of its text (and caret, when focused and caretShown) cut
// into rows of look.rowChars.
std::vector<std::string> textFieldRows(const std::string& text, size_t fit, bool focused, bool caretShown,
                                       const TextFieldLook& look);
// Draws the field over r (its box, then its text, or else its hint) and says
// whether the pointer pressed it in this call.
bool textField(WidgetPanel& panel, const PmBtn& r, const std::string& text, bool focused, bool caretShown,
               const TextFieldLook& look);
