/*
 * Compiles a vertex and a fragment shader and links them into a program, printing the driver's log
 * on failure.
 */
#include "render/shader_build.h"

#include <GL/glew.h>

#include <cstdio>

// A shader that fails to compile is still returned; the link then fails too and linkProgram
// handles it.
uint32_t compilePI(uint32_t stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {0};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "%s\n", log);
    }
    return s;
}

uint32_t linkProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
    GLuint vs = compilePI(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compilePI(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    char log[1024] = {0};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    std::fprintf(stderr, "%s program failed to build:\n%s\n", name, log);
    glDeleteProgram(p);
    return 0;
}
