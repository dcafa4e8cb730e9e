// The Chipmunk: a striped little body, puffed cheeks that breathe on the
// idle clock, and a tail that rises in an arc.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/pace_leg_sides.h"

namespace {
const glm::vec3 CHIPMUNK_NOSE(0.2f, 0.15f, 0.15f), CHIPMUNK_EYE(0.05f, 0.05f, 0.05f);
}  // namespace

// Only the legs use swing; the cheeks and the tail run on clocks kept in npc. Body, head, tail and
// legs each start from M rather than from one another, so a change to one frame leaves the others
// in place.
void CreatureRenderer::renderChipmunk(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const glm::mat4 Bd = T(M, 0, 0.18f, 0);
    const glm::mat4 H = Rz(T(M, 0, 0.26f, 0.14f), whileTimer(npc.headShakeTimer, npc.headTilt, 0.12f, 5.0f));
    // The factor stays between 0.94 and 1.06, which puts the cheek centres between 0.0752 and
    // 0.0848 from the middle of the head.
    const float k = 1.0f + 0.06f * std::sin(0.8f * npc.idleClock);  // moves the cheeks out, not their size
    const float ny = whileTimer(npc.sniffTimer, -0.02f, 0.004f, 16.0f);
    // Alertness widens the eyes, from 0.03 at 0 to 0.042 at 1, while their height follows eyeOpen
    // separately.
    const float ew = 0.03f * (1.0f + 0.4f * npc.alertness), eh = eyeHeight(npc.eyeOpen, 0.006f, 0.04f);

    box(out, Bd, {}, {0.14f, 0.12f, 0.22f}, tint);
    box(out, Bd, {0, 0.06f, 0}, {0.03f, 0.02f, 0.18f}, tint * glm::vec3(0.4f, 0.35f, 0.3f));
    for (float s : {1.0f, -1.0f}) box(out, Bd, {0.06f * s, 0.05f, 0}, {0.02f, 0.02f, 0.16f}, tint * 1.1f);
    box(out, H, {}, {0.16f, 0.14f, 0.14f}, tint);
    for (float s : {1.0f, -1.0f}) box(out, H, {0.08f * k * s, -0.02f, 0.02f}, {0.06f, 0.08f, 0.08f}, tint * 0.8f);
    box(out, H, {0, -0.04f, 0.08f}, {0.08f, 0.06f, 0.06f}, tint * 1.1f);
    box(out, H, {0, ny, 0.12f}, {0.03f, 0.02f, 0.02f}, CHIPMUNK_NOSE);
    for (float s : {1.0f, -1.0f}) box(out, H, {0.07f * s, 0.04f, 0.06f}, {ew, eh, 0.03f}, CHIPMUNK_EYE);
    for (float s : {-1.0f, 1.0f})
        box(out, Rz(T(H, 0.06f * s, 0.08f, -0.02f), 0.3f * npc.earLift * s), {}, {0.05f, 0.06f, 0.02f}, tint * 0.8f);
    glm::mat4 F = T(M, 0, 0.22f, -0.12f);
    for (int i = 0; i < 4; ++i) {
        const float fi = static_cast<float>(i), w = std::sin(2.0f * npc.walkPhase + 0.7f * fi);
        // F carries over from segment to segment, so the bends add up: with w at 0 the four turns
        // of 0.4 make 1.6 rad, and the last segment points about straight up. The wave keeps each
        // bend between 0.28 and 0.52, so the tail never uncurls.
        F = Ry(Rx(F, 0.4f + 0.12f * w), 0.06f * w);
        const float size = 0.08f * (1.0f + 0.15f * fi);
        box(out, F, {0, 0, -0.06f}, {size, size, 0.12f}, tint * 0.8f);
        // The step is 0.1 but a segment is 0.12 long; the 0.02 overlap covers the joints when the
        // tail bends.
        F = T(F, 0, 0, -0.1f);
    }
    for (const auto& side : PACE_LEG_SIDES) {
        const float x = side[0], z = side[1];
        // The angle takes its sign from side[0] alone, so legs on the same side swing together,
        // front and back. The hip is 0.1 up and the leg 0.1 long, which brings the foot to ground
        // level at rest.
        const glm::mat4 L = Rx(T(M, 0.08f * x, 0.1f, 0.1f * z), x * swing);
        box(out, L, {0, -0.05f, 0}, {0.04f, 0.1f, 0.04f}, tint * 0.8f);
        box(out, L, {0, -0.1f, 0.02f}, {0.06f, 0.02f, 0.06f}, tint * 0.64f);
    }
    // The stages add up: stage 2 also gets this collar. The gems hang from M, so they stay still
    // when the head turns.
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.38f, 0, 0.04f, 0.1f, 0.18f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 0.44f, -0.22f), {}, {0.1f, 0.1f, 0.1f}, gem);
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.14f * s, 0.36f, 0.18f), {}, {0.06f, 0.06f, 0.05f}, gem * 0.8f);
    }
}
