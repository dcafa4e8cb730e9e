// The Sunfish: a flat disc with a raised centre and twelve two-piece arms
// whose ripple runs around the rim. It takes the raw animation phase. Only the
// body and the outer arm pieces flash; the centre and inner pieces keep the tint.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/hurt_flash.h"

namespace {
constexpr float ARM_ANGLE = 0.5235984f;  // a hair under pi / 6
}

void CreatureRenderer::renderSunfish(std::vector<float>& out, const NPC& npc, glm::mat4 M, float phase) {
    const glm::vec3 tint = tintOf(npc), C = flashedTint(npc), gem = gemOf(npc);
    const float bob = 0.02f * std::sin(0.6f * phase);
    box(out, M, {0, 0.08f + bob, 0}, {0.35f, 0.12f, 0.35f}, C);
    box(out, M, {0, 0.16f + bob, 0}, {0.15f, 0.06f, 0.15f}, tint * 1.1f);
    // The arms do not bob with the body.
    for (int i = 0; i < 12; ++i) {
        const float fi = static_cast<float>(i);
        const float a = std::sin(2.0f * phase + 0.8f * fi);
        const glm::mat4 arm = Ry(M, fi * ARM_ANGLE);
        box(out, arm, {0, 0.06f + 0.03f * a, 0.30f}, {0.14f, 0.08f, 0.30f}, tint * 0.75f);
        box(out, arm, {0, 0.05f + 0.045f * a, 0.55f}, {0.08f, 0.05f, 0.25f}, C);
    }
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.18f, 0, 0.20f, 0.05f, 0.20f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2)
        for (int j = 0; j < 6; ++j)
            box(out, T(Ry(M, 2.0f * static_cast<float>(j) * ARM_ANGLE), 0, 0.07f, 0.68f), {}, {0.07f, 0.06f, 0.08f},
                gem);
}
