// The HUD renderer's GL side: its program and buffers, the kit's bold font, and the flush.
#include <GL/glew.h>

#include <vector>

#include "kit/shader_build.h"
#include "kit/gl_program.h"
#include "kit/font_texture.h"
#include "items/equipment.h"
#include "ui/hud/player_hud.h"

namespace {

// Untextured shapes, RGBA item icons, or font coverage in the red channel.
const char* const kHudFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform bool uUseTex;
uniform bool uIsRGBA;
out vec4 FragColor;
void main() {
    if (!uUseTex) {
        FragColor = vColor;
    } else if (uIsRGBA) {
        vec4 t = texture(uTex, vUV);
        if (t.a < 0.02) discard;
        FragColor = t * vColor;
    } else {
        float a = texture(uTex, vUV).r;
        if (a < 0.05) discard;
        FragColor = vec4(vColor.rgb, vColor.a * a);
    }
}
)";

}  // namespace

// Does nothing once a program exists, so a repeated call is harmless. After freeGL has zeroed the
// handles, it builds everything again.
void PlayerHUD::initGL() {
    if (shader) return;
    shader = linkProgram(uiPanelVertexSource(), kHudFragment, "HUD");
    uiCreatePanelVertexArray(vao, vbo);
    // The top row comes first here because pushText lays out its glyph coordinates for that order
    // (PmGlyphRows::TopRowFirst); change both together or the text samples the wrong rows.
    fontTex = uiFontTexture({FontWeight::Bold, /*topRowLast=*/false, /*clampEdges=*/false});
}

// Needs the GL context current. With the program handle at zero, flush only empties its lists and
// drawItemSprites draws nothing, until initGL runs again.
void PlayerHUD::freeGL() {
    if (shader) glDeleteProgram(shader);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    shader = vao = vbo = fontTex = 0;  // the font is the kit's: it outlives this renderer
}

int PlayerHUD::flush(std::vector<float>& shapes, std::vector<float>& glyphs, int W, int H) {
    if (shapes.empty() && glyphs.empty()) return 0;
    int calls = 0;
    if (!shader) {  // no renderer yet (or it failed to build): nothing to draw with
        // Emptied even though nothing was drawn, so a caller that keeps its lists does not pile up
        // old vertices.
        shapes.clear();
        glyphs.clear();
        return 0;
    }
    glUseProgram(shader);
    float ortho[16];
    uiOrtho(ortho, W, H);
    glUniformMatrix4fv(glGetUniformLocation(shader, "uOrtho"), 1, GL_FALSE, ortho);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // HUD quads are wound clockwise
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Uniform values stay with the program between draws, and drawItemSprites sets this one to 1
    // on the same program.
    glUniform1i(glGetUniformLocation(shader, "uIsRGBA"), 0);
    // Both lists share one buffer and each upload replaces the last, so a list must be drawn
    // before the next is uploaded. One quad is 48 floats, and 48 / 8 gives the 6 vertices to draw.
    auto draw = [&](std::vector<float>& list) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(float)), list.data(),
                     GL_DYNAMIC_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.size() / HUD_FLOATS_PER_VERTEX));
        ++calls;
        list.clear();
    };
    // With depth testing off, later draws cover earlier ones, so the shapes go first and the text
    // lands on top.
    if (!shapes.empty()) {
        glUniform1i(glGetUniformLocation(shader, "uUseTex"), 0);
        draw(shapes);
    }
    if (!glyphs.empty()) {
        glUniform1i(glGetUniformLocation(shader, "uUseTex"), 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, fontTex);
        glUniform1i(glGetUniformLocation(shader, "uTex"), 0);
        draw(glyphs);
    }
    // These are fixed values, not the state found on entry: a caller that had blending on must
    // turn it on again.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    return calls;
}

void PlayerHUD::drawItemSprites(int W, int H) const {
    std::vector<float> icons;
    buildItemSprites(W, H, icons);
    // The list is built before any GL call, so leaving here changes no GL state.
    if (icons.empty() || !shader) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(shader);
    float ortho[16];
    uiOrtho(ortho, W, H);
    glUniformMatrix4fv(glGetUniformLocation(shader, "uOrtho"), 1, GL_FALSE, ortho);
    // Together these two flags pick the shader branch that multiplies the whole texel by the
    // vertex colour, instead of reading red as font coverage.
    glUniform1i(glGetUniformLocation(shader, "uUseTex"), 1);
    glUniform1i(glGetUniformLocation(shader, "uIsRGBA"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, equipment->atlasTexture);
    glUniform1i(glGetUniformLocation(shader, "uTex"), 0);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(icons.size() * sizeof(float)), icons.data(),
                 GL_DYNAMIC_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(icons.size() / HUD_FLOATS_PER_VERTEX));
    glBindVertexArray(0);
    glUniform1i(glGetUniformLocation(shader, "uIsRGBA"), 0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}
