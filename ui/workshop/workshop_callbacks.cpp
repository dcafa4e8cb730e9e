#include "ui/workshop/workshop_callbacks.h"

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "ui/workshop/social_arena.h"

void saKeyCallback(GLFWwindow*, int key, int, int action, int) {
    if (g_socialArena) g_socialArena->handleKey(key, action);
}

void saCharCallback(GLFWwindow*, unsigned codepoint) {
    if (g_socialArena) g_socialArena->handleChar(codepoint);
}

void saMouseButtonCallback(GLFWwindow* window, int button, int action, int) {
    if (!g_socialArena) return;
    // Where the cursor is now, not where the last move event left it.
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    g_socialArena->handleMouseButton(button, action, x, y);
}

void saCursorCallback(GLFWwindow*, double x, double y) {
    if (g_socialArena) g_socialArena->handleCursor(x, y);
}

void saScrollCallback(GLFWwindow*, double, double yOffset) {
    if (g_socialArena) g_socialArena->handleScroll(yOffset);
}

void installWorkshopCallbacks(GLFWwindow* window) {
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    glfwSetKeyCallback(window, saKeyCallback);
    glfwSetCharCallback(window, saCharCallback);
    glfwSetMouseButtonCallback(window, saMouseButtonCallback);
    glfwSetCursorPosCallback(window, saCursorCallback);
    glfwSetScrollCallback(window, saScrollCallback);
}
