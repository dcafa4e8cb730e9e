#pragma once
#include <atomic>
#include <map>
#include <vector>

#include "world/world.h"

// Loads an empty (all-Air) chunk and marks it generated, without generation.
inline Chunk* addChunk(World& w, int cx, int cz) {
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    auto it = w.chunks.find({cx, cz});
    if (it != w.chunks.end()) return it->second;
    Chunk* c = new Chunk({cx, cz});
    c->generated.store(true);
    c->genDone.store(true);
    w.chunks[{cx, cz}] = c;
    return c;
}

// Writes a cell directly (no meshing, no scheduling) for setting up a scene.
inline void poke(World& w, int x, int y, int z, BlockType b) {
    int cx, cz, lx, lz;
    worldToChunk(x, z, cx, cz, lx, lz);
    Chunk* c = addChunk(w, cx, cz);
    c->set(cellIndex(lx, y, lz), b);
}

// Counts finished mesh builds per chunk through the world's mesh observer.
struct MeshCounter {
    std::map<std::pair<int, int>, int> builds;
    std::mutex m;
    void install(World& w) {
        w.onMeshBuilt = [this](Chunk& c, bool) {
            std::lock_guard<std::mutex> lk(m);
            builds[{c.pos.x, c.pos.z}]++;
        };
    }
    int total() {
        std::lock_guard<std::mutex> lk(m);
        int t = 0;
        for (auto& kv : builds) t += kv.second;
        return t;
    }
};
