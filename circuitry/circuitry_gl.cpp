// The circuitry screens' GL objects: the shared 2D panel program with the
// kit's font as the front end draws it, the 3D screen program and the three off-screen targets,
// their release, and the flush of a 2D batch.
//
// The shared panel program discards image texels under 0.05 alpha; the
// targets shown through it (mirror, television, preview) are opaque, so no
// texel of theirs is lost.
#include <GL/glew.h>

#include <cstdio>

#include "circuitry/circuitry.h"
#include "kit/font_texture.h"
#include "kit/gl_program.h"

namespace {
// Builds the OpenGL programs, vertex arrays and off-screen framebuffers for these screens, and
// turns batches of vertex floats into draw calls. initGL needs a current context and comes before
// any drawing; releaseGL gives the objects up and zeroes their names. drawScreenBatches and
// drawOverlayBatch set the blend, depth and culling state, get a matrix from termOrtho and hand
// their batches to termFlush. That uploads each batch into the one shared termVBO, draws it and
// empties it, so batches must be refilled for the next frame.
const char* kScreenVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
uniform mat4 uMVP;
out vec2 vUV;
void main() { gl_Position = uMVP * vec4(aPos, 1.0); vUV = aUV; }
)";
// Writes the texel unchanged, alpha included, with no tint and no discard.
const char* kScreenFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTex;
out vec4 FragColor;
void main() { FragColor = texture(uTex, vUV); }
)";
// A fragment stage that compiles but calls a function nobody defines, so
// the program cannot link.
const char* kUnlinkable = R"(#version 330 core
vec4 missingStage();
out vec4 FragColor;
void main() { FragColor = missingStage(); }
)";

// A failed compile is only logged and the shader name is returned all the same, so the program it
// is attached to then fails to link. The caller owns the name and deletes it.
GLuint compileStage(const char* src, GLenum stage) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "[Circuitry] Shader compile error: %s\n", log);
    }
    return s;
}

// Pairs the real panel vertex stage with kUnlinkable, so the expected outcome is a logged link
// error and 0. If the link succeeds after all, the caller gets the program and owns it.
GLuint unlinkableProgram() {
    GLuint vs = compileStage(uiPanelVertexSource(), GL_VERTEX_SHADER);
    GLuint fs = compileStage(kUnlinkable, GL_FRAGMENT_SHADER);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    // Deleting an attached shader only marks it; GL frees it along with the program, so the stage
    // names need not be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (ok) return p;
    char log[512] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    std::fprintf(stderr, "[Circuitry] Shader link error: %s\n", log);
    glDeleteProgram(p);
    return 0;
}

// A colour texture of the given format as colour attachment 0 of a new
// framebuffer, with an optional 24-bit depth renderbuffer.
void makeTarget(GLuint& fbo, GLuint& tex, GLuint* depth, int w, int h, GLenum format) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // The null pointer reserves storage without filling it. One format value serves as both the
    // internal and the pixel format, which suits unsized ones such as GL_RGBA and GL_RGB.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, format, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps and only level 0 exists here, so without this
    // the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    if (depth) {
        glGenRenderbuffers(1, depth);
        glBindRenderbuffer(GL_RENDERBUFFER, *depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, *depth);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    // Back to the default framebuffer, or whatever is drawn next would land in this target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// A name of 0 means there is nothing to delete. The name is taken by reference and zeroed, so the
// member itself is cleared and a second release does nothing.
template <class Del>
void drop(unsigned& name, Del del) {
    if (name) del(name);
    name = 0;
}
}  // namespace

