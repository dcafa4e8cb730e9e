// The Shark, also drawn for the Kraken and the Sea Serpent (only their tint
// and scale differ): long body, pale belly, toothed jaw, dorsal fin, a
// two-lobed tail and pectoral fins. The body sways from the walk phase and the
// tail fin half as far again; the swing argument is not used.
#include <cmath>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

namespace {
const glm::vec3 TOOTH(1.0f, 0.98f, 0.95f), SHARK_EYE(0.05f, 0.05f, 0.05f);
}  // namespace

void CreatureRenderer::renderShark(std::vector<float>& out, const NPC& npc, glm::mat4 M, float) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const glm::vec3 C = npc.hurtTimer > 0.0f ? glm::vec3(1.0f, 0.3f * tint.g, 0.3f * tint.b) : tint;
    const float y = 0.35f * std::sin(npc.walkPhase);
    const glm::mat4 B = Ry(M, y);
    const glm::mat4 D = T(B, 0, 0.44f, 0.10f);
    const glm::mat4 Tf = Ry(T(B, 0, 0.28f, -0.60f), 1.5f * y);

    box(out, B, {0, 0.30f, 0}, {0.30f, 0.28f, 0.60f}, C);
    box(out, B, {0, 0.29f, -0.45f}, {0.18f, 0.16f, 0.36f}, C);
    box(out, B, {0, 0.22f, 0.05f}, {0.28f, 0.10f, 0.50f}, C * 1.3f);
    box(out, B, {0, 0.28f, 0.42f}, {0.28f, 0.24f, 0.24f}, C);
    box(out, B, {0, 0.24f, 0.60f}, {0.18f, 0.12f, 0.16f}, C * 0.95f);
    box(out, B, {0, 0.18f, 0.56f}, {0.16f, 0.06f, 0.12f}, C * 1.2f);
    for (int i = 0; i < 5; ++i)
        box(out, B, {-0.10f + 0.05f * static_cast<float>(i), 0.17f, 0.64f}, {0.016f, 0.06f, 0.02f}, TOOTH);
    for (float s : {1.0f, -1.0f}) box(out, B, {0.16f * s, 0.32f, 0.50f}, {0.04f, 0.05f, 0.03f}, SHARK_EYE);
    box(out, D, {0, 0.14f, 0}, {0.04f, 0.28f, 0.18f}, C * 0.8f);
    box(out, Tf, {0, 0.14f, -0.06f}, {0.06f, 0.28f, 0.14f}, C * 0.85f);
    box(out, Tf, {0, -0.10f, -0.06f}, {0.06f, 0.22f, 0.14f}, C * 0.85f);
    for (float s : {1.0f, -1.0f}) box(out, B, {0.26f * s, 0.28f, 0.14f}, {0.22f, 0.04f, 0.18f}, C * 0.8f);

    // The accents hang on the model frame: they do not sway with the body.
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.58f, 0, 0.08f, 0.18f, 0.08f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 0.76f, 0.10f), {}, {0.06f, 0.10f, 0.06f}, gem);
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.18f * s, 0.58f, 0.18f), {}, {0.06f, 0.04f, 0.06f}, gem);
    }
}
