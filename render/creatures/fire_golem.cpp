// The Fire Golem: a squat rock giant with glowing lava seams, stumpy legs,
// jointed arms with glowing knuckles, a horned head with burning eyes. Legs
// and arms swing opposite each other from the limb swing; the rock flashes
// red when hit, the lava does not.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

namespace {
const glm::vec3 LAVA(0.98f, 0.45f, 0.05f), LOW_SEAM(0.784f, 0.315f, 0.02f), DIM_KNUCKLE(0.882f, 0.36f, 0.02f),
    GOLEM_SOCKET(0.08f, 0.05f, 0.04f), EYE_GLOW(0.98f, 0.36f, 0.01f), LOWER_MOUTH(0.686f, 0.225f, 0.01f);
}  // namespace

void CreatureRenderer::renderFireGolem(std::vector<float>& out, const NPC& npc, glm::mat4 M, float s) {
    const glm::vec3 tint = tintOf(npc);
    const glm::vec3 C = npc.hurtTimer > 0.0f ? glm::vec3(1.0f, 0.3f * tint.g, 0.1f * tint.b) : tint;
    const glm::vec3 D = C * glm::vec3(0.75f, 0.6f, 0.55f);  // rock

    for (float v : {-1.0f, 1.0f}) {
        const glm::mat4 G1 = Rx(T(M, 0.2f * v, 0.28f, 0), 0.5f * v * s);
        box(out, G1, {0, -0.14f, 0}, {0.22f, 0.28f, 0.24f}, D);
        box(out, G1, {0, -0.1f, 0.12f}, {0.05f, 0.12f, 0.02f}, LAVA);
        box(out, T(G1, 0, -0.28f, 0.04f), {0, -0.05f, 0}, {0.26f, 0.1f, 0.3f}, 0.9f * D);
    }

    const glm::mat4 B = T(M, 0, 0.7f, 0);
    box(out, B, {}, {0.52f, 0.44f, 0.46f}, C);
    box(out, B, {0.1f, 0.12f, 0.24f}, {0.04f, 0.22f, 0.03f}, LAVA);
    box(out, B, {-0.12f, 0.05f, 0.24f}, {0.04f, 0.18f, 0.03f}, LAVA);
    box(out, B, {0.02f, -0.08f, 0.24f}, {0.03f, 0.14f, 0.03f}, LOW_SEAM);
    box(out, B, {0.28f, 0.16f, 0}, {0.1f, 0.08f, 0.4f}, D);
    box(out, B, {-0.28f, 0.16f, 0}, {0.1f, 0.08f, 0.4f}, D);

    // Arms swing against the legs of their side, leaning forward and splayed out.
    for (float v : {-1.0f, 1.0f}) {
        const float tau = -v * s;
        const glm::mat4 A1 = Rz(Rx(T(M, 0.34f * v, 0.8f, 0), 0.15f * v + 0.4f * tau), 0.2f * v);
        const glm::mat4 A2 = Rx(T(A1, 0, -0.38f, 0.04f), 0.3f * tau);
        const glm::mat4 A3 = T(A2, 0, -0.28f, 0.02f);
        box(out, A1, {0, -0.18f, 0}, {0.2f, 0.36f, 0.2f}, D);
        box(out, A1, {0.08f * v, -0.12f, 0.11f}, {0.03f, 0.16f, 0.02f}, LAVA);
        box(out, A2, {0, -0.14f, 0}, {0.17f, 0.28f, 0.17f}, 0.95f * D);
        box(out, A3, {0, -0.1f, 0}, {0.22f, 0.2f, 0.2f}, 0.85f * D);
        box(out, A3, {0.06f, -0.05f, 0.1f}, {0.03f, 0.08f, 0.02f}, LAVA);
        box(out, A3, {-0.06f, -0.05f, 0.1f}, {0.03f, 0.06f, 0.02f}, DIM_KNUCKLE);
    }

    const glm::mat4 K = T(M, 0, 1.08f, 0.02f);
    box(out, K, {}, {0.4f, 0.3f, 0.38f}, C * glm::vec3(0.95f, 0.92f, 0.9f));
    box(out, K, {0, 0.12f, 0.2f}, {0.38f, 0.08f, 0.06f}, D);
    for (float e : {-1.0f, 1.0f}) {
        const glm::mat4 eye = T(M, 0.12f * e, 1.12f, 0.21f);
        box(out, eye, {}, {0.09f, 0.07f, 0.04f}, GOLEM_SOCKET);
        box(out, eye, {0, 0, 0.02f}, {0.06f, 0.05f, 0.02f}, EYE_GLOW);
    }
    box(out, K, {0, -0.07f, 0.19f}, {0.22f, 0.03f, 0.03f}, LAVA);
    box(out, K, {0, -0.1f, 0.18f}, {0.14f, 0.02f, 0.02f}, LOWER_MOUTH);
    for (float h : {-1.0f, 1.0f})
        box(out, Rz(T(M, 0.14f * h, 1.26f, -0.02f), 0.3f * h), {0, 0.07f, 0}, {0.07f, 0.14f, 0.07f}, D);
}
