// The Sheep: a wool body whose flanks breathe in shade, a dark face and dark
// legs; only the wool follows the tint.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/quad_leg.h"

namespace {
// Diagonal legs swing together: a trot.
constexpr QuadLeg SHEEP_LEGS[4] = {{0.18f, 0.28f, 1.0f}, {-0.18f, 0.28f, -1.0f}, {0.18f, -0.28f, -1.0f}, {-0.18f, -0.28f, 1.0f}};
const glm::vec3 SHEEP_FACE(0.32f, 0.26f, 0.20f), SHEEP_HOOF(0.18f, 0.14f, 0.10f);
}  // namespace

void CreatureRenderer::renderSheep(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const float B = 0.94f + 0.03f * std::sin(0.7f * npc.animPhase);  // the flanks breathe by shade, not size

    box(out, T(M, 0, 0.62f, 0), {}, {0.72f, 0.56f, 0.92f}, tint);
    for (float s : {1.0f, -1.0f}) box(out, T(M, s * 0.38f, 0.66f, 0.05f), {}, {0.12f, 0.42f, 0.60f}, tint * B);
    box(out, T(M, 0, 0.68f, -0.46f), {}, {0.55f, 0.38f, 0.16f}, tint * 0.96f);
    const glm::mat4 head = Rz(T(M, 0, 0.82f, 0.50f), whileTimer(npc.headShakeTimer, npc.headTilt, 0.06f, 3.5f));
    box(out, head, {}, {0.28f, 0.26f, 0.30f}, SHEEP_FACE);
    box(out, T(head, 0, 0.18f, -0.08f), {}, {0.26f, 0.14f, 0.22f}, tint * 0.92f);
    const float Y = whileTimer(npc.sniffTimer, -0.10f, 0.004f, 12.0f);
    for (float s : {1.0f, -1.0f}) box(out, head, {s * 0.06f, Y, 0.14f}, {0.04f, 0.03f, 0.03f}, SHEEP_FACE * 0.7f);
    const float E = eyeHeight(npc.eyeOpen, 0.006f, 0.05f);
    for (float s : {-1.0f, 1.0f})
        box(out, T(head, s * 0.10f, 0.06f, 0.14f), {}, {0.04f, E, 0.03f}, {0.05f, 0.04f, 0.03f});
    // The ears hang from M, so a tilted head leaves them in place.
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 ear = Rx(Rz(T(M, s * 0.20f, 0.94f, 0.44f), s * 0.35f), 0.25f - 0.3f * npc.earLift);
        box(out, ear, {0, -0.06f, 0}, {0.10f, 0.14f, 0.06f}, SHEEP_FACE * 1.1f);
    }
    for (const QuadLeg& l : SHEEP_LEGS) {
        const glm::mat4 hip = Rx(T(M, l.x, 0.36f, l.z), l.g * swing);
        box(out, hip, {0, -0.15f, 0}, {0.14f, 0.30f, 0.14f}, SHEEP_FACE);
        const glm::mat4 knee = Rx(T(hip, 0, -0.30f, 0), 0.4f * l.g * swing);
        box(out, knee, {0, -0.08f, 0}, {0.12f, 0.16f, 0.12f}, SHEEP_FACE * 0.85f);
        box(out, T(knee, 0, -0.18f, 0), {0, -0.02f, 0}, {0.14f, 0.05f, 0.14f}, SHEEP_HOOF);
    }
    box(out, T(M, 0, 0.68f, -0.50f), {}, {0.12f, 0.12f, 0.10f}, tint);
    if (npc.evolutionStage >= 1) {
        // The back gems flank the collar from the first stage on.
        box(out, T(M, -0.28f, 0.88f, 0), {}, {0.10f, 0.12f, 0.10f}, gem);
        gemAccentCollar(out, M, 0, 0.92f, 0, 0.10f, 0.12f, 0.10f, gem.r, gem.g, gem.b);
        box(out, T(M, 0.28f, 0.88f, 0), {}, {0.10f, 0.12f, 0.10f}, gem);
    }
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 1.06f, 0.50f), {}, {0.06f, 0.14f, 0.06f}, gem);
        for (float s : {-1.0f, 1.0f}) box(out, T(M, s * 0.10f, 1.02f, 0.48f), {}, {0.05f, 0.10f, 0.05f}, gem * 0.8f);
        for (const QuadLeg& l : SHEEP_LEGS) box(out, T(M, l.x, 0.04f, l.z), {}, {0.14f, 0.06f, 0.14f}, gem);
    }
}
