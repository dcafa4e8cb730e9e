// The Goldfish: a deep rounded body that sways on the walk clock, a rippling
// three-part dorsal fin, flapping pectoral fins and a forked tail swinging
// twice as far as the body. It ignores its animation argument.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

// Body, fins and tail hang on B, which yaws up to 0.18 rad either way with sin(walkPhase). The
// fins and tail add their own motion from the same phase, so a fish whose walkPhase stands still
// holds its pose.
void CreatureRenderer::renderGoldfish(std::vector<float>& out, const NPC& npc, glm::mat4 M, float) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const float p = npc.walkPhase, yaw = 0.18f * std::sin(p);
    const glm::mat4 B = Ry(M, yaw);
    box(out, B, {0, 0.12f, 0.02f}, {0.10f, 0.12f, 0.13f}, tint);
    box(out, B, {0, 0.12f, 0.12f}, {0.09f, 0.11f, 0.07f}, tint * glm::vec3(0.94f, 0.94f, 0.8f));
    box(out, B, {0, 0.11f, -0.10f}, {0.07f, 0.08f, 0.05f}, tint * glm::vec3(0.88f, 0.88f, 0.75f));
    // The red factor 1.2 takes the colour past 1 once tint.r exceeds about 0.83; nothing here
    // clamps it.
    box(out, B, {0, 0.065f, 0.02f}, {0.08f, 0.04f, 0.18f}, tint * glm::vec3(1.2f, 1.1f, 0.9f));
    for (float s : {1.0f, -1.0f})
        box(out, B, {0.095f * s, 0.13f, 0.02f}, {0.005f, 0.04f, 0.12f}, tint * glm::vec3(1.1f, 1.0f, 0.85f));
    box(out, B, {0, 0.125f, 0.18f}, {0.085f, 0.095f, 0.05f}, tint * glm::vec3(0.9f, 0.85f, 0.7f));
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 eye = T(B, 0.087f * s, 0.135f, 0.175f);
        box(out, eye, {}, {0.026f, 0.03f, 0.018f}, {0.05f, 0.04f, 0.02f});
        // The highlight stays within the eye's sides and top and stands out just 0.001 in front:
        // its face is at 0.010, the eye's at 0.009. A smaller z offset would bury it.
        box(out, eye, {0.006f * s, 0.009f, 0.007f}, {0.009f, 0.009f, 0.006f}, {0.95f, 0.93f, 0.85f});
    }
    box(out, B, {0, 0.09f, 0.225f}, {0.035f, 0.025f, 0.012f}, tint * glm::vec3(0.45f, 0.38f, 0.28f));
    // Each part further back runs 0.8 rad ahead in phase, which makes the ripple. Bottoms at 0.17
    // sink 0.01 into the body top at 0.18, so no gap opens while a part slides sideways.
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        box(out, T(B, 0.02f * std::sin(p + 0.8f * fi), 0, 0.06f - 0.04f * fi), {0, 0.225f, 0}, {0.014f, 0.11f, 0.035f},
            tint * glm::vec3(0.65f, 0.6f, 0.5f));
    }
    // Both pectoral fins flap the same way.
    for (float s : {-1.0f, 1.0f})
        box(out, Rx(Ry(T(B, 0.1f * s, 0.11f, 0.08f), 0.35f * s), 0.15f * std::sin(p)), {0.045f * s, 0, 0},
            {0.095f, 0.018f, 0.075f}, tint * glm::vec3(0.8f, 0.75f, 0.62f));
    // Tl is built on B, so its 2 * yaw adds to the body's own turn: at full sway the tail stands
    // 0.54 rad from M's axis.
    const glm::mat4 Tl = Ry(T(B, 0, 0.11f, -0.17f), 2.0f * yaw);
    for (float s : {-1.0f, 1.0f})
        box(out, Rz(Tl, 0.3f * s), {0.06f * s, 0.06f, -0.06f}, {0.08f, 0.07f, 0.08f},
            tint * glm::vec3(0.75f, 0.7f, 0.58f));
    for (float s : {-1.0f, 1.0f})
        box(out, Rz(Tl, 0.18f * s), {0.04f * s, -0.04f, -0.06f}, {0.06f, 0.05f, 0.07f},
            tint * glm::vec3(0.72f, 0.66f, 0.55f));
    // The collar and eye accents hang on the unswayed frame.
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.16f, 0.02f, 0.04f, 0.06f, 0.14f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        // The same Rz(Tl, 0.3f * s) frame as the upper lobes keeps these gems on the tail as it
        // swings; change both together.
        for (float s : {-1.0f, 1.0f})
            box(out, T(Rz(Tl, 0.3f * s), 0.07f * s, 0.08f, -0.08f), {}, {0.06f, 0.05f, 0.06f}, gem);
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.087f * s, 0.14f, 0.175f), {}, {0.03f, 0.034f, 0.02f}, gem);
    }
}
