// The Seal: a long body lying on its belly that rocks nose-up and nose-down,
// flippers held out to the sides, fanning hind flippers, and a whiskered face.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/hurt_flash.h"

void CreatureRenderer::renderSeal(std::vector<float>& out, const NPC& npc, glm::mat4 M, float) {
    const glm::vec3 C = flashedTint(npc), gem = gemOf(npc);
    const glm::mat4 B = Rx(T(M, 0, 0.22f, 0), 0.12f * std::sin(1.5f * npc.walkPhase));
    const glm::mat4 H = Rz(T(B, 0, 0.12f, 0.35f), whileTimer(npc.headShakeTimer, npc.headTilt, 0.12f, 4.0f));
    const float n = whileTimer(npc.sniffTimer, -0.02f, 0.005f, 13.0f);
    const float ew = 0.05f * (1.0f + 0.3f * npc.alertness), eh = eyeHeight(npc.eyeOpen, 0.007f, 0.05f);
    const glm::vec3 dot(0.1f, 0.1f, 0.1f);

    box(out, B, {}, {0.35f, 0.32f, 0.55f}, C);
    box(out, B, {0, -0.02f, -0.35f}, {0.28f, 0.26f, 0.45f}, C * 0.85f);
    box(out, H, {}, {0.24f, 0.22f, 0.24f}, C);
    box(out, H, {0, -0.06f, 0.14f}, {0.16f, 0.12f, 0.10f}, C * 1.1f);
    box(out, H, {0, n, 0.20f}, {0.04f, 0.04f, 0.02f}, {0.15f, 0.12f, 0.12f});
    for (float s : {1.0f, -1.0f}) box(out, H, {0.08f * s, 0.06f, 0.10f}, {ew, eh, 0.03f}, {0.05f, 0.05f, 0.05f});
    for (float s : {1.0f, -1.0f}) box(out, H, {0.08f * s, -0.04f, 0.23f}, {0.01f, 0.01f, 0.01f}, dot);
    for (float s : {1.0f, -1.0f}) box(out, H, {0.08f * s, -0.08f, 0.23f}, {0.01f, 0.01f, 0.01f}, dot);
    // Front flippers: fixed angles, they move only with the body.
    for (float s : {-1.0f, 1.0f})
        box(out, Rx(Rz(T(B, 0.3f * s, -0.08f, 0.15f), 0.8f * s), 0.4f), {0.12f * s, 0, 0}, {0.25f, 0.03f, 0.18f},
            C * 0.85f);
    const glm::mat4 R = Ry(T(B, 0, -0.05f, -0.65f), 0.3f * std::sin(3.0f * npc.walkPhase));
    for (float s : {1.0f, -1.0f}) box(out, R, {0.15f * s, 0, -0.10f}, {0.22f, 0.03f, 0.28f}, C);
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.70f, 0.32f, 0.30f, 0.07f, 0.07f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        // The flipper tips fan with the hind flippers; the brow bars stand still.
        for (float s : {1.0f, -1.0f}) box(out, R, {0.18f * s, 0.01f, -0.14f}, {0.10f, 0.04f, 0.12f}, gem);
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.22f * s, 0.92f, 0.38f), {}, {0.08f, 0.02f, 0.02f}, gem);
    }
}
