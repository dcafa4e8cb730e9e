/*
 * Builds the pause menu's dimmed backdrop, window and buttons as lists of rectangles and glyphs,
 * and draws them in one flush. Building also writes the global button rectangles that click
 * handling tests, so what is drawn and what can be pressed come from the same numbers. The build
 * step takes the cursor as arguments and needs no window, which lets the click code run it for
 * layout alone.
 */
#include "ui/pause/pause_menu.h"

#include <GLFW/glfw3.h>

#include "kit/widgets/button.h"
#include "kit/widgets/framed_window.h"

namespace {

// A bevelled window with corner marks and nothing along its top: no title
// bar, no title, no close box (RESUME and Escape close the menu).
const FramedWindowLook PAUSE_FRAME{.edge = FramedWindowLook::Edge::Bevel,
                                   .ground = {0.12f, 0.12f, 0.15f, 0.92f},
                                   .edgeColour = {0.45f, 0.45f, 0.65f},
                                   .cornerArm = 8,
                                   .barHeight = 0,
                                   .closeSize = 0};

}  // namespace

PmBtn pm_btnResume, pm_btnSave, pm_btnSaveAs, pm_btnSound, pm_btnGraphics, pm_btnStats, pm_btnPerf, pm_btnQuit;
PmBtn g_statsClose, g_perfClose;

void buildPauseMenu(int w, int h, double cursorX, double cursorYTop, std::vector<float>& rects,
                    std::vector<float>& glyphs) {
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    // Centres the 300 by 472 window: 1280 by 720 gives px 490 and py 124. Smaller windows give
    // negative offsets, and the menu then runs past the edges evenly.
    const float px = (W - 300.0f) / 2.0f, py = (H - 472.0f) / 2.0f;
    // GLFW counts the cursor's y from the top, the panels from the bottom. In a window 720 high, a
    // cursor 100 below the top becomes 620.
    const float mx = static_cast<float>(cursorX), my = H - static_cast<float>(cursorYTop);
    pm_pushRect(rects, 0, 0, W, H, 0, 0, 0, 0.45f);
    WidgetPanel panel{rects, glyphs, PointerState{mx, my, false}};
    framedWindow(panel, PmBtn{px, py, 300, 472}, "", PAUSE_FRAME);
    auto paint = [&](PmBtn& r, float y, const char* label, float red, float green, float blue) {
        // The rectangle is stored before the button is drawn from it. Rows are 52 apart and 40
        // high, which leaves gaps of 12.
        r = PmBtn{px + 30, py + y, 240, 40};
        const ButtonFace face{.fill = {red, green, blue, 0.88f},
                              .textScale = 2,
                              .text = {0.92f, 0.92f, 0.92f},
                              .hoverText = {1, 1, 1}};
        button(panel, r, label, face);
    };
    paint(pm_btnResume, 386, "RESUME", 0.2f, 0.4f, 0.2f);
    paint(pm_btnSave, 334, "SAVE", 0.2f, 0.25f, 0.4f);
    paint(pm_btnSaveAs, 282, "SAVE AS", 0.25f, 0.2f, 0.4f);
    paint(pm_btnSound, 230, "SOUND", 0.2f, 0.3f, 0.35f);
    paint(pm_btnGraphics, 178, "GRAPHICS", 0.2f, 0.28f, 0.32f);
    paint(pm_btnStats, 126, "STATS", 0.25f, 0.35f, 0.2f);
    paint(pm_btnPerf, 74, "BENCHMARK", 0.3f, 0.28f, 0.18f);
    paint(pm_btnQuit, 22, "QUIT", 0.4f, 0.15f, 0.15f);
    pm_pushText(glyphs, "PAUSED", px + 78, py + 440, 3, 1, 1, 0.6f, 1);
}

void drawPauseMenu(int w, int h) {
    // Without a current context the cursor stays at (-1, -1), and no button lights up.
    double cx = -1, cy = -1;
    if (GLFWwindow* win = glfwGetCurrentContext()) glfwGetCursorPos(win, &cx, &cy);
    std::vector<float> rects, glyphs;
    buildPauseMenu(w, h, cx, cy, rects, glyphs);
    pm_flush(rects, glyphs, w, h);
}
