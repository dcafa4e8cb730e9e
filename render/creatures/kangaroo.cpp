// The Kangaroo: an upright body on two big hind legs in two parts, short
// arms, tall ears and a still tail of five separate shrinking blocks. At rest
// its shins hang below the ground plane.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

void CreatureRenderer::renderKangaroo(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    box(out, M, {0, 0.70f, 0}, {0.26f, 0.38f, 0.30f}, tint);
    // The head is raised a little before it rolls.
    const glm::mat4 H =
        Rz(Rx(T(M, 0, 1.18f, 0.08f), -0.15f), whileTimer(npc.headShakeTimer, npc.headTilt, 0.07f, 3.5f));
    box(out, H, {}, {0.18f, 0.20f, 0.22f}, tint);
    box(out, H, {0, -0.08f, 0.18f}, {0.08f, 0.08f, 0.14f}, tint * 1.02f);
    for (float s : {-1.0f, 1.0f})
        box(out, Rx(Rz(T(H, 0.10f * s, 0.18f, -0.04f), 0.35f * s * npc.earLift), 0.2f * npc.earLift), {},
            {0.06f, 0.18f, 0.05f}, tint * 0.8f);
    const float eh = eyeHeight(npc.eyeOpen, 0.006f, 0.04f);
    for (float s : {1.0f, -1.0f}) box(out, H, {0.08f * s, 0.04f, 0.18f}, {0.03f, eh, 0.02f}, {0.1f, 0.1f, 0.1f});
    box(out, M, {0, 0.52f, 0.14f}, {0.18f, 0.12f, 0.06f}, tint * 0.9f);
    for (float s : {1.0f, -1.0f})
        box(out, Rx(T(M, 0.16f * s, 0.96f, 0.06f), 0.4f * s * swing), {0, -0.1f, 0}, {0.06f, 0.20f, 0.06f},
            tint * 0.9f);
    // Each shin turns back from its thigh by half the thigh's angle.
    for (float s : {1.0f, -1.0f}) {
        const glm::mat4 L = Rx(T(M, 0.14f * s, 0.32f, -0.04f), 0.8f * s * swing);
        box(out, L, {0, -0.16f, 0}, {0.12f, 0.32f, 0.12f}, tint * 0.85f);
        box(out, Rx(T(L, 0, -0.34f, 0), -0.4f * s * swing), {0, -0.13f, 0}, {0.08f, 0.26f, 0.10f}, tint * 0.8f);
    }
    glm::mat4 F = T(M, 0, 0.42f, -0.28f);
    for (int i = 0; i < 5; ++i) {
        if (i > 0) F = T(F, 0, 0, -0.2f);
        F = Rx(F, 0.14f);
        const float w = 0.12f * (1.0f - 0.14f * static_cast<float>(i));
        box(out, F, {0, 0, -0.1f}, {w, w, 0.1f}, tint * 0.85f);
    }
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.56f, 0.18f, 0.18f, 0.08f, 0.06f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 1.14f, 0), {}, {0.08f, 0.18f, 0.08f}, gem);
        box(out, T(M, 0, 0.30f, -0.44f), {}, {0.10f, 0.10f, 0.08f}, gem);
    }
}
