#include "world/world.h"
#include "world/store/read_section.h"

#include <chrono>
#include <thread>

World* g_world = nullptr;

// Construction, destruction and the worker threads: world/worker_threads.cpp.

void World::freeAllChunks() {
    std::vector<Chunk*> gone;
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        for (auto& kv : chunks) gone.push_back(kv.second);
        chunks.clear();
    }
    freeUnlinkedChunks(gone);
    // The world's workers, which trim while idle, have stopped: what the
    // chunks held goes back now, whole slabs at a time.
    trimChunkMemory();
}

void World::freeUnlinkedChunks(const std::vector<Chunk*>& gone) {
    ChunkMap::Retired tables;
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        tables = chunks.takeRetired();
    }
    if (gone.empty() && tables.empty()) return;
    waitForReaders();
    for (Chunk* c : gone) delete c;
}

Chunk* World::findChunkLocked(int cx, int cz) const {
    auto it = chunks.find(ChunkPos{cx, cz});
    return it == chunks.end() ? nullptr : it->second;
}

void World::flagNeighboursForBorderRemeshLocked(ChunkPos p) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            if (dx == 0 && dz == 0) continue;
            Chunk* n = findChunkLocked(p.x + dx, p.z + dz);
            if (n && (n->hasMesh.load() || n->readyFlag(n->meshReady))) n->needsRemesh.store(true);
        }
}

void World::claimBlocking(Chunk* c) {
    while (!c->tryClaim()) std::this_thread::sleep_for(std::chrono::microseconds(100));
}
