/*
 * Lets the view be drawn into renderbuffers smaller than the window and then stretched over it.
 * The size is worked out first, the target is remade only when that size changes, and the finished
 * picture is blitted to the window's framebuffer. The SceneTarget owns its GL names, and its
 * stored size decides whether a rebuild is needed.
 */
#include "render/scene_target.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

glm::ivec2 sceneTargetSize(int w, int h, float scale) {
    // Written as a negation so that a NaN scale also falls back to the window's size. At 0.5, 1280
    // x 720 becomes 640 x 360.
    if (!(scale < 1.0f)) return {w, h};
    auto side = [scale](int n) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(n) * scale))); };
    return {side(w), side(h)};
}

void resizeSceneTarget(SceneTarget& t, int w, int h) {
    // A size the driver refused is not asked for again until the size changes.
    if (t.width == w && t.height == h) return;
    releaseSceneTarget(t);
    GLint outer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outer);
    GLuint fbo = 0, rb[2] = {0, 0};
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(2, rb);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Must be asked while the new framebuffer is still bound.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer));
    if (!complete) {
        std::fprintf(stderr, "[Render] the %dx%d scene target is incomplete: the view is drawn at the window's size\n",
                     w, h);
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(2, rb);
        // Storing the refused size with fbo left at 0 is what makes the next call return early.
        t.width = w;
        t.height = h;
        return;
    }
    t.fbo = fbo;
    t.color = rb[0];
    t.depth = rb[1];
    t.width = w;
    t.height = h;
}

void presentSceneTarget(const SceneTarget& t, unsigned window, int w, int h) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
    // Scissoring or a colour mask left on by a pass would clip the copy.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    glViewport(0, 0, w, h);
    // The window's depth is last frame's: the HUD starts from a clear one.
    glDepthMask(GL_TRUE);
    // A depth clear obeys the depth mask, so the mask has to be on first.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void releaseSceneTarget(SceneTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteRenderbuffers(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Zeroed names make a second release harmless, and the zero size lets the next resize build
    // again.
    t = {};
}
