#pragma once
// A hidden window with an OpenGL core context for the GL tests (Mesa's
// software renderer under Xvfb); errors the driver reports are collected.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

struct GLTestContext {
    GLFWwindow* window = nullptr;
    std::vector<std::string> errors;

    static void GLAPIENTRY onMessage(GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* msg,
                                     const void* user) {
        if (type == GL_DEBUG_TYPE_ERROR || severity == GL_DEBUG_SEVERITY_HIGH)
            static_cast<GLTestContext*>(const_cast<void*>(user))->errors.emplace_back(msg);
    }

    // False (and nothing left open) when there is no display or no context of
    // that version.
    bool open(int w, int h, int major = 4, int minor = 3) {
        if (!std::getenv("DISPLAY") || !glfwInit()) return false;
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, major);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, minor);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
        window = glfwCreateWindow(w, h, "GL test", nullptr, nullptr);
        if (!window) {
            glfwTerminate();
            return false;
        }
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK) {
            close();
            return false;
        }
        while (glGetError() != GL_NO_ERROR) {
        }  // GLEW may leave one behind on core profiles
        if (glDebugMessageCallback) {  // core from 4.3, an extension below
            glEnable(GL_DEBUG_OUTPUT);
            glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
            glDebugMessageCallback(onMessage, this);
        }
        return true;
    }
    void close() {
        if (window) {
            if (glDebugMessageCallback) glDebugMessageCallback(nullptr, nullptr);
            glfwDestroyWindow(window);
            window = nullptr;
        }
        glfwTerminate();
    }
    // Driver errors seen so far, plus anything glGetError still holds.
    std::vector<std::string> takeErrors() {
        for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) errors.push_back("glGetError " + std::to_string(e));
        std::vector<std::string> out;
        out.swap(errors);
        return out;
    }
};

// A suite whose tests share one W x H context of the given version; they are
// skipped without a display, and each starts with no errors pending.
template <int W, int H, int Major = 4, int Minor = 3>
class GLSuite : public ::testing::Test {
protected:
    static inline GLTestContext gl;
    static inline bool ok = false;
    static void SetUpTestSuite() { ok = gl.open(W, H, Major, Minor); }
    static void TearDownTestSuite() {
        if (ok) gl.close();
        ok = false;
    }
    void SetUp() override {
        if (!ok) GTEST_SKIP() << "no OpenGL " << Major << "." << Minor << " display";
        gl.takeErrors();
    }
};
