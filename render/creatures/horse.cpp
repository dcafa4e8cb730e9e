// The Horse: a raised neck with a mane, a long head, white socks above dark
// hooves and a four-part tail, on the trotting leg scheme of the Wolf.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

namespace {
struct HorseLeg {
    float x, z, g;
};
// Diagonal legs swing together: a trot.
constexpr HorseLeg HORSE_LEGS[4] = {{0.18f, 0.34f, 1.0f}, {-0.18f, 0.34f, -1.0f}, {0.18f, -0.34f, -1.0f}, {-0.18f, -0.34f, 1.0f}};
const glm::vec3 HOOF(0.20f, 0.15f, 0.12f), SOCK(0.90f, 0.88f, 0.85f);
}  // namespace

void CreatureRenderer::renderHorse(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const glm::vec3 D = tint.r * glm::vec3(0.45f, 0.315f, 0.225f);  // mane and tail: a brown from the red alone

    box(out, T(M, 0, 0.90f, 0), {}, {0.65f, 0.60f, 1.10f}, tint);
    const glm::mat4 neck = Rx(T(M, 0, 1.15f, 0.45f), 0.65f);
    box(out, neck, {0, 0.25f, 0}, {0.28f, 0.60f, 0.28f}, tint);
    for (int i = 0; i < 4; ++i)
        box(out, neck, {0, 0.15f + 0.15f * static_cast<float>(i), -0.16f}, {0.08f, 0.18f, 0.12f}, D);
    // The roll is about the long head's own forward axis; ears and eyes ride on it.
    const float t = whileTimer(npc.headShakeTimer, npc.headTilt, 0.06f, 3.0f);
    const glm::mat4 head = Rz(Rx(T(neck, 0, 0.55f, 0.08f), 0.55f), t);
    box(out, head, {}, {0.30f, 0.30f, 0.45f}, tint * 0.8f);
    const glm::mat4 muzzle = T(head, 0, -0.06f, 0.22f);
    box(out, muzzle, {}, {0.24f, 0.20f, 0.35f}, tint * glm::vec3(0.85f, 0.80f, 0.75f));
    const float N = 0.06f * whileTimer(npc.sniffTimer, 1.0f, 0.12f, 10.0f);
    for (float s : {-1.0f, 1.0f})
        box(out, muzzle, {s * 0.07f, -0.02f, 0.18f}, {N, 0.05f, 0.04f}, {0.20f, 0.10f, 0.10f});
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 ear =
            Rx(Rz(T(head, s * 0.10f, 0.18f, -0.10f), s * (0.18f + 0.4f * npc.earLift)), 0.2f * npc.earLift);
        box(out, ear, {0, 0.08f, 0}, {0.07f, 0.16f, 0.05f}, tint * 0.8f);
    }
    const float ew = 0.05f * (1.0f + 0.25f * npc.alertness), E = eyeHeight(npc.eyeOpen, 0.008f, 0.06f);
    for (float s : {-1.0f, 1.0f}) box(out, head, {s * 0.16f, 0.08f, 0.05f}, {ew, E, 0.04f}, {0.05f, 0.05f, 0.05f});
    for (const HorseLeg& l : HORSE_LEGS) {
        const glm::mat4 hip = Rx(T(M, l.x, 0.60f, l.z), l.g * swing);
        box(out, hip, {0, -0.18f, 0}, {0.20f, 0.36f, 0.20f}, tint * 0.8f);
        const glm::mat4 knee = Rx(T(hip, 0, -0.36f, 0), 0.5f * l.g * swing);
        box(out, knee, {0, -0.18f, 0}, {0.16f, 0.36f, 0.16f}, tint * 0.64f);
        const glm::mat4 hoof = T(knee, 0, -0.36f, 0);
        box(out, hoof, {0, -0.03f, 0}, {0.18f, 0.07f, 0.18f}, HOOF);
        box(out, hoof, {0, 0.04f, 0}, {0.20f, 0.08f, 0.18f}, SOCK);
    }
    // One pitch for the whole tail: four boxes stacked in one frame.
    const glm::mat4 tail = Rx(T(M, 0, 0.95f, -0.56f), 0.45f + 0.2f * std::sin(npc.tailPhase));
    for (int i = 0; i < 4; ++i) box(out, tail, {0, 0.10f + 0.12f * static_cast<float>(i), 0}, {0.14f, 0.22f, 0.12f}, D);
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 1.30f, 0.40f, 0.10f, 0.16f, 0.12f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, T(M, 0, 1.80f, 0.44f), {}, {0.08f, 0.22f, 0.08f}, gem);
        // Rings stay at the standing hoof height: they do not follow the swing.
        for (const HorseLeg& l : HORSE_LEGS) box(out, T(M, l.x, 0.01f, l.z), {}, {0.19f, 0.04f, 0.19f}, gem);
    }
}
