// The Bee: a hovering bee with a striped abdomen and two pairs of wings. It
// takes the raw animation phase, so the wings beat as long as the phase runs.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

void CreatureRenderer::renderBee(std::vector<float>& out, const NPC& npc, glm::mat4 M, float phase) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const glm::vec3 black(0.1f, 0.1f, 0.1f), yellow = tint * glm::vec3(1, 0.85f, 0.1f);
    const float y = 0.22f + 0.04f * std::sin(4.0f * phase);
    const float f = std::sin(22.0f * phase);
    const glm::mat4 Th = T(M, 0, y, 0), Ab = T(M, 0, y - 0.02f, -0.16f), Hd = T(M, 0, y + 0.02f, 0.14f);

    box(out, Th, {}, {0.16f, 0.16f, 0.18f}, tint * glm::vec3(1, 0.8f, 0.2f));
    box(out, Th, {}, {0.18f, 0.14f, 0.14f}, tint * glm::vec3(0.9f, 0.75f, 0.15f));
    box(out, Ab, {0, 0, -0.08f}, {0.14f, 0.14f, 0.24f}, yellow);
    for (int k = 0; k < 3; ++k)
        box(out, Ab, {0, 0, -0.04f - 0.08f * static_cast<float>(k)}, {0.15f, 0.15f, 0.04f},
            tint * glm::vec3(0.2f, 0.2f, 0.1f));
    box(out, Ab, {0, 0, -0.22f}, {0.02f, 0.02f, 0.08f}, black);
    box(out, Hd, {}, {0.14f, 0.14f, 0.12f}, yellow);
    for (float s : {1.0f, -1.0f}) box(out, Hd, {0.06f * s, 0.02f, 0.04f}, {0.05f, 0.08f, 0.08f}, {0.1f, 0.05f, 0.1f});
    for (float s : {-1.0f, 1.0f})
        box(out, Rx(T(M, 0.04f * s, y + 0.10f, 0.20f), 0.4f), {0, 0.04f, 0}, {0.015f, 0.08f, 0.015f}, black);
    // At rest the wings stand up from the body; they flap about their roots.
    for (float s : {-1.0f, 1.0f}) {
        box(out, Rz(T(M, 0.08f * s, y + 0.08f, 0.04f), s * (0.8f + 0.45f * f)), {0.15f * s, 0, 0}, {0.3f, 0.01f, 0.12f},
            {0.9f, 0.95f, 1.0f});
        box(out, Rz(T(M, 0.06f * s, y + 0.06f, -0.04f), s * (1.1f + 0.36f * f)), {0.12f * s, 0, 0},
            {0.24f, 0.01f, 0.10f}, {0.85f, 0.92f, 1.0f});
    }
    // Accents stand still in M: they do not bob.
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.32f, 0, 0.14f, 0.04f, 0.20f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 0.28f, -0.38f), {}, {0.06f, 0.06f, 0.12f}, gem);
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.46f * s, 0.52f, 0.04f), {}, {0.08f, 0.01f, 0.04f}, gem);
    }
}
