// The Cat (also the villager's kitten, drawn from the villager's record at a
// smaller scale by the caller): a lithe body that lowers and tips forward as
// it crouches, upright ears and a swaying tail.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/pace_leg_sides.h"

namespace {
const glm::vec3 CAT_NOSE(0.2f, 0.15f, 0.15f), CAT_EYE(0.05f, 0.05f, 0.05f), STRIPE(0.7f, 0.65f, 0.6f);
}  // namespace

void CreatureRenderer::renderCat(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const float c = npc.crouch;
    // Head, tail and legs hang on the body and follow the crouch.
    const glm::mat4 Bd = Rx(T(M, 0, 0.32f - 0.08f * c, 0), 0.12f * c);
    const glm::mat4 H = Rz(T(Bd, 0, 0.14f, 0.24f), whileTimer(npc.headShakeTimer, npc.headTilt, 0.08f, 4.0f));
    const float ny = whileTimer(npc.sniffTimer, -0.02f, 0.005f, 14.0f);
    const float ew = 0.04f * (1.0f + 0.35f * npc.alertness), eh = eyeHeight(npc.eyeOpen, 0.01f, 0.06f);

    box(out, Bd, {}, {0.2f, 0.18f + 0.04f * c, 0.42f}, tint);
    box(out, Bd, {0, 0.10f, 0.08f}, {0.06f, 0.02f, 0.12f}, tint * STRIPE);
    box(out, Bd, {0, 0.10f, -0.08f}, {0.06f, 0.02f, 0.12f}, tint * STRIPE);
    box(out, H, {}, {0.22f, 0.2f, 0.2f}, tint);
    box(out, H, {0, -0.06f, 0.12f}, {0.12f, 0.10f, 0.08f}, tint * 1.1f);
    box(out, H, {0, ny, 0.16f}, {0.04f, 0.03f, 0.02f}, CAT_NOSE);
    for (float s : {1.0f, -1.0f}) box(out, H, {0.08f * s, 0.04f, 0.08f}, {ew, eh, 0.03f}, CAT_EYE);
    // At rest the tips lean 0.2 toward the middle; earLift leans them further and tips them back.
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 E =
            Rx(Rz(T(H, 0.08f * s, 0.12f, -0.02f), s * (0.2f + 0.5f * npc.earLift)), -0.3f * npc.earLift);
        box(out, E, {0, 0.06f, 0}, {0.08f, 0.12f, 0.04f}, tint * 0.85f);
    }
    glm::mat4 F = T(Bd, 0, 0.06f, -0.22f);
    for (int i = 0; i < 4; ++i) {
        const float w = std::sin(1.5f * npc.walkPhase + 0.8f * static_cast<float>(i));
        F = Ry(Rx(F, 0.2f + 0.15f * w), 0.15f * w);
        box(out, F, {0, 0, -0.08f}, {0.06f, 0.06f, 0.16f}, tint * 0.85f);
        F = T(F, 0, 0, -0.14f);
    }
    for (const auto& side : PACE_LEG_SIDES) {
        const float x = side[0], z = side[1];
        const glm::mat4 L = Rx(T(Bd, 0.12f * x, -0.09f - 0.02f * c, 0.16f * z), x * swing);
        box(out, L, {0, -0.1f, 0}, {0.07f, 0.2f, 0.07f}, tint * 0.85f);
        box(out, L, {0, -0.2f, 0.02f}, {0.09f, 0.04f, 0.10f}, tint * 0.68f);
    }
    // Collar and accents hang on M: they keep their place through a crouch or a head roll.
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.62f, 0.28f, 0.2f, 0.05f, 0.05f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 0.90f, -0.34f), {}, {0.08f, 0.10f, 0.08f}, gem);
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.12f * s, 1.06f, 0.10f), {}, {0.04f, 0.08f, 0.03f}, gem);
    }
}
