/*
 * Draws the skin editor in three flushes: the panel, then the canvas, then the preview captions,
 * with the 3D preview rendered before the last. One pair of lists serves them all and is cleared
 * between flushes so that nothing is drawn twice. The preview narrows the GL viewport for a while
 * and has to put it back before the captions are drawn.
 */
#include <GL/glew.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "input/panel_state.h"
#include "render/creatures/avatar/avatar_hooks.h"
#include "kit/overlay.h"
#include "ui/skin/skin_editor.h"
#include "render/creatures/avatar/skin_image.h"

namespace {

// A full canvas is two quads per skin pixel plus its outlines: room kept once.
constexpr size_t CANVAS_FLOATS = 400000;

struct SkinPreviewLists {
    std::vector<float> rects, glyphs;
    void clear() { rects.clear(), glyphs.clear(); }
};

void drawPreview(const SkinEditorLayout& l, SkinPreviewLists& lists, int w, int h) {
    const int bx = l.px + 685, by = l.py + 35, bw = 200, bh = 340;
    glEnable(GL_SCISSOR_TEST);
    glScissor(bx, by, bw, bh);
    glViewport(bx, by, bw, bh);
    // The clear obeys the scissor box, so only the preview's depth is reset. Without it the avatar
    // would be tested against depth left by earlier drawing.
    glClear(GL_DEPTH_BUFFER_BIT);
    lists.clear();
    pm_pushRect(lists.rects, 0, 0, bw, bh, 0.05f, 0.07f, 0.1f, 1.0f);
    // The viewport is now the box, so the ground is flushed in box coordinates, 200 x 340, not the
    // window's.
    pm_flush(lists.rects, lists.glyphs, bw, bh);
    lists.clear();
    glEnable(GL_DEPTH_TEST);
    {
        const float a = g_skinPreviewAngle;
        const glm::mat4 proj = glm::perspective(glm::radians(35.0f), 200.0f / 340.0f, 0.1f, 50.0f);
        // The camera circles the figure at radius 4.2. Angle 0, in radians, puts it on the +z
        // side.
        const glm::mat4 view = glm::lookAt(glm::vec3(4.2f * std::sin(a), 1.2f, 4.2f * std::cos(a)),
                                           glm::vec3(0, 1, 0), glm::vec3(0, 1, 0));
        drawSkinPreviewAvatar(proj * view, g_skinTex);
    }
    // Without these resets the captions would be clipped and squeezed into the box.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace

void drawSkinEditor(int w, int h) {
    // Kept between calls, so the large reserve is made once and clearing keeps the memory.
    static SkinPreviewLists lists;
    if (lists.rects.capacity() < CANVAS_FLOATS) lists.rects.reserve(CANVAS_FLOATS);
    if (lists.glyphs.capacity() < 4096) lists.glyphs.reserve(4096);
    const SkinEditorLayout l = skinEditorLayout(w, h, g_skinCanvasZoom);

    lists.clear();
    skinEditorPanelLists(l, lists.rects, lists.glyphs);
    pm_flush(lists.rects, lists.glyphs, w, h);
    lists.clear();

    skinEditorCanvasLists(l, lists.rects, lists.glyphs);
    pm_flush(lists.rects, lists.glyphs, w, h);
    lists.clear();
    // Uploaded before the preview, so it shows this frame's pixels.
    skinUploadIfDirty();

    drawPreview(l, lists, w, h);

    skinEditorPreviewLabels(l, lists.glyphs);
    pm_flush(lists.rects, lists.glyphs, w, h);
    lists.clear();
}
