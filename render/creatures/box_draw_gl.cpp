// The lit character program (instanced boxes), the skinned one, and the GL
// backend of the box batch.
#include <GL/glew.h>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/character_programs.h"
#include "kit/shader_build.h"

// The GL handles and uniform locations shared by this code: initGL fills them, drawBoxesGL reads
// them and releaseGL deletes the objects and resets the struct.
CharacterPrograms g_characterPrograms;
// Locations start at -1, which glUniform calls silently ignore, so they do no harm if the skinned
// program fails to link.
int32_t g_skinLoc_MVP = -1, g_skinLoc_SunDir = -1, g_skinLoc_SunColor = -1, g_skinLoc_Ambient = -1,
        g_skinLoc_Shade = -1, g_skinLoc_Skin = -1;

namespace {
// One instance a box: the shared unit cube's corner picks the low or high
// side of the box on each axis, the part matrix places it. The sums run in
// the order the CPU's matrix product uses, unfused where the driver allows
// it, so a box lands where the triangles built on the CPU would have.
const char* LIT_VS = R"(#version 330 core
#extension GL_ARB_gpu_shader5 : enable
#ifdef GL_ARB_gpu_shader5
#define EXACT precise
#else
#define EXACT
#endif
layout(location = 0) in vec4 aCorner;  // x, y, z: 1 on the high side; w: the face shade
layout(location = 1) in vec3 iPart0;
layout(location = 2) in vec3 iPart1;
layout(location = 3) in vec3 iPart2;
layout(location = 4) in vec3 iPart3;
layout(location = 5) in vec3 iCentre;
layout(location = 6) in vec3 iSize;
layout(location = 7) in vec3 iColor;
uniform mat4 uMVP;
out vec3 vColor;
out vec3 vWorld;
void main() {
    EXACT vec3 lo = iCentre - iSize * 0.5;
    EXACT vec3 hi = iCentre + iSize * 0.5;
    EXACT vec3 p = vec3(aCorner.x > 0.5 ? hi.x : lo.x, aCorner.y > 0.5 ? hi.y : lo.y, aCorner.z > 0.5 ? hi.z : lo.z);
    EXACT vec3 world = (iPart0 * p.x + iPart1 * p.y) + (iPart2 * p.z + iPart3);
    gl_Position = uMVP * vec4(world, 1.0);
    vColor = iColor * aCorner.w;
    vWorld = world;
}
)";
// Daylight rises from uAmbient to 1 with the sun's height: ambient 0.4 and uSunDir.y 0.5 give 0.7.
// Below the horizon a blue cast grows, complete at y = -0.5, where red keeps 0.73 and blue 0.88.
// Lanterns add light with a squared falloff: at distance 2 of radius 4, a is 0.5 and a quarter of
// the lantern's colour is added. The radius floor avoids a division by zero. The arrays have 8
// slots, so MAX_LANTERNS must not exceed 8.
const char* LIT_FS = R"(#version 330 core
in vec3 vColor;
in vec3 vWorld;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uAmbient;
uniform int uNumLights;
uniform vec4 uLightPos[8];
uniform vec3 uLightColor[8];
out vec4 FragColor;
void main() {
    float sunElev = clamp(uSunDir.y, 0.0, 1.0);
    float nightMix = clamp(-uSunDir.y * 2.0, 0.0, 1.0);
    float dayBright = mix(uAmbient, 1.0, sunElev);
    vec3 lit = vColor * uSunColor * dayBright;
    lit = mix(lit, lit * vec3(0.55, 0.60, 0.80), nightMix * 0.6);
    for (int i = 0; i < uNumLights; ++i) {
        float d = distance(vWorld, uLightPos[i].xyz);
        float r = max(uLightPos[i].w, 0.001);
        float a = clamp(1.0 - d / r, 0.0, 1.0);
        lit += vColor * uLightColor[i] * a * a;
    }
    FragColor = vec4(min(lit, vec3(1.5)), 1.0);
}
)";
// Unlike the boxes, skinned vertices carry no part matrix: aPos goes straight through uMVP.
const char* SKIN_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
uniform mat4 uMVP;
out vec2 vUV;
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vUV = aUV;
}
)";
// Uses the same sun and night formula as LIT_FS, so a change to one should be made in both;
// lanterns are not applied here. The face shade comes as a uniform, so it is constant within a
// draw. Nearly transparent texels are discarded and therefore write no depth either.
const char* SKIN_FS = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uSkin;
uniform float uShade;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uAmbient;
out vec4 FragColor;
void main() {
    vec4 col = texture(uSkin, vUV);
    if (col.a < 0.01) discard;
    float sunElev = clamp(uSunDir.y, 0.0, 1.0);
    float nightMix = clamp(-uSunDir.y * 2.0, 0.0, 1.0);
    float dayBright = mix(uAmbient, 1.0, sunElev);
    vec3 lit = col.rgb * uShade * uSunColor * dayBright;
    lit = mix(lit, lit * vec3(0.55, 0.60, 0.80), nightMix * 0.6);
    FragColor = vec4(lit, col.a);
}
)";

}  // namespace

