/*
 * Gives a tool an OpenGL context without a visible window, reads its drawn pixels back into memory
 * and tears it all down again. GLFW is started by the open call and shut down by the close call,
 * so the readback belongs between the two. Because closing ends GLFW for the whole process, one
 * window must be closed before the next is opened.
 */
#include "common/gl_offscreen.h"

#include <cstring>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "kit/font_texture.h"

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
    // GLEW looks its functions up through the current context, so this must follow
    // glfwMakeContextCurrent, and glewExperimental has to be set before it.
    glReady = glewInit() == GLEW_OK;
    // GLEW's probe can leave an error behind; the renderers start clean.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!glReady) error = "cannot load the GL entry points";
    return window;
}

void closeOffscreenWindow(GLFWwindow* window) {
    // The kit's fonts die with this context; the next one makes its own.
    if (window) uiReleaseFontTextures();
    glfwDestroyWindow(window);
    glfwTerminate();
}

std::vector<uint8_t> readFramebufferTopFirst(int w, int h) {
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(h)), flipped(raw.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL hands back the bottom row first, so output row y is copied from row h - 1 - y: with h =
    // 4, row 0 comes from raw row 3.
    for (int y = 0; y < h; ++y) std::memcpy(&flipped[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(h - 1 - y) * row], row);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return flipped;
}
