// The Velociraptor and the T-Rex (one model, scaled by kind): a forward-leaning
// body on clawed legs, a long jawed head, a spined back and a tail curving to
// one side on the tail clock. Feet and sickle claws dip below the ground plane.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

void CreatureRenderer::renderVelociraptor(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const glm::mat4 B = Rx(T(M, 0, 0.72f, 0), 0.38f);
    box(out, B, {}, {0.28f, 0.22f, 0.42f}, tint);
    for (int i = 0; i < 3; ++i)
        box(out, T(B, 0, 0.22f, 0.18f - 0.14f * static_cast<float>(i)), {0, 0.04f, 0}, {0.04f, 0.10f, 0.04f},
            tint * 0.6f);
    const glm::mat4 N = Rx(T(B, 0, 0.18f, 0.21f), -0.45f);
    box(out, N, {0, 0.12f, 0}, {0.14f, 0.24f, 0.12f}, tint * 0.95f);
    // A head shake nods this head: pitch first, then roll.
    const glm::mat4 H = Rz(Rx(T(N, 0, 0.26f, 0.04f), whileTimer(npc.headShakeTimer, 0.15f, 0.08f, 4.0f)), npc.headTilt);
    box(out, H, {}, {0.18f, 0.16f, 0.24f}, tint);
    box(out, T(H, 0, -0.04f, 0.18f), {0, 0, 0.10f}, {0.12f, 0.10f, 0.20f}, tint * glm::vec3(0.88f, 0.82f, 0.76f));
    const glm::mat4 J = T(H, 0, -0.10f, 0.08f);
    box(out, J, {0, 0, 0.10f}, {0.10f, 0.05f, 0.22f}, tint * glm::vec3(0.82f, 0.76f, 0.70f));
    for (int i = 0; i < 3; ++i)
        box(out, T(J, 0, -0.02f, 0.16f + 0.06f * static_cast<float>(i)), {}, {0.02f, 0.04f, 0.02f},
            {0.9f, 0.88f, 0.82f});
    const float ew = 0.04f * (1.0f + 0.4f * npc.alertness), eh = eyeHeight(npc.eyeOpen, 0.007f, 0.05f);
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 eye = T(H, 0.09f * s, 0.04f, 0.10f);
        box(out, eye, {}, {ew, eh, 0.03f}, {0.05f, 0.25f, 0.05f});
        box(out, T(eye, -0.01f * s, 0.02f, 0.01f), {}, {0.015f, 0.015f, 0.01f}, {0.9f, 0.9f, 0.8f});
    }
    for (float s : {-1.0f, 1.0f})
        box(out, T(H, 0.04f * s, -0.02f, 0.44f), {}, {0.02f, 0.015f, 0.015f}, {0.1f, 0.08f, 0.06f});
    // Every segment turns at least 0.03 the same way: the tail always curves.
    glm::mat4 F = Rx(T(B, 0, -0.06f, -0.22f), -0.2f);
    for (int i = 0; i < 5; ++i) {
        const float fi = static_cast<float>(i);
        if (i > 0) F = T(F, 0, 0, -0.18f);
        F = Ry(F, 0.08f + 0.05f * std::sin(npc.tailPhase + 0.4f * fi));
        const float taper = 1.0f - 0.15f * fi;
        box(out, F, {0, 0, -0.08f}, {0.1f * taper, 0.09f * taper, 0.1f}, tint * 0.88f);
    }
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 A = Rx(Rz(T(B, 0.26f * s, 0.06f, 0.14f), 0.3f * s), 0.3f * s * swing);
        box(out, A, {0, -0.06f, 0}, {0.06f, 0.14f, 0.06f}, tint * 0.78f);
        box(out, T(A, 0, -0.14f, 0.04f), {0, 0, 0.04f}, {0.05f, 0.03f, 0.10f}, tint * 0.65f);
    }
    for (float s : {1.0f, -1.0f}) {
        const glm::mat4 L = Rx(T(B, 0.14f * s, -0.22f, 0), 0.6f * s * swing);
        const glm::mat4 S = Rx(T(L, 0, -0.28f, 0.06f), 0.55f - 0.4f * s * swing);
        box(out, L, {0, -0.14f, 0}, {0.11f, 0.26f, 0.12f}, tint * 0.85f);
        box(out, S, {0, -0.10f, 0}, {0.08f, 0.22f, 0.08f}, tint * 0.75f);
        box(out, T(S, 0, -0.22f, 0.08f), {0, 0, 0.08f}, {0.07f, 0.04f, 0.18f}, tint * 0.65f);
        box(out, Rx(T(S, 0, -0.18f, 0.30f), -0.8f), {0, 0.05f, 0}, {0.03f, 0.12f, 0.03f}, tint * 0.5f);
    }
    // The collar runs along the underside; spikes and toe claws stand in M.
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.60f, 0, 0.08f, 0.10f, 0.30f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        for (int i = 0; i < 3; ++i)
            box(out, T(M, 0, 0.76f, 0.1f - 0.1f * static_cast<float>(i)), {}, {0.05f, 0.12f, 0.04f}, gem);
        for (float s : {1.0f, -1.0f}) box(out, T(M, 0.14f * s, 0, 0.16f), {}, {0.04f, 0.04f, 0.12f}, gem);
    }
}
