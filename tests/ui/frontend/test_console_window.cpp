// The console's window: the newest lines it shows and the pointer's glyph
// over its history.
#include <algorithm>
#include <string>
#include <vector>

#include "input/console.h"
#include "input/input_fixture.h"
#include "ui/console_window.h"

namespace {

using ConsoleLog = InputGame;

// The y of the lower-left corner of glyph quad i.
float glyphY(const std::vector<float>& glyphs, size_t i) { return glyphs[i * PM_FLOATS_PER_QUAD + 1]; }
float glyphX(const std::vector<float>& glyphs, size_t i) { return glyphs[i * PM_FLOATS_PER_QUAD]; }

TEST_F(ConsoleLog, WindowShowsTheNewestFourteenLinesFromTheTop) {
    const std::string title = "CONSOLE  [/ or F3]  type 'help' for commands";
    const float x0 = (1280 - 600) / 2, y0 = (720 - 300) / 2;
    for (int n : {3, 20}) {
        g_consoleHistory.clear();
        for (int i = 0; i < n; ++i) consoleLog(std::string{'L', static_cast<char>('0' + i % 10)});
        g_consoleLine = "help";
        std::vector<float> shapes, glyphs;
        buildAdminConsole(1280, 720, shapes, glyphs);
        const int shown = std::min(n, 14);
        // Title, two glyphs a history line, then "> help_".
        ASSERT_EQ(glyphs.size() / PM_FLOATS_PER_QUAD, title.size() + 2 * shown + 7);
        EXPECT_FLOAT_EQ(glyphX(glyphs, 0), x0 + 6);
        EXPECT_FLOAT_EQ(glyphY(glyphs, 0), y0 + 284);
        const size_t first = title.size();
        EXPECT_FLOAT_EQ(glyphY(glyphs, first), y0 + 262);
        EXPECT_FLOAT_EQ(glyphY(glyphs, first + 2 * (shown - 1)), y0 + 262 - 16 * (shown - 1));
        EXPECT_FLOAT_EQ(glyphY(glyphs, first + 2 * shown), y0 + 3);  // the input bar
    }
}

// A row holds 73 characters (588 pixels between the 6-pixel margins); the
// scroll counts rows back from the newest.
struct RowsCase {
    const char* what;
    std::vector<std::string> history;
    int scroll;
    std::vector<std::string> rows;
};
TEST_F(ConsoleLog, HistoryLinesWrapIntoTheWindowsRows) {
    ASSERT_EQ(CONSOLE_ROW_CHARS, 73u);
    const std::string fits(73, 'a');
    const std::string word(40, 'w');
    const std::vector<std::string> twenty = [] {
        std::vector<std::string> h;
        for (int i = 0; i < 20; ++i) h.push_back("L" + std::to_string(i));
        return h;
    }();
    auto range = [&](int from, int to) {
        return std::vector<std::string>(twenty.begin() + from, twenty.begin() + to);
    };
    std::vector<std::string> thirteenThenLong = range(0, 13);
    thirteenThenLong.push_back(std::string(200, 'z'));
    const RowsCase cases[] = {
        {"a line that fits stays whole", {fits}, 0, {fits}},
        {"one past: broken at its last blank", {word + " " + word}, 0, {word, word}},
        {"no blank: cut at the width", {std::string(200, 'z')}, 0,
         {std::string(73, 'z'), std::string(73, 'z'), std::string(54, 'z')}},
        {"blanks inside a line are kept", {"name    level"}, 0, {"name    level"}},
        {"an empty line is an empty row", {"a", "", "b"}, 0, {"a", "", "b"}},
        {"the newest fourteen lines", twenty, 0, range(6, 20)},
        {"scrolled back two lines", twenty, 2, range(4, 18)},
        {"a scroll past the history shows none", twenty, 99, {}},
        {"a wrapped newest line pushes the oldest rows out", thirteenThenLong, 0,
         [&] {
             std::vector<std::string> r = range(2, 13);
             for (int k = 0; k < 2; ++k) r.push_back(std::string(73, 'z'));
             r.push_back(std::string(54, 'z'));
             return r;
         }()},
        {"scrolled back one row: the wrapped line above comes whole", {std::string(200, 'z'), "a"}, 1,
         {std::string(73, 'z'), std::string(73, 'z'), std::string(54, 'z')}},
        {"scrolled back into a wrapped line: its upper rows", {std::string(200, 'z'), "a"}, 2,
         {std::string(73, 'z'), std::string(73, 'z')}},
        {"the oldest line shown keeps only its end", {std::string(200, 'z'), "a", "b", "c", "d", "e", "f", "g", "h",
                                                       "i", "j", "k", "l"},
         0,
         {std::string(73, 'z'), std::string(54, 'z'), "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}},
    };
    for (const RowsCase& c : cases) EXPECT_EQ(consoleShownRows(c.history, c.scroll), c.rows) << c.what;
}

// Lines as long as a chat line, and a typed line as long: every glyph stands
// inside the window, the history's between its margins and under the title
// bar, the typed line's inside the input bar with its end and the caret shown.
TEST_F(ConsoleLog, LongLinesStayInsideTheWindow) {
    const float x0 = (1280 - 600) / 2, y0 = (720 - 300) / 2;
    g_consoleHistory.clear();
    for (int i = 0; i < 30; ++i) consoleLog(std::string(256, static_cast<char>('a' + i % 26)));
    g_consoleLine = std::string(255, 'x') + "y";
    std::vector<float> shapes, glyphs;
    buildAdminConsole(1280, 720, shapes, glyphs);
    const size_t titleGlyphs = std::string("CONSOLE  [/ or F3]  type 'help' for commands").size();
    const size_t n = glyphs.size() / PM_FLOATS_PER_QUAD;
    // A 256-character line is three rows of 73 and one of 37: the newest three
    // lines whole and the last two rows of the one before, then the field.
    ASSERT_EQ(n, titleGlyphs + 14 * 73 - 4 * (73 - 37) + 73);
    for (size_t i = titleGlyphs; i < n; ++i) {
        EXPECT_GE(glyphX(glyphs, i), x0 + 6) << i;
        EXPECT_LE(glyphX(glyphs, i) + 8, x0 + 594) << i;
        const bool typed = i >= n - 73;
        EXPECT_GE(glyphY(glyphs, i), typed ? y0 : y0 + 18) << i;
        EXPECT_LE(glyphY(glyphs, i) + 8, typed ? y0 + 18 : y0 + 280) << i;
    }
    // The typed line ends in "y_", its start scrolled out of the bar.
    EXPECT_FLOAT_EQ(glyphX(glyphs, n - 1), x0 + 6 + 72 * 8);
    EXPECT_FLOAT_EQ(glyphY(glyphs, n - 1), y0 + 3);
}

TEST_F(ConsoleLog, PointerGlyphOverTheHistory) {
    g_mouseX = 700;
    g_mouseY = 720 - 300;  // inside the history area
    std::vector<float> shapes, glyphs;
    buildAdminConsole(1280, 720, shapes, glyphs);
    EXPECT_EQ(g_cursorIcon, 2);
    g_cursorIcon = 0;
    g_mouseX = 10;
    buildAdminConsole(1280, 720, shapes, glyphs);
    EXPECT_EQ(g_cursorIcon, 1);
    g_cursorIcon = 3;  // a glyph another panel chose stays
    g_mouseX = 700;
    buildAdminConsole(1280, 720, shapes, glyphs);
    EXPECT_EQ(g_cursorIcon, 3);
}

}  // namespace
