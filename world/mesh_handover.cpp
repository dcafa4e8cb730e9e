/*
 * Moves finished vertex lists out of a chunk and on to the upload hooks, or keeps bare index
 * counts where no GL is used. An upload takes the lists under the chunk's mesh lock and calls the
 * hook after releasing it, so the lock isn't held meanwhile.
 */
#include "world/mesh_handover.h"

#include "world/chunk_vertex.h"
#include "world/world.h"

void keepMeshCountOnly(ChunkMesh& m, MeshWords& list) {
    // Whole quads are counted first: 24 words are two quads of twelve, giving 2 * QUAD_INDICES.
    m.count = static_cast<int32_t>(list.size() / QUAD_WORDS * QUAD_INDICES);
    list.clear();
}

void keepNoGlNames(const uint32_t*, int) {}

bool uploadFullMesh(World& w, Chunk& c) {
    MeshWords lists[4];
    {
        std::lock_guard<std::mutex> lk(c.meshMutex);
        if (!c.meshReady) return false;
        // The flag falls under the same lock as the swap, so a finished build is taken once.
        relaxedStore(c.meshReady, false);
        lists[0].swap(c.opaqueVerts);
        lists[1].swap(c.waterVerts);
        lists[2].swap(c.transparentVerts);
        lists[3].swap(c.lavaVerts);
    }
    ChunkMesh* meshes[4] = {&c.opaqueMesh, &c.waterMesh, &c.transparentMesh, &c.lavaMesh};
    for (int i = 0; i < 4; ++i) w.glHooks.upload(*meshes[i], lists[i]);
    // A far mesh made before the player's edits would show the old terrain from
    // afar; drop it so the chunk is drawn from its full meshes instead.
    if (c.modified.load(std::memory_order_relaxed)) c.lodMesh.count = 0;
    c.fullMeshQueued.exchange(false);
    c.hasMesh.exchange(true);
    w.visibleListsDirty.store(true, std::memory_order_relaxed);
    return true;
}

bool uploadLodMesh(World& w, Chunk& c) {
    MeshWords list;
    {
        std::lock_guard<std::mutex> lk(c.meshMutex);
        if (!c.lodReady) return false;
        relaxedStore(c.lodReady, false);
        list.swap(c.lodVerts);
    }
    w.glHooks.uploadLod(c.lodMesh, list);
    if (!c.hasMesh.load()) c.hasMesh.store(true);
    w.visibleListsDirty.store(true, std::memory_order_relaxed);
    return true;
}
