/*
 * Forwards GLFW window events to the menu in g_menu and runs the blocking loop that polls events
 * and draws frames until the menu is finished or quit, or the window closes.
 */
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "ui/menu.h"
#include "ui/menu_callbacks.h"


void menuCursorCallback(GLFWwindow*, double x, double y) {
    if (g_menu) g_menu->handleCursor(x, y);
}

void menuMouseButtonCallback(GLFWwindow* window, int button, int action, int) {
    if (!g_menu) return;
    double x = 0, y = 0;
    // A button event carries no position, so it is asked for here, measured from the window's
    // top-left corner.
    glfwGetCursorPos(window, &x, &y);
    g_menu->handleMouseButton(x, y, button, action);
}

void menuKeyCallback(GLFWwindow*, int key, int, int action, int) {
    if (g_menu) g_menu->handleKey(key, action);
}

void menuCharCallback(GLFWwindow*, unsigned codepoint) {
    if (g_menu) g_menu->handleChar(codepoint);
}

void menuScrollCallback(GLFWwindow*, double, double yOffset) {
    if (g_menu) g_menu->handleScroll(yOffset);
}

void installMenuCallbacks(GLFWwindow* window) {
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    glfwSetCursorPosCallback(window, menuCursorCallback);
    glfwSetMouseButtonCallback(window, menuMouseButtonCallback);
    glfwSetKeyCallback(window, menuKeyCallback);
    glfwSetCharCallback(window, menuCharCallback);
    glfwSetScrollCallback(window, menuScrollCallback);
}

bool runFrontEnd(GLFWwindow* window, Menu& menu) {
    if (glfwWindowShouldClose(window)) return false;
    installMenuCallbacks(window);
    menu.refreshConstructList();
    menu.askModConsent();
    while (!menu.finished) {
        if (menu.quitRequested || glfwWindowShouldClose(window)) return false;
        glfwPollEvents();
        int W = 0, H = 0;
        // Read again each frame, so a resized window gets a matching viewport and layout.
        glfwGetFramebufferSize(window, &W, &H);
        glViewport(0, 0, W, H);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        menu.draw(W, H);
        glfwSwapBuffers(window);
    }
    // Quitting from the title sets finished and quitRequested together, which can end the loop
    // through its own condition; this test keeps that from counting as a start.
    return !menu.quitRequested && !glfwWindowShouldClose(window);
}
