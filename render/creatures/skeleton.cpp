// The Skeleton: a thin-limbed biped of human height with a chattering jaw,
// pupils that glow as it grows excited, and a bow on its own pivot.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/humanoid_limbs.h"

namespace {
const glm::vec3 SOCKET(0.05f, 0.05f, 0.05f), STAVE(0.45f, 0.28f, 0.14f), TIP(0.4f, 0.25f, 0.12f);
}  // namespace

void CreatureRenderer::renderSkeleton(std::vector<float>& out, const NPC& npc, glm::mat4 M, float s) {
    const glm::vec3 tint = tintOf(npc);
    // A hit turns the bones red: green and blue cut to 0.3, red kept.
    const glm::vec3 B = 0.88f * tint * (npc.hurtTimer > 0.0f ? glm::vec3(1.0f, 0.3f, 0.3f) : glm::vec3(1.0f));
    const glm::mat4 Q = Rz(T(M, 0, 1.44f, 0), whileTimer(npc.headShakeTimer, npc.headTilt, 0.08f, 4.5f));
    const float x = npc.alertness;
    const bool pupils = x > 0.1f;
    const glm::vec3 pupil(0.55f * x, 0.02f + 0.02f * x, 0.02f);

    box(out, Q, {}, {0.42f, 0.42f, 0.42f}, B);
    for (float side : {-1.0f, 1.0f}) {
        box(out, T(Q, 0.1f * side, 0.06f, 0.22f), {}, {0.09f, 0.09f, 0.04f}, SOCKET);
        if (pupils) box(out, T(Q, 0.1f * side, 0.06f, 0.23f), {}, {0.05f, 0.05f, 0.02f}, pupil);
    }
    // The jaw chatters with the excitement; calm, it stays shut.
    box(out, Rx(T(Q, 0, -0.18f, 0.08f), 0.03f * x * std::sin(8.0f * npc.animPhase)), {}, {0.34f, 0.14f, 0.34f}, B);
    box(out, T(M, 0, 0.9f, 0), {}, {0.38f, 0.56f, 0.2f}, B);
    for (int i = 0; i < 3; ++i)
        box(out, T(M, 0, 0.72f + 0.16f * static_cast<float>(i), 0.1f), {}, {0.36f, 0.06f, 0.06f}, 0.85f * B);
    const LimbRig rig = limbRig(npc, M, s);
    box(out, Rx(T(rig.base, 0.3f, 1.26f, 0), rig.leftArm), {0, -0.32f, 0}, {0.14f, 0.65f, 0.14f}, B);
    box(out, Rx(T(rig.base, -0.3f, 1.26f, 0), rig.rightArm), {0, -0.32f, 0}, {0.14f, 0.65f, 0.14f}, B);
    if (!npc.inWater) {
        // Held at hand height on its own pivot; both tips bend forward.
        const glm::mat4 K = Rx(T(M, -0.3f, 0.6f, 0.16f), 0.8f * s);
        box(out, K, {}, {0.05f, 0.55f, 0.04f}, STAVE);
        box(out, Rx(T(K, 0, 0.26f, 0), 0.3f), {0, 0.08f, 0}, {0.04f, 0.18f, 0.04f}, TIP);
        box(out, Rx(T(K, 0, -0.26f, 0), -0.3f), {0, -0.08f, 0}, {0.04f, 0.18f, 0.04f}, TIP);
    }
    box(out, Rx(T(rig.base, 0.1f, 0.55f, 0), rig.leftLeg), {0, -0.28f, 0}, {0.14f, 0.55f, 0.14f}, B);
    box(out, Rx(T(rig.base, -0.1f, 0.55f, 0), rig.rightLeg), {0, -0.28f, 0}, {0.14f, 0.55f, 0.14f}, B);
}
