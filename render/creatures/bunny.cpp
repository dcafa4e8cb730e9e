// The Bunny: a crouching body, long three-part ears that carry its mood, a
// twitching nose with whiskers, folded hind legs and a white tail puff.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

namespace {
// At or below this openness (the float nearest 0.05) an eye is a shut lid.
constexpr float EYE_SHUT = 0.05f;
const glm::vec3 INNER_EAR(0.92f, 0.55f, 0.62f), NOSE(0.88f, 0.46f, 0.52f);
const glm::vec3 EYE(0.10f, 0.08f, 0.12f), HIGHLIGHT(0.85f, 0.85f, 0.88f), LID(0.08f, 0.06f, 0.09f);
}  // namespace

void CreatureRenderer::renderBunny(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const float c = npc.crouch;
    const bool alarmed = npc.alertness > 0.5f;
    const float nu = npc.animPhase * (alarmed ? 8.0f : 4.2f) + 3.0f * npc.sniffTimer;  // sniffing advances the twitch
    // The head sinks with the crouch and bobs on the idle clock; the shake moves only the ears.
    const glm::mat4 H =
        Rz(T(M, 0, 0.50f - 0.08f * c + 0.012f * std::sin(1.8f * npc.idleClock), 0.20f), 0.6f * npc.headTilt);
    // Laid back wins over perked.
    const float e = (npc.state == Flee || alarmed) ? -0.25f : (npc.mood == 1 || npc.emote == 2) ? 0.18f : 0.12f;

    box(out, T(M, 0, 0.26f - 0.04f * c, 0), {}, {0.34f, 0.32f, 0.44f}, tint);
    box(out, T(M, 0, 0.30f - 0.024f * c, 0.22f), {}, {0.28f, 0.24f, 0.10f}, tint * 1.04f);
    box(out, T(M, 0, 0.32f, -0.20f), {}, {0.36f, 0.28f, 0.16f}, tint * 0.96f);
    box(out, H, {}, {0.28f, 0.26f, 0.26f}, tint);
    for (float s : {1.0f, -1.0f}) box(out, H, {s * 0.14f, -0.02f, 0.04f}, {0.06f, 0.14f, 0.14f}, tint * 1.02f);
    // The ears hang from M at the head's height, so a head tilt leaves them upright.
    for (float s : {-1.0f, 1.0f}) {
        glm::mat4 ear =
            Rx(Rz(T(M, s * 0.09f, 0.65f - 0.08f * c, 0.14f), s * (0.14f - 0.1f * npc.earLift)), e + 0.4f * npc.earLift);
        if (npc.headShakeTimer > 0.0f) ear = Rz(ear, s * 0.08f * std::sin(4.0f * npc.headShakeTimer));
        box(out, ear, {0, 0.20f, 0}, {0.07f, 0.42f, 0.05f}, tint * 0.78f);
        const glm::mat4 inner = T(ear, 0, 0.02f, 0.01f);
        box(out, inner, {0, 0.16f, 0}, {0.04f, 0.32f, 0.02f}, INNER_EAR);
        box(out, T(inner, 0, 0.36f, -0.01f), {0, 0.02f, 0}, {0.05f, 0.06f, 0.04f}, tint * 0.702f);
    }
    box(out, T(H, 0, -0.01f + 0.015f * std::sin(nu), 0.20f), {}, {0.055f, 0.042f, 0.036f}, NOSE);
    const float W = 0.04f * (1.0f + 0.35f * npc.alertness);
    for (float s : {-1.0f, 1.0f}) {
        if (npc.eyeOpen > EYE_SHUT) {
            box(out, T(H, s * 0.10f, 0.02f, 0.17f), {}, {W, 0.04f * npc.eyeOpen, 0.03f}, EYE);
            box(out, T(H, s * 0.088f, 0.032f, 0.18f), {}, {0.014f, 0.014f, 0.01f}, HIGHLIGHT);
        } else {
            box(out, T(H, s * 0.10f, 0.02f, 0.17f), {}, {W, 0.004f, 0.025f}, LID);
        }
    }
    for (float s : {-1.0f, 1.0f})
        box(out, Ry(T(H, s * 0.08f, -0.02f, 0.20f), s * 0.25f + 0.03f * std::sin(nu)), {s * 0.08f, 0, 0},
            {0.14f, 0.01f, 0.008f}, tint * 0.78f);
    box(out, T(M, 0, 0.30f, -0.24f), {}, {0.12f, 0.12f, 0.12f}, {1.0f, 1.0f, 1.0f});
    // Hind legs swing opposite on the two sides, each foot folding back by half;
    // a front leg swings against its own side's hind leg.
    for (float s : {1.0f, -1.0f}) {
        const glm::mat4 thigh = Rx(T(M, s * 0.10f, 0.18f, -0.08f), s * 0.8f * swing);
        box(out, thigh, {0, -0.08f, 0}, {0.12f, 0.18f, 0.12f}, tint * 0.78f);
        box(out, Rx(T(thigh, 0, -0.18f, 0), -s * 0.4f * swing), {0, -0.04f, 0.06f}, {0.09f, 0.08f, 0.20f},
            tint * 0.702f);
    }
    for (float s : {1.0f, -1.0f})
        box(out, Rx(T(M, s * 0.10f, 0.16f, 0.16f), -s * 0.5f * swing), {0, -0.07f, 0}, {0.08f, 0.14f, 0.08f},
            tint * 0.78f);
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.54f, 0.14f, 0.20f, 0.06f, 0.06f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        for (float s : {-1.0f, 1.0f}) box(out, T(M, s * 0.12f, 0.98f, 0), {}, {0.04f, 0.22f, 0.03f}, gem);
        box(out, T(M, 0, 0.30f, -0.24f), {}, {0.07f, 0.08f, 0.07f}, gem);
    }
}
