// The Snail: a pale foot, a head with two eye stalks and a shell of four
// boxes stacked up and back. All but the collar bob together by a hair; it
// takes the raw animation phase and never flashes. Its 1.15 shades may pass 1.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

void CreatureRenderer::renderSnail(std::vector<float>& out, const NPC& npc, glm::mat4 M, float phase) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const float b = 0.005f * std::sin(1.2f * phase);
    const glm::mat4 D = T(M, 0, 0.1f + b, 0.2f);
    box(out, M, {0, 0.06f + b, 0}, {0.14f, 0.06f, 0.22f}, tint * 1.15f);
    box(out, D, {}, {0.10f, 0.08f, 0.10f}, tint);
    for (float s : {1.0f, -1.0f}) box(out, D, {0.032f * s, 0.08f, 0.01f}, {0.022f, 0.10f, 0.022f}, tint);
    for (float s : {1.0f, -1.0f}) box(out, D, {0.032f * s, 0.18f, 0.01f}, {0.03f, 0.03f, 0.03f}, {0.04f, 0.04f, 0.05f});
    box(out, T(M, 0, 0.16f + b, -0.04f), {0, 0.06f, 0}, {0.18f, 0.12f, 0.18f}, tint * 0.7f);
    box(out, T(M, 0, 0.28f + b, -0.06f), {0, 0.05f, 0}, {0.14f, 0.10f, 0.14f}, tint);
    box(out, T(M, 0, 0.38f + b, -0.08f), {0, 0.04f, 0}, {0.10f, 0.08f, 0.10f}, tint * 1.15f);
    box(out, T(M, 0, 0.46f + b, -0.10f), {0, 0.03f, 0}, {0.06f, 0.06f, 0.06f}, tint * 0.7f);
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.24f, -0.04f, 0.10f, 0.06f, 0.10f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 0.54f + b, -0.10f), {}, {0.05f, 0.08f, 0.05f}, gem);
        for (float s : {1.0f, -1.0f}) box(out, T(M, 0.032f * s, 0.24f + b, 0.2f), {}, {0.022f, 0.12f, 0.022f}, gem);
    }
}
