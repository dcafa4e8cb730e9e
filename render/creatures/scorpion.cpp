// The Scorpion: a low body, a five-segment abdomen, a tail of four curling
// segments ending in a stinger, two pincer claws, eight legs on their own
// clocks and two green eyes. It takes the raw animation phase.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/eight_legs.h"

void CreatureRenderer::renderScorpion(std::vector<float>& out, const NPC& npc, glm::mat4 M, float phase) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    box(out, T(M, 0, 0.28f, 0.10f), {}, {0.52f, 0.24f, 0.52f}, tint);
    for (int i = 0; i < 5; ++i) {
        const float fi = static_cast<float>(i);
        box(out, Rx(T(M, 0, 0.28f + 0.04f * fi, -0.14f - 0.16f * fi), -0.12f * fi), {},
            {0.40f - 0.04f * fi, 0.20f, 0.32f * (1.0f - 0.1f * fi)}, tint);
    }
    // Each tail segment curls further than the one before it.
    const float C = 0.6f + 0.25f * std::sin(npc.tailPhase + 2.0f * phase);
    glm::mat4 seg = Rx(T(M, 0, 0.44f, -0.74f), -C);
    box(out, seg, {0, 0.10f, 0}, {0.18f, 0.20f, 0.18f}, tint * glm::vec3(1, 0.9f, 1));
    for (int j = 1; j < 4; ++j) {
        seg = Rx(T(seg, 0, 0.22f, 0), -C * (1.0f + 0.3f * static_cast<float>(j)));
        box(out, seg, {0, 0.10f, 0}, {0.18f, 0.20f, 0.18f}, tint * glm::vec3(1, 0.9f, 1));
    }
    const glm::mat4 stinger = Rx(T(seg, 0, 0.22f, 0), -0.8f);
    box(out, stinger, {0, 0.08f, 0}, {0.08f, 0.18f, 0.08f}, {0.60f, 0.20f, 0.10f});
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.34f, 0.20f, 0.40f, 0.06f, 0.40f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(stinger, 0, 0.20f, 0), {}, {0.06f, 0.08f, 0.06f}, gem);
        // These enclose the eyes drawn last at the same places.
        for (float s : {-1.0f, 1.0f}) box(out, T(M, s * 0.10f, 0.38f, 0.34f), {}, {0.08f, 0.08f, 0.06f}, gem);
    }
    const float r = tint.r;
    // The lower leg turns back by exactly the lift and stays level.
    pushEightLegs(out, npc, M, phase,
                  {0.28f,
                   0.24f,
                   0.18f,
                   0.12f,
                   0.45f,
                   0.3f,
                   8.0f,
                   0.22f,
                   1.0f,
                   {0.12f, 0, 0},
                   {0.24f, 0.07f, 0.07f},
                   {0.10f, -0.04f, 0},
                   {0.20f, 0.06f, 0.06f},
                   r * glm::vec3(1.15f, 1.035f, 0.92f),
                   r * glm::vec3(1.035f, 0.92f, 0.805f)});
    // The pinch has one sign on both sides: one claw opens as the other closes.
    const float p = 0.2f * std::sin(3.5f * phase);
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 arm = Ry(T(M, s * 0.28f, 0.26f, 0.34f), s * 0.25f);
        box(out, arm, {s * 0.10f, 0, 0}, {0.22f, 0.10f, 0.10f}, tint);
        const glm::vec3 pincer = tint * glm::vec3(0.9f, 0.85f, 0.85f);
        box(out, Ry(T(arm, s * 0.20f, 0.03f, 0), s * 0.25f + p), {s * 0.08f, 0, 0}, {0.16f, 0.07f, 0.08f}, pincer);
        box(out, Ry(T(arm, s * 0.20f, -0.03f, 0), -(s * 0.25f + p)), {s * 0.08f, 0, 0}, {0.16f, 0.07f, 0.08f}, pincer);
    }
    for (float s : {-1.0f, 1.0f})
        box(out, T(M, s * 0.10f, 0.38f, 0.34f), {}, {0.06f, 0.06f, 0.04f}, {0.05f, 0.80f, 0.05f});
}
