/*
 * Uploads finished chunk meshes, nearest to the player first and within a fixed budget per call.
 * Candidates are gathered under the world's chunk mutex, then sorted and uploaded after it is
 * released. A process-wide state carries the burst flag and the last render distance from call to
 * call. While the burst lasts the budgets are larger, and a changed render distance starts it
 * again.
 */
#include "render/mesh_upload.h"

#include <algorithm>

#include "core/graphics_settings.h"
#include "render/world_renderer.h"

MeshUploadState& meshUploadState() {
    static MeshUploadState s;
    return s;
}

// The burst ends at the first test that finds more than 89 % of the chunks in range meshed.
static void burstTest(World& w, MeshUploadState& s) {
    // Held in 64 bits so that the squared chunk distances below cannot overflow an int.
    const int64_t rd = g_renderDist;
    const int64_t px = w.playerChunkX.load(), pz = w.playerChunkZ.load();
    int64_t inRange = 0, meshed = 0;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        for (const auto& kv : w.chunks) {
            const int64_t dx = kv.first.x - px, dz = kv.first.z - pz;
            if (dx * dx + dz * dz > rd * rd) continue;
            ++inRange;
            const Chunk* c = kv.second;
            // A chunk flagged as meshed whose three meshes are all empty counts only once its age
            // is above zero.
            if (c->hasMesh.load() && (c->opaqueMesh.count > 0 || c->waterMesh.count > 0 ||
                                      c->transparentMesh.count > 0 || c->age > 0.0f))
                ++meshed;
        }
    }
    // The division truncates: 899 meshed of 1000 gives 89 and the burst goes on, 900 gives 90 and
    // ends it. With no chunk in range the flag stays as it is.
    if (inRange > 0 && meshed * 100 / inRange > BURST_END_PERCENT) s.initialSpawnBurst = false;
}

void WorldRenderer::uploadPendingChunks(World& world) {
    // Chunks waiting for the compute mesher first (nothing while it is off).
    meshQueuedChunksOnGPU(world);
    MeshUploadState& s = meshUploadState();
    bool distChanged = false;
    if (!s.started) {
        s.started = true;
        s.lastRenderDist = g_renderDist;
    } else if (g_renderDist != s.lastRenderDist) {
        s.lastRenderDist = g_renderDist;
        s.initialSpawnBurst = true;
        distChanged = true;
    }
    // A burst restarted just above can end again here, before the budgets are chosen, when enough
    // chunks in the new range already have meshes.
    if (distChanged || s.initialSpawnBurst) burstTest(world, s);

    const int fullBudget = s.initialSpawnBurst ? BURST_FULL_UPLOADS : FULL_UPLOADS_PER_FRAME;
    const int lodBudget = s.initialSpawnBurst ? BURST_LOD_UPLOADS : LOD_UPLOADS_PER_FRAME;

    s.pendingUpload.clear();
    const int64_t px = world.playerChunkX.load(), pz = world.playerChunkZ.load();
    {
        std::lock_guard<std::mutex> lk(world.chunkMutex);
        for (const auto& kv : world.chunks) {
            Chunk* c = kv.second;
            if (!c->readyFlag(c->meshReady) && !c->readyFlag(c->lodReady)) continue;
            const int64_t dx = kv.first.x - px, dz = kv.first.z - pz;
            s.pendingUpload.emplace_back(dx * dx + dz * dz, c);
        }
    }
    if (s.pendingUpload.empty()) return;
    std::sort(s.pendingUpload.begin(), s.pendingUpload.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    // Chunk pointers stay valid: only this thread unloads chunks, and not during this call.
    int full = 0, lod = 0;
    for (auto& [d, c] : s.pendingUpload) {
        // The walk stops only when both budgets are spent. An upload that returns false costs
        // nothing, so farther chunks still get their turn.
        if (full >= fullBudget && lod >= lodBudget) break;
        if (full < fullBudget && uploadFullMesh(world, *c)) ++full;
        if (lod < lodBudget && uploadLodMesh(world, *c)) ++lod;
    }
}
