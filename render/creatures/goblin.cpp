// The Goblin: a short, stocky biped with a big nose, pointed ears, red eyes
// and a club that swings on its own pivot at hand height.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/humanoid_limbs.h"

namespace {
const glm::vec3 GOBLIN_EYE(0.95f, 0.05f, 0.05f), PATCH(0.12f, 0.1f, 0.08f);
const glm::vec3 HANDLE(0.4f, 0.28f, 0.18f), CLUB(0.3f, 0.2f, 0.14f);
}  // namespace

void CreatureRenderer::renderGoblin(std::vector<float>& out, const NPC& npc, glm::mat4 M, float s) {
    const glm::vec3 tint = tintOf(npc);
    // A hit darkens the skin to half; the clothes keep their colour.
    const glm::vec3 S = tint * (npc.hurtTimer > 0.0f ? glm::vec3(0.5f, 0.3f, 0.15f) : glm::vec3(1.0f, 0.6f, 0.3f));
    const glm::mat4 G = Rz(T(M, 0, 1.15f, 0), whileTimer(npc.headShakeTimer, npc.headTilt, 0.07f, 4.0f));
    const float e = npc.earLift, x = npc.alertness;
    const float v = eyeHeight(npc.eyeOpen, 0.01f, 0.07f);

    box(out, G, {}, {0.52f, 0.44f, 0.46f}, S);
    box(out, T(G, 0, -0.11f, 0.24f), {}, {0.28f, 0.14f, 0.18f}, 0.9f * S);
    // Ears lean their tips toward the centre line; the ear pose straightens them.
    box(out, Rz(T(G, -0.3f, 0.2f, 0), -0.5f + 0.4f * e), {0, 0.12f, 0}, {0.1f, 0.26f, 0.08f}, 0.8f * S);
    box(out, Rz(T(G, 0.3f, 0.2f, 0), 0.5f - 0.4f * e), {0, 0.12f, 0}, {0.1f, 0.26f, 0.08f}, 0.8f * S);
    for (float side : {-1.0f, 1.0f})
        box(out, T(G, 0.12f * side, 0.07f, 0.24f), {}, {0.07f + 0.028f * x, v, 0.04f}, GOBLIN_EYE);
    box(out, T(M, 0, 0.62f, 0), {}, {0.48f, 0.6f, 0.28f}, tint);
    box(out, T(M, 0, 0.65f, 0.12f), {}, {0.42f, 0.5f, 0.06f}, PATCH);
    const LimbRig rig = limbRig(npc, M, s);
    box(out, Rx(T(rig.base, 0.34f, 1.05f, 0), rig.leftArm), {0, -0.28f, 0}, {0.22f, 0.58f, 0.22f}, 0.85f * S);
    box(out, Rx(T(rig.base, -0.34f, 1.05f, 0), rig.rightArm), {0, -0.28f, 0}, {0.22f, 0.58f, 0.22f}, 0.85f * S);
    if (!npc.inWater) {
        // The club hangs from its own pivot at hand height and swings further than the arm.
        const glm::mat4 K = Rx(T(M, -0.34f, 0.5f, 0), 1.2f * s);
        box(out, K, {0, -0.2f, 0}, {0.14f, 0.4f, 0.14f}, HANDLE);
        box(out, T(K, 0, -0.42f, 0), {0, -0.1f, 0}, {0.24f, 0.22f, 0.24f}, CLUB);
    }
    box(out, Rx(T(rig.base, 0.12f, 0.38f, 0), rig.leftLeg), {0, -0.19f, 0}, {0.2f, 0.38f, 0.2f}, 0.8f * tint);
    box(out, Rx(T(rig.base, -0.12f, 0.38f, 0), rig.rightLeg), {0, -0.19f, 0}, {0.2f, 0.38f, 0.2f}, 0.8f * tint);
}
