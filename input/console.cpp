#include "input/console.h"

#include <algorithm>

#include <GLFW/glfw3.h>

#include "input/console_steps.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "kit/text_layout.h"

std::vector<std::string> g_consoleHistory;
int g_consoleScroll = 0;

std::vector<std::string> consoleLineRows(const std::string& line) {
    return wrapText(line, CONSOLE_ROW_CHARS, WrapStyle::BlankCut);
}

namespace {

int consoleRowsOf(const std::string& line) { return static_cast<int>(consoleLineRows(line).size()); }

}  // namespace

int maxConsoleScroll() {
    int rows = 0;
    for (const std::string& line : g_consoleHistory) rows += consoleRowsOf(line);
    return std::max(rows - CONSOLE_ROWS, 0);
}

std::vector<std::string>* g_consoleCapture = nullptr;

void consoleLog(const std::string& line) {
    if (g_consoleCapture) {
        g_consoleCapture->push_back(line);
        return;
    }
    g_consoleHistory.push_back(line);
    // The scroll counts rows back from the newest: the new line lands below
    // the rows being read, whether or not the oldest line makes room for it
    // (that one leaves above them).
    if (g_consoleScroll > 0) g_consoleScroll += consoleRowsOf(line);
    if (g_consoleHistory.size() > CONSOLE_HISTORY_MAX) g_consoleHistory.erase(g_consoleHistory.begin());
    g_consoleScroll = std::min(g_consoleScroll, maxConsoleScroll());
}

void scrollConsole(int rows) { g_consoleScroll = std::clamp(g_consoleScroll + rows, 0, maxConsoleScroll()); }

void toggleConsole() {
    g_consoleOpen = !g_consoleOpen;
    if (g_consoleOpen) g_consoleLine.clear();
    updateCursorMode();
}

void consoleKey(int key, int action) {
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return;
    if (key == GLFW_KEY_ESCAPE) {
        g_consoleOpen = false;
        updateCursorMode();
    } else if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) {
        if (g_consoleLine.empty()) return;
        // The line is taken first: a command may print, close the console or type.
        const std::string line = g_consoleLine;
        g_consoleLine.clear();
        g_consoleScroll = 0;  // the answer is read at the bottom
        g_consoleSteps.execute(line);
    } else if (key == GLFW_KEY_BACKSPACE) {
        if (!g_consoleLine.empty()) g_consoleLine.pop_back();
    } else if (key == GLFW_KEY_PAGE_UP) {
        scrollConsole(CONSOLE_ROWS - 1);
    } else if (key == GLFW_KEY_PAGE_DOWN) {
        scrollConsole(-(CONSOLE_ROWS - 1));
    }
}
