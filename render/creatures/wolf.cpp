// The Wolf: a long-bodied trotter with a three-part tail on its own clock,
// amber eyes that blink shut, and an aggressive face (fangs, laid-back ears,
// raised hackles) while hurt or hunting.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/quad_leg.h"

namespace {
// Diagonal legs swing together: a trot.
constexpr QuadLeg WOLF_LEGS[4] = {{0.14f, 0.26f, 1.0f}, {-0.14f, 0.26f, -1.0f}, {0.14f, -0.26f, -1.0f}, {-0.14f, -0.26f, 1.0f}};
// 0.002 / 0.045 as the nearest float: at or below it an eye is a shut lid.
constexpr float WOLF_EYE_SHUT = 0.0444444f;
}  // namespace

void CreatureRenderer::renderWolf(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const bool aggressive = npc.hurtTimer > 0.0f || npc.state == Chase || npc.state == Fight;

    box(out, T(M, 0, 0.52f, 0), {}, {0.44f, 0.42f, 0.82f}, tint);
    // The belly takes its brightness from the tint's red alone, which keeps it cream under any
    // hue: red 0.6 gives about (0.63, 0.60, 0.54), and a tint without red gives black.
    const float k = 1.05f * tint.r;
    box(out, T(M, 0, 0.40f, 0.05f), {}, {0.28f, 0.18f, 0.60f}, {k, 0.95f * k, 0.85f * k});
    box(out, T(M, 0, 0.72f, 0.28f), {}, {0.38f, 0.18f, 0.28f}, tint * 0.82f);
    box(out, Rx(T(M, 0, 0.78f, 0.36f), -0.18f), {0, 0.10f, 0}, {0.30f, 0.22f, 0.26f}, tint);
    // This frame only shifts M and never turns. Muzzle, nose, fangs, ears and eyes are placed from
    // M with their own offsets, so a rotation added here would leave them behind.
    const glm::mat4 head = T(M, 0, 0.90f, 0.58f);
    box(out, head, {}, {0.36f, 0.30f, 0.32f}, tint * 0.82f);
    for (float s : {1.0f, -1.0f}) box(out, head, {0.18f * s, 0.02f, -0.02f}, {0.06f, 0.18f, 0.18f}, tint * 0.779f);
    box(out, T(M, 0, 0.82f, 0.78f), {}, {0.22f, 0.15f, 0.26f}, tint * glm::vec3(0.78f, 0.73f, 0.66f));
    box(out, T(M, 0, 0.80f, 0.92f), {}, {0.09f, 0.07f, 0.05f}, {0.12f, 0.10f, 0.10f});
    if (aggressive)
        for (float s : {-1.0f, 1.0f})
            box(out, T(M, s * 0.06f, 0.76f, 0.90f), {}, {0.025f, 0.06f, 0.025f}, {0.95f, 0.92f, 0.88f});
    // Aggression overrides the pitch p, and the ears lean back whatever their lift. Otherwise lift
    // 0 to 1 tips them forward from 0.05 to 0.55. The roll q follows the lift in both cases, from
    // 0.22 down to 0.07.
    const float p = aggressive ? -0.15f : 0.05f + 0.5f * npc.earLift, q = 0.22f - 0.15f * npc.earLift;
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 ear = Rz(Rx(Rz(T(M, s * 0.13f, 1.08f, 0.54f), s * 0.22f), p), s * q);
        box(out, ear, {0, 0.12f, 0}, {0.07f, 0.20f, 0.05f}, tint * 0.82f);
        box(out, T(ear, 0, 0.02f, 0.01f), {0, 0.08f, 0}, {0.04f, 0.12f, 0.02f}, {0.85f, 0.50f, 0.55f});
    }
    // A calm wolf at alertness 1 reaches the same 0.08 as an aggressive one.
    const float h = aggressive ? 0.08f : 0.04f * (1.0f + npc.alertness);
    for (int i = 0; i < 4; ++i)
        box(out, T(M, 0, 0.78f + h / 2.0f, 0.24f - 0.16f * static_cast<float>(i)), {0, h / 2.0f, 0}, {0.06f, h, 0.04f},
            tint * 0.697f);
    // The tail grows along +y, leaning back from its root.
    const glm::mat4 base = Rx(T(M, 0, 0.72f, -0.44f), -0.6f + 0.35f * std::sin(npc.tailPhase));
    box(out, base, {0, 0.12f, 0}, {0.14f, 0.26f, 0.14f}, tint);
    // Built on the base, so it adds a sideways sway to the base's pitch, which stays between -0.95
    // and -0.25. The 1.3 rate keeps the two from peaking together each time.
    const glm::mat4 mid = Rz(T(base, 0, 0.26f, 0), 0.18f * std::sin(1.3f * npc.tailPhase));
    box(out, mid, {0, 0.12f, 0}, {0.12f, 0.24f, 0.12f}, tint * 1.05f);
    box(out, T(mid, 0, 0.24f, 0), {0, 0.06f, 0}, {0.08f, 0.12f, 0.08f}, tint * glm::vec3(1.10f, 1.08f, 1.05f));
    for (const QuadLeg& l : WOLF_LEGS) {
        const glm::mat4 hip = Rx(T(M, l.x, 0.36f, l.z), l.g * swing);
        box(out, hip, {0, -0.14f, 0}, {0.14f, 0.28f, 0.14f}, tint * 0.82f);
        // The knee adds half the hip's angle on top of it: at swing 0.4 the thigh turns 0.4 and
        // the shin 0.6 in all.
        const glm::mat4 knee = Rx(T(hip, 0, -0.30f, 0), 0.5f * l.g * swing);
        box(out, knee, {0, -0.12f, 0}, {0.12f, 0.24f, 0.12f}, tint * 0.738f);
        box(out, T(knee, 0, -0.24f, 0), {0, -0.02f, 0.02f}, {0.16f, 0.05f, 0.18f}, tint * 0.697f);
    }
    const float W = 0.045f * (1.0f + 0.3f * npc.alertness);
    for (float s : {-1.0f, 1.0f}) {
        // Both eye boxes scale with the openness and would thin out to nothing; at 0.04 the iris
        // would be 0.0018 high. From the threshold down, a lid of fixed height 0.004 replaces
        // them.
        if (npc.eyeOpen > WOLF_EYE_SHUT) {
            box(out, T(M, s * 0.10f, 0.96f, 0.80f), {}, {W, 0.045f * npc.eyeOpen, 0.035f}, {0.80f, 0.50f, 0.05f});
            // Set 0.01 further forward, so its front passes the iris by 0.0025 and the pupil stays
            // visible.
            box(out, T(M, s * 0.10f, 0.96f, 0.81f), {}, {0.022f, 0.032f * npc.eyeOpen, 0.02f}, {0.05f, 0.04f, 0.04f});
        } else {
            box(out, T(M, s * 0.10f, 0.96f, 0.80f), {}, {W, 0.004f, 0.03f}, {0.20f, 0.14f, 0.10f});
        }
    }
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.76f, 0.52f, 0.38f, 0.07f, 0.07f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        // These gems and the one behind the tail are placed from M: they stay still while ears and
        // tail move.
        for (float s : {-1.0f, 1.0f})
            box(out, Rz(T(M, s * 0.13f, 1.14f, 0.62f), s * 0.25f), {}, {0.06f, 0.18f, 0.06f}, gem);
        box(out, T(M, 0, 0.72f, -0.80f), {}, {0.12f, 0.12f, 0.14f}, gem);
    }
}
