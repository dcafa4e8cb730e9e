// The Manta Ray: a thick body, two great wings of three chained segments that
// bend further toward the tip, cephalic fins and a six-segment whip tail, all
// on the walk clock. It ignores its animation argument and never flashes; the
// outer wing shade 1.05 may pass 1.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

void CreatureRenderer::renderMantaRay(std::vector<float>& out, const NPC& npc, glm::mat4 M, float) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const float w = std::sin(npc.walkPhase);
    const glm::mat4 B = Rx(M, 0.04f * w);
    box(out, B, {0, 0.08f, 0}, {0.30f, 0.09f, 0.40f}, tint);
    box(out, B, {0, 0.04f, 0}, {0.28f, 0.04f, 0.38f}, {0.92f, 0.91f, 0.9f});
    box(out, B, {0, 0.14f, 0.04f}, {0.16f, 0.04f, 0.24f}, tint * glm::vec3(0.88f, 0.88f, 0.9f));
    for (float s : {1.0f, -1.0f}) box(out, B, {0.24f * s, 0.08f, 0.02f}, {0.12f, 0.06f, 0.34f}, tint);
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 W1 = Rz(T(B, 0.22f * s, 0.07f, 0.02f), 0.1f * s * w);
        const glm::mat4 W2 = Rz(T(W1, 0.35f * s, 0, 0), 0.125f * s * w);
        const glm::mat4 W3 = Rz(T(W2, 0.28f * s, 0, -0.02f), 0.15f * s * w);
        box(out, W1, {0.18f * s, 0, 0}, {0.38f, 0.055f, 0.32f}, tint * 0.95f);
        box(out, W2, {0.15f * s, 0, 0}, {0.28f, 0.038f, 0.22f}, tint * glm::vec3(0.9f, 0.9f, 0.92f));
        box(out, W3, {0.1f * s, 0, 0}, {0.18f, 0.022f, 0.14f}, tint * glm::vec3(1.05f, 1.05f, 1.08f));
    }
    const glm::mat4 Hd = T(B, 0, 0.08f, 0.22f);
    box(out, Hd, {0, 0, 0.06f}, {0.24f, 0.07f, 0.14f}, tint * glm::vec3(0.9f, 0.88f, 0.88f));
    // The cephalic fins turn inward, toward each other.
    for (float s : {-1.0f, 1.0f})
        box(out, Ry(T(Hd, 0.11f * s, 0, 0.12f), -0.35f * s), {0.05f * s, 0, 0.06f}, {0.08f, 0.06f, 0.12f},
            tint * glm::vec3(0.85f, 0.82f, 0.8f));
    box(out, Hd, {0, 0.025f, 0.10f}, {0.18f, 0.022f, 0.06f}, {0.18f, 0.14f, 0.12f});
    for (float s : {-1.0f, 1.0f})
        box(out, T(B, 0.2f * s, 0.13f, 0.24f), {}, {0.025f, 0.022f, 0.02f}, {0.04f, 0.04f, 0.04f});
    glm::mat4 F = T(B, 0, 0.07f, -0.32f);
    for (int i = 0; i < 6; ++i) {
        const float fi = static_cast<float>(i);
        if (i > 0) F = T(F, 0, 0, -0.14f);
        F = Rx(Ry(F, 0.08f * std::sin(1.5f * npc.walkPhase + 0.5f * fi)), 0.04f);
        const float side = 0.04f * (1.0f - 0.14f * fi);
        box(out, F, {0, 0, -0.07f}, {side, side, 0.08f}, tint * glm::vec3(0.8f, 0.8f, 0.82f));
    }
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.18f, 0.04f, 0.12f, 0.06f, 0.46f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 1.04f * s, 0.12f, 0.02f), {}, {0.08f, 0.06f, 0.10f}, gem);
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.11f * s, 0.10f, 0.34f), {}, {0.06f, 0.06f, 0.10f}, gem);
    }
}
