// The overlay program: pixel positions from the top-left corner to clip space.
#include <GL/glew.h>

#include "render/fx/hud_overlay.h"
#include "kit/shader_build.h"

// Says that creation was attempted, not that it succeeded; g_hudShader tells whether there is a
// program.
bool g_hudInit = false;
unsigned g_hudShader = 0, g_hudVAO = 0, g_hudVBO = 0;
int g_hudLoc_uScreen = -1;

namespace {
// On an 800 x 600 screen pixel (0, 0) lands at (-1, 1) and pixel (400, 150) at (0, 0.5); the minus
// sign turns the downward y of the pixels into the upward y of clip space.
const char* kHudVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
uniform vec2 uScreen;
out vec4 vColor;
void main() {
    vec2 ndc = aPos / uScreen * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
    vColor = aColor;
}
)";

const char* kHudFragment = R"(#version 330 core
in vec4 vColor;
out vec4 FragColor;
void main() { FragColor = vColor; }
)";
}  // namespace

bool ensureHudProgram() {
    if (!g_hudInit) {
        // Set before linking, so a program that fails to build is not tried again on every frame,
        // only after a release.
        g_hudInit = true;
        g_hudShader = linkProgram(kHudVertex, kHudFragment, "overlay");
        glGenVertexArrays(1, &g_hudVAO);
        glGenBuffers(1, &g_hudVBO);
        glBindVertexArray(g_hudVAO);
        glBindBuffer(GL_ARRAY_BUFFER, g_hudVBO);
        const GLsizei stride = HUD_VERTEX_FLOATS * sizeof(float);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        if (g_hudShader) g_hudLoc_uScreen = glGetUniformLocation(g_hudShader, "uScreen");
    }
    return g_hudShader != 0;
}

void releaseHudProgram() {
    if (g_hudShader) glDeleteProgram(g_hudShader);
    if (g_hudVAO) glDeleteVertexArrays(1, &g_hudVAO);
    if (g_hudVBO) glDeleteBuffers(1, &g_hudVBO);
    // Zeroed names make a second release harmless and keep names of a closed context from being
    // used in the next one.
    g_hudShader = g_hudVAO = g_hudVBO = 0;
    g_hudLoc_uScreen = -1;
    g_hudInit = false;
}

void drawHudList(const std::vector<float>& list, int screenW, int screenH) {
    // The empty check comes first, so an empty list does not trigger the creation of the program.
    if (list.empty() || !ensureHudProgram()) return;
    glUseProgram(g_hudShader);
    glUniform2f(g_hudLoc_uScreen, static_cast<float>(screenW), static_cast<float>(screenH));
    glBindVertexArray(g_hudVAO);
    glBindBuffer(GL_ARRAY_BUFFER, g_hudVBO);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(float)), list.data(), GL_DYNAMIC_DRAW);
    // With the depth test off, list order alone decides what covers what: later rectangles lie on
    // top. Culling is off because mirrored rectangles reverse their winding.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.size() / HUD_VERTEX_FLOATS));
    // Sets fixed states and does not restore saved ones, so a caller that wants others must set
    // them again.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
