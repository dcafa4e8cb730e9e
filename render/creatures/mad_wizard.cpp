// The Mad Wizard: a robe and a stepped pointed hat in its tint, a white
// beard and brows, a staff with a pulsing orb in the left hand, and only its
// feet showing below the robe (in water its legs trail from the robe).
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/humanoid_limb_box.h"
#include "render/creatures/humanoid_limbs.h"

namespace {
const glm::vec3 WIZARD_FACE(0.92f, 0.78f, 0.68f), WIZARD_EYE(0.2f, 0.85f, 0.95f), BEARD(0.95f, 0.92f, 0.9f), BROW(0.9f, 0.88f, 0.85f);
const glm::vec3 STAFF(0.3f, 0.2f, 0.12f), FOOT(0.18f, 0.12f, 0.3f);
}  // namespace

void CreatureRenderer::renderMadWizard(std::vector<float>& out, const NPC& npc, glm::mat4 M, float s) {
    const glm::vec3 tint = tintOf(npc);
    const glm::vec3 C = npc.hurtTimer > 0.0f ? glm::vec3(1.0f, 0.3f * tint.g, 0.3f * tint.b) : tint;
    const glm::vec3 hat = C * glm::vec3(0.7f, 0.7f, 0.9f);
    const glm::mat4 H = Rz(T(M, 0, 1.55f, 0), whileTimer(npc.headShakeTimer, npc.headTilt, 0.05f, 3.0f));

    // The hat stands in the model frame: it does not roll with the head.
    box(out, T(M, 0, 2.22f, 0), {}, {0.32f, 0.18f, 0.32f}, hat);
    box(out, T(M, 0, 2.52f, 0), {}, {0.2f, 0.2f, 0.2f}, hat);
    box(out, T(M, 0, 2.76f, 0), {}, {0.1f, 0.14f, 0.1f}, hat);
    box(out, T(M, 0, 2.1f, 0), {}, {0.46f, 0.05f, 0.46f}, C * glm::vec3(0.6f, 0.6f, 0.8f));
    box(out, H, {}, {0.5f, 0.5f, 0.5f}, WIZARD_FACE);
    for (float side : {-1.0f, 1.0f})
        box(out, T(H, 0.12f * side, 0.08f, 0.26f), {}, {0.07f, 0.07f * npc.eyeOpen, 0.04f}, WIZARD_EYE);
    box(out, T(H, 0, -0.22f, 0.2f), {}, {0.36f, 0.28f, 0.12f}, BEARD);
    for (float side : {-1.0f, 1.0f}) box(out, T(H, 0.13f * side, 0.18f, 0.26f), {}, {0.1f, 0.05f, 0.04f}, BROW);
    box(out, T(M, 0, 0.95f, 0), {}, {0.58f, 0.8f, 0.3f}, C);
    box(out, T(M, 0, 0.4f, 0), {}, {0.62f, 0.4f, 0.34f}, 0.9f * C);
    const LimbRig rig = limbRig(npc, M, s);
    const glm::mat4 A = Rx(T(rig.base, 0.375f, 1.275f, 0), rig.leftArm);
    box(out, A, HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, 0.85f * C);
    box(out, Rx(T(rig.base, -0.375f, 1.275f, 0), rig.rightArm), HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, 0.85f * C);
    if (npc.inWater) {
        box(out, Rx(T(rig.base, 0.125f, 0.525f, 0), rig.leftLeg), HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, 0.75f * C);
        box(out, Rx(T(rig.base, -0.125f, 0.525f, 0), rig.rightLeg), HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, 0.75f * C);
        return;
    }
    // The orb pulses between (0.36, 0.15, 0.57) and (0.6, 0.15, 0.95).
    const float k = 0.8f + 0.2f * std::sin(4.0f * npc.animPhase);
    box(out, T(A, 0, -0.8f, 0.12f), {}, {0.06f, 0.65f, 0.06f}, STAFF);
    box(out, T(A, 0, -0.3f, 0.12f), {}, {0.14f, 0.14f, 0.14f}, {0.6f * k, 0.15f, 0.95f * k});
    // The feet turn about their own centres below the skirt.
    box(out, Rx(T(M, 0.125f, 0.12f, 0), s), {}, {0.16f, 0.12f, 0.2f}, FOOT);
    box(out, Rx(T(M, -0.125f, 0.12f, 0), -s), {}, {0.16f, 0.12f, 0.2f}, FOOT);
}
