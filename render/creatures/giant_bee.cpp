// The Giant Bee: a legless hoverer whose thorax, striped abdomen and head bob
// together under two pairs of fast glassy wings. It takes the raw animation
// phase; the body flashes red while hurt, the fixed parts do not.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/hurt_flash.h"

void CreatureRenderer::renderGiantBee(std::vector<float>& out, const NPC& npc, glm::mat4 M, float phase) {
    const glm::vec3 C = flashedTint(npc), gem = gemOf(npc);
    const float y = 0.06f * std::sin(3.0f * phase), f = 0.4f * std::sin(18.0f * phase);
    const glm::mat4 A = T(M, 0, 0.35f + y, 0), G = T(M, 0, 0.31f + y, -0.24f), D = T(M, 0, 0.39f + y, 0.22f);
    const glm::vec3 yellow = C * glm::vec3(1, 0.85f, 0.1f);

    box(out, A, {}, {0.24f, 0.24f, 0.28f}, C * glm::vec3(1, 0.8f, 0.2f));
    box(out, A, {}, {0.28f, 0.22f, 0.22f}, C * glm::vec3(0.9f, 0.75f, 0.15f));
    box(out, G, {0, 0, -0.12f}, {0.22f, 0.22f, 0.36f}, yellow);
    for (int j = 0; j < 4; ++j)
        box(out, G, {0, 0, -0.06f - 0.1f * static_cast<float>(j)}, {0.24f, 0.24f, 0.06f},
            C * glm::vec3(0.2f, 0.2f, 0.1f));
    box(out, G, {0, 0, -0.35f}, {0.04f, 0.04f, 0.14f}, {0.15f, 0.15f, 0.15f});
    box(out, D, {}, {0.20f, 0.20f, 0.18f}, yellow);
    for (float s : {1.0f, -1.0f}) box(out, D, {0.09f * s, 0.04f, 0.06f}, {0.08f, 0.12f, 0.12f}, {0.1f, 0.05f, 0.1f});
    for (float s : {-1.0f, 1.0f})
        box(out, Ry(T(M, 0.06f * s, 0.33f + y, 0.34f), 0.3f * s), {0, 0, 0.06f}, {0.05f, 0.03f, 0.12f},
            {0.2f, 0.15f, 0.15f});
    for (float s : {-1.0f, 1.0f})
        box(out, Rx(T(M, 0.06f * s, 0.51f + y, 0.30f), 0.4f), {0, 0.06f, 0}, {0.02f, 0.12f, 0.02f}, {0.1f, 0.1f, 0.1f});
    // The rear pair beats in phase with the front at 0.8 of its amplitude.
    for (float s : {-1.0f, 1.0f}) {
        box(out, Rz(T(M, 0.12f * s, 0.47f + y, 0.06f), s * (0.8f + f)), {0.22f * s, 0, 0}, {0.45f, 0.015f, 0.18f},
            {0.9f, 0.95f, 1.0f});
        box(out, Rz(T(M, 0.10f * s, 0.45f + y, -0.06f), s * (1.1f + 0.8f * f)), {0.18f * s, 0, 0},
            {0.36f, 0.015f, 0.15f}, {0.85f, 0.92f, 1.0f});
    }
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.28f, -0.14f, 0.26f, 0.14f, 0.26f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 0.28f, -0.58f), {}, {0.06f, 0.06f, 0.10f}, gem);
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.6f * s, 0.48f, 0), {}, {0.06f, 0.04f, 0.14f}, gem);
    }
}
