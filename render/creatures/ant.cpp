// The Ant: gaster, thorax and head on six legs that rock in a wave from front
// to back, the two sides in opposite phase; red while hurt. It takes the raw
// animation phase.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/hurt_flash.h"

void CreatureRenderer::renderAnt(std::vector<float>& out, const NPC& npc, glm::mat4 M, float phase) {
    const glm::vec3 base = flashedTint(npc), gem = gemOf(npc);
    box(out, T(M, 0, 0.18f, -0.12f), {}, {0.18f, 0.16f, 0.28f}, base);
    box(out, T(M, 0, 0.20f, 0.14f), {}, {0.12f, 0.14f, 0.18f}, base * 0.8f);
    const glm::mat4 head = T(M, 0, 0.24f, 0.30f);
    box(out, head, {}, {0.16f, 0.14f, 0.14f}, base);
    for (float s : {1.0f, -1.0f})
        box(out, head, {0.07f * s, 0.02f, 0.04f}, {0.03f, 0.04f, 0.04f}, {0.05f, 0.05f, 0.05f});
    for (float s : {-1.0f, 1.0f})
        box(out, Ry(T(M, 0.04f * s, 0.20f, 0.38f), 0.3f * s), {0, 0, 0.04f}, {0.03f, 0.02f, 0.08f},
            {0.2f, 0.15f, 0.15f});
    for (float s : {-1.0f, 1.0f})
        box(out, Rx(Rz(T(M, 0.04f * s, 0.32f, 0.36f), 0.5f * s), 0.4f), {0, 0.06f, 0}, {0.015f, 0.12f, 0.015f},
            base * 0.8f);
    // The offset is the literal 3.14, so at phase 0 the -x legs are not quite level.
    const float g = 12.0f * phase;
    for (int k = 0; k < 3; ++k)
        for (float s : {-1.0f, 1.0f}) {
            const float fk = static_cast<float>(k);
            const float phi = g + (s < 0 ? 3.14f : 0.0f) + 1.2f * fk;
            const glm::mat4 L = Rz(Ry(T(M, 0.06f * s, 0.18f, 0.2f - 0.08f * fk), 0.8f * s), 0.4f * std::sin(phi));
            box(out, L, {0.08f * s, -0.04f, 0}, {0.16f, 0.02f, 0.02f}, base * 0.8f);
            box(out, L, {0.16f * s, -0.08f, 0}, {0.02f, 0.1f, 0.02f}, base * 0.64f);
        }
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.32f, 0.10f, 0.14f, 0.06f, 0.06f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        for (float s : {1.0f, -1.0f}) box(out, T(M, 0.04f * s, 0.34f, 0.38f), {}, {0.03f, 0.03f, 0.06f}, gem);
        box(out, T(M, 0, 0.22f, -0.14f), {}, {0.22f, 0.06f, 0.06f}, gem);
    }
}
