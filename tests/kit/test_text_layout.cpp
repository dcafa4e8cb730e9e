#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/text_layout.h"

namespace {

using Lines = std::vector<std::string>;

// One text laid into a box `width` pixels wide at `scale`: what each of the
// routine's ways of fitting it gives.
struct FitCase {
    const char* what;
    std::string text;
    float width;
    float scale;
    size_t glyphs;     // glyphsThatFit(width, scale)
    Lines words;       // wrapToWidth, Words
    Lines blankCut;    // wrapToWidth, BlankCut
    std::string cut;   // clipText to the glyphs that fit
    std::string dots;  // fitToWidth with "..."
};

const FitCase FIT_CASES[] = {
    {"empty text", "", 48, 1, 6, {}, {""}, "", ""},
    {"blank text", "   ", 48, 1, 6, {}, {"   "}, "   ", "   "},
    {"exact fit", "abc de", 48, 1, 6, {"abc de"}, {"abc de"}, "abc de", "abc de"},
    {"one over", "abc def", 48, 1, 6, {"abc", "def"}, {"abc", "def"}, "abc de", "abc..."},
    {"long word", "abcdefghij xy", 32, 1, 4, {"abcdefghij", "xy"}, {"abcd", "efgh", "ij", "xy"}, "abcd", "a..."},
    {"several spaces", "ab   cd  ef", 56, 1, 7, {"ab cd", "ef"}, {"ab   cd", " ef"}, "ab   cd", "ab  ..."},
    {"newline and tab", "one\ttwo\n\nthree", 72, 1, 9, {"one two", "three"}, {"one\ttwo\n\n", "three"}, "one\ttwo\n\n",
     "one\ttw..."},
    {"mark of 3 in 3", "abcd", 24, 1, 3, {"abcd"}, {"abc", "d"}, "abc", "abc"},
    {"mark of 3 in 2", "abcd", 16, 1, 2, {"abcd"}, {"ab", "cd"}, "ab", "ab"},
    {"mark of 3 in 1", "abcd", 8, 1, 1, {"abcd"}, {"a", "b", "c", "d"}, "a", "a"},
    {"mark of 3 in 0", "abcd", 7.9f, 1, 0, {"abcd"}, {"a", "b", "c", "d"}, "", ""},
    {"mark of 3 in 4", "abcde", 32, 1, 4, {"abcde"}, {"abcd", "e"}, "abcd", "a..."},
    {"scale 2 exact", "ab cd", 80, 2, 5, {"ab cd"}, {"ab cd"}, "ab cd", "ab cd"},
    {"scale 2 one short", "ab cd", 79, 2, 4, {"ab", "cd"}, {"ab", "cd"}, "ab c", "a..."},
    {"scale 3", "ab cd ef", 120, 3, 5, {"ab cd", "ef"}, {"ab cd", "ef"}, "ab cd", "ab..."},
    {"scale 3 under a glyph", "ab", 23, 3, 0, {"ab"}, {"a", "b"}, "", ""},
    {"negative width", "ab", -8, 1, 0, {"ab"}, {"a", "b"}, "", ""},
    {"odd scale exact", "abcdefghij", 68, 0.85f, 10, {"abcdefghij"}, {"abcdefghij"}, "abcdefghij", "abcdefghij"},
};

}  // namespace

TEST(TextLayout, FitsATextToABox) {
    for (const FitCase& c : FIT_CASES) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(glyphsThatFit(c.width, c.scale), c.glyphs);
        EXPECT_EQ(wrapToWidth(c.text, c.width, c.scale, WrapStyle::Words), c.words);
        EXPECT_EQ(wrapToWidth(c.text, c.width, c.scale, WrapStyle::BlankCut), c.blankCut);
        EXPECT_EQ(clipText(c.text, c.glyphs), c.cut);
        EXPECT_EQ(clipToWidth(c.text, c.width, c.scale), c.cut);
        EXPECT_EQ(fitToWidth(c.text, c.width, c.scale), c.dots);
        // Whatever is cut to the box stays inside it (to a rounding).
        EXPECT_LE(textWidth(c.dots, c.scale), std::max(c.width, 0.0f) + 1e-3f * c.scale);
    }
}

