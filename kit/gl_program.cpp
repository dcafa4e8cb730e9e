#include "kit/gl_program.h"

#include <GL/glew.h>

#include <string>

#include "kit/shader_build.h"
#include "kit/overlay.h"

namespace {
const char* const kPanelVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uOrtho;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uOrtho * vec4(aPos, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

// The text branch's coverage lookup. A glyph drawn smaller than its 8 x 8
// texels would lose whole one-texel strokes to nearest sampling (the stem of
// "L" or of "[" at 0.8 or 0.95 scale). Two samples per axis at the ends of the
// pixel's footprint, each pulled in by half a texel, hit every texel of a
// glyph drawn down to half size; text at full size and above keeps its one
// sample, so it is drawn as before. The samples stay in the glyph's own cell
// of the 96-glyph row.
const char* const kSmallGlyphCoverage = R"(float glyphCoverage(vec2 uv) {
    vec2 size = vec2(textureSize(uTex, 0));
    // Texels a pixel spans; at full size (and a rounding's worth below) one
    // sample. Below it the samples reach a hundredth of a texel further, so
    // that rounding never leaves a texel between two pixels' samples.
    vec2 d = fwidth(uv) * size;
    if (d.x < 1.01 && d.y < 1.01) return textureLod(uTex, uv, 0.0).r;
    vec2 o = (max(d - 1.0, 0.0) * 0.5 + 0.01) / size;
    float cell = floor(uv.x * 96.0);
    vec2 lo = vec2(cell / 96.0 + 0.25 / size.x, 0.0), hi = vec2((cell + 1.0) / 96.0 - 0.25 / size.x, 1.0);
    float a = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 s = vec2((i & 1) == 0 ? -o.x : o.x, (i & 2) == 0 ? -o.y : o.y);
        a = max(a, textureLod(uTex, clamp(uv + s, lo, hi), 0.0).r);
    }
    return a;
}
)";

// The fragment stage, with the text branch only when a switch is named.
std::string panelFragment(const char* fontSwitch, bool keepSmallStrokes) {
    std::string s = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform bool uUseTex;
)";
    if (fontSwitch) s += std::string("uniform bool ") + fontSwitch + ";\n";
    s += R"(uniform sampler2D uTex;
out vec4 FragColor;
)";
    if (keepSmallStrokes) s += kSmallGlyphCoverage;
    s += R"(void main() {
    if (!uUseTex) {
        FragColor = vColor;
)";
    if (fontSwitch) {
        s += std::string("    } else if (") + fontSwitch + ") {\n";
        s += keepSmallStrokes ? "        float a = glyphCoverage(vUV);\n" : "        float a = texture(uTex, vUV).r;\n";
        s += R"(        if (a < 0.05) discard;
        FragColor = vec4(vColor.rgb, vColor.a * a);
)";
    }
    s += R"(    } else {
        vec4 t = texture(uTex, vUV);
        if (t.a < 0.05) discard;
        FragColor = t * vColor;
    }
}
)";
    return s;
}
}  // namespace

unsigned uiBuildPanelProgram(const char* fontSwitch, const char* name, bool keepSmallStrokes) {
    return linkProgram(kPanelVertexSource, panelFragment(fontSwitch, keepSmallStrokes).c_str(), name);
}

void uiCreatePanelVertexArray(unsigned& vao, unsigned& vbo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizei stride = PM_FLOATS_PER_VERTEX * sizeof(float);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void uiOrtho(float out[16], int w, int h) {
    for (int i = 0; i < 16; ++i) out[i] = 0.0f;
    out[0] = 2.0f / static_cast<float>(w > 0 ? w : 1);
    out[5] = 2.0f / static_cast<float>(h > 0 ? h : 1);
    out[10] = -1.0f;
    out[12] = -1.0f;
    out[13] = -1.0f;
    out[15] = 1.0f;
}

const char* uiPanelVertexSource() { return kPanelVertexSource; }

UiPanelPass uiBeginPanelPass(unsigned program, int w, int h) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    UiPanelPass pass;
    if (!program) return pass;
    pass.active = true;
    glUseProgram(program);
    float ortho[16];
    uiOrtho(ortho, w, h);
    glUniformMatrix4fv(glGetUniformLocation(program, "uOrtho"), 1, GL_FALSE, ortho);
    pass.useTex = glGetUniformLocation(program, "uUseTex");
    pass.fontMode = glGetUniformLocation(program, "uFontMode");
    pass.texUnit = glGetUniformLocation(program, "uTex");
    return pass;
}

void uiDrawPanelVertices(const UiPanelPass& pass, unsigned vao, unsigned vbo, const float* verts,
                         std::size_t floatCount, unsigned texture, bool font) {
    if (!pass.active || floatCount < PM_FLOATS_PER_VERTEX) return;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floatCount * sizeof(float)), verts, GL_DYNAMIC_DRAW);
    glUniform1i(pass.useTex, texture != 0);
    glUniform1i(pass.fontMode, font && texture != 0);
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(pass.texUnit, 0);
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(floatCount / PM_FLOATS_PER_VERTEX));
}

void uiEndPanelPass(const UiPanelPass& pass) {
    if (pass.active) glUniform1i(pass.fontMode, 0);
    glDisable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}
