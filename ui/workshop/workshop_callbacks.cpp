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

void saMouseButtonCallback(GLFWwindow*, int button, int action, int) {
    if (!g_socialArena) return;
    // Where the events had put the pointer when the button went down: the
    // window's "now" is later on a slow frame, on the next button already.
    g_socialArena->handleMouseButton(button, action, g_socialArena->mouseX, g_socialArena->mouseY);
}

void saCursorCallback(GLFWwindow*, double x, double y) {
    if (g_socialArena) g_socialArena->handleCursor(x, y);
}

void saScrollCallback(GLFWwindow*, double, double yOffset) {
    if (g_socialArena) g_socialArena->handleScroll(yOffset);
}

void installWorkshopCallbacks(GLFWwindow* window) {
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    // From where the pointer stands; later moves arrive as events, in order.
    if (g_socialArena) glfwGetCursorPos(window, &g_socialArena->mouseX, &g_socialArena->mouseY);
    glfwSetKeyCallback(window, saKeyCallback);
    glfwSetCharCallback(window, saCharCallback);
    glfwSetMouseButtonCallback(window, saMouseButtonCallback);
    glfwSetCursorPosCallback(window, saCursorCallback);
    glfwSetScrollCallback(window, saScrollCallback);
}
