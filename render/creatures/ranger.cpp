// The Ranger: human proportions in clothes of its tint, a hat that does not
// roll with the head, a cloak, a quiver of three arrows and a bow beside the
// right hand.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/humanoid_limb_box.h"
#include "render/creatures/humanoid_limbs.h"

namespace {
// Fixed colours for the parts that ignore the tint. The body, hat and cloak are placed on M, the
// face on the head frame H, and the limbs on the frame and angles that limbRig works out from the
// NPC and the swing. The bow is built on the right arm's frame, so that arm has to be posed first.
const glm::vec3 RANGER_SKIN(0.85f, 0.7f, 0.55f), RANGER_EYE(0.9f, 0.65f, 0.1f), QUIVER(0.35f, 0.18f, 0.08f), RANGER_ARROW(0.6f, 0.45f, 0.2f);
const glm::vec3 GRIP(0.45f, 0.28f, 0.1f), BOW_LIMB(0.4f, 0.25f, 0.08f), STRING(0.9f, 0.88f, 0.8f);
}  // namespace

void CreatureRenderer::renderRanger(std::vector<float>& out, const NPC& npc, glm::mat4 M, float s) {
    const glm::vec3 tint = tintOf(npc);
    // A hurt ranger's clothes turn red: tint (0.4, 0.5, 0.3) becomes (1, 0.15, 0.09). Skin, quiver
    // and bow use fixed colours and do not flash.
    const glm::vec3 C = npc.hurtTimer > 0.0f ? glm::vec3(1.0f, 0.3f * tint.g, 0.3f * tint.b) : tint;
    const glm::mat4 H = Rz(T(M, 0, 1.425f, 0), whileTimer(npc.headShakeTimer, npc.headTilt, 0.05f, 3.0f));
    // Only the height changes: a fully open eye is 0.07 high at alertness 0 and 0.091 at 1.
    const float v = 0.07f * npc.eyeOpen * (1.0f + 0.3f * npc.alertness);

    box(out, T(M, 0, 1.65f, 0), {}, {0.44f, 0.26f, 0.44f}, C * glm::vec3(0.55f, 0.55f, 0.35f));
    box(out, T(M, 0, 1.57f, 0.22f), {}, {0.38f, 0.18f, 0.08f}, C * glm::vec3(0.3f, 0.3f, 0.2f));
    box(out, H, {}, {0.5f, 0.5f, 0.5f}, RANGER_SKIN);
    for (float side : {-1.0f, 1.0f}) box(out, T(H, 0.12f * side, 0.08f, 0.26f), {}, {0.07f, v, 0.04f}, RANGER_EYE);
    box(out, T(M, 0, 0.9f, 0), {}, {0.5f, 0.75f, 0.25f}, C);
    box(out, T(M, 0, 0.85f, -0.14f), {}, {0.46f, 0.7f, 0.08f}, C * glm::vec3(0.65f, 0.65f, 0.45f));
    box(out, T(M, -0.28f, 1.1f, -0.15f), {}, {0.12f, 0.28f, 0.1f}, QUIVER);
    // The arrows stand at x -0.34, -0.28 and -0.22, centred on the quiver.
    for (int i = 0; i < 3; ++i)
        box(out, T(M, -0.34f + 0.06f * static_cast<float>(i), 1.42f, -0.15f), {}, {0.02f, 0.18f, 0.02f}, RANGER_ARROW);
    const LimbRig rig = limbRig(npc, M, s);
    const glm::vec3 sleeve = (npc.inWater ? 0.85f : 0.9f) * C;
    box(out, Rx(T(rig.base, 0.375f, 1.275f, 0), rig.leftArm), HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, sleeve);
    // Kept in a variable because the bow parts below hang from it; the left arm needs no such
    // frame.
    const glm::mat4 A = Rx(T(rig.base, -0.375f, 1.275f, 0), rig.rightArm);
    box(out, A, HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, sleeve);
    // In water the bow is not drawn at all, and the sleeves are a little darker.
    if (!npc.inWater) {
        // The bow swings with the right arm; both limb ends point toward +x.
        box(out, T(A, -0.18f, -0.4f, 0.08f), {}, {0.06f, 0.2f, 0.04f}, GRIP);
        // The two bow limbs sit 0.28 above and below the grip at -0.4, with opposite rolls that
        // mirror each other.
        box(out, Rz(T(A, -0.18f, -0.12f, 0.08f), -0.22f), {}, {0.04f, 0.24f, 0.04f}, BOW_LIMB);
        box(out, Rz(T(A, -0.18f, -0.68f, 0.08f), 0.22f), {}, {0.04f, 0.24f, 0.04f}, BOW_LIMB);
        box(out, T(A, -0.18f, -0.4f, 0.06f), {}, {0.01f, 0.48f, 0.01f}, STRING);
    }
    box(out, Rx(T(rig.base, 0.125f, 0.525f, 0), rig.leftLeg), HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, 0.75f * C);
    box(out, Rx(T(rig.base, -0.125f, 0.525f, 0), rig.rightLeg), HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, 0.75f * C);
}
