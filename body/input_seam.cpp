/*
 * Answers the input questions from GLFW on g_window and owns the single InputSeam whose slots
 * start out as these functions. Callers that go through inputSeam() follow a replaced slot, while
 * a direct call to a function here bypasses it.
 */
#include "body/input_seam.h"

#include <GLFW/glfw3.h>

#include "core/game_globals.h"

bool windowKeyDown(GLFWwindow* w, int key) { return w && glfwGetKey(w, key) == GLFW_PRESS; }

bool windowCursorCaptured() { return g_window && glfwGetInputMode(g_window, GLFW_CURSOR) == GLFW_CURSOR_DISABLED; }

void setWindowCursorCaptured(bool captured) {
    if (g_window) glfwSetInputMode(g_window, GLFW_CURSOR, captured ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
}

void windowCursorPos(double& x, double& y) {
    x = y = 0.0;
    if (g_window) glfwGetCursorPos(g_window, &x, &y);
}

void setWindowCursorPos(double x, double y) {
    if (g_window) glfwSetCursorPos(g_window, x, y);
}

void framebufferSizeOfWindow(int& w, int& h) {
    w = h = 0;
    if (g_window) glfwGetFramebufferSize(g_window, &w, &h);
}

// Joystick 2 is tried only when joystick 1 is absent, so a present joystick 1 with three axes
// fails outright. On false, axes is left unwritten.
bool firstJoystickAxes(float axes[4]) {
    int pad = -1;
    if (glfwJoystickPresent(GLFW_JOYSTICK_1)) pad = GLFW_JOYSTICK_1;
    else if (glfwJoystickPresent(GLFW_JOYSTICK_2)) pad = GLFW_JOYSTICK_2;
    if (pad < 0) return false;
    int count = 0;
    const float* a = glfwGetJoystickAxes(pad, &count);
    if (!a || count < 4) return false;
    for (int i = 0; i < 4; ++i) axes[i] = a[i];
    return true;
}

namespace {

InputSeam s_seam;

}  // namespace

InputSeam& inputSeam() { return s_seam; }

void resetInputSeam() { s_seam = InputSeam{}; }