TEST(TextLayout, MeasuresEightPixelsAGlyph) {
    struct Case {
        std::string text;
        float scale;
        float width;
    };
    const Case cases[] = {{"", 1, 0}, {"a", 1, 8}, {"abc", 2, 48}, {"abcd", 3, 96}, {"ab", 0.85f, 8.0f * 0.85f * 2.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(textWidth(c.text, c.scale), c.width) << c.text;
        EXPECT_EQ(textWidth(c.text.size(), c.scale), c.width) << c.text;
    }
}

// A text is measured as the font draws it: a character past ASCII takes the
// cells of the glyphs it is drawn with, not one a byte; a byte that begins no
// character keeps its (empty) cell.
TEST(TextLayout, MeasuresTheGlyphsACharacterPastAsciiIsDrawnWith) {
    struct Case {
        std::string text;
        size_t cells;
    } cases[] = {
        {"a\xE2\x80\x94" "b", 3},          // an em dash: "-"
        {"\xE2\x80\xA2 Shield Wall", 13},   // a bullet: "*"
        {"Wait\xE2\x80\xA6", 7},            // an ellipsis: "..."
        {"caf\xC3\xA9", 4},                  // no glyph for it: "?"
        {std::string("A") + char(200) + "B", 3},
        {"plain", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glyphCount(c.text), c.cells) << c.text;
        EXPECT_EQ(textWidth(c.text, 1.5f), 12.0f * static_cast<float>(c.cells)) << c.text;
    }
}

TEST(TextLayout, ShrinksALabelToItsBox) {
    struct Case {
        const char* what;
        size_t chars;
        float width, preferred, scale;
    };
    const Case cases[] = {
        {"fits at the preferred scale", 4, 68, 1.1f, 1.1f},
        {"exactly fills at the preferred scale", 5, 40, 1.0f, 1.0f},
        {"one glyph over shrinks", 6, 40, 1.0f, 40.0f / 48.0f},
        {"a long name shrinks", 17, 68, 1.1f, 68.0f / 136.0f},
        {"no glyphs keeps the preferred scale", 0, 10, 1.25f, 1.25f},
        {"no room at all", 3, 0, 1.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float s = scaleToFit(c.chars, c.width, c.preferred);
        EXPECT_FLOAT_EQ(s, c.scale);
        EXPECT_LE(s, c.preferred);
        // What it gives fits: the label measured at that scale is inside its box.
        if (c.chars > 0) EXPECT_LE(textWidth(c.chars, s), c.width * (1.0f + 1e-6f));
    }
}

TEST(TextLayout, CutsWithAMark) {
    struct Case {
        std::string text;
        size_t maxChars;
        std::string mark;
        MarkPlace place;
        std::string shown;
    };
    const Case cases[] = {
        {"abcdef", 6, "...", MarkPlace::Inside, "abcdef"},
        {"abcdefg", 6, "...", MarkPlace::Inside, "abc..."},
        {"abcdefg", 6, "..", MarkPlace::Inside, "abcd.."},
        {"abcdefg", 6, "~", MarkPlace::Inside, "abcde~"},
        {"abcdefg", 1, "~", MarkPlace::Inside, "a"},
        {"abcdefg", 0, "~", MarkPlace::Inside, ""},
        {"abcdefg", 2, "..", MarkPlace::Inside, "ab"},
        {"abcdef", 6, "...", MarkPlace::After, "abcdef"},
        {"abcdefg", 6, "...", MarkPlace::After, "abcdef..."},
        {"abcdefg", 0, "...", MarkPlace::After, "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutWithMark(c.text, c.maxChars, c.mark, c.place), c.shown) << c.text << " in " << c.maxChars;
}

TEST(TextLayout, PacksPiecesAndCutsRows) {
    EXPECT_EQ(packPieces({}, 10, "  "), Lines{});
    EXPECT_EQ(packPieces({"Events: a(1)", "bb(2)", "c(3)"}, 19, "  "), (Lines{"Events: a(1)  bb(2)", "c(3)"}));
    EXPECT_EQ(packPieces({"Events: a(1)", "bb(2)", "c(3)"}, 18, "  "), (Lines{"Events: a(1)", "bb(2)  c(3)"}));
    EXPECT_EQ(packPieces({"toolongpiece", "x"}, 4, " "), (Lines{"toolongpiece", "x"}));

    EXPECT_EQ(cutIntoRows("", 4), Lines{""});
    EXPECT_EQ(cutIntoRows("abcd", 4), Lines{"abcd"});
    EXPECT_EQ(cutIntoRows("abcde", 4), (Lines{"abcd", "e"}));
    EXPECT_EQ(cutIntoRows("abcdefgh", 4), (Lines{"abcd", "efgh"}));
    EXPECT_EQ(cutIntoRows("abc", 0), Lines{"abc"});
}

TEST(TextLayout, ClipsLinesToABox) {
    Lines lines{"a", "b", "c"};
    clipLines(lines, 5);
    EXPECT_EQ(lines, (Lines{"a", "b", "c"}));
    clipLines(lines, 2);
    EXPECT_EQ(lines, (Lines{"a", "b"}));
    clipLines(lines, 0);
    EXPECT_TRUE(lines.empty());

    struct Case {
        float first, step, end;
        size_t rows;
    };
    const Case cases[] = {{181, 19, 181, 0}, {181, 19, 181.5f, 1}, {181, 19, 200, 1}, {181, 19, 200.5f, 2},
                          {181, 19, 100, 0}, {0, 14, 70, 5}};
    for (const Case& c : cases) EXPECT_EQ(rowsBefore(c.first, c.step, c.end), c.rows) << c.first << " to " << c.end;
}

namespace {

// Characters past ASCII: "\xC3\xA9" (e acute, two bytes, drawn "?"), an em
// dash (three bytes, drawn "-"), an ellipsis (three bytes, drawn "...") and
// bytes that begin no character (one empty cell each).
#define TL_E "\xC3\xA9"
#define TL_DASH "\xE2\x80\x94"
#define TL_DOTS "\xE2\x80\xA6"

// One text cut and wrapped to maxChars cells every way the routine has.
struct WholeCharCase {
    const char* what;
    std::string text;
    size_t maxChars;
    std::string clip;       // clipText
    std::string clipStart;  // clipTextStart
    std::string dots;       // cutWithMark, "..." inside
    Lines rows;             // cutIntoRows
    Lines blankCut;         // wrapText, BlankCut
    Lines words;            // wrapText, Words
};

const WholeCharCase WHOLE_CHAR_CASES[] = {
    {"a two-byte character at the cut", "ab" TL_E "cd", 3, "ab" TL_E, TL_E "cd", "ab" TL_E, {"ab" TL_E, "cd"},
     {"ab" TL_E, "cd"}, {"ab" TL_E "cd"}},
    {"a three-byte character at the cut", "abc" TL_DASH "ef", 4, "abc" TL_DASH, "c" TL_DASH "ef", "a...",
     {"abc" TL_DASH, "ef"}, {"abc" TL_DASH, "ef"}, {"abc" TL_DASH "ef"}},
    {"a character of three glyphs across the cut", "ab" TL_DOTS "c", 4, "ab", TL_DOTS "c", "a...",
     {"ab", TL_DOTS "c"}, {"ab", TL_DOTS "c"}, {"ab" TL_DOTS "c"}},
    {"an invalid byte is one cell", "ab\xFF" "cd", 3, "ab\xFF", "\xFF" "cd", "ab\xFF", {"ab\xFF", "cd"},
     {"ab\xFF", "cd"}, {"ab\xFF" "cd"}},
    {"a sequence cut short is a cell a byte", "ab\xE2\x80", 3, "ab\xE2", "b\xE2\x80", "ab\xE2", {"ab\xE2", "\x80"},
     {"ab\xE2", "\x80"}, {"ab\xE2\x80"}},
    {"a line measured in cells, not bytes", "caf" TL_E " au lait", 7, "caf" TL_E " au", "au lait", "caf" TL_E "...",
     {"caf" TL_E " au", " lait"}, {"caf" TL_E " au", "lait"}, {"caf" TL_E " au", "lait"}},
    {"a dash before the blank a line breaks at", "ab" TL_DASH "cd ef", 5, "ab" TL_DASH "cd", "cd ef", "ab...",
     {"ab" TL_DASH "cd", " ef"}, {"ab" TL_DASH "cd", "ef"}, {"ab" TL_DASH "cd", "ef"}},
    {"seven bytes in five cells fit five", "ab" TL_DASH "cd", 5, "ab" TL_DASH "cd", "ab" TL_DASH "cd",
     "ab" TL_DASH "cd", {"ab" TL_DASH "cd"}, {"ab" TL_DASH "cd"}, {"ab" TL_DASH "cd"}},
    {"a character wider than the row stands alone", TL_DOTS TL_DOTS, 2, "", "", "", {TL_DOTS, TL_DOTS},
     {TL_DOTS, TL_DOTS}, {TL_DOTS TL_DOTS}},
};

}  // namespace

// Cuts and wraps fall between whole characters and count the cells the font
// draws: a character is never split (its stray bytes would show as empty
// cells), and a text of characters past ASCII is not cut short of its room.
TEST(TextLayout, CutsAndWrapsBetweenWholeCharacters) {
    for (const WholeCharCase& c : WHOLE_CHAR_CASES) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(clipText(c.text, c.maxChars), c.clip);
        EXPECT_EQ(clipTextStart(c.text, c.maxChars), c.clipStart);
        EXPECT_EQ(cutWithMark(c.text, c.maxChars), c.dots);
        EXPECT_EQ(cutIntoRows(c.text, c.maxChars), c.rows);
        EXPECT_EQ(wrapText(c.text, c.maxChars, WrapStyle::BlankCut), c.blankCut);
        EXPECT_EQ(wrapText(c.text, c.maxChars, WrapStyle::Words), c.words);
        // The same at a width of that many glyphs.
        const float width = textWidth(c.maxChars, 1.25f);
        EXPECT_EQ(clipToWidth(c.text, width, 1.25f), c.clip);
        EXPECT_EQ(fitToWidth(c.text, width, 1.25f), c.dots);
        EXPECT_EQ(wrapToWidth(c.text, width, 1.25f, WrapStyle::BlankCut), c.blankCut);
        // Whatever is cut to the room stays inside it.
        for (const std::string& cut : {c.clip, c.clipStart, c.dots}) EXPECT_LE(glyphCount(cut), c.maxChars) << cut;
    }
    EXPECT_EQ(packPieces({"a" TL_DASH "b", "cd"}, 6, " "), Lines{"a" TL_DASH "b cd"});
    EXPECT_EQ(packPieces({"a" TL_DASH "b", "cd"}, 5, " "), (Lines{"a" TL_DASH "b", "cd"}));
    EXPECT_EQ(cutWithMark("abc" TL_DASH "ef", 4, "~", MarkPlace::After), "abc" TL_DASH "~");
}

// A length limit in bytes (on text from elsewhere) ends between characters.
TEST(TextLayout, ClipsBytesBetweenWholeCharacters) {
    struct Case {
        std::string text;
        size_t maxBytes;
        std::string kept;
    } cases[] = {
        {"ab" TL_DASH "c", 6, "ab" TL_DASH "c"}, {"ab" TL_DASH "c", 5, "ab" TL_DASH},
        {"ab" TL_DASH "c", 4, "ab"},              {"ab" TL_DASH "c", 3, "ab"},
        {"ab" TL_DASH "c", 0, ""},                {"x" TL_E, 2, "x"},
        {"a\xFF" "b", 2, "a\xFF"},                {"ab\xE2\x80", 3, "ab\xE2"},
    };
    for (const Case& c : cases) EXPECT_EQ(clipBytes(c.text, c.maxBytes), c.kept) << c.text << " to " << c.maxBytes;
}
