// The Bear: a heavy trotter on jointed legs with paws and claws, a face of
// cheeks, muzzle, nose and glinting eyes, and a red hurt flash. Its paws
// reach a little below the model origin.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/hurt_flash.h"

namespace {
// Paw accents stand at fixed ground points, not at the swinging paws.
constexpr float PAW_ACCENTS[4][2] = {{0.30f, 0.26f}, {-0.30f, 0.26f}, {0.28f, -0.22f}, {-0.28f, -0.22f}};
}  // namespace

void CreatureRenderer::renderBear(std::vector<float>& out, const NPC& npc, glm::mat4 M, float swing) {
    const glm::vec3 base = flashedTint(npc), gem = gemOf(npc);
    // Belly and muzzle follow the red channel alone.
    const float r1 = 1.08f * base.r;
    box(out, M, {0, 0.56f, 0}, {0.5f, 0.46f, 0.8f}, base);
    box(out, M, {0, 0.88f, 0.22f}, {0.4f, 0.24f, 0.36f}, base * 0.92f);
    box(out, M, {0, 0.38f, 0.1f}, {0.34f, 0.2f, 0.6f}, {r1, 0.96f * r1, 0.88f * r1});
    box(out, M, {0, 0.80f, 0.34f}, {0.36f, 0.2f, 0.24f}, base * 0.88f);
    const glm::mat4 H = Rz(T(M, 0, 0.96f, 0.52f), whileTimer(npc.headShakeTimer, npc.headTilt, 0.06f, 3.0f));
    box(out, H, {}, {0.38f, 0.34f, 0.34f}, base);
    for (float s : {1.0f, -1.0f}) box(out, H, {0.2f * s, 0.02f, 0}, {0.08f, 0.24f, 0.26f}, base * 0.94f);
    box(out, H, {0, -0.06f, 0.22f}, {0.2f, 0.16f, 0.16f}, {r1, 0.92f * r1, 0.82f * r1});
    box(out, H, {0, whileTimer(npc.sniffTimer, 0.01f, 0.006f, 11.0f), 0.34f}, {0.08f, 0.06f, 0.06f},
        base * glm::vec3(0.25f, 0.2f, 0.2f));
    for (float s : {1.0f, -1.0f}) box(out, H, {0.03f * s, -0.01f, 0.39f}, {0.02f, 0.02f, 0.02f}, {0.08f, 0.06f, 0.06f});
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 A = Rx(Rz(T(H, 0.18f * s, 0.22f, -0.08f), 0.3f * npc.earLift * s), 0.2f * npc.earLift);
        box(out, A, {}, {0.1f, 0.1f, 0.08f}, base * 0.82f);
        box(out, T(A, 0, 0.01f, 0.02f), {}, {0.06f, 0.06f, 0.04f}, {0.7f, 0.4f, 0.42f});
    }
    const float ew = 0.05f * (1.0f + 0.25f * npc.alertness), eh = eyeHeight(npc.eyeOpen, 0.008f, 0.06f);
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 E = T(H, 0.12f * s, 0.08f, 0.30f);
        box(out, E, {}, {ew, eh, 0.04f}, {0.08f, 0.06f, 0.04f});
        box(out, T(E, -0.01f * s, 0.01f, 0.01f), {}, {0.016f, 0.016f, 0.01f}, {0.55f, 0.45f, 0.35f});
    }
    // Front +x and rear -x turn one way, the other two the other; each knee
    // bends a further 30 % of its hip. Claws run -x to +x on every paw.
    for (float z : {1.0f, -1.0f})
        for (float x : {1.0f, -1.0f}) {
            const float a = x * z * swing;
            const glm::mat4 U = Rx(T(M, 0.24f * x, 0.36f, 0.30f * z), a);
            const glm::mat4 K = Rx(T(U, 0, -0.38f, 0), 0.3f * a);
            const glm::mat4 P = T(K, 0, -0.24f, 0);
            box(out, U, {0, -0.18f, 0}, {0.18f, 0.36f, 0.18f}, base * 0.84f);
            box(out, K, {0, -0.12f, 0}, {0.16f, 0.24f, 0.18f}, base * 0.78f);
            box(out, P, {0, -0.03f, 0.04f}, {0.22f, 0.07f, 0.26f}, base * 0.72f);
            for (float c : {-0.06f, 0.0f, 0.06f})
                box(out, T(P, c, -0.04f, 0.14f), {0, 0, 0.04f}, {0.03f, 0.03f, 0.08f}, {0.3f, 0.26f, 0.22f});
        }
    box(out, T(M, 0, 0.66f, -0.5f), {}, {0.12f, 0.12f, 0.12f}, base * 1.04f);
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 0.88f, 0.28f, 0.44f, 0.08f, 0.08f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        for (float s : {-1.0f, 1.0f}) box(out, Rz(T(M, 0.54f * s, 1.10f, 0), 0.5f * s), {}, {0.08f, 0.24f, 0.08f}, gem);
        for (const auto& p : PAW_ACCENTS) box(out, T(M, p[0], 0.02f, p[1]), {}, {0.1f, 0.04f, 0.1f}, gem);
    }
}
