#include "input/install_input.h"

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "body/input_seam.h"
#include "input/cursor_mode.h"
#include "input/key_dispatch.h"
#include "input/panel_state.h"
#include "input/pointer.h"
#include "input/text_entry.h"

void installGameInput() {
    if (g_window) {
        glfwSetKeyCallback(g_window, keyCallback);
        glfwSetCharCallback(g_window, charCallback);
        glfwSetCursorPosCallback(g_window, mouseCallback);
        glfwSetScrollCallback(g_window, scrollCallback);
    }
    // The moves made on the title screens reached its own callbacks: start from
    // where the pointer stands; every move from now on arrives in order.
    InputSeam& seam = inputSeam();
    if (!seam.cursorCaptured()) seam.cursorPos(g_mouseX, g_mouseY);
    updateCursorMode();
}