// LIT_FS has internal linkage, so this is how code elsewhere gets the source. It points to a
// string literal, valid for the whole run.
const char* litFragmentShader() { return LIT_FS; }

namespace {
// Describes interleaved vertices of a three-float position followed by secondFloats more; stride
// counts floats, not bytes. No storage is allocated here. The buffer must be bound before the
// pointer calls, because each attribute remembers the buffer bound at that moment.
void makeArray(uint32_t& vao, uint32_t& vbo, int secondFloats, int stride) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, secondFloats, GL_FLOAT, GL_FALSE, stride * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
// The cube's 36 corners with their face shades, once; the box records
// stream into the instance buffer, one record an instance.
void makeCubeArray(CharacterPrograms& p) {
    float cube[BOX_VERTICES * 4];
    float* out = cube;
    for (int f = 0; f < 6; ++f)
        for (int v : BOX_QUAD_ORDER) {
            // The first vertex of the top face is corner 3 (low x, high y, low z), stored as 0, 1,
            // 0 and shade 1.0.
            const int c = BOX_FACE_QUADS[f][v];
            *out++ = cornerHighX(c) ? 1.0f : 0.0f, *out++ = cornerHighY(c) ? 1.0f : 0.0f;
            *out++ = cornerHighZ(c) ? 1.0f : 0.0f, *out++ = BOX_FACE_SHADE[f];
        }
    glGenVertexArrays(1, &p.litVao);
    glGenBuffers(1, &p.cubeVbo);
    glGenBuffers(1, &p.litVbo);
    glBindVertexArray(p.litVao);
    glBindBuffer(GL_ARRAY_BUFFER, p.cubeVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(cube), cube, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    // Attribute 0 has already captured cubeVbo; from here on the pointers capture litVbo.
    glBindBuffer(GL_ARRAY_BUFFER, p.litVbo);
    // Float offsets within a record for locations 1 to 7: the four matrix columns, then centre,
    // size and colour. Location 5, for instance, reads the centre at float 12, byte 48, of each
    // 84-byte record. The order must match the layout numbers in LIT_VS.
    const int at[7] = {0, 3, 6, 9, BOX_CENTRE_AT, BOX_SIZE_AT, BOX_COLOR_AT};
    for (GLuint a = 1; a <= 7; ++a) {
        glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, BOX_FLOATS * sizeof(float),
                              reinterpret_cast<void*>(at[a - 1] * sizeof(float)));
        glEnableVertexAttribArray(a);
        // A divisor of 1 advances the attribute once per box, while attribute 0 keeps the default
        // and advances per vertex.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
}  // namespace

// Needs a current GL context with its functions loaded. The guard is litVao, which is set even
// when a program fails to link, so a failed link is not tried again until releaseGL has run.
void CreatureRenderer::initGL() {
    CharacterPrograms& p = g_characterPrograms;
    if (p.litVao) return;  // once per context
    // linkProgram names a failed program with the driver's log; 0 draws nothing.
    p.litProgram = linkProgram(LIT_VS, LIT_FS, "character");
    makeCubeArray(p);
    if (p.litProgram) {
        const GLuint pr = p.litProgram;
        p.uMVP = glGetUniformLocation(pr, "uMVP");
        p.uSunDir = glGetUniformLocation(pr, "uSunDir");
        p.uSunColor = glGetUniformLocation(pr, "uSunColor");
        p.uAmbient = glGetUniformLocation(pr, "uAmbient");
        p.uNumLights = glGetUniformLocation(pr, "uNumLights");
        // The bare name of a uniform array gives the location of its first element, from which
        // drawBoxesGL fills as many as it needs.
        p.uLightPos = glGetUniformLocation(pr, "uLightPos");
        p.uLightColor = glGetUniformLocation(pr, "uLightColor");
    }
    p.skinProgram = linkProgram(SKIN_VS, SKIN_FS, "skinned character");
    // Five floats a vertex: position, then a UV pair at byte 12, as SKIN_VS expects.
    makeArray(p.skinVao, p.skinVbo, 2, 5);
    if (p.skinProgram) {
        const GLuint pr = p.skinProgram;
        g_skinLoc_MVP = glGetUniformLocation(pr, "uMVP");
        g_skinLoc_SunDir = glGetUniformLocation(pr, "uSunDir");
        g_skinLoc_SunColor = glGetUniformLocation(pr, "uSunColor");
        g_skinLoc_Ambient = glGetUniformLocation(pr, "uAmbient");
        g_skinLoc_Shade = glGetUniformLocation(pr, "uShade");
        g_skinLoc_Skin = glGetUniformLocation(pr, "uSkin");
    }
}

// Must run while the context that owns the objects is still current. Handles that are zero are
// skipped, so it may be called twice or before initGL.
void CreatureRenderer::releaseGL() {
    CharacterPrograms& p = g_characterPrograms;
    if (p.litVao) glDeleteVertexArrays(1, &p.litVao);
    if (p.litVbo) glDeleteBuffers(1, &p.litVbo);
    if (p.cubeVbo) glDeleteBuffers(1, &p.cubeVbo);
    if (p.litProgram) glDeleteProgram(p.litProgram);
    if (p.skinVao) glDeleteVertexArrays(1, &p.skinVao);
    if (p.skinVbo) glDeleteBuffers(1, &p.skinVbo);
    if (p.skinProgram) glDeleteProgram(p.skinProgram);
    // Clearing the handles makes drawBoxesGL return early and lets a later initGL build everything
    // again.
    p = CharacterPrograms{};
}

// Uploads the records and draws them in one instanced call. Depth test and blending stay as the
// caller set them.
void drawBoxesGL(const BoxDraw& d) {
    const CharacterPrograms& p = g_characterPrograms;
    // Integer division drops an incomplete record at the end: 50 floats draw 2 boxes.
    const GLsizei boxes = static_cast<GLsizei>(d.floats / BOX_FLOATS);
    if (!p.litProgram || !p.litVao || boxes == 0) return;
    glUseProgram(p.litProgram);
    glBindVertexArray(p.litVao);
    glBindBuffer(GL_ARRAY_BUFFER, p.litVbo);
    // Replaces the whole store on each draw, so the driver need not wait for an earlier draw still
    // reading the old one. The vertex array refers to the buffer by name, so its pointers stay
    // valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(boxes) * BOX_FLOATS * sizeof(float), d.data,
                 GL_STREAM_DRAW);
    // Uniforms go to the program in use, so this has to follow glUseProgram. The matrix is
    // column-major in glm as in GL, hence no transpose.
    glUniformMatrix4fv(p.uMVP, 1, GL_FALSE, &d.mvp[0][0]);
    const BoxLighting& l = d.lighting;
    glUniform3f(p.uSunDir, l.sunDir.x, l.sunDir.y, l.sunDir.z);
    glUniform3f(p.uSunColor, l.sunColor.x, l.sunColor.y, l.sunColor.z);
    glUniform1f(p.uAmbient, l.ambient);
    // The clamp keeps the loop below inside the fixed-size arrays, whatever count the caller
    // passes.
    const int n = l.numLanterns < 0 ? 0 : (l.numLanterns > MAX_LANTERNS ? MAX_LANTERNS : l.numLanterns);
    glUniform1i(p.uNumLights, n);
    // With no lanterns the arrays keep their old values, which the shader does not read because
    // its loop runs zero times.
    if (n > 0) {
        float pos[MAX_LANTERNS * 4] = {}, col[MAX_LANTERNS * 3] = {};
        for (int i = 0; i < n; ++i) {
            pos[i * 4] = l.lanterns[i].position.x, pos[i * 4 + 1] = l.lanterns[i].position.y;
            // The radius travels in w, where LIT_FS looks for it.
            pos[i * 4 + 2] = l.lanterns[i].position.z, pos[i * 4 + 3] = l.lanterns[i].radius;
            col[i * 3] = l.lanterns[i].color.r, col[i * 3 + 1] = l.lanterns[i].color.g;
            col[i * 3 + 2] = l.lanterns[i].color.b;
        }
        glUniform4fv(p.uLightPos, n, pos);
        glUniform3fv(p.uLightColor, n, col);
    }
    // Part matrices may mirror and faces wind both ways: draw without culling.
    const GLboolean culled = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, BOX_VERTICES, boxes);
    // Culling is switched back on only if it was on before, leaving the caller's state unchanged.
    if (culled) glEnable(GL_CULL_FACE);
    // Unbinding the vertex array keeps later attribute calls from altering it; the program and
    // litVbo remain bound.
    glBindVertexArray(0);
}
