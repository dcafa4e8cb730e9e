// The small live picture of a camera or handycam: which device the 2D pass
// previews, its matrices, and one view rendered into a target with the GL
// state the world renderer may change put back afterwards.
#include <GL/glew.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "circuitry/circuitry.h"

glm::mat4 Circuitry::cameraProjection(float fovDegrees) {
    return glm::perspective(glm::radians(fovDegrees), 16.0f / 9.0f, 0.1f, 400.0f);
}

glm::mat4 Circuitry::cameraViewProj(const CameraSource& src) {
    glm::vec3 dir = glm::length(src.look) > 1e-6f ? glm::normalize(src.look) : glm::vec3(0.0f, 0.0f, 1.0f);
    // Straight up or down the usual up vector gives no view: z serves then.
    const glm::vec3 up = std::fabs(dir.y) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return cameraProjection(src.fov) * glm::lookAt(src.eye, src.eye + dir, up);
}

bool Circuitry::feedSource(const std::string& name, CameraSource& out) const {
    if (name.empty()) return false;
    // The camera map first: a disabled camera of that name feeds nothing,
    // even when a handycam shares its name.
    for (const auto& [pos, cam] : cameras)
        if (cam.name == name) {
            if (!cam.enabled) return false;
            out = {cam.worldPos, cam.lookDir, cam.fov};
            return true;
        }
    for (const auto& [pos, hc] : handycams)
        if (hc.name == name) {
            out = {hc.worldPos, hc.lookDir, hc.fov};
            return true;
        }
    return false;
}

bool Circuitry::previewSource(CameraSource& out) const {
    if (terminalOpen && terminalTab >= 2 && static_cast<size_t>(terminalTab - 2) < periphTabs.size()) {
        const PeriphTab& tab = periphTabs[static_cast<size_t>(terminalTab - 2)];
        if (tab.kind == "camera") {
            auto cam = cameras.find(tab.pos);
            if (cam != cameras.end() && cam->second.enabled) {
                out = {cam->second.worldPos, cam->second.lookDir, cam->second.fov};
                return true;
            }
        } else if (tab.kind == "handycam") {
            auto hc = handycams.find(tab.pos);
            if (hc != handycams.end()) {
                out = {hc->second.worldPos, hc->second.lookDir, hc->second.fov};
                return true;
            }
        }
    }
    for (const auto& [pos, tv] : televisions)
        if (feedSource(tv.feedName, out)) return true;
    return false;
}

bool Circuitry::televisionFeedShown() const {
    CameraSource unused;
    for (const auto& [pos, tv] : televisions)
        if (feedSource(tv.feedName, unused)) return true;
    return false;
}

void Circuitry::renderPreviewFBO(const PreviewRender& render) {
    // Televisions keep a view of their own for each camera they show, so the
    // preview is seen only in the terminal window: with it closed a render
    // here would cost a world pass nobody sees.
    if (!render || !terminalOpen) return;
    if (!previewFBO) initPreviewFBO();
    if (!previewFBO) return;
    CameraSource src;
    if (!previewSource(src)) return;
    renderCameraView(previewFBO, 160, 90, src, render);
}

void Circuitry::renderCameraView(unsigned fbo, int w, int h, const CameraSource& src, const PreviewRender& render) {
    const glm::mat4 viewProj = cameraViewProj(src);
    GLint drawFbo = 0, viewport[4] = {0, 0, 0, 0}, cullMode = GL_BACK, program = 0, vao = 0, tex = 0;
    GLint srcRgb = GL_ONE, dstRgb = GL_ZERO, srcAlpha = GL_ONE, dstAlpha = GL_ZERO, activeUnit = GL_TEXTURE0;
    GLboolean depthMask = GL_TRUE;
    GLfloat clear[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
    const GLboolean culling = glIsEnabled(GL_CULL_FACE), depthTest = glIsEnabled(GL_DEPTH_TEST),
                    blending = glIsEnabled(GL_BLEND);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
    glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    glClearColor(0.12f, 0.22f, 0.32f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    render(viewProj, src.eye);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawFbo));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    glCullFace(static_cast<GLenum>(cullMode));
    depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    glDepthMask(depthMask);
    blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glBlendFuncSeparate(static_cast<GLenum>(srcRgb), static_cast<GLenum>(dstRgb), static_cast<GLenum>(srcAlpha),
                        static_cast<GLenum>(dstAlpha));
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glUseProgram(static_cast<GLuint>(program));
    glBindVertexArray(static_cast<GLuint>(vao));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(tex));
    glActiveTexture(static_cast<GLenum>(activeUnit));
}
