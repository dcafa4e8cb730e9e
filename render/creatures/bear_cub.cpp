// The Bear Cub: a simple ten-box bear whose legs trot with the swing.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

void CreatureRenderer::renderBearCub(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const glm::mat4 H = T(M, 0, 0.64f, 0.28f);
    box(out, M, {0, 0.38f, 0}, {0.28f, 0.22f, 0.34f}, tint);
    box(out, H, {}, {0.26f, 0.24f, 0.24f}, tint);
    box(out, H, {0, -0.03f, 0.18f}, {0.14f, 0.11f, 0.10f}, tint * 1.05f);
    box(out, H, {0, 0.02f, 0.26f}, {0.05f, 0.03f, 0.03f}, tint * glm::vec3(0.3f, 0.25f, 0.25f));
    for (float s : {1.0f, -1.0f}) box(out, H, {0.12f * s, 0.16f, -0.04f}, {0.07f, 0.07f, 0.05f}, tint * 0.8f);
    // Front +x and rear -x swing one way, the other two the other: a trot.
    for (float z : {1.0f, -1.0f})
        for (float x : {1.0f, -1.0f})
            box(out, Rx(T(M, 0.15f * x, 0.16f, 0.18f * z), x * z * swing), {0, -0.08f, 0}, {0.11f, 0.16f, 0.11f},
                tint * 0.85f);
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.52f, 0.20f, 0.22f, 0.06f, 0.06f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 0.76f, 0.22f), {}, {0.08f, 0.16f, 0.06f}, gem);
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.14f * s, 0.82f, 0.18f), {}, {0.04f, 0.08f, 0.04f}, gem);
    }
}
