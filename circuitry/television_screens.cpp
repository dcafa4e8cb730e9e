// The television screens in the world: each visible screen's picture (the
// terminal mirror, an arcade cabinet, its own camera view or the text page)
// on a quad just in front of the face that looks at the player, and the
// "[CAM:" label of a camera screen.
#include <GL/glew.h>

#include <algorithm>
#include <memory>

#include "circuitry/circuitry.h"
#include "kit/font8x8.h"

namespace {
// Both the colour texture and the depth buffer take this size, and drawTelevisions hands the same
// pair to renderCameraView, so a view always fills its target. 160 x 90 has the 16:9 shape of the
// 320 x 180 text and arcade pictures.
constexpr int VIEW_W = 160, VIEW_H = 90;

// Gives one camera its own framebuffer, with a colour texture the screen quad can sample and a
// depth buffer for the world render. It runs in the middle of a frame, so the draw framebuffer
// found on entry is bound again at the end. The texture starts without defined content, which is
// why a view counts only once its rendered flag is set.
void makeViewTarget(Circuitry::CameraViewTarget& t) {
    GLint outer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outer);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenTextures(1, &t.tex);
    glBindTexture(GL_TEXTURE_2D, t.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, VIEW_W, VIEW_H, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps. This texture has level 0 alone, so without a
    // plain filter it would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.tex, 0);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, VIEW_W, VIEW_H);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer));
}

void dropViewTarget(Circuitry::CameraViewTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.tex) glDeleteTextures(1, &t.tex);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // The reset clears the names along with the rendered flag, so a second drop deletes nothing
    // and makeViewTarget can fill the same struct again.
    t = {};
}
}  // namespace

// The deletes are GL calls, so the context must still be current here. Clearing the map afterwards
// means a later drawTelevisions starts every camera from a new target.
void Circuitry::releaseCameraViews() {
    for (auto& [name, t] : tvCameraViews) dropViewTarget(t);
    tvCameraViews.clear();
}

