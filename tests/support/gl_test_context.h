#pragma once
// A hidden window with an OpenGL core context for the GL tests (Mesa's
// software renderer under Xvfb); errors the driver reports are collected.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/font_texture.h"
#include "render/fx/hud_overlay.h"

// True where a missing display is a fault, not a reason to skip: in CI
// (CI=true) and under ./test.sh, which starts its own X server and sets
// DM_REQUIRE_DISPLAY=1. Only a developer running one binary by hand may skip.
inline bool glDisplayRequired() {
    const char* ci = std::getenv("CI");
    const char* req = std::getenv("DM_REQUIRE_DISPLAY");
    auto yes = [](const char* v) { return v && (std::string(v) == "true" || std::string(v) == "1"); };
    return yes(ci) || yes(req);
}

// Ends the current test when no GL display is at hand: a failure where one is
// required (the message names what is missing), else a skip.
#define DM_GL_UNAVAILABLE(why)                                                                    \
    do {                                                                                          \
        if (glDisplayRequired())                                                                  \
            GTEST_FAIL() << why << " (a display is required here: CI=true or DM_REQUIRE_DISPLAY=1)"; \
        else                                                                                      \
            GTEST_SKIP() << why;                                                                  \
    } while (0)

// Why there is no display, or empty when DISPLAY is set.
inline std::string missingDisplay() {
    const char* d = std::getenv("DISPLAY");
    return (d && *d) ? std::string() : std::string("no display: DISPLAY is not set");
}

struct GLTestContext {
    GLFWwindow* window = nullptr;
    std::vector<std::string> errors;
    std::string whyNot;  // why the last open failed

    static void GLAPIENTRY onMessage(GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* msg,
                                     const void* user) {
        if (type == GL_DEBUG_TYPE_ERROR || severity == GL_DEBUG_SEVERITY_HIGH)
            static_cast<GLTestContext*>(const_cast<void*>(user))->errors.emplace_back(msg);
    }

    // False (and nothing left open, whyNot saying why) when there is no
    // display or no context of that version.
    bool open(int w, int h, int major = 4, int minor = 3) {
        whyNot = missingDisplay();
        if (!whyNot.empty()) return false;
        if (!glfwInit()) {
            whyNot = std::string("no display: GLFW cannot open DISPLAY=") + std::getenv("DISPLAY");
            return false;
        }
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, major);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, minor);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
        window = glfwCreateWindow(w, h, "GL test", nullptr, nullptr);
        if (!window) {
            glfwTerminate();
            whyNot = "no OpenGL " + std::to_string(major) + "." + std::to_string(minor) + " context on DISPLAY=" +
                     std::getenv("DISPLAY");
            return false;
        }
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK) {
            close();
            whyNot = "GLEW could not load the OpenGL functions";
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
            // The kit's fonts and the world labels' program die with this
            // context; the next suite's makes its own.
            uiReleaseFontTextures();
            releaseHudProgram();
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

// A suite whose tests share one W x H context of the given version; without a
// display they fail or skip (DM_GL_UNAVAILABLE), and each starts with no
// errors pending.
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
        if (!ok) DM_GL_UNAVAILABLE(gl.whyNot);
        gl.takeErrors();
    }
};

// A w x h RGBA8 colour and 24-bit depth target, bound with its viewport:
// pixels read back exactly, alpha included.
struct OffscreenTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    // False when the framebuffer is not complete.
    bool create(int w, int h) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        glViewport(0, 0, w, h);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    explicit operator bool() const { return fbo != 0; }
    void destroy() {
        if (!fbo) return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
    }
};