void Circuitry::initGL(bool failLink) {
    // With failLink set, termShader comes out as 0 when the link fails, while the rest of the
    // setup still runs.
    termShader = failLink ? unlinkableProgram() : uiBuildPanelProgram("uIsFont", "circuitry");
    termFontTex = uiFontTexture({FontWeight::Regular, /*topRowLast=*/false, /*clampEdges=*/false});
    uiCreatePanelVertexArray(termVAO, termVBO);

    GLuint vs = compileStage(kScreenVertex, GL_VERTEX_SHADER);
    GLuint fs = compileStage(kScreenFragment, GL_FRAGMENT_SHADER);
    screenShader = glCreateProgram();
    glAttachShader(screenShader, vs);
    glAttachShader(screenShader, fs);
    glLinkProgram(screenShader);
    glDeleteShader(vs);
    glDeleteShader(fs);

    glGenVertexArrays(1, &screenVAO);
    glGenBuffers(1, &screenVBO);
    glBindVertexArray(screenVAO);
    glBindBuffer(GL_ARRAY_BUFFER, screenVBO);
    // Room for one quad as two triangles: 6 vertices of 5 floats, 6 x 20 = 120 bytes. The vertices
    // are written later.
    glBufferData(GL_ARRAY_BUFFER, 120, nullptr, GL_DYNAMIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(0);
    // The texture coordinates follow three position floats, hence byte offset 3 x 4 = 12 within
    // the 20-byte vertex.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // No depth buffer is attached, so depth testing has no effect on what is drawn into this
    // target.
    makeTarget(tvFBO, tvTex, nullptr, 320, 180, GL_RGBA);
    makeTarget(mirrorFBO, mirrorTex, &mirrorDepthRB, 640, 360, GL_RGBA);
    if (!previewFBO) initPreviewFBO();
}

// May run before initGL or more than once: a nonzero previewFBO means the target exists, and
// building it again would lose the old names. GL_RGB stores no alpha, so the preview samples with
// alpha 1.
void Circuitry::initPreviewFBO() {
    if (previewFBO) return;
    makeTarget(previewFBO, previewTex, &previewDepthRB, 160, 90, GL_RGB);
}

// The context must still be current. Most glDelete calls take a count and a pointer, so the
// lambdas adapt them to the single name that drop passes.
void Circuitry::releaseGL() {
    auto program = [](unsigned n) { glDeleteProgram(n); };
    auto texture = [](unsigned n) { glDeleteTextures(1, &n); };
    auto array = [](unsigned n) { glDeleteVertexArrays(1, &n); };
    auto buffer = [](unsigned n) { glDeleteBuffers(1, &n); };
    auto framebuffer = [](unsigned n) { glDeleteFramebuffers(1, &n); };
    auto renderbuffer = [](unsigned n) { glDeleteRenderbuffers(1, &n); };
    drop(termShader, program);
    drop(screenShader, program);
    termFontTex = 0;  // the kit's font: it outlives these screens
    drop(tvTex, texture);
    drop(mirrorTex, texture);
    drop(previewTex, texture);
    drop(termVAO, array);
    drop(screenVAO, array);
    drop(termVBO, buffer);
    drop(screenVBO, buffer);
    drop(tvFBO, framebuffer);
    drop(mirrorFBO, framebuffer);
    drop(previewFBO, framebuffer);
    drop(mirrorDepthRB, renderbuffer);
    drop(previewDepthRB, renderbuffer);
    releaseCameraViews();
}

void Circuitry::termFlush(TermBatch& batch, unsigned program, const float (&ortho)[16], bool useTex, bool isFont) {
    if (batch.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, termVBO);
    // Each upload replaces the buffer's whole storage, so a batch may be larger or smaller than
    // the one before it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(float)), batch.data(),
                 GL_DYNAMIC_DRAW);
    glUseProgram(program);
    // glUniform calls act on the program in use, so glUseProgram has to come first. GL_FALSE hands
    // ortho over as column-major.
    glUniformMatrix4fv(glGetUniformLocation(program, "uOrtho"), 1, GL_FALSE, ortho);
    glUniform1i(glGetUniformLocation(program, "uUseTex"), useTex ? 1 : 0);
    glUniform1i(glGetUniformLocation(program, "uIsFont"), isFont ? 1 : 0);
    // Unit 0 is where the callers bind their texture, after glActiveTexture(GL_TEXTURE0).
    glUniform1i(glGetUniformLocation(program, "uTex"), 0);
    glBindVertexArray(termVAO);
    // A vertex is 8 floats: a quad of two triangles puts 48 floats in the batch and draws 48 / 8 =
    // 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size() / 8));
    glBindVertexArray(0);
    ++termDrawCalls;
    batch.clear();
}

void Circuitry::drawScreenBatches(ScreenBatches& b, int W, int H) {
    glViewport(0, 0, W, H);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Stencil, scissor and colour mask may carry over from an earlier pass and would cut away
    // parts of the screen.
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBlendEquation(GL_FUNC_ADD);
    float ortho[16];
    termOrtho(ortho, W, H);
    // With depth testing off, the order of the flushes is the stacking order: frame, solid, image,
    // then text on top.
    termFlush(b.frame, termShader, ortho, false, false);
    termFlush(b.solid, termShader, ortho, false, false);
    if (previewTex && !b.image.empty()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, previewTex);
        termFlush(b.image, termShader, ortho, true, false);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    if (termFontTex) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, termFontTex);
        termFlush(b.text, termShader, ortho, true, true);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // Depth writes must come back on, since glClear leaves the depth buffer alone while the mask
    // is off. The values set from here on are fixed ones, not those found on entry.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

void Circuitry::drawOverlayBatch(TermBatch& batch, int winW, int winH) {
    // Leaving before any state is touched makes an empty overlay free of side effects.
    if (batch.empty()) return;
    // The pass before leaves back-face culling on, and these quads wind
    // clockwise on screen: culling goes off for the overlay and comes back.
    const GLboolean culling = glIsEnabled(GL_CULL_FACE), blending = glIsEnabled(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    float ortho[16];
    termOrtho(ortho, winW, winH);
    termFlush(batch, termShader, ortho, false, false);
    // Depth testing is turned on whatever it was before; only culling and blending go back to
    // their earlier setting.
    glEnable(GL_DEPTH_TEST);
    if (culling) glEnable(GL_CULL_FACE);
    if (!blending) glDisable(GL_BLEND);
}