void Circuitry::drawTelevisions(int winW, int winH, const WorldToScreen& project, float time, glm::vec3 eye,
                                const PreviewRender* renderWorld) {
    if (televisions.empty() || !screenShader || !tvFBO) return;
    // The pointer may be null, or what it points to may test false. Either way the planner is told
    // that no camera picture can be rendered.
    const bool feeds = renderWorld && *renderWorld;
    std::vector<TelevisionPlan> plans = planTelevisions(project, eye, feeds);
    if (plans.empty()) return;
    GLint savedFbo = 0, viewport[4] = {0, 0, winW, winH};
    // The arcade pass switches framebuffer and viewport, so both are read here, put back after
    // that pass and put back once more at the end.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &savedFbo);
    glGetIntegerv(GL_VIEWPORT, viewport);

    // Each camera shown gets its own view, rendered again at most every
    // 0.1 s of game time and at most two a frame, oldest first. The views
    // of devices no screen shows any more are let go.
    std::vector<std::string> shown;
    for (const TelevisionPlan& p : plans)
        if (p.source == TvSource::Camera) shown.push_back(p.feed);
    // erase returns the next entry, so the iterator steps by hand only when an entry stays. A
    // plain ++it after an erase would use a dead iterator.
    for (auto it = tvCameraViews.begin(); it != tvCameraViews.end();) {
        if (std::find(shown.begin(), shown.end(), it->first) == shown.end()) {
            dropViewTarget(it->second);
            it = tvCameraViews.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::string& name : cameraViewsDue(shown, time)) {
        CameraSource src;
        // The source is looked up before the map is touched, so a camera that cannot be found
        // leaves no empty entry behind.
        if (!feedSource(name, src)) continue;
        CameraViewTarget& t = tvCameraViews[name];
        if (!t.fbo) makeViewTarget(t);
        renderCameraView(t.fbo, VIEW_W, VIEW_H, src, *renderWorld);
        t.renderedAt = time;
        t.rendered = true;
    }

    // Both buffers are allocated on first use and kept for later frames: 320 * 180 * 4 = 230400
    // bytes for the page, 768 * 8 = 6144 for the glyphs. The glyphs are built once, so a later
    // change of font would not reach them.
    static std::unique_ptr<uint8_t[]> s_pixels;
    static std::unique_ptr<uint8_t[]> s_atlas;
    TermBatch labels;
    for (TelevisionPlan& p : plans) {
        GLuint tex = 0;
        bool uploaded = false;  // the text page is upside down to the rendered targets
        if (p.source == TvSource::Camera) {
            auto it = tvCameraViews.find(p.feed);
            if (it != tvCameraViews.end() && it->second.rendered) tex = it->second.tex;
            else p.source = TvSource::Text;  // its first view waits for a later frame
        }
        if (p.source == TvSource::Mirror) {
            tex = mirrorTex;
        } else if (p.source == TvSource::Arcade && termShader) {
            // The arcade picture and the text page share tvTex. That works because each screen's
            // quad is drawn before the next pass of the loop fills the texture again; collecting
            // the quads for one draw at the end would show the last picture on all of them. An
            // arcade screen without termShader drops to the text branch.
            TermBatch pixels;
            buildArcadeTvBatch(arcades.at(p.links.arcadePos), pixels);
            glBindFramebuffer(GL_FRAMEBUFFER, tvFBO);
            glViewport(0, 0, 320, 180);
            glDisable(GL_DEPTH_TEST);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // The pixel quads wind clockwise in the top-left ortho.
            const GLboolean culling = glIsEnabled(GL_CULL_FACE);
            glDisable(GL_CULL_FACE);
            float ortho[16];
            termOrtho(ortho, 320, 180);
            termFlush(pixels, termShader, ortho, false, false);
            if (culling) glEnable(GL_CULL_FACE);
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFbo));
            glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
            glEnable(GL_DEPTH_TEST);
            tex = tvTex;
        } else if (p.source != TvSource::Camera) {
            if (!s_pixels) s_pixels = std::make_unique<uint8_t[]>(320 * 180 * 4);
            if (!s_atlas && termFontTex) {
                s_atlas = std::make_unique<uint8_t[]>(768 * 8);
                buildFontTexels(fontRegular, false, s_atlas.get());
            }
            // A plan without text still rasters an empty page, so the screen does not keep what
            // the previous one left in tvTex.
            rasterTextPage(p.text ? *p.text : std::string(), termFontTex ? s_atlas.get() : nullptr, s_pixels.get());
            glBindTexture(GL_TEXTURE_2D, tvTex);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 320, 180, GL_RGBA, GL_UNSIGNED_BYTE, s_pixels.get());
            tex = tvTex;
            uploaded = true;
        }

        // The first uploaded row is the page's top and lands at v = 0, while a rendered target has
        // its bottom there. The page therefore takes v = 1 at its bottom edge and 0 at its top.
        const float vb = uploaded ? 1.0f : 0.0f, vt = uploaded ? 0.0f : 1.0f;
        const glm::vec3* c = p.corners;
        // Two triangles over corners 0, 1, 2 and 0, 2, 3, each vertex being x, y, z, u, v: 6 * 5 =
        // 30 floats. The u and v values show the corner order the plan must keep: bottom left,
        // bottom right, top right, top left.
        const float v[30] = {c[0].x, c[0].y, c[0].z, 0, vb, c[1].x, c[1].y, c[1].z, 1, vb, c[2].x, c[2].y, c[2].z, 1, vt,
                             c[0].x, c[0].y, c[0].z, 0, vb, c[2].x, c[2].y, c[2].z, 1, vt, c[3].x, c[3].y, c[3].z, 0, vt};
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // The quad is tested against the world's depth but writes none of its own. Afterwards
        // depth writes and GL_LESS are set outright, not read back from the caller's state.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        glUseProgram(screenShader);
        glUniformMatrix4fv(glGetUniformLocation(screenShader, "uMVP"), 1, GL_FALSE, &viewProjection[0][0]);
        glUniform1i(glGetUniformLocation(screenShader, "uTex"), 0);
        glBindVertexArray(screenVAO);
        glBindBuffer(GL_ARRAY_BUFFER, screenVBO);
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);

        // Labels gather in one batch and are drawn after the last quad with the depth test off, so
        // no screen covers them.
        if (p.labelShown)
            termDrawText(labels, "[CAM:" + p.links.cameraName + "]", p.labelAt.x + 4.0f, p.labelAt.y + 4.0f, 0.8f, 0.2f,
                         0.9f, 0.2f, 0.85f);
    }

    if (!labels.empty() && termShader && termFontTex) {
        // The label's quads wind clockwise on screen: culling goes off for it.
        const GLboolean culling = glIsEnabled(GL_CULL_FACE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, termFontTex);
        float ortho[16];
        termOrtho(ortho, winW, winH);
        termFlush(labels, termShader, ortho, true, true);
        glBindTexture(GL_TEXTURE_2D, 0);
        glEnable(GL_DEPTH_TEST);
        if (culling) glEnable(GL_CULL_FACE);
    }
    // Framebuffer and viewport go back to what the caller had. Blending and the depth test stay
    // on.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFbo));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}
