#include <GL/glew.h>

#include <vector>

#include "core/font8x8.h"
#include "kit/gl_program.h"
#include "kit/overlay.h"
#include "ui/workshop/social_arena.h"

// The workshop screen's renderer: the shared panel program in font mode, its
// own vertex array and the 8x8 font texture, and the flush of a built frame.

namespace {
void pushVertex(std::vector<float>& v, float x, float y, float u, float t, const float* c) {
    v.insert(v.end(), {x, y, u, t, c[0], c[1], c[2], c[3]});
}
}  // namespace

std::vector<float> saRectVertices(const SaDraw& d) {
    std::vector<float> v;
    v.reserve(6 * PM_FLOATS_PER_VERTEX);
    const float x0 = d.x, y0 = d.y, x1 = d.x + d.w, y1 = d.y + d.h;
    pushVertex(v, x0, y0, 0, 0, d.color);
    pushVertex(v, x1, y0, 0, 0, d.color);
    pushVertex(v, x1, y1, 0, 0, d.color);
    pushVertex(v, x0, y0, 0, 0, d.color);
    pushVertex(v, x1, y1, 0, 0, d.color);
    pushVertex(v, x0, y1, 0, 0, d.color);
    return v;
}

std::vector<float> saTextVertices(const SaDraw& d) {
    std::vector<float> v;
    const float s = 8.0f * d.scale;
    float pen = d.x;
    for (char ch : d.text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Outside the font's 32..127 the pen moves on and nothing is drawn.
        if (c >= 32 && c <= 127) {
            const float u0 = static_cast<float>(c - 32) * 8.0f / 768.0f;
            const float u1 = static_cast<float>(c - 32 + 1) * 8.0f / 768.0f;
            const float x0 = pen, y0 = d.y, x1 = pen + s, y1 = d.y + s;
            // Texel row 0 is the glyph's top row: v = 0 on the top edge.
            pushVertex(v, x0, y0, u0, 1, d.color);
            pushVertex(v, x1, y0, u1, 1, d.color);
            pushVertex(v, x1, y1, u1, 0, d.color);
            pushVertex(v, x0, y0, u0, 1, d.color);
            pushVertex(v, x1, y1, u1, 0, d.color);
            pushVertex(v, x0, y1, u0, 0, d.color);
        }
        pen += s;
    }
    return v;
}

void SocialArena::initGL() {
    program = uiBuildPanelProgram("uFontMode", "workshop");
    uiCreatePanelVertexArray(vao, vbo);
    fontTex = uiCreateFontTexture(termFont8x8, /*topRowLast=*/false, /*clampEdges=*/false);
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
    if (fontTex) glDeleteTextures(1, &fontTex);
    vao = vbo = program = fontTex = 0;
}
