// The Human body: the reference biped (head, body, two arms and two legs on
// their pivots), with the female colours, the swim pose, a hand lantern and armour.
#include <cmath>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/humanoid_limb_box.h"
#include "render/creatures/part_frame.h"

namespace {
glm::vec3 armourColor(uint16_t slot) {
    switch (slot) {
    case 129: return {0.72f, 0.72f, 0.75f};  // iron
    case 133: return {0.95f, 0.8f, 0.15f};   // gold
    case 135: return {0.35f, 0.75f, 0.9f};   // mithril
    default: return {0.6f, 0.6f, 0.65f};
    }
}

// The land pose: head rolled by `roll`, the +x arm at Rx(armPlus), the -x arm
// at Rx(armMinus), the +x leg at Rx(leg) and the -x leg at Rx(-leg).
void landBody(std::vector<float>& out, const glm::mat4& M, float roll, glm::vec3 skin, glm::vec3 body, glm::vec3 legs,
              float armPlus, float armMinus, float leg) {
    const glm::vec3 sleeve = 0.9f * body;
    box(out, Rz(T(M, 0, 1.425f, 0), roll), {}, glm::vec3(0.5f), skin);
    box(out, T(M, 0, 0.9f, 0), {}, {0.5f, 0.75f, 0.25f}, body);
    box(out, Rx(T(M, 0.375f, 1.275f, 0), armPlus), HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, sleeve);
    box(out, Rx(T(M, -0.375f, 1.275f, 0), armMinus), HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, sleeve);
    box(out, Rx(T(M, 0.125f, 0.525f, 0), leg), HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, legs);
    box(out, Rx(T(M, -0.125f, 0.525f, 0), -leg), HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, legs);
}
}  // namespace

void CreatureRenderer::renderHumanPosed(std::vector<float>& out, glm::vec3 tint, const glm::mat4& M, float legSwing,
                                        float armPlus, float armMinus) {
    landBody(out, M, 0.0f, {0.95f, 0.78f, 0.62f}, tint, {0.2f, 0.2f, 0.6f}, armPlus, armMinus, legSwing);
}

void CreatureRenderer::renderHuman(std::vector<float>& out, const NPC& npc, glm::mat4 M, float s) {
    const bool female = npc.gender == 1;
    const glm::vec3 skin = female ? glm::vec3(0.98f, 0.76f, 0.60f) : glm::vec3(0.95f, 0.78f, 0.62f);
    glm::vec3 body(npc.tint[0], npc.tint[1], npc.tint[2]);
    if (female) body = {body.r < 0.86956525f ? 1.15f * body.r : 1.0f, 0.75f * body.g, 0.85f * body.b};
    const glm::vec3 sleeve = 0.9f * body;
    const glm::vec3 legs = female ? glm::vec3(0.55f, 0.15f, 0.3f) : glm::vec3(0.2f, 0.2f, 0.6f);

    if (!npc.inWater) {
        // The head-shake timer is the attention timer: a small bob while it runs.
        const float bob = npc.headShakeTimer > 0.0f ? 0.05f * std::sin(3.0f * npc.headShakeTimer) : 0.0f;
        landBody(out, M, npc.headTilt + bob, skin, body, legs, -s, s, s);
    } else {
        // Leaning back about 60 degrees, head turned forward, limbs stroking with the walk phase.
        const glm::mat4 W = Rx(T(M, 0, 0.3f, 0), -1.05f);
        const float p = npc.walkPhase, arm = 1.1f * std::sin(p), leg = 0.5f * std::sin(2.0f * p);
        box(out, Rx(T(W, 0, 1.425f, 0), 0.55f), {}, glm::vec3(0.5f), skin);
        box(out, T(W, 0, 0.9f, 0), {}, {0.5f, 0.75f, 0.25f}, body);
        box(out, Rx(T(W, 0.375f, 1.275f, 0), arm), HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, sleeve);
        box(out, Rx(T(W, -0.375f, 1.275f, 0), -arm), HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, sleeve);
        box(out, Rx(T(W, 0.125f, 0.525f, 0), leg), HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, legs);
        box(out, Rx(T(W, -0.125f, 0.525f, 0), -leg), HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, legs);
    }

    // Lantern and armour keep the upright land frames in both poses.
    if (npc.lanternLit) {
        const glm::mat4 K = Rx(T(M, -0.375f, 1.275f, 0), s);
        box(out, T(K, 0, -0.75f, 0), {}, {0.1f, 0.14f, 0.1f}, {0.95f, 0.75f, 0.15f});
        box(out, T(K, 0, -0.63f, 0), {}, {0.05f, 0.06f, 0.05f}, {1.0f, 0.95f, 0.3f});
        box(out, T(K, 0, -0.57f, 0), {}, {0.03f, 0.06f, 0.03f}, {0.3f, 0.2f, 0.1f});
    }
    const uint16_t* a = npc.armorBlocks;
    if (a[0]) box(out, T(M, 0, 1.425f, 0), {}, glm::vec3(0.56f), armourColor(a[0]));
    if (a[1]) {
        const glm::vec3 c = armourColor(a[1]);
        box(out, T(M, 0, 0.9f, 0), {}, {0.56f, 0.78f, 0.3f}, c);
        box(out, Rx(T(M, 0.375f, 1.27f, 0), -s), {0, -0.12f, 0}, {0.3f, 0.22f, 0.3f}, c);
        box(out, Rx(T(M, -0.375f, 1.27f, 0), s), {0, -0.12f, 0}, {0.3f, 0.22f, 0.3f}, c);
    }
    if (a[2]) {
        const glm::vec3 c = armourColor(a[2]);
        box(out, Rx(T(M, 0.125f, 0.525f, 0), s), HUMANOID_LIMB_CENTRE, {0.29f, 0.76f, 0.29f}, c);
        box(out, Rx(T(M, -0.125f, 0.525f, 0), -s), HUMANOID_LIMB_CENTRE, {0.29f, 0.76f, 0.29f}, c);
    }
    if (a[3]) {
        const glm::vec3 c = armourColor(a[3]);
        box(out, T(Rx(T(M, 0.125f, 0.525f, 0), s), 0, -0.7f, 0.04f), {}, {0.28f, 0.16f, 0.32f}, c);
        box(out, T(Rx(T(M, -0.125f, 0.525f, 0), -s), 0, -0.7f, 0.04f), {}, {0.28f, 0.16f, 0.32f}, c);
    }
}
