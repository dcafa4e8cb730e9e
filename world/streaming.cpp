#include <algorithm>

#include "core/graphics_settings.h"
#include "world/chunk_distance.h"
#include "world/world.h"

// Creates every missing chunk within the streaming radius and queues it,
// nearest first. An edited chunk that streamed out earlier comes back from
// its stored copy instead of the seed.
void World::streamIn(int px, int pz) {
    const int r = g_renderDist;
    const int R = g_lodEnabled ? r + 4 : r;
    std::vector<ChunkPos> missing;
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        for (int dx = -R; dx <= R; ++dx)
            for (int dz = -R; dz <= R; ++dz)
                if (dx * dx + dz * dz <= R * R && !findChunkLocked(px + dx, pz + dz))
                    missing.push_back({px + dx, pz + dz});
    }
    if (missing.empty()) return;
    // Filled outside the lock: only this (main) thread inserts chunks.
    std::vector<Chunk*> fresh;
    std::vector<ChunkPos> restored;
    fresh.reserve(missing.size());
    for (const ChunkPos& p : missing) {
        Chunk* c = new Chunk(p);
        if (takeStoredChunk(*c)) restored.push_back(p);
        fresh.push_back(c);
    }
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        for (Chunk* c : fresh) chunks.emplace(c->pos, c);
        for (const ChunkPos& p : restored) flagNeighboursForBorderRemeshLocked(p);
    }
    // A restored chunk is already generated: the worker only meshes it.
    queueForGeneration(missing);
}

// Near chunks that only have a far-distance mesh are queued for a full one.
void World::queueFullMeshes(int px, int pz) {
    const int r = g_renderDist;
    std::vector<GenEntry> todo;
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        for (auto& kv : chunks) {
            Chunk* c = kv.second;
            const int d = chunkDist2(c->pos, px, pz);
            if (d > r * r || !c->genDone.load() || c->opaqueMesh.count != 0 || c->lodMesh.count <= 0) continue;
            if (c->readyFlag(c->meshReady) || c->fullMeshQueued.load() || c->busy.load()) continue;
            c->fullMeshQueued.store(true);
            todo.push_back({c->pos, d});
        }
    }
    if (todo.empty()) return;
    std::stable_sort(todo.begin(), todo.end(), [](const GenEntry& a, const GenEntry& b) { return a.priority < b.priority; });
    {
        std::lock_guard<std::mutex> lk(genMutex);
        for (const GenEntry& e : todo) genQueue.push(e);
    }
    genCv.notify_all();
}

// Unloads every chunk beyond the outer radius that no thread holds. Edited
// chunks keep their cells in the edited store; GL names go to the renderer.
void World::streamOut(int px, int pz) {
    const int r = g_renderDist;
    const int R = g_lodEnabled ? r + 5 : r + 2;
    std::vector<Chunk*> gone;
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        for (auto it = chunks.begin(); it != chunks.end();) {
            Chunk* c = it->second;
            // Claims by other threads happen under chunkMutex, so a chunk seen
            // idle here cannot be picked up before it leaves the map.
            if (chunkDist2(c->pos, px, pz) > R * R && !c->busy.load()) {
                gone.push_back(c);
                it = chunks.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (gone.empty()) return;
    for (Chunk* c : gone) {
        if (c->genDone.load() && c->modified.load()) storeEditedChunk(*c);
        RetiredChunkGL rec;
        c->glNames(rec.names);
        if (std::any_of(rec.names, rec.names + 13, [](uint32_t n) { return n != 0; })) glDeleteQueue.push_back(rec);
    }
    // A block read on another thread may still be looking at one of them.
    freeUnlinkedChunks(gone);
    visibleListsDirty.store(true);
}
