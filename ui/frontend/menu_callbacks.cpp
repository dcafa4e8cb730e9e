#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "ui/frontend/front_end_pacing.h"
#include "ui/frontend/menu.h"
#include "ui/frontend/menu_callbacks.h"


void menuCursorCallback(GLFWwindow*, double x, double y) {
    if (g_menu) g_menu->handleCursor(x, y);
}

// A press counts where the events had put the pointer when the button went
// down. Asking the window where the pointer is now gives a later place on a
// slow frame: a quick hand that clicks a save's row and goes on to LOAD had
// its row press land on LOAD, and nothing was chosen.
void menuMouseButtonCallback(GLFWwindow*, int button, int action, int) {
    if (!g_menu) return;
    g_menu->handleMouseButton(g_menu->mouseX, g_menu->mouseY, button, action);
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
    // Moves made under another screen's callbacks reached no one here: start
    // from where the pointer stands; every move from now on arrives in order.
    if (g_menu) glfwGetCursorPos(window, &g_menu->mouseX, &g_menu->mouseY);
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
    // Only a caret moves on these screens by itself: left alone they slow down.
    FrontEndPacer frames(displayRefreshRate(window), true);
    while (!menu.finished) {
        if (menu.quitRequested || glfwWindowShouldClose(window)) return false;
        frames.beginFrame(glfwGetTime());
        glfwPollEvents();
        int W = 0, H = 0;
        glfwGetFramebufferSize(window, &W, &H);
        glViewport(0, 0, W, H);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        menu.draw(W, H);
        glfwSwapBuffers(window);
        frames.pace(glfwGetTime(), [](double seconds) {
            glfwWaitEventsTimeout(seconds);
            return glfwGetTime();
        });
    }
    return !menu.quitRequested && !glfwWindowShouldClose(window);
}
