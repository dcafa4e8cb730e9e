#pragma once

#include <glm/glm.hpp>

// An off-screen colour and depth target the world view is drawn into at a
// fraction of the window's size, then stretched over the window. Where the
// renderer pays for every pixel (a software rasteriser), a quarter of the
// pixels is most of the frame's cost saved.
struct SceneTarget {
    unsigned fbo = 0, color = 0, depth = 0;  // RGBA8 and 24-bit depth renderbuffers
    int width = 0, height = 0;
};

// The scene's size for a window of w x h at `scale`: each side scaled and
// rounded to the nearest pixel, at least one; the window's own size at a
// scale of 1 or more.
glm::ivec2 sceneTargetSize(int w, int h, float scale);

// Makes the target w x h, or remakes it when its size differs (a resized
// window); the framebuffer bound before stays bound. A target the driver
// cannot complete is let go again: fbo stays 0 and the caller draws into the
// window as usual (and the same size is not tried again).
void resizeSceneTarget(SceneTarget& t, int w, int h);

// Copies the target's colour over the whole of framebuffer `window`, w x h,
// each window pixel taking the nearest scene pixel (colours stay exact); then
// `window` is bound with a full-size viewport and a cleared depth buffer, for
// the HUD drawn over it.
void presentSceneTarget(const SceneTarget& t, unsigned window, int w, int h);

// Deletes the target's GL objects; it is made again on the next resize.
void releaseSceneTarget(SceneTarget& t);
