#include "ui/console_window.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "input/console.h"
#include "input/panel_state.h"
#include "kit/text_layout.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/scroll_list.h"
#include "kit/widgets/text_field.h"

namespace {

constexpr float CONSOLE_W = 600.0f, CONSOLE_H = 300.0f;
// The history's rows stand 6 pixels in from either side of the window, a
// row of CONSOLE_ROW_CHARS glyphs between them.
constexpr float CONSOLE_TEXT_DX = 6.0f;
static_assert(8.0f * CONSOLE_ROW_CHARS <= CONSOLE_W - 2.0f * CONSOLE_TEXT_DX);

// A bevelled window on a blue mount with corner marks round the mount, a
// flat title bar 20 high and no close box (the console's own keys close it).
const FramedWindowLook CONSOLE_FRAME{.edge = FramedWindowLook::Edge::Bevel,
                                     .ground = {0.05f, 0.05f, 0.12f, 0.92f},
                                     .edgeColour = {0.5f, 0.6f, 1.0f},
                                     .cornerArm = 8,
                                     .mount = 4,
                                     .mountColour = {0.3f, 0.4f, 0.8f, 1.0f},
                                     .barHeight = 20,
                                     .bar = {0.1f, 0.1f, 0.35f},
                                     .titleScale = 1.1f,
                                     .titleDx = CONSOLE_TEXT_DX,
                                     .titleDrop = 16,
                                     .title = {0.5f, 0.7f, 1.0f},
                                     .closeSize = 0};

// The line being typed: a bevelled bar along the window's foot, the prompt
// and the typed text 3 pixels up from its bottom.
const TextFieldLook CONSOLE_INPUT{.fill = {0.08f, 0.08f, 0.2f, 1.0f},
                                  .bevel = true,
                                  .textScale = 1.0f,
                                  .text = {0.3f, 1.0f, 0.5f},
                                  .padX = CONSOLE_TEXT_DX,
                                  .centred = false,
                                  .textDy = 3};

PmBtn consoleRect(int width, int height) {
    return {static_cast<float>((width - 600) / 2), static_cast<float>((height - 300) / 2), CONSOLE_W, CONSOLE_H};
}

}  // namespace

std::vector<std::string> consoleShownRows(const std::vector<std::string>& history, int scroll) {
    const size_t back = static_cast<size_t>(std::max(scroll, 0));
    const size_t want = CONSOLE_ROWS;
    std::vector<std::string> rows;
    // The rows from the newest line upwards, until the window's rows and the
    // rows scrolled past below them are all there.
    for (size_t i = history.size(); i-- > 0 && rows.size() < back + want;) {
        std::vector<std::string> wrapped = consoleLineRows(history[i]);
        rows.insert(rows.begin(), wrapped.begin(), wrapped.end());
    }
    if (back >= rows.size()) return {};
    rows.resize(rows.size() - back);
    if (rows.size() > want) rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(want));
    return rows;
}

void buildAdminConsole(int width, int height, std::vector<float>& shapes, std::vector<float>& glyphs) {
    const PmBtn r = consoleRect(width, height);
    const float my = static_cast<float>(height - g_mouseY);
    WidgetPanel panel{shapes, glyphs, PointerState{static_cast<float>(g_mouseX), my, false}};
    const FramedWindow w = framedWindow(panel, r, "CONSOLE  [/ or F3]  type 'help' for commands", CONSOLE_FRAME);

    // The history between the input bar and the title bar, the newest row lowest.
    const PmBtn input{r.x, r.y, r.w, 18};
    const PmBtn history{r.x, input.y + input.h, r.w, w.body.y + w.body.h - (input.y + input.h)};
    const int scroll = std::clamp(g_consoleScroll, 0, maxConsoleScroll());
    const std::vector<std::string> rows = consoleShownRows(g_consoleHistory, scroll);
    const ScrollListLayout list{history, r.y + 262, 16};
    scrollList(panel, list, 0.0f, rows.size(), [](size_t) { return 8.0f; },
               [&](size_t i, float y) {
                   pm_pushText(glyphs, rows[i], r.x + CONSOLE_TEXT_DX, y, 1.0f, 0.85f, 0.9f, 0.85f, 1.0f);
               });

    textField(panel, input, "> " + g_consoleLine, true, true, CONSOLE_INPUT);

    if (g_cursorIcon == 0) g_cursorIcon = 1;
    if (panel.hovers(history) && g_cursorIcon == 1) g_cursorIcon = 2;
}

void drawAdminConsole(int width, int height) {
    std::vector<float> shapes, glyphs;
    buildAdminConsole(width, height, shapes, glyphs);
    pm_flush(shapes, glyphs, width, height);
}
