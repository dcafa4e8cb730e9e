#include "render/mesh_upload.h"

#include <algorithm>

#include "render/chunk_vertex.h"
#include "ui/graphics_settings.h"

MeshUploadState& meshUploadState() {
    static MeshUploadState s;
    return s;
}

// Hands a list to the GL hook; without one (no window) only the count is kept.
static void sendToMesh(const std::function<void(ChunkMesh&, std::vector<float>&)>& hook, ChunkMesh& m,
                       std::vector<float>& list, int floatsPerVertex) {
    if (hook) {
        hook(m, list);
    } else {
        m.count = static_cast<int32_t>(list.size() / floatsPerVertex);
        list.clear();
    }
}

bool uploadFullMesh(World& w, Chunk& c) {
    std::vector<float> lists[4];
    {
        std::lock_guard<std::mutex> lk(c.meshMutex);
        if (!c.meshReady) return false;
        relaxedStore(c.meshReady, false);
        lists[0].swap(c.opaqueVerts);
        lists[1].swap(c.waterVerts);
        lists[2].swap(c.transparentVerts);
        lists[3].swap(c.lavaVerts);
    }
    ChunkMesh* meshes[4] = {&c.opaqueMesh, &c.waterMesh, &c.transparentMesh, &c.lavaMesh};
    for (int i = 0; i < 4; ++i) sendToMesh(w.glHooks.upload, *meshes[i], lists[i], CHUNK_VERTEX_FLOATS);
    // A far mesh made before the player's edits would show the old terrain from
    // afar; drop it so the chunk is drawn from its full meshes instead.
    if (c.modified.load(std::memory_order_relaxed)) c.lodMesh.count = 0;
    c.fullMeshQueued.exchange(false);
    c.hasMesh.exchange(true);
    w.visibleListsDirty.store(true, std::memory_order_relaxed);
    return true;
}

bool uploadLodMesh(World& w, Chunk& c) {
    std::vector<float> list;
    {
        std::lock_guard<std::mutex> lk(c.meshMutex);
        if (!c.lodReady) return false;
        relaxedStore(c.lodReady, false);
        list.swap(c.lodVerts);
    }
    sendToMesh(w.glHooks.uploadLod, c.lodMesh, list, LOD_VERTEX_FLOATS);
    if (!c.hasMesh.load()) c.hasMesh.store(true);
    w.visibleListsDirty.store(true, std::memory_order_relaxed);
    return true;
}

// The burst ends at the first test that finds more than 89 % of the chunks in range meshed.
static void burstTest(World& w, MeshUploadState& s) {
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
            if (c->hasMesh.load() && (c->opaqueMesh.count > 0 || c->waterMesh.count > 0 ||
                                      c->transparentMesh.count > 0 || c->age > 0.0f))
                ++meshed;
        }
    }
    if (inRange > 0 && meshed * 100 / inRange > BURST_END_PERCENT) s.initialSpawnBurst = false;
}

void World::uploadPendingChunks() {
    // Chunks waiting for the compute mesher first (nothing while it is off).
    meshQueuedChunksOnGPU();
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
    if (distChanged || s.initialSpawnBurst) burstTest(*this, s);

    const int fullBudget = s.initialSpawnBurst ? BURST_FULL_UPLOADS : FULL_UPLOADS_PER_FRAME;
    const int lodBudget = s.initialSpawnBurst ? BURST_LOD_UPLOADS : LOD_UPLOADS_PER_FRAME;

    s.pendingUpload.clear();
    const int64_t px = playerChunkX.load(), pz = playerChunkZ.load();
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        for (const auto& kv : chunks) {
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
        if (full >= fullBudget && lod >= lodBudget) break;
        if (full < fullBudget && uploadFullMesh(*this, *c)) ++full;
        if (lod < lodBudget && uploadLodMesh(*this, *c)) ++lod;
    }
}
