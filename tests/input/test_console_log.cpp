// The console history, its scrolling by the wheel and the page keys, and the
// log file (the window's own drawing: tests/ui/frontend/test_console_window.cpp).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/logger.h"
#include "input_fixture.h"
#include "ui/console_window.h"

namespace {

using ConsoleLog = InputGame;

TEST_F(ConsoleLog, HistoryKeepsTheNewest200Lines) {
    for (int i = 0; i < 250; ++i) consoleLog("line " + std::to_string(i));
    ASSERT_EQ(g_consoleHistory.size(), 200u);
    EXPECT_EQ(g_consoleHistory.front(), "line 50");
    EXPECT_EQ(g_consoleHistory.back(), "line 249");
}

// The y of the lower-left corner of glyph quad i.
float glyphY(const std::vector<float>& glyphs, size_t i) { return glyphs[i * PM_FLOATS_PER_QUAD + 1]; }

// The glyph count of each history row the window shows, top to bottom.
std::vector<int> rowLengths() {
    std::vector<float> shapes, glyphs;
    buildAdminConsole(1280, 720, shapes, glyphs);
    const float y0 = (720 - 300) / 2;
    const size_t title = std::string("CONSOLE  [/ or F3]  type 'help' for commands").size();
    std::vector<int> rows;
    for (size_t i = title; i < glyphs.size() / PM_FLOATS_PER_QUAD; ++i) {
        const float y = glyphY(glyphs, i);
        if (y <= y0 + 3) break;  // the input bar
        const size_t row = static_cast<size_t>(std::lround((y0 + 262 - y) / 16));
        if (rows.size() <= row) rows.resize(row + 1, 0);
        ++rows[row];
    }
    return rows;
}

// Scrolling the history: the wheel (three lines a notch), Page Up and Page
// Down (a window less one line), never past the oldest or the newest line,
// and running a line comes back to the newest.
TEST_F(ConsoleLog, HistoryScrollsByWheelAndPageKeys) {
    g_consoleOpen = true;
    for (int i = 0; i < 40; ++i) consoleLog("L" + std::to_string(10 + i));  // L10 .. L49
    struct Step {
        const char* what;
        std::function<void()> act;
        int scroll;  // lines back from the newest afterwards
    };
    const Step steps[] = {
        {"wheel up one notch", [] { scrollCallback(nullptr, 0, 1); }, 3},
        {"page up", [] { press(GLFW_KEY_PAGE_UP); }, 16},
        {"page up stops at the oldest", [] { press(GLFW_KEY_PAGE_UP), press(GLFW_KEY_PAGE_UP); }, 26},
        {"wheel up at the oldest", [] { scrollCallback(nullptr, 0, 1); }, 26},
        {"a new line keeps the lines being read", [] { consoleLog("L50"); }, 27},
        {"page down", [] { repeat(GLFW_KEY_PAGE_DOWN); }, 14},
        {"wheel down past the newest", [] { for (int i = 0; i < 9; ++i) scrollCallback(nullptr, 0, -1); }, 0},
        {"wheel up two notches at once", [] { scrollCallback(nullptr, 0, 1), scrollCallback(nullptr, 0, 1); }, 6},
        {"running a line returns to the newest",
         [] {
             g_consoleSteps.execute = [](const std::string&) { consoleLog("answer"); };
             g_consoleLine = "x";
             press(GLFW_KEY_ENTER);
         },
         0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(g_consoleScroll, s.scroll);
    }
    EXPECT_EQ(inventory.selected, 0) << "the wheel never reached the hotbar";

    // What the window shows follows the scroll. History line i is i + 1
    // letters long, so a row's glyph count names the line it shows.
    g_consoleHistory.clear();
    g_consoleScroll = 0;
    for (int i = 0; i < 30; ++i) consoleLog(std::string(i + 1, 'x'));
    auto lines = [](int first) {
        std::vector<int> v;
        for (int i = first; i < first + CONSOLE_ROWS; ++i) v.push_back(i + 1);
        return v;
    };
    EXPECT_EQ(rowLengths(), lines(16)) << "the newest fourteen";
    for (int i = 0; i < 10; ++i) scrollCallback(nullptr, 0, 1);
    EXPECT_EQ(rowLengths(), lines(0)) << "scrolled to the top: the first line leads";
    press(GLFW_KEY_PAGE_DOWN);
    EXPECT_EQ(rowLengths(), lines(13));
}

// Lines wider than the window wrap onto several rows, and the scroll counts
// rows: every row of the history can be scrolled to, and a line landing
// below the rows being read keeps them in place however many rows it takes.
TEST_F(ConsoleLog, ScrollCountsTheRowsOfWrappedLines) {
    g_consoleOpen = true;
    // Ten lines of 256 characters without a blank: 73 + 73 + 73 + 37, four rows each.
    for (int i = 0; i < 10; ++i) consoleLog(std::string(1, static_cast<char>('a' + i)) + std::string(255, '-'));
    ASSERT_EQ(consoleLineRows(g_consoleHistory[0]).size(), 4u);
    EXPECT_EQ(maxConsoleScroll(), 40 - CONSOLE_ROWS);
    for (int i = 0; i < 10; ++i) scrollCallback(nullptr, 0, 1);
    EXPECT_EQ(g_consoleScroll, 26);
    const std::vector<std::string> top = consoleShownRows(g_consoleHistory, g_consoleScroll);
    ASSERT_EQ(top.size(), static_cast<size_t>(CONSOLE_ROWS));
    EXPECT_EQ(top.front()[0], 'a') << "scrolled to the top: the oldest line's first row leads";
    EXPECT_EQ(rowLengths(), (std::vector<int>{73, 73, 73, 37, 73, 73, 73, 37, 73, 73, 73, 37, 73, 73}));
    consoleLog(std::string(100, '+'));  // two rows below the ones being read
    EXPECT_EQ(g_consoleScroll, 28);
    EXPECT_EQ(consoleShownRows(g_consoleHistory, g_consoleScroll), top);
}

// A line with characters past ASCII (a chat line from another player) wraps
// at the row's 73 cells as the font draws them, at a blank where it can, and
// never inside a character: a dash is one cell, not three bytes.
TEST_F(ConsoleLog, LinesPastAsciiWrapAtTheCellsTheyDraw) {
    g_consoleOpen = true;
    std::string dashes;
    for (int i = 0; i < 36; ++i) dashes += "\xE2\x80\x94";
    struct Case {
        const char* what;
        std::string line;
        std::vector<std::string> rows;
        std::vector<int> drawn;  // glyphs a row
    } cases[] = {
        {"dashes wrap at the blank after them", dashes + " " + std::string(40, 'a'), {dashes, std::string(40, 'a')},
         {36, 40}},
        {"73 cells in 74 bytes fill one row", std::string(71, 'x') + "\xC3\xA9" + "y",
         {std::string(71, 'x') + "\xC3\xA9" + "y"}, {73}},
        {"a cut with no blank falls after a whole character", std::string(72, 'x') + "\xC3\xA9" + "yz",
         {std::string(72, 'x') + "\xC3\xA9", "yz"}, {73, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_consoleHistory.clear();
        g_consoleScroll = 0;
        consoleLog(c.line);
        EXPECT_EQ(consoleLineRows(c.line), c.rows);
        std::vector<int> drawn = rowLengths();
        drawn.erase(drawn.begin(), drawn.end() - static_cast<std::ptrdiff_t>(std::min(drawn.size(), c.drawn.size())));
        EXPECT_EQ(drawn, c.drawn);
    }
}

// Once the history is full a new line drops the oldest: a player scrolled
// back still sees the same rows, however many rows the new line takes.
TEST_F(ConsoleLog, AFullHistoryKeepsTheRowsBeingReadStill) {
    g_consoleOpen = true;
    for (size_t i = 0; i < CONSOLE_HISTORY_MAX; ++i) consoleLog("old " + std::to_string(i));
    ASSERT_EQ(g_consoleHistory.size(), CONSOLE_HISTORY_MAX);
    for (int i = 0; i < 10; ++i) scrollCallback(nullptr, 0, 1);  // thirty rows back
    ASSERT_EQ(g_consoleScroll, 30);
    const std::vector<std::string> read = consoleShownRows(g_consoleHistory, g_consoleScroll);
    ASSERT_EQ(read.size(), static_cast<size_t>(CONSOLE_ROWS));
    struct Arrival {
        const char* what;
        std::string line;
        int rows;
    };
    const Arrival arrivals[] = {
        {"a line of one row", "new", 1},
        {"a line of three rows", std::string(200, '+'), 3},
        {"an empty line", "", 1},
    };
    int scroll = g_consoleScroll;
    for (const Arrival& a : arrivals) {
        SCOPED_TRACE(a.what);
        consoleLog(a.line);
        EXPECT_EQ(g_consoleHistory.size(), CONSOLE_HISTORY_MAX);
        EXPECT_EQ(g_consoleHistory.back(), a.line);
        scroll += a.rows;
        EXPECT_EQ(g_consoleScroll, scroll);
        EXPECT_EQ(consoleShownRows(g_consoleHistory, g_consoleScroll), read);
    }
    // At the newest a new line is read at once.
    scrollConsole(-g_consoleScroll);
    consoleLog("latest");
    EXPECT_EQ(g_consoleScroll, 0);
    EXPECT_EQ(consoleShownRows(g_consoleHistory, 0).back(), "latest");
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
