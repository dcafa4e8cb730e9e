#include "input/install_input.h"

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "core/panel_flags.h"
#include "input/cursor_mode.h"
#include "input/key_dispatch.h"
#include "input/pointer.h"
#include "input/text_entry.h"

void installGameInput() {
    g_pmUpdateCursorMode = updateCursorMode;
    if (g_window) {
        glfwSetKeyCallback(g_window, keyCallback);
        glfwSetCharCallback(g_window, charCallback);
        glfwSetCursorPosCallback(g_window, mouseCallback);
        glfwSetScrollCallback(g_window, scrollCallback);
    }
    updateCursorMode();
}
