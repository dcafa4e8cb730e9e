#pragma once
// Generated chunks put straight into a world for a benchmark: the square of
// chunks within `reach` of the origin, without the streaming threads.
#include <mutex>

#include "world/world.h"

inline void generateChunksAround(World& w, int reach) {
    for (int cx = -reach; cx <= reach; ++cx)
        for (int cz = -reach; cz <= reach; ++cz) {
            auto* c = new Chunk({cx, cz});
            w.generateChunk(*c);
            c->generated.store(true);
            c->genDone.store(true);
            std::lock_guard<std::mutex> lk(w.chunkMutex);
            w.chunks[{cx, cz}] = c;
        }
}
