// The blobs: one jelly body (a squat slab with four corner lobes, a dome with
// two eyes and four orbiting droplets) that squashes flat on landing and
// curls into a ball while carried; the water blob adds a shimmer, the lava
// blob a glowing core and crust.
#include <algorithm>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

namespace {
const glm::vec3 BLOB_EYE(0.04f, 0.04f, 0.06f), CRUST(0.12f, 0.05f, 0.02f);
constexpr float LOBE_CORNERS[4][2] = {{0.8f, 0.8f}, {-0.8f, 0.8f}, {0.8f, -0.8f}, {-0.8f, -0.8f}};

// 1.12 times the channel, but exactly 1 above 1 / 1.12.
float bright(float c) { return c > 0.89285713f ? 1.0f : 1.12f * c; }
}  // namespace

void CreatureRenderer::renderBlobBody(std::vector<float>& out, const NPC& npc, glm::mat4 M, float r, float g, float b) {
    const glm::vec3 C(r, g, b);
    const float p = npc.blobWobble, s = std::max(0.0f, npc.blobSquash);
    const float ws = 1.0f + 1.6f * s, hs = 1.0f - 0.5f * s;
    const bool held = npc.blobFrozen;
    const float W = held ? 0.95f : 1.5f, H = held ? 0.495f : 0.55f;
    box(out, M, {0, hs * H / 2.0f, 0}, {ws * W, hs * H, ws * W}, C);
    if (held) {
        // The carried ball is neither squashed nor widened.
        const glm::mat4 ball = T(M, 0, 0.7f, 0);
        const float u = 0.5f + 0.04f * std::sin(2.0f * p);
        box(out, ball, {}, {u, u, u}, C);
        box(out, ball, {0.14f, 0.06f, 0.28f}, {0.1f, 0.1f, 0.06f}, BLOB_EYE);
        box(out, ball, {-0.14f, 0.06f, 0.28f}, {0.1f, 0.1f, 0.06f}, BLOB_EYE);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        const float fi = static_cast<float>(i);
        // The bob steps 1.57 a lobe; the size wobble runs on the lobe index itself.
        const float k = 0.5f * ws * (0.45f + 0.06f * std::sin(fi + 0.7f * p));
        const glm::mat4 lobe =
            T(M, LOBE_CORNERS[i][0] * ws, hs * H + 0.12f * hs * std::sin(p + 1.57f * fi), LOBE_CORNERS[i][1] * ws);
        box(out, lobe, {}, {k, k * hs, k}, 0.85f * C);
    }
    const float d = hs * (0.35f + 0.05f * std::sin(0.8f * p));
    const glm::mat4 dome = T(M, 0, hs * H + 0.12f * hs + 0.06f * std::sin(1.1f * p), 0);
    box(out, dome, {}, {1.2f * d, d, 1.2f * d}, {bright(r), bright(g), bright(b)});
    box(out, dome, {0.12f, 0, 0.2f}, {0.09f, 0.09f, 0.05f}, BLOB_EYE);
    box(out, dome, {-0.12f, 0, 0.2f}, {0.09f, 0.09f, 0.05f}, BLOB_EYE);
    for (int j = 0; j < 4; ++j) {
        const float fj = static_cast<float>(j);
        const float a = 0.4f * p + 1.5708f * fj, q = 0.85f + 0.2f * std::sin(fj + p);
        const float e = 0.15f + 0.1f * std::fabs(std::sin(fj + 0.9f * p));
        box(out, T(M, q * ws * std::sin(a), 0.4f * hs * H, q * ws * std::cos(a)), {}, {e, e * hs, e}, C);
    }
}

void CreatureRenderer::renderWaterBlob(std::vector<float>& out, const NPC& npc, glm::mat4 M) {
    const float p = npc.blobWobble;
    renderBlobBody(out, npc, M, 0.75f * npc.tint[0] + 0.1f, 0.8f * npc.tint[1] + 0.2f, 0.9f * npc.tint[2] + 0.05f);
    const float w = (std::sin(2.3f * p) + 1.0f) * 0.5f;
    box(out, T(M, 0, 0.62f, 0), {}, {0.18f, 0.06f, 0.18f}, {0.7f + 0.3f * w, 0.9f + 0.1f * w, 1.0f});
}

void CreatureRenderer::renderLavaBlob(std::vector<float>& out, const NPC& npc, glm::mat4 M) {
    const float p = npc.blobWobble;
    renderBlobBody(out, npc, M, npc.tint[0], 0.5f * npc.tint[1], 0.1f * npc.tint[2]);
    const float g = (std::sin(1.7f * p) + 1.0f) * 0.5f;
    box(out, T(M, 0, 0.3f, 0), {}, {0.4f, 0.2f, 0.4f}, {1.0f, 0.55f + 0.25f * g, 0.05f + 0.1f * g});
    // Steps of 2.1 rad, each bit's long edge along the model's x axis.
    for (int k = 0; k < 3; ++k) {
        const float a = 2.1f * static_cast<float>(k);
        box(out, T(M, 0.5f * std::sin(a), 0.56f, 0.5f * std::cos(a)), {}, {0.1f, 0.04f, 0.04f}, CRUST);
    }
}
