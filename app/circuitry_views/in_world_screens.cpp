/*
 * Prepares and draws the circuitry screens seen in the world. drawInWorldScreens sets the shared
 * screen projection before it asks for a projector, because the projector keeps a copy of it. The
 * terminal's mirror texture is refreshed next, ahead of the televisions that show it, and arcade
 * screens and ghost replays follow.
 */
#include "app/circuitry_views/in_world_screens.h"

#include <GL/glew.h>

#include "render/project_to_screen.h"
#include "circuitry/preview_world_render.h"
#include "body/camera.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/avatar/skin_image.h"
#include "ui/circuitry/terminal_screen.h"

bool terminalMirrorNeeded(const Circuitry& c) {
    if (c.terminalOpen) return true;
    // A computerPos of (0, 0, 0) counts as no link; one television linked elsewhere is enough.
    for (const auto& [pos, tv] : c.televisions)
        if (tv.computerPos != glm::ivec3(0)) return true;
    return false;
}

bool renderTerminalMirror(Circuitry& c, float time) {
    if (!terminalMirrorNeeded(c) || !c.mirrorFBO || !c.mirrorTex) return false;
    // The caller may be drawing into a target of its own, so the binding is read and put back
    // rather than taken to be 0.
    GLint framebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);

    glBindFramebuffer(GL_FRAMEBUFFER, c.mirrorFBO);
    glViewport(0, 0, 640, 360);
    // Without the depth test, later shapes cover earlier ones in draw order, and leftover depth
    // values cannot hide them; that is why only colour is cleared below.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glClearColor(0.02f, 0.02f, 0.06f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A television shows the terminal also while its window is closed.
    const bool wasOpen = c.terminalOpen;
    c.terminalOpen = true;
    drawTerminal(c, 640, 360, time);
    c.terminalOpen = wasOpen;
    c.mirrorReady = true;

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    return true;
}

Circuitry::PreviewRender previewWithAvatar(World* world, WorldRenderer* renderer, CreatureRenderer* creatures,
                                           const Camera* camera) {
    Circuitry::PreviewRender worldOnly = worldOnlyPreviewRender(world, renderer);
    // The returned function copies worldOnly but keeps creatures and camera as bare pointers, so
    // both must outlive it. Either may be null: without creatures only the world is drawn, and
    // without a camera the avatar is left out.
    return [worldOnly, creatures, camera](const glm::mat4& viewProj, glm::vec3 eye) {
        worldOnly(viewProj, eye);
        if (!creatures) return;
        creatures->render(viewProj);
        // The player stands in the camera's picture even in first person.
        if (camera)
            creatures->renderCharacterTextured(viewProj, camera->position, camera->facing, camera->limbPhase,
                                               camera->hasWings, camera->wingPhase, g_skinTex, nullptr, camera->emote,
                                               camera->emoteTime);
    };
}

Circuitry::WorldToScreen screenProjector() {
    // Taken by value, so a later change to g_screenProjection does not move a projector already
    // handed out.
    const ScreenProjection s = g_screenProjection;
    return [s](glm::vec3 world, glm::vec2& screen) { return projectToScreen(s, world, screen.x, screen.y); };
}

void drawInWorldScreens(Circuitry& c, const glm::mat4& viewProj, glm::vec3 eye, int width, int height, float time,
                        const Circuitry::PreviewRender* feeds) {
    c.viewProjection = viewProj;
    setProjectToScreen(viewProj, width, height);
    const Circuitry::WorldToScreen project = screenProjector();
    renderTerminalMirror(c, time);
    c.drawTelevisions(width, height, project, time, eye, feeds);
    c.drawArcadeScreens(project, width, height, eye);
    c.drawGhostReplays(project, width, height);
}
