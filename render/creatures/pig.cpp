// The Pig: a low, heavy trotter with a two-tone snout, floppy ears, split
// hooves and a corkscrew tail.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/quad_leg.h"

namespace {
// Diagonal legs swing together: a trot.
constexpr QuadLeg PIG_LEGS[4] = {{0.18f, 0.2f, 1.0f}, {-0.18f, 0.2f, -1.0f}, {0.18f, -0.2f, -1.0f}, {-0.18f, -0.2f, 1.0f}};
const glm::vec3 PIG_HOOF(0.22f, 0.18f, 0.16f);
}  // namespace

// Body parts hang from M, while the snout, ears and eyes hang from H and so follow the head's
// pitch and shake. Parts that move in chains, the tail and the hooves, are built on the frame of
// the part before them.
void CreatureRenderer::renderPig(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const float h = whileTimer(npc.headShakeTimer, npc.headTilt, 0.07f, 3.5f);
    const glm::mat4 H = Rz(Rx(T(M, 0, 0.66f, 0.34f), 0.12f), h);  // pitched down, then rolled
    // While sniffing, k runs between -1 and 1, so the nostrils rise and widen together, their
    // width going from 0.025 to 0.035. Without a sniff k is 0 and they rest at 0.03.
    const float k = npc.sniffTimer > 0.0f ? std::sin(11.0f * npc.sniffTimer) : 0.0f;
    const float ny = -0.08f + 0.005f * k, nx = 0.03f + 0.005f * k;
    const float eh = eyeHeight(npc.eyeOpen, 0.006f, 0.04f);

    box(out, M, {0, 0.42f, 0}, {0.36f, 0.34f, 0.46f}, tint);
    const float bk = 1.06f * tint.r;  // the belly follows the red channel alone
    box(out, M, {0, 0.30f, 0.08f}, {0.26f, 0.18f, 0.36f}, {bk, 0.88f * bk, 0.84f * bk});
    box(out, H, {}, {0.28f, 0.26f, 0.26f}, tint);
    box(out, H, {0, -0.08f, 0.12f}, {0.16f, 0.12f, 0.10f}, tint * glm::vec3(0.92f, 0.78f, 0.78f));
    box(out, H, {0, -0.08f, 0.20f}, {0.12f, 0.10f, 0.04f}, tint * glm::vec3(1.06f, 0.85f, 0.85f));
    for (float s : {1.0f, -1.0f})
        box(out, H, {0.04f * s, ny, 0.23f}, {nx, 0.035f, 0.03f}, tint * glm::vec3(0.5f, 0.35f, 0.35f));
    for (float s : {-1.0f, 1.0f}) {
        // A positive pitch drops the ear's front end. An earLift of 0 gives 0.55 and 1 gives 0.25,
        // so lifting flattens the droop; s mirrors the roll.
        const glm::mat4 E = Rx(Rz(T(H, 0.14f * s, 0.14f, -0.06f), 0.15f * s), 0.55f - 0.3f * npc.earLift);
        box(out, E, {0, 0, 0.08f}, {0.08f, 0.05f, 0.14f}, tint * glm::vec3(0.84f, 0.72f, 0.72f));
    }
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 eye = T(H, 0.11f * s, 0.08f, 0.10f);
        box(out, eye, {}, {0.038f, eh, 0.028f}, {0.1f, 0.08f, 0.1f});
        box(out, T(eye, -0.008f * s, 0.01f, 0.008f), {}, {0.014f, 0.014f, 0.01f}, {0.72f, 0.72f, 0.76f});
    }
    // Each segment turns about 0.7 sideways and 0.35 down from the last: a curl.
    glm::mat4 F = Rx(T(M, 0, 0.48f, -0.46f), 0.2f);
    for (int i = 0; i < 4; ++i) {
        // The sway of 0.25 is smaller than the 0.7 bias, so b stays between -0.95 and -0.45 and
        // the tail never uncurls. The 0.8 step in phase makes the sway travel along it.
        const float b = 0.25f * std::sin(npc.tailPhase + 0.8f * static_cast<float>(i)) - 0.7f;
        // The shift is made in the previous segment's frame, before the new turn, so each segment
        // hinges at the end of the last. The first one already sits at the root.
        if (i > 0) F = T(F, 0, 0, -0.08f);
        F = Rx(Ry(F, b), -0.35f);
        box(out, F, {0, 0, -0.04f}, {0.034f, 0.034f, 0.058f}, tint * glm::vec3(0.96f, 0.84f, 0.84f));
    }
    for (const QuadLeg& l : PIG_LEGS) {
        const glm::mat4 L = Rx(T(M, l.x, 0.26f, l.z), l.g * swing);
        box(out, L, {0, -0.1f, 0}, {0.11f, 0.22f, 0.11f}, tint * glm::vec3(0.84f, 0.74f, 0.74f));
        // Built on L rather than M, so both halves of the hoof swing with the leg.
        const glm::mat4 hoof = T(L, 0, -0.22f, 0);
        box(out, hoof, {0.03f, -0.02f, 0}, {0.04f, 0.05f, 0.11f}, PIG_HOOF);
        box(out, hoof, {-0.03f, -0.02f, 0}, {0.04f, 0.05f, 0.11f}, PIG_HOOF);
    }
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.56f, 0.38f, 0.18f, 0.06f, 0.08f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.14f * s, 0.90f, 0.28f), {}, {0.06f, 0.10f, 0.04f}, gem);
        // Placed on M, so these gems stay put while the legs swing.
        for (const QuadLeg& l : PIG_LEGS) box(out, T(M, l.x, 0.01f, l.z), {}, {0.12f, 0.03f, 0.12f}, gem);
    }
}
