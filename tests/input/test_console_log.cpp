// The console history and window, and the log file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/logger.h"
#include "input_fixture.h"

namespace {

using Console = InputGame;

TEST_F(Console, HistoryKeepsTheNewest200Lines) {
    for (int i = 0; i < 250; ++i) consoleLog("line " + std::to_string(i));
    ASSERT_EQ(g_consoleHistory.size(), 200u);
    EXPECT_EQ(g_consoleHistory.front(), "line 50");
    EXPECT_EQ(g_consoleHistory.back(), "line 249");
}

// The y of the lower-left corner of glyph quad i.
float glyphY(const std::vector<float>& glyphs, size_t i) { return glyphs[i * PM_FLOATS_PER_QUAD + 1]; }
float glyphX(const std::vector<float>& glyphs, size_t i) { return glyphs[i * PM_FLOATS_PER_QUAD]; }

TEST_F(Console, WindowShowsTheNewestFourteenLinesFromTheTop) {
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

TEST_F(Console, PointerGlyphOverTheHistory) {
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

TEST(Logger, AppendsWholeLinesAndKeepsEarlierContent) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "dm_logger_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "game.log";
    {
        std::ofstream(file) << "earlier\n";
    }
    {
        Logger log(file.string());
        ASSERT_TRUE(log.fileOpen());
        testing::internal::CaptureStdout();
        log.log("first");
        log.log("second");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "first\nsecond\n");
    }
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "earlier\nfirst\nsecond\n");
    std::filesystem::remove_all(dir);
}

TEST(Logger, UnwritableFileStillEchoesToStandardOutput) {
    Logger log("/nonexistent-dir-for-dunmarrow/game.log");
    EXPECT_FALSE(log.fileOpen());
    testing::internal::CaptureStdout();
    log.log("still here");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "still here\n");
}

}  // namespace
