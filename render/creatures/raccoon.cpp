// The Raccoon: the reference quadruped of the creature family.
#include <cmath>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/part_frame.h"

namespace {
// Builds a raccoon out of boxes, with the head parts in frame H, the trunk in B and each tail
// segment in the frame of the one before. The table of hips and swing signs drives the four legs
// and also places the gems at the feet. Stage 2 adds its gems on top of the stage 1 collar.
struct RaccoonLeg {
    float x, z, g;
};
// Both legs at the same x share a sign, so each side moves as one: a swing of 0.55 turns the +x
// pair by 0.55 and the -x pair by -0.55.
constexpr RaccoonLeg RACCOON_LEGS[4] = {{0.14f, 0.16f, 1.0f}, {-0.14f, 0.16f, -1.0f}, {0.14f, -0.16f, 1.0f}, {-0.14f, -0.16f, -1.0f}};
constexpr float DARK = 0.15f;
}  // namespace

void CreatureRenderer::renderRaccoon(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const float r = npc.tint[0], g = npc.tint[1], b = npc.tint[2];
    const float h = npc.headTilt + (npc.headShakeTimer > 0.0f ? 0.1f * std::sin(4.0f * npc.headShakeTimer) : 0.0f);
    const glm::mat4 H = Rz(T(M, 0, 0.38f, 0.24f), h);
    const float n = -0.02f + (npc.sniffTimer > 0.0f ? 0.004f * std::sin(14.0f * npc.sniffTimer) : 0.0f);
    const float ew = 0.03f * (1.0f + 0.35f * npc.alertness);
    // Below 0.2 the eye becomes a fixed slit, so a closed eye still shows as a thin line; at 0.2
    // the height is 0.008, close to the slit's 0.006.
    const float eh = npc.eyeOpen < 0.2f ? 0.006f : 0.04f * npc.eyeOpen;

    const glm::mat4 B = T(M, 0, 0.28f, 0);
    pushBox(out, {}, {0.24f, 0.22f, 0.38f}, B, r, g, b);
    pushBox(out, {0, -0.08f, 0.05f}, {0.18f, 0.06f, 0.30f}, B, r * 1.1f, g * 1.1f, b * 1.1f);
    pushBox(out, {}, {0.24f, 0.22f, 0.20f}, H, r, g, b);
    // Slightly wider than the head, 0.25 against 0.24, so the mask shows at the sides too and does
    // not share a face with it.
    pushBox(out, {0, 0.02f, 0.10f}, {0.25f, 0.08f, 0.04f}, H, DARK, DARK, DARK);
    pushBox(out, {0, -0.06f, 0.12f}, {0.12f, 0.10f, 0.10f}, H, r * 1.1f, g * 1.1f, b * 1.1f);
    pushBox(out, {0, n, 0.18f}, {0.04f, 0.03f, 0.02f}, H, 0.1f, 0.1f, 0.1f);
    for (float s : {1.0f, -1.0f}) pushBox(out, {0.08f * s, 0.04f, 0.11f}, {ew, eh, 0.02f}, H, 0.05f, 0.05f, 0.05f);
    for (float s : {-1.0f, 1.0f})
        pushBox(out, {}, {0.08f, 0.08f, 0.04f}, Rz(T(H, 0.1f * s, 0.12f, -0.04f), 0.3f * s * npc.earLift), r * 0.8f,
                g * 0.8f, b * 0.8f);
    // A ringed tail, each segment turned from the last: a travelling wave.
    glm::mat4 F = T(M, 0, 0.32f, -0.22f);
    for (int i = 0; i < 5; ++i) {
        const float a = 0.12f * std::sin(1.5f * npc.walkPhase + 0.6f * static_cast<float>(i));
        if (i > 0) F = T(F, 0, 0, -0.14f);
        // The pitch a - 0.2 stays between -0.32 and -0.08, so each segment droops a little further
        // than the last however the wave runs.
        F = Ry(Rx(F, a - 0.2f), a);
        // The width tapers from 0.12 at the root to 0.072 at the fifth segment.
        const float w = 0.12f * (1.0f - 0.1f * static_cast<float>(i));
        if (i % 2 == 0)
            pushBox(out, {0, 0, -0.08f}, {w, w, 0.16f}, F, r, g, b);
        else
            pushBox(out, {0, 0, -0.08f}, {w, w, 0.16f}, F, DARK, DARK, DARK);
    }
    for (const RaccoonLeg& l : RACCOON_LEGS) {
        const glm::mat4 L = Rx(T(M, l.x, 0.16f, l.z), l.g * swing);
        pushBox(out, {0, -0.08f, 0}, {0.08f, 0.16f, 0.08f}, L, r * 0.8f, g * 0.8f, b * 0.8f);
        pushBox(out, {0, -0.16f, 0.02f}, {0.10f, 0.04f, 0.12f}, L, r * 0.56f, g * 0.56f, b * 0.56f);
    }
    const float* gem = npc.gemColor;
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.56f, 0.26f, 0.20f, 0.06f, 0.06f, gem[0], gem[1], gem[2]);
    if (npc.evolutionStage >= 2) {
        // Both tail gems are placed on M, not on the tail's frame, so they do not follow its wave.
        pushBox(out, {}, {0.14f, 0.06f, 0.06f}, T(M, 0, 0.36f, -0.48f), gem[0], gem[1], gem[2]);
        pushBox(out, {}, {0.12f, 0.06f, 0.06f}, T(M, 0, 0.36f, -0.58f), gem[0] * 0.7f, gem[1] * 0.7f, gem[2] * 0.7f);
        for (const RaccoonLeg& l : RACCOON_LEGS)
            pushBox(out, {}, {0.06f, 0.04f, 0.06f}, T(M, l.x, 0.02f, l.z > 0 ? 0.22f : -0.22f), gem[0], gem[1], gem[2]);
    }
}
