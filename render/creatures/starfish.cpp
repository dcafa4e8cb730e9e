// The Starfish: a thick centre that bobs and five arms that lift one after
// another. It takes the raw animation phase and never flashes.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

namespace {
constexpr float STARFISH_ARM_ANGLE = 1.256636f;  // a hair under 2 pi / 5
}

void CreatureRenderer::renderStarfish(std::vector<float>& out, const NPC& npc, glm::mat4 M, float phase) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    box(out, M, {0, 0.05f + 0.015f * std::sin(0.8f * phase), 0}, {0.18f, 0.08f, 0.18f}, tint);
    for (int i = 0; i < 5; ++i) {
        const float fi = static_cast<float>(i);
        box(out, Ry(M, fi * STARFISH_ARM_ANGLE), {0, 0.04f + 0.02f * std::sin(1.5f * phase + 1.2f * fi), 0.18f},
            {0.10f, 0.06f, 0.22f}, tint * 0.7f);
    }
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.07f, 0, 0.14f, 0.05f, 0.14f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2)
        for (int i = 0; i < 5; ++i)
            box(out, T(Ry(M, static_cast<float>(i) * STARFISH_ARM_ANGLE), 0, 0.06f, 0.38f), {}, {0.06f, 0.06f, 0.06f}, gem);
}
