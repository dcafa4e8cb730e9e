// The Snowman, also drawn for the Stone Golem, the Sand Colossus and the
// Ancient Treant (only their tint and scale differ): three stacked blocks,
// coal face and buttons, carrot nose, top hat and two stick arms that rise
// and fall together with the swing. It floats 0.16 above the ground.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

namespace {
const glm::vec3 COAL(0.1f, 0.1f, 0.1f), STICK(0.45f, 0.28f, 0.14f), CARROT(0.95f, 0.5f, 0.1f), HAT(0.08f, 0.08f, 0.08f);
}  // namespace

void CreatureRenderer::renderSnowman(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    // Only the snow flashes when hit; coal, wood, carrot and hat keep their colours.
    const glm::vec3 C = npc.hurtTimer > 0.0f ? glm::vec3(1.0f, 0.3f * tint.g, 0.3f * tint.b) : tint;
    const glm::mat4 Mi = T(M, 0, 0.60f, 0), Hd = T(M, 0, 0.84f, 0), Ht = T(M, 0, 0.95f, 0);

    box(out, T(M, 0, 0.32f, 0), {}, {0.35f, 0.32f, 0.35f}, C);
    box(out, Mi, {}, {0.28f, 0.26f, 0.28f}, C);
    box(out, Mi, {0, 0.05f, 0.15f}, {0.04f, 0.04f, 0.02f}, COAL);
    box(out, Mi, {0, -0.05f, 0.15f}, {0.04f, 0.04f, 0.02f}, COAL);
    // Raised 0.6 at rest; level at swing 1.5.
    for (float s : {-1.0f, 1.0f})
        box(out, Rz(T(M, 0.14f * s, 0.65f, 0), s * (0.6f - 0.4f * swing)), {0.18f * s, 0, 0}, {0.36f, 0.04f, 0.04f},
            STICK);
    box(out, Hd, {}, {0.22f, 0.22f, 0.22f}, C);
    for (float s : {1.0f, -1.0f}) box(out, Hd, {0.08f * s, 0.04f, 0.10f}, {0.04f, 0.04f, 0.02f}, COAL);
    for (int i = 0; i < 3; ++i)
        box(out, Hd, {-0.06f + 0.06f * static_cast<float>(i), -0.06f, 0.11f}, {0.025f, 0.025f, 0.02f}, COAL);
    box(out, Hd, {0, 0, 0.15f}, {0.03f, 0.03f, 0.12f}, CARROT);
    box(out, Ht, {0, 0.02f, 0}, {0.32f, 0.04f, 0.32f}, HAT);
    box(out, Ht, {0, 0.12f, 0}, {0.18f, 0.18f, 0.18f}, HAT);

    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.62f, 0, 0.34f, 0.09f, 0.09f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 1.58f, 0), {}, {0.07f, 0.24f, 0.07f}, gem);  // floats above the hat
        for (int i = 0; i < 3; ++i)
            box(out, T(M, 0, 0.72f - 0.16f * static_cast<float>(i), 0.18f), {}, {0.06f, 0.06f, 0.04f}, gem);
    }
}
