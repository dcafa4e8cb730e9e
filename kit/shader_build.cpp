/*
 * Turns GLSL source into GL objects and reads back what the driver says of them. linkProgram
 * compiles both stages through compilePI, then links them. The status checks fetch a log only
 * after a failure, so on success the caller's `log` stays as it was. All of it needs a current GL
 * context.
 */
#include "kit/shader_build.h"

#include <GL/glew.h>

#include <cstdio>

namespace {
// Reads an info log of at most logMax - 1 characters through `get`.
template <typename Get>
std::string infoLog(GLuint object, int logMax, Get get) {
    std::string log(static_cast<size_t>(logMax > 1 ? logMax : 1), '\0');
    // The driver's count leaves out the closing NUL, so the resize below drops it.
    GLsizei length = 0;
    get(object, static_cast<GLsizei>(log.size()), &length, log.data());
    log.resize(static_cast<size_t>(length > 0 ? length : 0));
    return log;
}
}  // namespace

bool shaderCompiled(uint32_t shader, std::string& log, int logMax) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    log = infoLog(shader, logMax, glGetShaderInfoLog);
    return false;
}

bool programLinked(uint32_t program, std::string& log, int logMax) {
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return true;
    log = infoLog(program, logMax, glGetProgramInfoLog);
    return false;
}

uint32_t compilePI(uint32_t stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    std::string log;
    if (!shaderCompiled(s, log, 512)) std::fprintf(stderr, "%s\n", log.c_str());
    return s;
}

uint32_t linkProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
    GLuint vs = compilePI(GL_VERTEX_SHADER, vertexSource);
    // A failed stage does not stop the build here: the link fails in turn, and that yields the 0.
    GLuint fs = compilePI(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // While attached, a shader is only marked for deletion; it goes with its program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    std::string log;
    if (programLinked(p, log, 1024)) return p;
    std::fprintf(stderr, "%s program failed to build:\n%s\n", name, log.c_str());
    glDeleteProgram(p);
    return 0;
}
