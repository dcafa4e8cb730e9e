// The Elf: slim and tall-headed, in fixed green clothes, with pointed ears,
// a circlet and a dagger in each hand. Every elf looks alike: no tint, no
// hit colour.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/humanoid_limb_box.h"
#include "render/creatures/humanoid_limbs.h"

namespace {
const glm::vec3 ELF_SKIN(0.88f, 0.82f, 0.72f), TUNIC(0.62f, 0.75f, 0.65f);
const glm::vec3 ELF_EYE(0.15f, 0.85f, 0.35f), GEM(0.85f, 0.2f, 0.85f), HILT(0.3f, 0.22f, 0.12f), BLADE(0.8f, 0.82f, 0.85f);
// One size serves both arms and legs, so a change here reshapes all four limbs.
const glm::vec3 ELF_LIMB(0.22f, 0.72f, 0.22f);
}  // namespace

// The argument s goes only to limbRig, which supplies the arm and leg angles; the head moves on
// the NPC's own shake, tilt and eye values, and the torso stands still on M.
void CreatureRenderer::renderElf(std::vector<float>& out, const NPC& npc, glm::mat4 M, float s) {
    // The turn is about the head's centre at height 1.5, and ears, eyes, circlet and gem are all
    // built on H so that they tilt with it.
    const glm::mat4 H = Rz(T(M, 0, 1.5f, 0), whileTimer(npc.headShakeTimer, npc.headTilt, 0.05f, 3.0f));
    box(out, H, {}, {0.46f, 0.54f, 0.46f}, ELF_SKIN);
    // Each ear leans its tip toward the centre line; the tip continues it.
    for (float side : {-1.0f, 1.0f}) {
        const glm::mat4 E = Rz(T(H, 0.28f * side, 0.16f, 0), 0.3f * side);
        box(out, E, {0, 0.1f, 0}, {0.08f, 0.22f, 0.08f}, 0.9f * ELF_SKIN);
        // The tip starts at 0.18 in the ear's frame and the ear ends at 0.21, so the two overlap
        // and no gap shows.
        box(out, T(E, 0, 0.22f, 0), {}, {0.05f, 0.08f, 0.05f}, 0.8f * ELF_SKIN);
    }
    for (float side : {-1.0f, 1.0f})
        box(out, T(H, 0.11f * side, 0.1f, 0.24f), {}, {0.07f, 0.08f * npc.eyeOpen, 0.04f}, ELF_EYE);
    // At 0.48 against the head's 0.46 the band stands 0.01 proud on each side, which keeps its
    // faces from coinciding with the head's.
    box(out, T(H, 0, 0.26f, 0), {}, {0.48f, 0.06f, 0.48f}, 1.1f * TUNIC);
    box(out, T(H, 0, 0.33f, 0.2f), {}, {0.06f, 0.1f, 0.04f}, GEM);
    // Spans 0.525 to 1.275, the very heights where the legs and arms pivot below; resize the torso
    // and those joints must move too.
    box(out, T(M, 0, 0.9f, 0), {}, {0.46f, 0.75f, 0.24f}, TUNIC);
    box(out, T(M, 0, 1.0f, 0.13f), {}, {0.3f, 0.06f, 0.04f}, 1.2f * TUNIC);
    box(out, T(M, 0.32f, 1.32f, 0), {}, {0.18f, 0.16f, 0.22f}, TUNIC);
    box(out, T(M, -0.32f, 1.32f, 0), {}, {0.18f, 0.16f, 0.22f}, TUNIC);
    const LimbRig rig = limbRig(npc, M, s);
    const glm::mat4 leftArm = Rx(T(rig.base, 0.32f, 1.275f, 0), rig.leftArm);
    const glm::mat4 rightArm = Rx(T(rig.base, -0.32f, 1.275f, 0), rig.rightArm);
    box(out, leftArm, HUMANOID_LIMB_CENTRE, ELF_LIMB, 0.9f * TUNIC);
    box(out, rightArm, HUMANOID_LIMB_CENTRE, ELF_LIMB, 0.9f * TUNIC);
    if (!npc.inWater)
        for (const glm::mat4& arm : {leftArm, rightArm}) {
            // Placed in the arm's frame, so the dagger follows the swing; in water neither hilt
            // nor blade is drawn.
            box(out, T(arm, 0, -0.75f, 0.14f), {}, {0.05f, 0.16f, 0.05f}, HILT);
            box(out, T(arm, 0, -0.99f, 0.14f), {}, {0.04f, 0.22f, 0.04f}, BLADE);
        }
    // In water the legs turn a shade darker and the boots below are left out.
    const glm::vec3 legColour = (npc.inWater ? 0.75f : 0.85f) * TUNIC;
    const glm::mat4 leftLeg = Rx(T(rig.base, 0.1f, 0.525f, 0), rig.leftLeg);
    const glm::mat4 rightLeg = Rx(T(rig.base, -0.1f, 0.525f, 0), rig.rightLeg);
    box(out, leftLeg, HUMANOID_LIMB_CENTRE, ELF_LIMB, legColour);
    box(out, rightLeg, HUMANOID_LIMB_CENTRE, ELF_LIMB, legColour);
    if (!npc.inWater)
        for (const glm::mat4& leg : {leftLeg, rightLeg})
            box(out, T(leg, 0, -0.7f, 0.04f), {}, {0.24f, 0.14f, 0.3f}, 1.05f * TUNIC);
}
