/*
 * Registers the renderer's initGL as a start-up hook; the hook keeps a pointer, so the renderer
 * must outlive its calls.
 */
#include "render/navi/navi_wiring.h"

#include "core/render_hooks.h"
#include "render/navi/navi_renderer.h"

void installGuide(NaviRenderer& renderer) {
    NaviRenderer* drawing = &renderer;
    g_renderResourceHooks.guideInitGL = [drawing] { drawing->initGL(); };
}
