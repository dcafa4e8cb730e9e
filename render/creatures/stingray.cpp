// The Stingray: a flat disc that rocks on the walk clock, flexing wing tips,
// a spotted back, and a tapering five-segment tail waving to a barb. It
// ignores its animation argument and never flashes.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

namespace {
// Both vectors go straight to box() in the rocking body frame. A spot spans heights 0.026 to
// 0.044, so it is sunk into the disc, whose top is at 0.03, and stands 0.014 proud.
struct Spot {
    glm::vec3 centre, size;
};
constexpr Spot SPOTS[4] = {{{0.18f, 0.035f, 0.10f}, {0.09f, 0.018f, 0.08f}},
                           {{-0.20f, 0.035f, 0.05f}, {0.10f, 0.018f, 0.09f}},
                           {{0.08f, 0.035f, -0.08f}, {0.08f, 0.018f, 0.07f}},
                           {{-0.12f, 0.035f, 0.18f}, {0.07f, 0.018f, 0.07f}}};
}  // namespace

void CreatureRenderer::renderStingray(std::vector<float>& out, const NPC& npc, glm::mat4 M, float) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    // One wave drives both motions, so they stay in step: the outer wing tips turn by up to 0.14
    // radians, the body pitches by only 0.06 of that, about 0.008.
    const float u = 0.14f * std::sin(npc.walkPhase);
    const glm::mat4 B = Rx(T(M, 0, 0.05f, 0), 0.06f * u);
    box(out, B, {}, {0.55f, 0.06f, 0.45f}, tint);
    box(out, B, {0, 0, 0.18f}, {0.40f, 0.06f, 0.20f}, tint * glm::vec3(0.96f, 0.96f, 0.94f));
    box(out, B, {0, 0, -0.16f}, {0.32f, 0.06f, 0.16f}, tint * glm::vec3(0.93f, 0.93f, 0.91f));
    // The underside stays pale under any tint. It reaches below the disc, to -0.039 against -0.03,
    // and is narrower, so it does not show from above.
    box(out, B, {0, -0.025f, 0}, {0.52f, 0.028f, 0.42f}, {0.9f, 0.89f, 0.87f});
    for (float s : {-1.0f, 1.0f}) box(out, B, {0.28f * s, 0, 0}, {0.30f, 0.055f, 0.30f}, tint);
    for (const Spot& sp : SPOTS) box(out, B, sp.centre, sp.size, tint * glm::vec3(0.55f, 0.5f, 0.42f));
    for (float s : {-1.0f, 1.0f}) {
        // The offset from the pivot makes the panel swing from its inner end. The sign is in both
        // offset and angle, so the two tips rise together.
        box(out, Rz(T(B, 0.52f * s, 0, 0.05f), s * u), {0.08f * s, 0, 0}, {0.14f, 0.028f, 0.24f},
            tint * glm::vec3(0.88f, 0.88f, 0.86f));
        box(out, Rz(T(B, 0.40f * s, 0, -0.12f), 0.7f * s * u), {0.06f * s, 0, 0}, {0.10f, 0.025f, 0.16f},
            tint * glm::vec3(0.86f, 0.86f, 0.84f));
    }
    const glm::mat4 Hd = T(B, 0, 0.01f, 0.38f);
    box(out, Hd, {0, 0, 0.06f}, {0.22f, 0.055f, 0.14f}, tint * glm::vec3(0.9f, 0.88f, 0.86f));
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 eye = T(B, 0.16f * s, 0.04f, 0.30f);
        box(out, eye, {}, {0.022f, 0.02f, 0.018f}, {0.05f, 0.04f, 0.04f});
        box(out, eye, {0.005f * s, 0.007f, 0.005f}, {0.007f, 0.007f, 0.005f}, {0.9f, 0.88f, 0.8f});
    }
    for (float s : {-1.0f, 1.0f})
        box(out, T(B, 0.14f * s, 0.04f, 0.22f), {}, {0.03f, 0.015f, 0.03f}, tint * glm::vec3(0.5f, 0.48f, 0.44f));
    box(out, Hd, {0, -0.028f, 0.32f}, {0.15f, 0.018f, 0.04f}, {0.22f, 0.18f, 0.15f});
    // A travelling wave down the tail; each segment turns from the last.
    glm::mat4 F = Rx(T(B, 0, 0.01f, -0.38f), 0.1f);
    for (int i = 0; i < 5; ++i) {
        const float fi = static_cast<float>(i);
        // F carries over between passes, so a segment inherits the turns before it. The first
        // skips the step because F already stands at the root.
        if (i > 0) F = T(F, 0, 0, -0.12f);
        F = Ry(F, 0.06f * std::sin(1.2f * npc.walkPhase + 0.6f * fi));
        const float taper = 1.0f - 0.16f * fi;
        box(out, F, {0, 0, -0.06f}, {0.06f * taper, 0.05f * taper, 0.07f}, tint * glm::vec3(0.82f, 0.8f, 0.78f));
    }
    // Must come after the loop: F is then the last segment's frame, so the barb follows the whole
    // tail's bend.
    const glm::mat4 X = Rx(T(F, 0, 0.02f, -0.16f), -0.4f);
    box(out, X, {0, 0.04f, 0}, {0.025f, 0.09f, 0.022f}, {0.2f, 0.18f, 0.14f});
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.08f, 0.12f, 0.38f, 0.04f, 0.38f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(X, 0, 0.12f, 0), {}, {0.04f, 0.06f, 0.04f}, gem);  // rides the barb
        // Placed on M, these neither rock with the body nor flex with the wing tips.
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.58f * s, 0.06f, -0.08f), {}, {0.08f, 0.04f, 0.08f}, gem);
    }
}
