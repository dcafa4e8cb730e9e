/*
 * Draws one creature into a scissored rectangle of the window, then its battle move's particles
 * over it. The camera, the posed copy of the NPC and the particle vertices come from helpers, and
 * both draws share one view-projection matrix, so the particles stay placed around the creature.
 */
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "npc/companions/pet_battle_state.h"
#include "npc/npc.h"
#include "render/creatures/creature_renderer.h"
#include "render/torch_flames.h"
#include "ui/panels/animal_preview.h"
#include "ui/panels/battle_move_vfx.h"

// The inset views' GL side: the scissored view of one creature and the
// move particles drawn into it.

void drawBattleMoveVfx(PetPower move, float t, float T, glm::vec3 centre, const glm::mat4& view,
                       const glm::mat4& viewProj) {
    std::vector<float> batch;
    batch.reserve(4096);
    buildBattleMoveVfx(batch, move, t, T, centre, view);
    if (batch.empty() || !g_flushProjVerts) return;
    // The tornado's funnel shows both its near and its far wall, and culling would drop one of
    // them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g_flushProjVerts(batch, viewProj);
}

void drawAnimalPreview3D(CreatureRenderer& creatures, const NPC& npc, int x, int y, int w, int h, float orbit,
                         float angleOffset, float flash) {
    if (w <= 0 || h <= 0) return;
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor box; without the box the clear would wipe
    // the whole window.
    glScissor(x, y, w, h);
    glViewport(x, y, w, h);
    glClearColor(0.06f, 0.06f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);

    const PreviewCamera cam = previewCamera(npc.kind, w, h, orbit, angleOffset);
    const glm::mat4 viewProj = cam.proj * cam.view;
    const NPC copy = previewCopy(npc, flash);
    creatures.renderSingleNPC(viewProj, copy, 0.25f * orbit);
    if (npc.statusTimerB > 0.0f) {
        const float S = cam.size;
        // The timer runs down, so this quotient falls from 1 towards 0: half the show time left
        // gives 0.5.
        drawBattleMoveVfx(npc.battleMovePower, npc.statusTimerB / BATTLE_MOVE_SHOW_SECONDS,
                          static_cast<float>(glfwGetTime()), glm::vec3(0.0f, 0.4f * S, -0.3f * S), cam.view,
                          viewProj);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}
