// The Goat: a stiff-legged trotter whose raised neck block carries the head,
// beard, ears and two curved horns, all rolling together; it never flashes.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/quad_leg.h"

namespace {
// Diagonal legs swing together: a trot.
constexpr QuadLeg GOAT_LEGS[4] = {{0.12f, 0.18f, 1.0f}, {-0.12f, 0.18f, -1.0f}, {0.12f, -0.18f, -1.0f}, {-0.12f, -0.18f, 1.0f}};
}  // namespace

// Two parent frames carry the goat. N, the rolling neck block, holds head, muzzle, beard, ears and
// horns, so one roll moves them together; trunk, tail, legs and gems hang on M and stay level.
// swing drives just the legs and tail, while ears, eyes, nostrils and the head roll follow the
// NPC's own fields.
void CreatureRenderer::renderGoat(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    // Translating before Rz puts the roll axis through the centre of the neck block, at y 0.62; in
    // the other order the neck would swing around M's origin.
    const glm::mat4 N = Rz(T(M, 0, 0.62f, 0.32f), whileTimer(npc.headShakeTimer, npc.headTilt, 0.07f, 3.5f));
    const glm::mat4 H = T(N, 0, -0.02f, 0.22f), Z = T(N, 0, -0.08f, 0.40f), D = T(N, 0, -0.16f, 0.32f);
    const float q = whileTimer(npc.sniffTimer, 0.03f, 0.004f, 11.0f);
    const float eh = eyeHeight(npc.eyeOpen, 0.008f, 0.06f);
    const glm::vec3 dark = tint * 0.72f;

    box(out, M, {0, 0.54f, 0}, {0.30f, 0.24f, 0.48f}, tint);
    for (float s : {1.0f, -1.0f}) box(out, M, {0.16f * s, 0.48f, 0}, {0.04f, 0.20f, 0.44f}, tint * 0.95f);
    box(out, N, {}, {0.30f, 0.30f, 0.26f}, tint);
    box(out, N, {0, 0.12f, 0.08f}, {0.24f, 0.08f, 0.14f}, tint * 1.1f);
    box(out, H, {}, {0.24f, 0.24f, 0.22f}, tint);
    box(out, Z, {}, {0.18f, 0.16f, 0.20f}, tint * 1.1f);
    // q is the nostrils' height on the muzzle, so a sniff shifts them vertically and leaves their
    // size alone.
    for (float s : {1.0f, -1.0f}) box(out, Z, {0.05f * s, q, 0.10f}, {0.03f, 0.03f, 0.02f}, dark * 0.4f);
    for (float s : {1.0f, -1.0f}) box(out, H, {0.12f * s, 0.05f, 0.04f}, {0.02f, eh, 0.05f}, {0.05f, 0.04f, 0.04f});
    for (float s : {-1.0f, 1.0f}) {
        // As earLift goes from 0 to 1 the roll falls from 0.5 to 0.2 rad and the pitch from -0.3
        // to -0.1, bringing the ears nearer level. s mirrors the roll; both ears share the pitch.
        const glm::mat4 E =
            Rx(Rz(T(N, 0.14f * s, 0.10f, 0.02f), s * (0.5f - 0.3f * npc.earLift)), -0.3f + 0.2f * npc.earLift);
        box(out, E, {0.08f * s, 0, 0}, {0.14f, 0.05f, 0.10f}, dark);
        box(out, E, {0.06f * s, -0.01f, 0}, {0.10f, 0.02f, 0.08f}, tint * 1.1f);
    }
    box(out, D, {0, -0.08f, 0}, {0.10f, 0.16f, 0.10f}, tint * 1.1f);
    box(out, D, {0, -0.16f, -0.02f}, {0.08f, 0.12f, 0.08f}, tint);
    // Horns lean in, then each segment sweeps a further 0.5 back.
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 K1 = Rz(T(N, 0.09f * s, 0.14f, -0.02f), 0.25f * s);
        // K2 hangs on K1 and K3 on K2, so the pitches add up: the tip lies 1.0 rad back from the
        // base segment.
        const glm::mat4 K2 = Rx(T(K1, 0.02f * s, 0.14f, -0.04f), -0.5f);
        const glm::mat4 K3 = Rx(T(K2, 0.01f * s, 0.12f, -0.04f), -0.5f);
        box(out, K1, {0, 0.06f, 0}, {0.06f, 0.14f, 0.06f}, dark);
        box(out, K2, {0, 0.05f, 0}, {0.05f, 0.12f, 0.05f}, dark * 0.9f);
        box(out, K3, {0, 0.04f, 0}, {0.04f, 0.10f, 0.04f}, dark * 0.8f);
    }
    for (const QuadLeg& l : GOAT_LEGS) {
        // The pivot at 0.46 is inside the trunk, whose underside is at 0.42, so the leg tops stay
        // hidden. With swing 0.4 a leg turns 0.22 or -0.22 rad, by the sign of l.g.
        const glm::mat4 L = Rx(T(M, l.x, 0.46f, l.z), 0.55f * l.g * swing);
        box(out, L, {0, -0.20f, 0}, {0.08f, 0.40f, 0.08f}, dark);
        box(out, T(L, 0, -0.40f, 0), {0, -0.04f, 0}, {0.09f, 0.08f, 0.09f}, {0.18f, 0.16f, 0.14f});
    }
    box(out, Rx(T(M, 0, 0.60f, -0.22f), -0.25f + 0.12f * swing), {0, 0.05f, 0}, {0.08f, 0.12f, 0.06f}, tint * 1.1f);
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 1.34f, 0.10f, 0.06f, 0.08f, 0.06f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 1.40f, 0.02f), {}, {0.07f, 0.20f, 0.07f}, gem);
        // Placed on M and not on the leg frames, these stay at the resting foot positions while
        // the legs swing.
        for (const QuadLeg& l : GOAT_LEGS) box(out, T(M, l.x, 0.02f, l.z), {}, {0.09f, 0.05f, 0.09f}, gem);
    }
}
