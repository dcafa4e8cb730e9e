// The guide's GL: its own glow program instance and the state of each pass.
#include <GL/glew.h>

#include "render/fx/glow_program.h"
#include "render/fx/hud_overlay.h"
#include "render/navi/navi_renderer.h"

namespace {

struct GLSink : NaviDrawSink {
    const NaviRenderer& renderer;
    explicit GLSink(const NaviRenderer& r) : renderer(r) {}

    void glow(NaviPass pass, std::vector<float>& verts, const glm::mat4& viewProj) override {
        if (pass == NaviPass::Dust) {
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            // Motes add their light, weighed by their alpha: a dying mote
            // (brightness life squared, opaque below 1.1) fades out instead
            // of darkening into a black speck over the sky.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            // Tested against the world but not written: the see-through
            // layers would otherwise hide each other by drawing order.
            glDepthMask(GL_FALSE);
        } else if (pass == NaviPass::Wings) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else if (pass == NaviPass::Body) {
            glBlendFunc(GL_ONE, GL_ONE);
        }
        renderer.flush(verts, viewProj);
        if (pass == NaviPass::Rays) {
            glDepthMask(GL_TRUE);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_CULL_FACE);
            glDisable(GL_BLEND);
        }
    }
    void readout(std::vector<float>& verts, int width, int height) override { drawHudList(verts, width, height); }
};

}  // namespace

void NaviRenderer::initGL() {
    if (program) return;
    program = linkGlowProgram("guide");
    createGlowVertexArray(vao, vbo);
}

void NaviRenderer::releaseGL() {
    if (program) glDeleteProgram(program);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    program = vao = vbo = 0;
}

void NaviRenderer::flush(std::vector<float>& verts, const glm::mat4& viewProj) const {
    flushGlowBatch(program, vao, vbo, verts, viewProj);
}

void NaviRenderer::render(const glm::mat4& viewProj, const glm::mat4& view, const glm::mat4& proj, int width,
                          int height) {
    GLSink sink(*this);
    renderTo(sink, viewProj, view, proj, width, height);
}
