/*
 * Routes key, cursor and framebuffer access through one table of replaceable functions, filled at
 * start with calls to GLFW. inputSeam hands out the live table by reference, so a replaced member
 * stays in force until resetInputSeam builds the defaults again.
 */
#include "input/body/input_seam.h"

#include <GLFW/glfw3.h>

#include "core/game_globals.h"

namespace {

InputSeam glfwSeam() {
    InputSeam s;
    s.keyDown = [](GLFWwindow* w, int key) { return w && glfwGetKey(w, key) == GLFW_PRESS; };
    s.cursorCaptured = [] { return g_window && glfwGetInputMode(g_window, GLFW_CURSOR) == GLFW_CURSOR_DISABLED; };
    s.setCursorCaptured = [](bool captured) {
        if (g_window) glfwSetInputMode(g_window, GLFW_CURSOR, captured ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
    };
    s.cursorPos = [](double& x, double& y) {
        // Zeroed first, so without a window the caller reads 0, 0.
        x = y = 0.0;
        if (g_window) glfwGetCursorPos(g_window, &x, &y);
    };
    s.setCursorPos = [](double x, double y) {
        if (g_window) glfwSetCursorPos(g_window, x, y);
    };
    s.framebufferSize = [](int& w, int& h) {
        w = h = 0;
        if (g_window) glfwGetFramebufferSize(g_window, &w, &h);
    };
    return s;
}

InputSeam s_seam = glfwSeam();

}  // namespace

InputSeam& inputSeam() { return s_seam; }

void resetInputSeam() { s_seam = glfwSeam(); }
