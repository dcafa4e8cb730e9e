// The Cave Bat: a small body with tall ears, three-part wings beating fast
// and hanging clawed feet; it pitches nose-up while chasing and flashes red
// when hit.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

namespace {
// These parts keep fixed colours, so they ignore the tint and the hurt flash; only boxes drawn in
// C or a share of it turn red.
const glm::vec3 NOSTRIL(0.05f, 0.03f, 0.03f), BAT_EYE(0.88f, 0.88f, 0.92f), BAT_PUPIL(0.05f, 0.05f, 0.08f);
const glm::vec3 BAT_INNER_EAR(0.75f, 0.35f, 0.4f), WING_CLAW(0.12f, 0.1f, 0.1f), BAT_CLAW(0.1f, 0.08f, 0.08f);
}  // namespace

void CreatureRenderer::renderCaveBat(std::vector<float>& out, const NPC& npc, glm::mat4 M, float t) {
    const glm::vec3 tint = tintOf(npc);
    // The flash replaces red with full 1 and cuts green and blue to a fifth of the tint: a white
    // tint gives (1, 0.2, 0.2), and a dark one still turns clearly red.
    const glm::vec3 C = npc.hurtTimer > 0.0f ? glm::vec3(1.0f, 0.2f * tint.g, 0.2f * tint.b) : tint;
    // Every part hangs from B, directly or through a child frame, so this one pitch tilts the
    // whole bat. It switches between -0.1 and -0.6 rad at once with the state, without easing.
    const glm::mat4 B = Rx(T(M, 0, 0.22f, 0), npc.state == Chase ? -0.6f : -0.1f);
    const glm::mat4 D = T(B, 0, 0.1f, 0.14f);

    box(out, B, {}, {0.16f, 0.14f, 0.22f}, C);
    box(out, B, {0, -0.05f, 0.06f}, {0.1f, 0.08f, 0.12f}, C * glm::vec3(1.2f, 1.1f, 1.1f));
    box(out, D, {}, {0.14f, 0.12f, 0.14f}, C);
    box(out, D, {0, -0.04f, 0.09f}, {0.08f, 0.06f, 0.06f}, 0.7f * C);
    box(out, D, {0.025f, -0.04f, 0.14f}, {0.018f, 0.018f, 0.02f}, NOSTRIL);
    box(out, D, {-0.025f, -0.04f, 0.14f}, {0.018f, 0.018f, 0.02f}, NOSTRIL);
    for (float e : {-1.0f, 1.0f}) {
        const glm::mat4 eye = T(B, 0.055f * e, 0.13f, 0.23f);
        box(out, eye, {}, {0.038f, 0.042f, 0.022f}, BAT_EYE);
        // The pupil's front lies at 0.006 + 0.007 = 0.013 and the white's at 0.011, so the pupil
        // shows 0.002 in front instead of being buried.
        box(out, eye, {0, 0, 0.006f}, {0.022f, 0.028f, 0.014f}, BAT_PUPIL);
    }
    for (float e : {-1.0f, 1.0f}) {
        const glm::mat4 ear = Rz(T(B, 0.06f * e, 0.2f, 0.13f), 0.25f * e);
        box(out, ear, {0, 0.1f, 0}, {0.07f, 0.2f, 0.04f}, 0.7f * C);
        box(out, ear, {0, 0.09f, 0.015f}, {0.04f, 0.14f, 0.02f}, BAT_INNER_EAR);
    }
    // Both wings rise and fall together; each joint adds a smaller share of the beat.
    const float f = 0.55f * std::sin(22.0f * t);
    for (float w : {-1.0f, 1.0f}) {
        // The side sign goes into the angle as well as the offsets: mirrored wings need opposite
        // turns about z to move the same way up or down.
        const float F = w * f;
        const glm::mat4 W1 = Rx(Rz(T(B, 0.1f * w, 0.04f, 0.02f), F), -0.15f);
        // Each joint is built on the one before, so the angles add up. At the top of the beat, f =
        // 0.55, the panels turn by 0.55, 0.275 and 0.165, which leaves the outer one at 0.99 rad
        // to the body. The joint sits at 0.17 while the inner panel reaches 0.18, and that overlap
        // keeps the wing closed as it bends.
        const glm::mat4 W2 = Rz(T(W1, 0.17f * w, 0, 0), 0.5f * F);
        const glm::mat4 W3 = Rz(T(W2, 0.23f * w, 0, 0), 0.3f * F);
        box(out, W1, {0.09f * w, 0, 0}, {0.18f, 0.06f, 0.05f}, 0.7f * C);
        box(out, W2, {0.12f * w, 0.01f, 0}, {0.24f, 0.04f, 0.22f}, 0.7f * C);
        box(out, W3, {0.08f * w, 0.01f, -0.02f}, {0.16f, 0.03f, 0.16f}, 0.63f * C);
        box(out, T(W3, 0.15f * w, -0.02f, -0.06f), {0, -0.04f, 0.02f}, {0.02f, 0.08f, 0.02f}, WING_CLAW);
    }
    // The claws fan from 0.25 to 0.55 rad.
    for (float q : {-1.0f, 1.0f}) {
        // Moving to the hip before turning makes the leg pivot at its top end; its box runs from 0
        // down to -0.12, where the claws are attached.
        const glm::mat4 L = Rx(T(B, 0.07f * q, -0.1f, -0.04f), 0.3f);
        box(out, L, {0, -0.06f, 0}, {0.04f, 0.12f, 0.04f}, 0.7f * C);
        for (float r : {-1.0f, 0.0f, 1.0f})
            box(out, Rx(T(L, 0.025f * r, -0.12f, 0), 0.4f + 0.15f * r), {0, 0, 0.04f}, {0.012f, 0.012f, 0.07f}, BAT_CLAW);
    }
}
