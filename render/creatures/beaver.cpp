// The Beaver: a stout, low rodent with a broad head, orange front teeth and a
// flat paddle tail that rises and falls on the walk clock. The legs of one
// side swing together, opposite to the other side.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

void CreatureRenderer::renderBeaver(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const glm::mat4 Bd = T(M, 0, 0.28f, 0);
    box(out, Bd, {}, {0.32f, 0.30f, 0.48f}, tint);
    box(out, Bd, {0, -0.12f, 0.05f}, {0.24f, 0.08f, 0.35f}, tint * 1.1f);
    const glm::mat4 H = Rz(T(M, 0, 0.40f, 0.28f), whileTimer(npc.headShakeTimer, npc.headTilt, 0.09f, 4.0f));
    box(out, H, {}, {0.26f, 0.24f, 0.22f}, tint);
    for (float s : {1.0f, -1.0f}) box(out, H, {0.12f * s, -0.04f, 0.04f}, {0.06f, 0.14f, 0.14f}, tint * 0.8f);
    box(out, H, {0, -0.06f, 0.12f}, {0.14f, 0.12f, 0.08f}, tint * 1.1f);
    for (float s : {1.0f, -1.0f}) box(out, H, {0.035f * s, -0.12f, 0.16f}, {0.03f, 0.07f, 0.02f}, {0.95f, 0.65f, 0.1f});
    const float ew = 0.03f * (1.0f + 0.3f * npc.alertness), eh = eyeHeight(npc.eyeOpen, 0.006f, 0.04f);
    for (float s : {1.0f, -1.0f}) box(out, H, {0.09f * s, 0.06f, 0.10f}, {ew, eh, 0.03f}, {0.05f, 0.05f, 0.05f});
    for (float s : {-1.0f, 1.0f})
        box(out, Rz(T(H, 0.1f * s, 0.14f, -0.04f), 0.25f * npc.earLift * s), {}, {0.06f, 0.06f, 0.04f}, tint * 0.8f);
    box(out, Rx(T(M, 0, 0.2f, -0.24f), -0.15f + 0.25f * std::sin(npc.walkPhase)), {0, 0, -0.18f}, {0.22f, 0.05f, 0.32f},
        tint * 0.64f);
    for (float z : {1.0f, -1.0f})
        for (float x : {1.0f, -1.0f}) {
            const glm::mat4 L = Rx(T(M, 0.16f * x, 0.14f, 0.18f * z), x * swing);
            box(out, L, {0, -0.08f, 0}, {0.1f, 0.16f, 0.1f}, tint * 0.8f);
            box(out, L, {0, -0.14f, 0.04f}, {0.12f, 0.04f, 0.14f}, tint * 0.56f);
        }
    // The collar lies across the root of the tail, not at the neck.
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.14f, -0.36f, 0.18f, 0.04f, 0.22f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 0.16f, -0.62f), {}, {0.22f, 0.06f, 0.10f}, gem);
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.1f * s, 0.54f, 0.30f), {}, {0.05f, 0.05f, 0.04f}, gem);
    }
}
