#include <GL/glew.h>

#include <vector>

#include "kit/font_texture.h"
#include "kit/gl_program.h"
#include "kit/overlay.h"
#include "ui/workshop/social_arena.h"

// The workshop screen's renderer: the shared panel program in font mode, its
// own vertex array, the kit's 8x8 font texture, and the flush of a built frame.

std::vector<float> saRectVertices(const SaDraw& d) {
    std::vector<float> v;
    v.reserve(6 * PM_FLOATS_PER_VERTEX);
    pm_pushShapeRect(v, d.x, d.y, d.w, d.h, d.color[0], d.color[1], d.color[2], d.color[3]);
    return v;
}

std::vector<float> saTextVertices(const SaDraw& d) {
    std::vector<float> v;
    // The workshop's font texture holds a glyph's top row first.
    pm_pushGlyphs(v, d.text, d.x, d.y, 8.0f * d.scale, d.color[0], d.color[1], d.color[2], d.color[3],
                  {PmGlyphRows::TopRowFirst});
    return v;
}

void SocialArena::initGL() {
    program = uiBuildPanelProgram("uFontMode", "workshop");
    uiCreatePanelVertexArray(vao, vbo);
    fontTex = uiFontTexture({FontWeight::Regular, /*topRowLast=*/false, /*clampEdges=*/false});
}

void SocialArena::flushFrame() {
    const UiPanelPass pass = uiBeginPanelPass(program, screenW, screenH);
    for (const SaDraw& d : frame) {
        if (!pass.active) break;
        switch (d.kind) {
            case SaDraw::BlendOn:
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                continue;
            case SaDraw::BlendOff:
                glDisable(GL_BLEND);
                continue;
            case SaDraw::ScissorOn:
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(d.x), static_cast<GLint>(d.y), static_cast<GLsizei>(d.w),
                          static_cast<GLsizei>(d.h));
                continue;
            case SaDraw::ScissorOff:
                glDisable(GL_SCISSOR_TEST);
                continue;
            case SaDraw::Rect:
            case SaDraw::Text:
                break;
        }
        const bool text = d.kind == SaDraw::Text;
        const std::vector<float> verts = text ? saTextVertices(d) : saRectVertices(d);
        uiDrawPanelVertices(pass, vao, vbo, verts.data(), verts.size(), text ? fontTex : 0u, text);
    }
    uiEndPanelPass(pass);
}

void SocialArena::cleanupGL() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (program) glDeleteProgram(program);
    vao = vbo = program = fontTex = 0;  // the font is the kit's: it outlives the workshop
}
