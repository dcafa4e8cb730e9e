// The console's window: the newest lines it shows and the pointer's glyph
// over its history.
#include <string>
#include <vector>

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
