#include <GL/glew.h>

#include <vector>

#include "kit/font_texture.h"
#include "kit/gl_program.h"
#include "kit/overlay.h"

unsigned pm_shader = 0;
unsigned pm_vao = 0;
unsigned pm_vbo = 0;
unsigned pm_fontTex = 0;

namespace {
void drawList(const std::vector<float>& list) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(float)), list.data(),
                 GL_DYNAMIC_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.size() / PM_FLOATS_PER_VERTEX));
}
}  // namespace

void pm_initGL() {
    // The text of the overlay runs down to 0.7 scale: it keeps its strokes.
    pm_shader = uiBuildPanelProgram("uGlyphs", "overlay", /*keepSmallStrokes=*/true);
    uiCreatePanelVertexArray(pm_vao, pm_vbo);
    pm_fontTex = uiFontTexture({FontWeight::Regular, /*topRowLast=*/true, /*clampEdges=*/true});
}

void pm_cleanupGL() {
    if (pm_vao) glDeleteVertexArrays(1, &pm_vao);
    if (pm_vbo) glDeleteBuffers(1, &pm_vbo);
    if (pm_shader) glDeleteProgram(pm_shader);
    // The font stays: uiReleaseFontTextures lets it go with the others.
    pm_vao = pm_vbo = pm_shader = pm_fontTex = 0;
}

void pm_flush(const std::vector<float>& rects, const std::vector<float>& glyphs, int w, int h) {
    if (!pm_shader) {  // failed to build: nothing drawn, the state left as after a draw
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        return;
    }
    glUseProgram(pm_shader);
    float ortho[16];
    uiOrtho(ortho, w, h);
    glUniformMatrix4fv(glGetUniformLocation(pm_shader, "uOrtho"), 1, GL_FALSE, ortho);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(pm_vao);
    glBindBuffer(GL_ARRAY_BUFFER, pm_vbo);
    const GLint useTex = glGetUniformLocation(pm_shader, "uUseTex");
    if (!rects.empty()) {
        glUniform1i(useTex, 0);
        drawList(rects);
    }
    if (!glyphs.empty()) {
        glUniform1i(useTex, 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, pm_fontTex);
        // A lit texel samples as opaque white, an unlit one as transparent (discarded).
        const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glUniform1i(glGetUniformLocation(pm_shader, "uTex"), 0);
        // The glyph branch only for the font: the maps and icons drawn with
        // this program take the plain textured one.
        const GLint glyphMode = glGetUniformLocation(pm_shader, "uGlyphs");
        glUniform1i(glyphMode, 1);
        drawList(glyphs);
        glUniform1i(glyphMode, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}
