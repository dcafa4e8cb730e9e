// The Squirrel: a small rodent that rears up while idle, with a bushy tail
// rolled up over its back.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/quad_leg.h"

namespace {
// Both legs of a side swing together: a pace.
constexpr QuadLeg SQUIRREL_LEGS[4] = {{0.09f, 0.12f, 1.0f}, {-0.09f, 0.12f, -1.0f}, {0.09f, -0.12f, 1.0f}, {-0.09f, -0.12f, -1.0f}};
const glm::vec3 SQUIRREL_NOSE(0.15f, 0.1f, 0.1f), SQUIRREL_EYE(0.05f, 0.05f, 0.05f), PALE(1.15f, 1.1f, 0.9f);
}  // namespace

void CreatureRenderer::renderSquirrel(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    // Head and tail ride on the body; the legs stay on M so a rearing squirrel keeps its feet down.
    const glm::mat4 B = Rx(T(M, 0, 0.22f, 0), npc.state == Idle ? -0.3f : 0.0f);
    const glm::mat4 H = Rz(T(B, 0, 0.10f, 0.14f), whileTimer(npc.headShakeTimer, npc.headTilt, 0.11f, 5.0f));
    const float n = whileTimer(npc.sniffTimer, -0.02f, 0.003f, 15.0f);
    const float ew = 0.04f * (1.0f + 0.4f * npc.alertness), eh = eyeHeight(npc.eyeOpen, 0.006f, 0.04f);

    box(out, B, {}, {0.14f, 0.14f, 0.24f}, tint);
    box(out, B, {0, -0.04f, 0.08f}, {0.10f, 0.10f, 0.12f}, tint * PALE);
    box(out, H, {}, {0.14f, 0.14f, 0.14f}, tint);
    box(out, H, {0, -0.04f, 0.08f}, {0.08f, 0.06f, 0.06f}, tint * PALE);
    box(out, H, {0, n, 0.12f}, {0.03f, 0.02f, 0.02f}, SQUIRREL_NOSE);
    for (float s : {1.0f, -1.0f}) box(out, H, {0.07f * s, 0.04f, 0.06f}, {ew, eh, 0.03f}, SQUIRREL_EYE);
    for (float s : {-1.0f, 1.0f})
        box(out, Rz(T(H, 0.05f * s, 0.10f, -0.02f), 0.35f * s * npc.earLift), {}, {0.04f, 0.08f, 0.02f}, tint * 0.8f);
    // Each segment lifts about 0.5 more than the last, rolling up over the back.
    glm::mat4 F = T(B, 0, 0.04f, -0.14f);
    for (int i = 0; i < 5; ++i) {
        const float fi = static_cast<float>(i), k = 0.1f * std::sin(2.0f * npc.walkPhase + 0.6f * fi);
        if (i > 0) F = T(F, 0, 0, -0.14f);
        F = Ry(Rx(F, 0.5f + k), 0.5f * k);
        const float w = 0.1f * (1.0f + 0.2f * fi);
        box(out, F, {0, 0, -0.08f}, {w, w, 0.16f}, tint * 0.8f);
    }
    for (const QuadLeg& l : SQUIRREL_LEGS) {
        const glm::mat4 L = Rx(T(M, l.x, 0.12f, l.z), l.g * swing);
        box(out, L, {0, -0.06f, 0}, {0.05f, 0.12f, 0.05f}, tint * 0.8f);
        box(out, L, {0, -0.12f, 0.02f}, {0.07f, 0.02f, 0.08f}, tint * 0.64f);
    }
    // A thin upright bar where the tail rises, not a ring round the neck.
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.38f, -0.10f, 0.06f, 0.26f, 0.06f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 0.78f, -0.14f), {}, {0.08f, 0.08f, 0.08f}, gem);
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.05f * s, 0.52f, 0.10f), {}, {0.03f, 0.06f, 0.02f}, gem);
    }
}
