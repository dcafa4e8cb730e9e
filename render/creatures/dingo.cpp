// The Dingo: a lean, alert trotter with jointed legs whose knees fold while
// they swing back, a crouching body, a nodding neck and a four-segment tail
// that rises and falls on the tail clock and waves on the walk clock.
#include <algorithm>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/hurt_flash.h"

namespace {
struct DingoLeg {
    float x, z, g;
};
// Diagonal legs swing together: a trot.
constexpr DingoLeg DINGO_LEGS[4] = {{0.11f, 0.16f, 1.0f}, {-0.11f, 0.16f, -1.0f}, {0.11f, -0.16f, -1.0f}, {-0.11f, -0.16f, 1.0f}};
}  // namespace

void CreatureRenderer::renderDingo(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 C = flashedTint(npc), gem = gemOf(npc);
    const glm::vec3 pale = C * glm::vec3(1.15f, 1.12f, 1.08f);
    const float d = 0.06f * npc.crouch;
    for (const DingoLeg& l : DINGO_LEGS) {
        const float a = l.g * swing;
        const glm::mat4 L = Rx(T(M, l.x, 0.37f - d, l.z), 0.7f * a);
        // The knee folds further only while the leg swings back.
        const glm::mat4 K = Rx(T(L, 0, -0.20f, 0), 0.08f + 0.5f * std::max(0.0f, a));
        box(out, L, {0, -0.10f, 0}, {0.08f, 0.20f, 0.08f}, C * 0.8f);
        box(out, K, {0, -0.085f, 0}, {0.07f, 0.17f, 0.07f}, C * 0.8f);
        box(out, T(K, 0, -0.17f, 0), {0, -0.02f, 0.05f}, {0.10f, 0.04f, 0.13f}, C * 0.68f);
    }
    const glm::mat4 B = T(M, 0, 0.48f - d, 0);
    box(out, B, {}, {0.24f, 0.22f, 0.46f}, C);
    box(out, B, {0, -0.09f, 0.04f}, {0.16f, 0.06f, 0.32f}, pale);
    const glm::mat4 N = Rx(T(B, 0, 0.10f, 0.23f), -0.35f - 0.1f * npc.crouch + 0.06f * std::sin(npc.idleClock));
    box(out, N, {0, 0.12f, 0.04f}, {0.16f, 0.24f, 0.14f}, C);
    const glm::mat4 H = Rz(Rx(T(N, 0, 0.24f, 0.08f), 0.15f), whileTimer(npc.headShakeTimer, npc.headTilt, 0.07f, 3.5f));
    box(out, H, {}, {0.22f, 0.20f, 0.26f}, C);
    box(out, H, {0, -0.05f, 0.15f}, {0.13f, 0.10f, 0.16f}, pale);
    box(out, H, {0, whileTimer(npc.sniffTimer, -0.02f, 0.005f, 13.0f), 0.23f}, {0.06f, 0.04f, 0.05f},
        {0.12f, 0.1f, 0.1f});
    const float ew = 0.04f * (1.0f + 0.3f * npc.alertness), eh = eyeHeight(npc.eyeOpen, 0.008f, 0.05f);
    for (float s : {-1.0f, 1.0f}) box(out, H, {0.08f * s, 0.05f, 0.11f}, {ew, eh, 0.03f}, {0.05f, 0.05f, 0.05f});
    for (float s : {-1.0f, 1.0f})
        box(out, Rx(Rz(T(H, 0.09f * s, 0.12f, -0.04f), s * (0.14f + 0.4f * npc.earLift)), -0.25f * npc.earLift),
            {0, 0.08f, 0}, {0.07f, 0.16f, 0.04f}, C * 0.8f);
    // The tail points back (-z): each Rx(0.12) bends it further up.
    glm::mat4 F = Rx(T(B, 0, 0.06f, -0.23f), 0.55f + 0.35f * std::sin(npc.tailPhase));
    for (int i = 0; i < 4; ++i) {
        const float fi = static_cast<float>(i);
        if (i > 0) F = T(F, 0, 0, -0.14f);
        F = Rx(Ry(F, 0.08f * std::sin(1.1f * npc.walkPhase + 0.5f * fi)), 0.12f);
        const float w = 0.1f - 0.012f * fi;
        box(out, F, {0, 0, -0.08f}, {w, w, 0.16f}, C);
    }
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.84f, 0.50f, 0.30f, 0.06f, 0.06f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        for (float s : {-1.0f, 1.0f})
            box(out, Rz(T(M, 0.15f * s, 1.10f, 0.46f), 0.3f * s), {}, {0.04f, 0.13f, 0.04f}, gem);
        box(out, T(M, 0, 0.66f, -0.58f), {}, {0.10f, 0.10f, 0.10f}, gem);
    }
}
