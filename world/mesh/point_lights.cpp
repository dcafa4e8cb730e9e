/*
 * Finds the block lights nearest the eye by narrowing in steps: chunks are sifted by the
 * horizontal distance of their centres, their lights by true distance, and the survivors are
 * sorted and cut to BLOCK_LIGHTS_MAX. The chunk map's lock and, inside it, a visited chunk's mesh
 * lock are held only while lights are copied out.
 */
#include "world/mesh/point_lights.h"

#include <algorithm>
#include <cmath>

#include "world/world.h"

void World::collectLightBlocks(const glm::vec3& camPos, std::vector<glm::vec3>& positions,
                               std::vector<glm::vec3>& colors) {
    struct LightEntry {
        float d2;
        glm::vec3 pos, col;
    };
    std::vector<LightEntry> found;
    found.reserve(256);
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        for (const auto& kv : chunks) {
            // Chunk coordinates step by 16 blocks, so chunk x = 2 has its centre at 2 * 16 + 8 =
            // 40; height plays no part.
            const float dx = static_cast<float>(kv.first.x) * 16.0f + 8.0f - camPos.x;
            const float dz = static_cast<float>(kv.first.z) * 16.0f + 8.0f - camPos.z;
            if (dx * dx + dz * dz > LIGHT_CHUNK_REACH_SQ) continue;
            Chunk* c = kv.second;
            std::lock_guard<std::mutex> ml(c->meshMutex);
            for (const ChunkLight& l : c->lights) {
                const glm::vec3 p(l.x, l.y, l.z);
                const glm::vec3 d = p - camPos;
                const float d2 = glm::dot(d, d);
                if (d2 <= LIGHT_REACH * LIGHT_REACH) found.push_back({d2, p, glm::vec3(l.r, l.g, l.b)});
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const LightEntry& a, const LightEntry& b) { return a.d2 < b.d2; });
    positions.clear();
    colors.clear();
    const size_t n = std::min(found.size(), static_cast<size_t>(BLOCK_LIGHTS_MAX));
    positions.reserve(n);
    colors.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        positions.push_back(found[i].pos);
        colors.push_back(found[i].col);
    }
}
