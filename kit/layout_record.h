#pragma once
// TEST SEAM. A record of what the 2D pushers append, for the layout test:
// while a record is installed (tests only), every text run and box a screen
// pushes is noted with its rectangle. In the game no record is installed and
// each pusher pays one test of a null pointer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class LayoutKind : uint8_t {
    Text,    // one run of glyphs on one line
    Button,  // a bevelled box: a button or a field
    Frame,   // a panel's corner frame
    Rect,    // a plain filled rectangle
};

// A rectangle in window pixels, y up from the bottom of the window.
struct LayoutEntry {
    LayoutKind kind = LayoutKind::Rect;
    float x = 0, y = 0, w = 0, h = 0;
    std::string text;  // a text run's bytes
};

struct LayoutRecord {
    std::vector<LayoutEntry> entries;
    // The window's height, for pushers that count y down from the top.
    float windowH = 0;
    // A scissor band set by the screen: what lies wholly outside it is not
    // seen, and what crosses it is cut to it.
    bool clipOn = false;
    float clip[4] = {0, 0, 0, 0};
};

extern LayoutRecord* g_layoutRecord;

// A run of `n` bytes starting at (x, y), `advance` pixels a glyph, `height`
// high, noted as the font draws it (folded, core/font_fold.h: a character
// past ASCII takes the cells of its glyphs); blanks at either end are left
// out. yDown: y is the run's top edge
// counted from the top of the window.
void layoutRecordText(const char* text, std::size_t n, float x, float y, float advance, float height,
                      bool yDown = false);
void layoutRecordBox(LayoutKind kind, float x, float y, float w, float h, bool yDown = false);
void layoutRecordClip(bool on, float x = 0, float y = 0, float w = 0, float h = 0);

// The one-line calls the pushers make.
inline void layoutNoteText(const std::string& s, float x, float y, float advance, float height, bool yDown = false) {
    if (g_layoutRecord) layoutRecordText(s.data(), s.size(), x, y, advance, height, yDown);
}
inline void layoutNoteBox(LayoutKind kind, float x, float y, float w, float h, bool yDown = false) {
    if (g_layoutRecord) layoutRecordBox(kind, x, y, w, h, yDown);
}
