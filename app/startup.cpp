/*
 * Brings up GLFW, a window with a core OpenGL context, GLEW and ENet, in that order, and takes
 * ENet and GLFW down again. The order matters: GLEW can only load its functions once a context is
 * current.
 */
#include "app/startup.h"

#include <cstdio>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <enet/enet.h>

#include "core/graphics_settings.h"
#include "core/window_limits.h"

namespace {
GLVersion s_version;

GLFWwindow* createWindow(int major, int minor) {
    // Hints persist between window creations, so the reset lets each attempt start from the same
    // defaults.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, major);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, minor);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWwindow* window = glfwCreateWindow(1280, 720, "Dunmarrow!", nullptr, nullptr);
    // Below this the screens would not fit: their panels are laid out for it.
    if (window) glfwSetWindowSizeLimits(window, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT, GLFW_DONT_CARE, GLFW_DONT_CARE);
    return window;
}
}  // namespace

GLVersion contextVersion() { return s_version; }

int openGameWindow(GLFWwindow*& window) {
    window = nullptr;
    if (!glfwInit()) {
        std::fprintf(stderr, "Failed to init GLFW\n");
        return -1;
    }
    window = createWindow(4, 3);
    if (!window) {
        window = createWindow(3, 3);
        if (window) std::fprintf(stderr, "OpenGL 4.3 is not available; using an OpenGL 3.3 core context\n");
    }
    if (!window) {
        std::fprintf(stderr, "Failed to create window\n");
        glfwTerminate();
        return -1;
    }
    glfwMakeContextCurrent(window);
    // The swap interval belongs to the current context, so this has to follow
    // glfwMakeContextCurrent.
    glfwSwapInterval(g_vsyncEnabled ? 1 : 0);
    // A driver may return a newer compatible version than the one requested, so the actual numbers
    // are read back for contextVersion.
    s_version.major = glfwGetWindowAttrib(window, GLFW_CONTEXT_VERSION_MAJOR);
    s_version.minor = glfwGetWindowAttrib(window, GLFW_CONTEXT_VERSION_MINOR);

    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        std::fprintf(stderr, "Failed to init GLEW\n");
        return -1;
    }
    glGetError();  // GLEW's probe leaves an error behind on core contexts

    if (enet_initialize() != 0) {
        std::fprintf(stderr, "Failed to init ENet\n");
        return -1;
    }
    return 0;
}

void endFromFrontEnd() {
    enet_deinitialize();
    glfwTerminate();
}
