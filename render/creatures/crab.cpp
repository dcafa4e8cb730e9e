// The Crab: a wide shell on stalked eyes, eight legs on their own clocks that
// tip past level, and two claws that rise, fall and pinch. It takes the raw
// animation phase.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/eight_legs.h"

void CreatureRenderer::renderCrab(std::vector<float>& out, const NPC& npc, glm::mat4 M, float phase) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    box(out, T(M, 0, 0.22f, 0), {}, {0.80f, 0.24f, 0.60f}, tint);
    box(out, T(M, 0, 0.12f, 0), {}, {0.60f, 0.08f, 0.46f}, tint * glm::vec3(0.80f, 0.75f, 0.70f));
    for (float s : {-1.0f, 1.0f}) {
        box(out, T(M, s * 0.16f, 0.36f, 0.28f), {0, 0.08f, 0}, {0.06f, 0.16f, 0.06f},
            tint * glm::vec3(0.80f, 0.70f, 0.60f));
        box(out, T(M, s * 0.16f, 0.50f, 0.30f), {}, {0.08f, 0.08f, 0.06f}, {0.10f, 0.10f, 0.10f});
    }
    // The lower leg turns back by 1.2 times the lift and tips past level.
    pushEightLegs(out, npc, M, phase,
                  {0.42f,
                   0.20f,
                   0.20f,
                   0.14f,
                   0.5f,
                   0.35f,
                   9.0f,
                   0.26f,
                   1.2f,
                   {0.14f, 0, 0},
                   {0.28f, 0.08f, 0.07f},
                   {0.10f, -0.05f, 0},
                   {0.20f, 0.07f, 0.06f},
                   tint * glm::vec3(0.85f, 0.80f, 0.75f),
                   tint * glm::vec3(0.75f, 0.70f, 0.65f)});
    // The pinch has one sign on both sides and also raises or lowers the arms.
    const float p = 0.15f * std::sin(3.0f * phase);
    const glm::vec3 pincer = tint * glm::vec3(0.90f, 0.85f, 0.80f);
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 arm = Rz(Ry(T(M, s * 0.40f, 0.18f, 0.32f), s * 0.3f), p);
        box(out, arm, {s * 0.14f, 0, 0}, {0.28f, 0.12f, 0.12f}, tint);
        const glm::mat4 upper = Ry(T(arm, s * 0.26f, 0.04f, 0), s * 0.3f + p);
        box(out, upper, {s * 0.10f, 0, 0}, {0.18f, 0.08f, 0.10f}, pincer);
        box(out, Ry(T(upper, 0, -0.08f, 0), -2.0f * (s * 0.3f + p)), {s * 0.10f, 0, 0}, {0.18f, 0.08f, 0.08f}, pincer);
    }
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.28f, 0, 0.60f, 0.06f, 0.40f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        for (float s : {-1.0f, 1.0f}) box(out, T(M, s * 0.62f, 0.20f, 0.32f), {}, {0.08f, 0.08f, 0.10f}, gem);
        box(out, T(M, 0, 0.34f, 0), {}, {0.10f, 0.08f, 0.10f}, gem);
    }
}
