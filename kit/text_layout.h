#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text layout for the 8x8 font, where every glyph is a cell 8 * scale pixels
// wide: measure a text, wrap it into lines, clip lines to a box and cut a
// line to fit, with or without a mark that says it was cut. Panels ask here
// instead of counting glyphs themselves, so a label and the box it is given
// agree on how wide it is.
//
// A count of "characters" below (maxChars) is a count of the cells the font
// draws: an ASCII byte is one, a character past ASCII takes the cells of the
// glyphs it is folded to (core/font_fold.h), and a byte that begins no
// well-formed character is one (empty) cell. Cuts and breaks fall between
// whole characters, never inside one.

// How many cells a text takes in the font: a byte each, but a character past
// ASCII takes the cells of the font's glyphs for it (core/font_fold.h), as
// the text is drawn.
size_t glyphCount(std::string_view text);
// The pixel width of a one-line text at this scale.
float textWidth(std::string_view text, float scale);
// The same for a text of `chars` cells (ASCII bytes), before the text exists.
float textWidth(size_t chars, float scale);

// The most glyphs of this scale whose width (as textWidth measures it) is no
// more than `width`, give or take a ten-thousandth of a glyph for rounding:
// 0 for a width under one glyph or below zero.
size_t glyphsThatFit(float width, float scale);
// The scale at which `chars` glyphs fill `width` pixels, never above
// `preferred` (a text of no glyphs keeps `preferred`): a label shrinks to its
// box rather than run past it.
float scaleToFit(size_t chars, float width, float preferred);

// How a wrap breaks a text into lines.
enum class WrapStyle {
    // Words are the runs between whitespace (blanks, tabs, newlines); a line
    // holds whole words one blank apart, and a word longer than a line
    // stands alone on its line, unbroken (it runs past the width).
    Words,
    // Breaks only at single blanks: a line ends at the last blank that
    // leaves it at most maxChars long, that one blank is dropped and every
    // other blank stays; a line with no blank to break at (past its first
    // byte) is cut at maxChars, mid-word (a character wider than the whole
    // line stands alone on it).
    BlankCut,
};

// Wraps text into lines of at most maxChars characters (see WrapStyle for a
// word longer than a line). Words style gives no line for an empty or blank
// text; BlankCut gives one empty line for an empty text.
std::vector<std::string> wrapText(const std::string& text, size_t maxChars, WrapStyle style = WrapStyle::Words);
// The same for lines of glyphs of this scale no wider than `width` pixels.
std::vector<std::string> wrapToWidth(const std::string& text, float width, float scale,
                                     WrapStyle style = WrapStyle::Words);
// Lays pieces that must not break (list entries) along lines `gap` apart:
// a piece goes on the current line while the line stays within maxChars,
// else starts a new one; a piece longer than a line stands alone.
std::vector<std::string> packPieces(const std::vector<std::string>& pieces, size_t maxChars, std::string_view gap);
// Cuts a line into rows of maxChars characters (the last one shorter, and
// one shorter where the next character's glyphs would cross the row's end),
// without regard to words; an empty line is one empty row.
std::vector<std::string> cutIntoRows(const std::string& line, size_t maxChars);

// Drops the lines past the first maxLines.
void clipLines(std::vector<std::string>& lines, size_t maxLines);
// How many rows stand inside a box: rows at first, first + step, ... (step
// > 0) counted while a row's position stays below `end`.
size_t rowsBefore(float first, float step, float end);

// A line cut to at most maxChars characters, with no mark.
std::string clipText(const std::string& text, size_t maxChars);
// clipText for glyphs of this scale in a line `width` pixels wide.
std::string clipToWidth(const std::string& text, float width, float scale);
// The longest start of a text no more than maxBytes bytes long that ends
// between whole characters: a length limit on text from elsewhere that
// leaves no stray piece of a character to draw as an empty cell.
std::string clipBytes(const std::string& text, size_t maxBytes);
// The last maxChars characters of a line (a field being typed into shows
// its end, where the caret is).
std::string clipTextStart(const std::string& text, size_t maxChars);

// Where a cut line's mark goes.
enum class MarkPlace {
    // The mark is inside the count: the cut text and its mark together are
    // at most maxChars long. Room for no more than the mark cuts the text
    // with no mark at all (a lone mark would say nothing of what was there).
    Inside,
    // The text keeps its first maxChars characters and the mark follows
    // them (for texts limited by length, not by a box).
    After,
};
// A text longer than maxChars cut and marked ("..." unless told otherwise);
// a text that fits is returned as it is.
std::string cutWithMark(const std::string& text, size_t maxChars, std::string_view mark = "...",
                        MarkPlace place = MarkPlace::Inside);
// cutWithMark for glyphs of this scale in a line `width` pixels wide.
std::string fitToWidth(const std::string& text, float width, float scale, std::string_view mark = "...");
