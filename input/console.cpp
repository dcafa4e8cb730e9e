#include "input/console.h"

#include <algorithm>

#include <GLFW/glfw3.h>

#include "input/console_steps.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "kit/overlay.h"

std::vector<std::string> g_consoleHistory;
int g_consoleScroll = 0;

namespace {
int maxConsoleScroll() { return std::max(static_cast<int>(g_consoleHistory.size()) - CONSOLE_ROWS, 0); }
}  // namespace

std::vector<std::string>* g_consoleCapture = nullptr;

void consoleLog(const std::string& line) {
    if (g_consoleCapture) {
        g_consoleCapture->push_back(line);
        return;
    }
    g_consoleHistory.push_back(line);
    if (g_consoleHistory.size() > CONSOLE_HISTORY_MAX)
        g_consoleHistory.erase(g_consoleHistory.begin());
    else if (g_consoleScroll > 0)
        ++g_consoleScroll;  // the new line lands below the lines being read
    g_consoleScroll = std::min(g_consoleScroll, maxConsoleScroll());
}

void scrollConsole(int lines) { g_consoleScroll = std::clamp(g_consoleScroll + lines, 0, maxConsoleScroll()); }

void buildAdminConsole(int width, int height, std::vector<float>& shapes, std::vector<float>& glyphs) {
    const float x0 = static_cast<float>((width - 600) / 2), y0 = static_cast<float>((height - 300) / 2);
    pm_pushBevelRect(shapes, x0 - 4, y0 - 4, 608, 308, 0.3f, 0.4f, 0.8f, 1.0f, false);
    pm_pushBevelRect(shapes, x0, y0, 600, 300, 0.05f, 0.05f, 0.12f, 0.92f, false);
    pm_pushPanelCorners(shapes, x0 - 4, y0 - 4, 608, 308, 0.5f, 0.6f, 1.0f, 8);
    pm_pushRect(shapes, x0, y0 + 280, 600, 20, 0.1f, 0.1f, 0.35f, 1.0f);
    pm_pushText(glyphs, "CONSOLE  [/ or F3]  type 'help' for commands", x0 + 6, y0 + 284, 1.1f, 0.5f, 0.7f, 1.0f,
                1.0f);

    const int scroll = std::clamp(g_consoleScroll, 0, maxConsoleScroll());
    const size_t n = g_consoleHistory.size() - static_cast<size_t>(scroll);
    const size_t first = n > CONSOLE_ROWS ? n - CONSOLE_ROWS : 0;
    float y = y0 + 262;
    for (size_t i = first; i < n; ++i, y -= 16)
        pm_pushText(glyphs, g_consoleHistory[i].c_str(), x0 + 6, y, 1.0f, 0.85f, 0.9f, 0.85f, 1.0f);

    pm_pushBevelRect(shapes, x0, y0, 600, 18, 0.08f, 0.08f, 0.2f, 1.0f, false);
    const std::string input = "> " + g_consoleLine + "_";
    pm_pushText(glyphs, input.c_str(), x0 + 6, y0 + 3, 1.0f, 0.3f, 1.0f, 0.5f, 1.0f);

    if (g_cursorIcon == 0) g_cursorIcon = 1;
    const double my = height - g_mouseY;
    if (g_mouseX >= x0 && g_mouseX <= x0 + 600 && my >= y0 + 18 && my <= y0 + 280 && g_cursorIcon == 1)
        g_cursorIcon = 2;
}

void drawAdminConsole(int width, int height) {
    std::vector<float> shapes, glyphs;
    buildAdminConsole(width, height, shapes, glyphs);
    pm_flush(shapes, glyphs, width, height);
}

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
