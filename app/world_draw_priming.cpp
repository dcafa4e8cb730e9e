/*
 * Draws one throwaway world frame between renderSceneStart and renderScenePresent, in the order
 * sky, terrain, navi renderer. Afterwards it clears the window and leaves the depth test and
 * culling off for the title screens.
 */
#include "app/world_draw_priming.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/frame_steps.h"
#include "app/frame_view.h"
#include "app/game_objects.h"
#include "core/frame_state.h"
#include "render/navi/navi_renderer.h"
#include "render/world_renderer.h"

void primeWorldDrawing(GameObjects& game, GLFWwindow* window) {
    FrameContext f;
    glfwGetFramebufferSize(window, &f.width, &f.height);
    // A minimised window can report a framebuffer of 0 by 0. Returning here comes before any GL
    // state is changed, so there is nothing to put back.
    if (f.width <= 0 || f.height <= 0) return;
    // The state play draws under (startPlay sets it).
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    renderSceneStart(f);
    const FrameView v = computeFrameView(f.width, f.height, &game.camera, &game.world);
    game.worldRenderer.drawSkyObjects(v.view, v.proj, game.world.sky);
    game.worldRenderer.primeTerrainDraws(game.world, v.proj, v.view, v.eye, game.world.sky);
    game.naviRenderer.render(v.viewProj, v.view, v.proj, f.width, f.height);
    renderScenePresent(f);
    // The title screens draw without depth or culling, over a clear window.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
