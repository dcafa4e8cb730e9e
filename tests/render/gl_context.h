#pragma once
// A hidden window with an OpenGL 4.3 core debug context for the world
// renderer's GL tests; GL errors reported by the driver are collected.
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

    // False (and nothing created) when there is no display or no 4.3 context.
    bool open(int w, int h) {
        if (!std::getenv("DISPLAY") || !glfwInit()) return false;
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
        window = glfwCreateWindow(w, h, "render test", nullptr, nullptr);
        if (!window) return false;
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK) {
            close();
            return false;
        }
        while (glGetError() != GL_NO_ERROR) {
        }  // GLEW may leave one behind on core profiles
        glEnable(GL_DEBUG_OUTPUT);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        glDebugMessageCallback(onMessage, this);
        return true;
    }
    void close() {
        if (window) {
            glDebugMessageCallback(nullptr, nullptr);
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
