#include "ui/console_window.h"

#include <algorithm>
#include <string>

#include "input/console.h"
#include "input/panel_state.h"
#include "kit/overlay.h"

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
