#include "common/gl_offscreen.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

GLFWwindow* openOffscreenWindow(int w, int h, int major, const char* title, bool& glReady, std::string& error) {
    glReady = false;
    if (!glfwInit()) {
        error = "no display for a GL context";
        return nullptr;
    }
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, major);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWwindow* window = glfwCreateWindow(w, h, title, nullptr, nullptr);
    if (!window) {
        glfwTerminate();
        error = "cannot open a window with OpenGL " + std::to_string(major) + ".3";
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    glReady = glewInit() == GLEW_OK;
    // GLEW's probe can leave an error behind; the renderers start clean.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!glReady) error = "cannot load the GL entry points";
    return window;
}

void closeOffscreenWindow(GLFWwindow* window) {
    glfwDestroyWindow(window);
    glfwTerminate();
}
