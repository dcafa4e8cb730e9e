#include "world/world.h"

#include <chrono>
#include <thread>

World* g_world = nullptr;

// Construction, destruction and the worker threads: world/worker_threads.cpp.

void World::freeAllChunks() {
    std::lock_guard<std::mutex> lk(chunkMutex);
    for (auto& kv : chunks) delete kv.second;
    chunks.clear();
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
