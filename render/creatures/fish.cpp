// The Fish and the Clownfish: a slim body that sways on the walk clock with a
// two-lobed tail; a Clownfish adds three white bands. It ignores its
// animation argument.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

void CreatureRenderer::renderFish(std::vector<float>& out, const NPC& npc, glm::mat4 M, float) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    // Swings at most 0.22 radians to either side; the tail reuses this value further down.
    const float yaw = 0.22f * std::sin(npc.walkPhase);
    const glm::mat4 B = Ry(M, yaw);
    box(out, B, {0, 0.10f, 0.04f}, {0.09f, 0.10f, 0.14f}, tint);
    box(out, B, {0, 0.10f, 0.14f}, {0.08f, 0.09f, 0.08f}, tint * 0.95f);
    box(out, B, {0, 0.10f, -0.12f}, {0.06f, 0.07f, 0.06f}, tint * 0.9f);
    box(out, B, {0, 0.065f, 0.04f}, {0.07f, 0.04f, 0.18f}, tint * glm::vec3(1.15f, 1.12f, 1.1f));
    for (float s : {1.0f, -1.0f}) box(out, B, {0.09f * s, 0.10f, 0.02f}, {0.005f, 0.015f, 0.16f}, tint * 0.65f);
    if (npc.kind == MobKind::Clownfish) {
        const glm::vec3 white(1.0f);
        // The bands are 0.005 wider than the body, so they show on the flanks; the first two stay
        // below its top, 0.1425 against 0.15 for the main box.
        box(out, B, {0, 0.105f, 0.12f}, {0.095f, 0.075f, 0.025f}, white);
        box(out, B, {0, 0.105f, 0}, {0.095f, 0.075f, 0.025f}, white);
        // Narrower than the other two because the body tapers here to 0.06.
        box(out, B, {0, 0.105f, -0.10f}, {0.075f, 0.065f, 0.022f}, white);
    }
    box(out, B, {0, 0.11f, 0.20f}, {0.075f, 0.085f, 0.06f}, tint * 0.88f);
    box(out, B, {0, 0.075f, 0.25f}, {0.04f, 0.018f, 0.015f}, tint * glm::vec3(0.4f, 0.35f, 0.3f));
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 eye = T(B, 0.076f * s, 0.125f, 0.195f);
        box(out, eye, {}, {0.022f, 0.028f, 0.016f}, {0.06f, 0.06f, 0.06f});
        // The glint reaches 0.0085 forward of the eye's centre and the eye only 0.008, so it just
        // breaks through the front face.
        box(out, eye, {0.006f * s, 0.008f, 0.006f}, {0.008f, 0.008f, 0.005f}, {0.92f, 0.92f, 0.95f});
    }
    box(out, B, {0, 0.195f, 0.04f}, {0.018f, 0.10f, 0.12f}, tint * 0.7f);
    for (float s : {-1.0f, 1.0f})
        box(out, Ry(T(B, 0.09f * s, 0.10f, 0.10f), 0.3f * s), {0.04f * s, 0, 0}, {0.09f, 0.022f, 0.07f}, tint * 0.72f);
    box(out, B, {0, 0.045f, 0.06f}, {0.022f, 0.06f, 0.04f}, tint * 0.68f);
    box(out, B, {0, 0.05f, -0.04f}, {0.018f, 0.055f, 0.04f}, tint * 0.68f);
    // This turn comes on top of the body's own, as the tail hangs on B: 1 + 1.8 = 2.8 times yaw in
    // all, up to about 0.62 radians.
    const glm::mat4 Tl = Ry(T(B, 0, 0.10f, -0.18f), 1.8f * yaw);
    // The upper lobe ends at 0.02 and the lower one begins at -0.01, which leaves the notch
    // between them.
    box(out, Tl, {0, 0.06f, -0.05f}, {0.12f, 0.08f, 0.07f}, tint * 0.78f);
    box(out, Tl, {0, -0.04f, -0.05f}, {0.12f, 0.06f, 0.07f}, tint * 0.78f);
    // The collar floats above the dorsal fin on the unswayed frame.
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.30f, 0.04f, 0.02f, 0.06f, 0.12f, gem.r, gem.g, gem.b);
    // Stages add up: a fish at stage 2 has passed the test above as well and keeps its collar.
    if (npc.evolutionStage >= 2) {
        box(out, Tl, {0, 0.10f, -0.24f}, {0.14f, 0.04f, 0.04f}, gem);
        // Set at the eyes' offsets but on M, so these gems hold still while the eyes sway with B.
        for (float s : {-1.0f, 1.0f}) box(out, T(M, 0.076f * s, 0.13f, 0.195f), {}, {0.03f, 0.034f, 0.02f}, gem);
    }
}
