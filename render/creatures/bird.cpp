// The Bird, also the Crow: a songbird with fast-beating wings, a fanned tail
// and, while it stands idle, legs with three toes. It never tests the kind:
// a crow differs only by its tint and the caller's scale.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

namespace {
const glm::vec3 UPPER_BEAK(0.85f, 0.65f, 0.1f), LOWER_BEAK(0.75f, 0.55f, 0.08f);
const glm::vec3 EYE_RING(0.9f, 0.7f, 0.1f), PUPIL(0.05f, 0.05f, 0.06f), GLINT(0.85f, 0.85f, 0.88f);
const glm::vec3 LEG(0.45f, 0.32f, 0.22f), TOE(0.38f, 0.26f, 0.18f);
}  // namespace

void CreatureRenderer::renderBird(std::vector<float>& out, const NPC& npc, glm::mat4 M, float t) {
    const glm::vec3 C = tintOf(npc), gem = gemOf(npc);
    const bool idle = npc.state == Idle;
    // Only body and breast tip nose-up in flight; the rest hangs on M.
    const glm::mat4 B = Rx(T(M, 0, 0.24f, 0), idle ? 0.0f : -0.15f);
    box(out, B, {}, {0.12f, 0.12f, 0.2f}, C);
    box(out, B, {0, -0.03f, 0.1f}, {0.08f, 0.1f, 0.1f}, C * glm::vec3(1.1f, 0.95f, 0.8f));
    const glm::mat4 K = T(M, 0, 0.36f, 0.14f);
    box(out, K, {}, {0.1f, 0.1f, 0.1f}, C);
    box(out, K, {0, 0.01f, 0.14f}, {0.025f, 0.025f, 0.07f}, UPPER_BEAK);
    box(out, K, {0, -0.02f, 0.13f}, {0.022f, 0.018f, 0.05f}, LOWER_BEAK);
    for (float e : {-1.0f, 1.0f}) {
        box(out, T(M, 0.05f * e, 0.4f, 0.23f), {}, {0.028f, 0.028f, 0.018f}, EYE_RING);
        box(out, T(M, 0.05f * e, 0.4f, 0.234f), {}, {0.018f, 0.02f, 0.012f}, PUPIL);
        box(out, T(M, 0.046f * e, 0.405f, 0.238f), {}, {0.007f, 0.007f, 0.005f}, GLINT);
    }
    const glm::mat4 Q = Rx(T(M, 0, 0.22f, -0.18f), 0.15f + 0.04f * std::sin(2.0f * t));
    box(out, Q, {0, 0, -0.06f}, {0.16f, 0.04f, 0.12f}, C * 0.8f);
    for (float j : {-1.0f, 0.0f, 1.0f})
        box(out, Ry(T(Q, 0.05f * j, 0.01f, -0.06f), 0.12f * j), {0, 0, -0.04f}, {0.024f, 0.02f, 0.06f}, C * 0.72f);
    // Both wings rise and fall together.
    const float f = 0.5f * std::sin(18.0f * t);
    for (float k : {-1.0f, 1.0f}) {
        const float F = k * f;
        const glm::mat4 W1 = Rz(T(M, 0.11f * k, 0.26f, 0.02f), F);
        box(out, W1, {0.1f * k, 0.03f, 0}, {0.22f, 0.06f, 0.16f}, C * 0.88f);
        box(out, Rz(T(W1, 0.2f * k, 0, 0), 0.4f * F), {0.08f * k, 0.02f, 0}, {0.16f, 0.04f, 0.12f}, C * 0.78f);
    }
    if (idle)
        for (float m : {-1.0f, 1.0f}) {
            box(out, T(M, 0.04f * m, 0.12f, 0.04f), {0.04f * m, -0.04f, 0}, {0.08f, 0.04f, 0.04f}, LEG);
            for (float n : {-1.0f, 0.0f, 1.0f})
                box(out, Ry(T(M, 0.1f * m, 0.05f, 0.04f), 0.4f * n), {0, 0, 0.05f}, {0.014f, 0.014f, 0.08f}, TOE);
        }
    // The accents float above the bird.
    if (npc.evolutionStage >= 1)
        for (float p : {-1.0f, 1.0f}) box(out, T(M, 0.09f * p, 0.72f, 0.22f), {}, {0.04f, 0.04f, 0.02f}, gem);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 0.86f, 0), {}, {0.04f, 0.14f, 0.04f}, gem);
        box(out, T(M, 0, 0.56f, -0.28f), {}, {0.06f, 0.06f, 0.06f}, gem);
    }
}
