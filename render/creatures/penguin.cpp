// The Penguin: an upright body with a white belly plate, flippers that flap
// outward on the walk clock and orange feet that paddle with the swing.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/hurt_flash.h"

void CreatureRenderer::renderPenguin(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 C = flashedTint(npc), gem = gemOf(npc);
    const glm::vec3 orange(0.95f, 0.6f, 0.1f);
    const glm::mat4 body = T(M, 0, 0.35f, 0);
    const glm::mat4 H = Rz(T(M, 0, 0.65f, 0.05f), whileTimer(npc.headShakeTimer, npc.headTilt, 0.1f, 4.0f));
    const float eh = eyeHeight(npc.eyeOpen, 0.006f, 0.04f);
    const float f = 0.4f + 0.2f * std::sin(2.0f * npc.walkPhase);

    box(out, body, {}, {0.28f, 0.45f, 0.26f}, C);
    box(out, body, {0, -0.05f, 0.14f}, {0.22f, 0.35f, 0.04f}, {0.95f, 0.95f, 0.98f});
    box(out, H, {}, {0.24f, 0.22f, 0.22f}, C);
    box(out, H, {0, -0.04f, 0.12f}, {0.08f, 0.06f, 0.12f}, orange);
    for (float s : {1.0f, -1.0f}) box(out, H, {0.08f * s, 0.06f, 0.08f}, {0.03f, eh, 0.02f}, {0.05f, 0.05f, 0.05f});
    for (float s : {-1.0f, 1.0f})
        box(out, Rz(T(M, 0.15f * s, 0.45f, 0), f * s), {0.08f * s, -0.15f, 0}, {0.04f, 0.30f, 0.14f}, C);
    // The feet paddle in opposite phase; the offset is 3.14, a hair short of pi.
    box(out, Rx(T(M, -0.1f, 0.08f, 0), 0.4f * std::sin(swing + 3.14f)), {0, -0.04f, 0.06f}, {0.12f, 0.04f, 0.16f},
        orange);
    box(out, Rx(T(M, 0.1f, 0.08f, 0), 0.4f * std::sin(swing)), {0, -0.04f, 0.06f}, {0.12f, 0.04f, 0.16f}, orange);
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.38f, 0.14f, 0.14f, 0.18f, 0.04f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 0.88f, 0.05f), {}, {0.10f, 0.14f, 0.06f}, gem);
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.15f * s, 0.42f, 0), {}, {0.04f, 0.10f, 0.06f}, gem);
    }
}
