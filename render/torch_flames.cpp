/*
 * Finds the torches near the camera and turns each one into triangles. findTorches walks the
 * chunks' light lists under lock and returns block positions; appendTorch then writes the geometry
 * of one such position into two float lists, one for the stick and one for the glow. Both lists
 * are filled through quad and flameVertex, so they share one vertex layout. Nothing is kept
 * between calls: the flicker follows from the position and the time alone.
 */
#include "render/torch_flames.h"

#include <cmath>

#include "world/world.h"

bool isTorchBlock(BlockType b) { return b == B_TORCH || b == B_COPPER_TORCH || b == B_TORCH_UNIQUE; }

std::vector<glm::ivec3> findTorches(World& w, const glm::vec3& camPos) {
    std::vector<glm::ivec3> out;
    // The sum is not finite as soon as one coordinate is NaN or infinite, so one test covers all
    // three. Casting such a value to int would be undefined.
    if (!std::isfinite(camPos.x + camPos.y + camPos.z)) return out;
    const glm::ivec3 b(static_cast<int>(std::floor(camPos.x)), static_cast<int>(std::floor(camPos.y)),
                       static_cast<int>(std::floor(camPos.z)));
    // The chunks the search cube touches: with b.x = 5 the blocks run from -15 to 25, which is
    // chunks -1 to 1.
    const int cx0 = floorDiv16(b.x - TORCH_RADIUS), cx1 = floorDiv16(b.x + TORCH_RADIUS);
    const int cz0 = floorDiv16(b.z - TORCH_RADIUS), cz1 = floorDiv16(b.z + TORCH_RADIUS);
    // Lock order is the chunk map first, then one chunk's meshMutex inside it. Code that needs
    // both must take them in the same order, or two threads can block each other.
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    for (int cx = cx0; cx <= cx1; ++cx)
        for (int cz = cz0; cz <= cz1; ++cz) {
            Chunk* c = w.findChunkLocked(cx, cz);
            if (!c) continue;
            std::lock_guard<std::mutex> ml(c->meshMutex);
            for (const ChunkLight& l : c->lights) {
                const glm::ivec3 p(static_cast<int>(l.x), static_cast<int>(l.y), static_cast<int>(l.z));
                if (p.y < 0 || p.y >= CHUNK_H) continue;
                const glm::ivec3 d = p - b;
                // Squared block distance, limit included: an offset of (12, 16, 0) gives 400 and
                // stays, (12, 16, 1) gives 401 and is dropped.
                if (d.x * d.x + d.y * d.y + d.z * d.z > TORCH_RADIUS * TORCH_RADIUS) continue;
                int lcx, lcz, lx, lz;
                // lx and lz index the cells of the chunk that holds p, so the test below first
                // makes sure that this chunk is c.
                worldToChunk(p.x, p.z, lcx, lcz, lx, lz);
                // The list may be older than the cells: the block must still be a torch.
                if (lcx == cx && lcz == cz && isTorchBlock(c->get(cellIndex(lx, p.y, lz)))) out.push_back(p);
            }
        }
    return out;
}

namespace {

void flameVertex(std::vector<float>& out, const glm::vec3& p, const glm::vec3& c, float brightness) {
    const float v[TORCH_VERTEX_FLOATS] = {p.x, p.y, p.z, c.r, c.g, c.b, brightness};
    out.insert(out.end(), v, v + TORCH_VERTEX_FLOATS);
}

// Triangles (BL, BR, TR) and (BL, TR, TL).
void quad(std::vector<float>& out, const glm::vec3& bl, const glm::vec3& br, const glm::vec3& tr, const glm::vec3& tl,
          const glm::vec3& c, float bottom, float top) {
    flameVertex(out, bl, c, bottom);
    flameVertex(out, br, c, bottom);
    flameVertex(out, tr, c, top);
    flameVertex(out, bl, c, bottom);
    flameVertex(out, tr, c, top);
    flameVertex(out, tl, c, top);
}

}  // namespace

void appendTorch(TorchBatches& b, const glm::ivec3& t, const glm::mat4& view, float time) {
    // glm stores columns first, so view[column][row] with a fixed row reads a row of the rotation:
    // the camera's right and up axes in world space. Quads spanned by them face the camera.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    // side is right turned a quarter about the vertical and scaled to length 1: right = (1, 0, 0)
    // gives (0, 0, 1). The division needs hl above zero.
    const float hl = std::sqrt(right.x * right.x + right.z * right.z);
    // Looking with the right axis straight up or down: any horizontal side will do.
    const glm::vec3 side = hl > 1e-6f ? glm::vec3(-right.z, 0.0f, right.x) / hl : glm::vec3(1.0f, 0.0f, 0.0f);

    const glm::vec3 base(static_cast<float>(t.x) + 0.5f, static_cast<float>(t.y), static_cast<float>(t.z) + 0.5f);
    const glm::vec3 stickColor(0.28f, 0.16f, 0.06f), lift(0.0f, 0.58f, 0.0f);
    for (const glm::vec3& axis : {right, side}) {
        const glm::vec3 bl = base - 0.055f * axis, br = base + 0.055f * axis;
        quad(b.stick, bl, br, br + lift, bl + lift, stickColor, 1.0f, 0.9f);
    }

    // Seeds the phase from the position, so neighbouring torches flicker out of step. The sum is
    // 64-bit because 127 * 20,000,000 already exceeds a 32-bit int.
    const int64_t sum = 127 * static_cast<int64_t>(t.x) + 311 * static_cast<int64_t>(t.y) + 73 * static_cast<int64_t>(t.z);
    const float v = static_cast<float>(sum) * 0.01745f;
    // A stays within 0.6 to 1.0, B within 0.5 to 1.0 and C within 0.4 to 1.0, so no layer goes
    // dark or changes sign.
    const float A = 0.8f + 0.2f * std::sin(v + time * 7.3f);
    const float B = 0.75f + 0.25f * std::sin(v * 2.1f + time * 11.7f);
    const float C = 0.7f + 0.3f * std::sin(v * 0.7f + time * 5.1f);
    const float fx = static_cast<float>(t.x) + 0.5f + 0.012f * std::sin(v + time * 6.5f);
    const float fz = static_cast<float>(t.z) + 0.5f + 0.01f * std::cos(v * 1.3f + time * 8.2f);
    struct Layer {
        float h, k;
        glm::vec3 c;
        float brightness;
    };
    // From the widest and dimmest layer to the smallest and brightest, each centred a little
    // higher. k is half the side: 0.2 * C is a square 0.4 wide at C = 1.
    const Layer layers[4] = {{0.68f, 0.2f * C, {1.0f, 0.55f, 0.05f}, 0.18f * C},
                             {0.6935f, 0.099f * B, {1.0f, 0.42f, 0.02f}, 0.55f * B},
                             {0.7025f, 0.045f * A, {1.0f, 0.95f, 0.55f}, 1.2f * A},
                             {0.7205f, 0.0198f, {1.0f, 1.0f, 0.85f}, 1.5f * A}};
    for (const Layer& l : layers) {
        const glm::vec3 centre(fx, static_cast<float>(t.y) + l.h, fz);
        const glm::vec3 kr = l.k * right, ku = l.k * up;
        quad(b.glow, centre - kr - ku, centre + kr - ku, centre + kr + ku, centre - kr + ku, l.c, l.brightness,
             l.brightness);
    }
}
