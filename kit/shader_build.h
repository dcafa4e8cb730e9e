#pragma once
#include <cstdint>
#include <string>

// Compiles one GLSL stage (GLenum stage). A failed compile writes its log and
// a newline to standard error; the shader object is returned either way.
uint32_t compilePI(uint32_t stage, const char* source);

// Compiles and links a vertex and fragment pair. On failure the program is
// deleted, "<name> program failed to build" and the driver's log go to
// standard error, and 0 is returned, so callers skip the pass instead of
// drawing with an unusable program.
uint32_t linkProgram(const char* vertexSource, const char* fragmentSource, const char* name = "shader");

// The status checks under both: true when the shader compiled (the program
// linked); otherwise false with the driver's info log, cut to logMax - 1
// characters, in `log`. For builders that report failures their own way.
bool shaderCompiled(uint32_t shader, std::string& log, int logMax);
bool programLinked(uint32_t program, std::string& log, int logMax);
