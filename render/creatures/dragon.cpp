// The Dragon, also drawn for the Frost Wyrm (only tint and scale differ): a
// torso with belly plates and back spines, a five-segment neck bending as a
// chain, a horned head, flapping two-part wings, four jointed legs and a
// seven-segment tail ending in a cross-shaped fin. Every motion runs on the
// raw animation phase t.
#include <cmath>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

namespace {
const glm::vec3 HORN(0.25f, 0.2f, 0.2f), SPIKE(0.22f, 0.18f, 0.18f), DRAGON_EYE(1.0f, 0.3f, 0.0f), DRAGON_CLAW(0.2f, 0.2f, 0.2f);
struct Hip {
    float x, z, splay;
};
// The third leg stands a little further in than the others.
constexpr Hip HIPS[4] = {{0.35f, 0.3f, 0.2f}, {-0.35f, 0.3f, -0.2f}, {0.3f, -0.35f, 0.2f}, {-0.35f, -0.35f, -0.2f}};
}  // namespace

void CreatureRenderer::renderDragon(std::vector<float>& out, const NPC& npc, glm::mat4 M, float t) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const glm::vec3 C = npc.hurtTimer > 0.0f ? glm::vec3(1.0f, 0.3f * tint.g, 0.3f * tint.b) : tint;
    const glm::vec3 dark = 0.75f * C, ridge = 0.6f * C, pale = 1.15f * C;

    const glm::mat4 B = T(M, 0, 0.75f, 0);
    box(out, B, {0, 0, 0.1f}, {0.5f, 0.45f, 0.55f}, C);
    box(out, B, {0, -0.05f, -0.25f}, {0.42f, 0.38f, 0.45f}, dark);
    for (int m = 0; m < 3; ++m)
        box(out, B, {0, -0.22f, 0.3f - 0.25f * static_cast<float>(m)}, {0.35f, 0.04f, 0.18f},
            C * glm::vec3(0.9f, 0.85f, 0.7f));
    for (int n = 0; n < 5; ++n)
        box(out, B, {0, 0.26f, 0.35f - 0.2f * static_cast<float>(n)}, {0.1f, 0.18f, 0.12f}, ridge);

    // The neck bends add up along the chain; the head rides on its end.
    const float w = 0.1f * std::sin(1.8f * t);
    glm::mat4 N = T(M, 0, 0.93f, 0.38f);
    for (int p = 0; p < 5; ++p) {
        const float fp = static_cast<float>(p), a = (1.0f + 0.2f * fp) * w - 0.15f, n = 1.0f - 0.08f * fp;
        N = Rx(N, a);
        box(out, N, {0, 0.08f, 0.08f}, {0.24f * n, 0.22f * n, 0.22f * n}, dark);
        box(out, N, {0, 0.18f * n, 0.08f}, {0.04f, 0.12f * n, 0.06f}, ridge);
        N = T(N, 0, 0.12f * n, 0.16f * n);
    }
    const glm::mat4& H = N;
    box(out, H, {0, 0, 0.12f}, {0.32f, 0.28f, 0.38f}, C);
    box(out, H, {0, -0.06f, 0.32f}, {0.2f, 0.14f, 0.3f}, pale);
    box(out, H, {0, -0.16f, 0.28f}, {0.18f, 0.08f, 0.25f}, dark);
    for (float q : {-1.0f, 1.0f}) {
        box(out, Rx(Rz(T(H, 0.14f * q, 0.18f, -0.02f), 0.25f * q), -0.5f), {0, 0.15f, 0}, {0.07f, 0.35f, 0.07f}, HORN);
        box(out, H, {0.08f * q, 0.1f, -0.08f}, {0.05f, 0.15f, 0.05f}, SPIKE);
    }
    for (float r : {-1.0f, 1.0f})
        box(out, Rz(T(H, 0.16f * r, 0.05f, -0.05f), 0.8f * r), {0.08f * r, 0, 0}, {0.15f, 0.03f, 0.2f}, dark);
    for (float e : {1.0f, -1.0f}) box(out, H, {0.14f * e, 0.08f, 0.28f}, {0.06f, 0.06f, 0.04f}, DRAGON_EYE);

    // The outer half of each wing bends a further 0.6 of the flap.
    const float f = 0.55f * std::sin(5.0f * t);
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 W1 = Rz(T(M, 0.45f * s, 0.93f, 0.15f), s * f);
        const glm::mat4 W2 = Rz(T(W1, 0.85f * s, 0, 0), 0.6f * s * f);
        box(out, W1, {0.4f * s, 0, 0}, {0.85f, 0.08f, 0.15f}, C);
        box(out, W1, {0.35f * s, -0.02f, -0.25f}, {0.7f, 0.02f, 0.45f}, dark);
        box(out, W2, {0.35f * s, 0, 0}, {0.75f, 0.05f, 0.12f}, pale);
        box(out, W2, {0.3f * s, -0.02f, -0.2f}, {0.65f, 0.02f, 0.35f}, dark);
    }

    for (int i = 0; i < 4; ++i) {
        const float g = 0.25f * std::sin(4.0f * t + 1.5f * static_cast<float>(i));
        const glm::mat4 L1 = Rx(Rz(T(M, HIPS[i].x, 0.6f, HIPS[i].z), HIPS[i].splay), g);
        const glm::mat4 L2 = Rx(T(L1, 0, -0.35f, 0), 0.3f - 0.5f * g);
        const glm::mat4 L3 = T(L2, 0, -0.35f, 0);
        box(out, L1, {0, -0.15f, 0}, {0.18f, 0.35f, 0.18f}, dark);
        box(out, L2, {0, -0.15f, 0}, {0.14f, 0.35f, 0.14f}, C);
        box(out, L3, {0, -0.04f, 0.05f}, {0.22f, 0.08f, 0.25f}, 0.525f * C);
        for (float x : {-0.08f, 0.0f, 0.08f}) box(out, L3, {x, -0.06f, 0.18f}, {0.04f, 0.04f, 0.1f}, DRAGON_CLAW);
    }

    // A travelling wave down the tail; the turns add up along the chain.
    glm::mat4 Q = T(M, 0, 0.67f, -0.45f);
    for (int j = 0; j < 7; ++j) {
        const float fj = static_cast<float>(j), u = 0.18f * std::sin(0.5f * fj + 1.2f * t), m = 1.0f - 0.12f * fj;
        Q = Ry(Rx(Q, u - 0.1f), 0.8f * u);
        box(out, Q, {0, 0, -0.18f}, {0.3f * m, 0.25f * m, 0.4f}, dark);
        box(out, Q, {0, 0.15f * m, -0.18f}, {0.06f, 0.12f * m, 0.08f}, ridge);
        Q = T(Q, 0, 0, -0.35f);
    }
    box(out, Q, {0, 0, -0.1f}, {0.55f, 0.03f, 0.45f}, pale);
    box(out, Q, {0, 0, -0.1f}, {0.05f, 0.45f, 0.45f}, pale);

    // Back gems and crown spikes stand still in the model frame; the fin gem rides the fin.
    if (npc.evolutionStage >= 1)
        for (float z : {0.3f, 0.0f, -0.3f}) box(out, T(M, 0, 1.3f, z), {}, {0.08f, 0.18f, 0.08f}, gem);
    if (npc.evolutionStage >= 2) {
        box(out, Q, {0, 0, -0.1f}, {0.58f, 0.04f, 0.48f}, gem);
        for (float c : {-1.0f, 1.0f}) box(out, Rz(T(M, 0.22f * c, 2.1f, 0), 0.25f * c), {}, {0.08f, 0.28f, 0.08f}, gem);
    }
}
