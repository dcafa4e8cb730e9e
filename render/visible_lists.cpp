// Which chunk meshes the world pass draws: near chunks from their full meshes,
// far ones from their far-distance mesh, optionally only inside the frustum.
#include <cmath>
#include <mutex>

#include "core/graphics_settings.h"
#include "render/frustum.h"
#include "render/world_renderer.h"
#include "world/world.h"

// Returns true when the lists were rebuilt and false when the old ones still hold. With frustum
// culling on it rebuilds on every call, because a turn of the camera changes the result without
// changing the camera's chunk.
bool WorldRenderer::updateVisibleLists(World& world, const glm::mat4& viewProj, const glm::vec3& camPos) {
    // floor is needed left of zero: x = -0.5 belongs to chunk -1, while a plain cast would give 0.
    const ChunkPos cam{static_cast<int>(std::floor(camPos.x / 16.0f)), static_cast<int>(std::floor(camPos.z / 16.0f))};
    const bool dirty = world.visibleListsDirty.load(std::memory_order_relaxed);
    if (!dirty && cam == visibleListsCenter && !g_frustumEnabled) return false;
    // Cleared before the walk, so that a change flagged while the walk runs is still pending at
    // the next call.
    world.visibleListsDirty.store(false, std::memory_order_relaxed);
    visibleListsCenter = cam;
    visibleOpaque.clear();
    visibleTransparent.clear();
    visibleLod.clear();
    visibleWater.clear();
    visibleLava.clear();

    const bool cull = g_frustumEnabled;
    const Frustum fr = cull ? frustumFromMatrix(viewProj) : Frustum{};
    const bool lod = g_lodEnabled;
    const int64_t rd = g_renderDist;

    std::lock_guard<std::mutex> lk(world.chunkMutex);
    for (const auto& kv : world.chunks) {
        Chunk* c = kv.second;
        if (!c->hasMesh.load(std::memory_order_relaxed)) continue;
        // 64-bit, since the squares outgrow an int: 50,000 chunks squared is 2,500,000,000.
        const int64_t dx = static_cast<int64_t>(kv.first.x) - cam.x, dz = static_cast<int64_t>(kv.first.z) - cam.z;
        const bool inRange = dx * dx + dz * dz <= rd * rd;
        if (cull) {
            const glm::vec3 lo(16.0f * kv.first.x, 0.0f, 16.0f * kv.first.z);
            if (boxOutsideFrustum(fr, lo, lo + glm::vec3(16.0f, 256.0f, 16.0f))) continue;
        }
        const bool op = c->opaqueMesh.count > 0, wa = c->waterMesh.count > 0, tr = c->transparentMesh.count > 0,
                   la = c->lavaMesh.count > 0, lm = c->lodMesh.count > 0;
        if (inRange) {
            if (op) visibleOpaque.push_back(c);
            if (wa) visibleWater.push_back(c);
            if (tr) visibleTransparent.push_back(c);
            if (la) visibleLava.push_back(c);
            // Within range the far mesh only stands in for a chunk that has no full mesh to draw.
            if (!op && !wa && !tr && !la && lm && lod) visibleLod.push_back(c);
        } else if (lm) {
            // Beyond range the far mesh replaces the full ones; with far drawing off, such a chunk
            // is not listed at all.
            if (lod) visibleLod.push_back(c);
        } else {
            if (op) visibleOpaque.push_back(c);
            if (wa) visibleWater.push_back(c);
            if (tr) visibleTransparent.push_back(c);
        }
    }
    return true;
}
