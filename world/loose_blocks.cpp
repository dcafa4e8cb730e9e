/*
 * Drops loose blocks one cell per call, driven by the queue fallChecks. A call takes the whole
 * queue, moves what can fall, queues the moved blocks and their loose neighbours for the next
 * call, then remeshes the chunks it touched. fallCheckMutex and chunkMutex are each held for short
 * stretches, and this code never takes one inside the other.
 */
#include <algorithm>

#include "world/world.h"

namespace {
bool fallsInto(BlockType b) { return b == B_AIR || b == B_WATER || b == B_SWAMP_WATER; }
}  // namespace

// One step of sliding sand and gravel: every queued loose block with room
// below moves one cell down; what rested on or beside it is checked next step.
void World::stepLooseBlocks() {
    std::vector<glm::ivec3> taken;
    {
        std::lock_guard<std::mutex> lk(fallCheckMutex);
        // Swapping empties the shared queue at once, so entries queued meanwhile wait for the next
        // call.
        taken.swap(fallChecks);
    }
    std::vector<glm::ivec3> next;
    std::vector<ChunkPos> touched;
    for (const glm::ivec3& p : taken) {
        if (p.y < 1 || p.y > 255) continue;
        int cx, cz, lx, lz;
        worldToChunk(p.x, p.z, cx, cz, lx, lz);
        {
            std::lock_guard<std::mutex> lk(chunkMutex);
            Chunk* c = findChunkLocked(cx, cz);
            // A chunk still being generated is not touched.
            if (!c || !c->genDone.load(std::memory_order_acquire)) continue;
            const int from = cellIndex(lx, p.y, lz), to = cellIndex(lx, p.y - 1, lz);
            const BlockType b = c->get(from);
            // The cells are read again under the lock, since they may have changed after the
            // position was queued.
            if (!isFallingType(b) || !fallsInto(c->get(to))) continue;
            c->set(from, B_AIR);
            c->set(to, b);
            // Both cells lose their water and lava levels, so sand that drops into water leaves no
            // old level behind.
            for (int idx : {from, to}) {
                c->setWater(idx, 0);
                c->setLava(idx, 0);
            }
            c->modified.store(true, std::memory_order_relaxed);
            touched.push_back(c->pos);
            // A change on the chunk's edge also remeshes the neighbour: lx 0 adds the chunk at cx
            // - 1.
            if (lx == 0) touched.push_back({cx - 1, cz});
            if (lx == 15) touched.push_back({cx + 1, cz});
            if (lz == 0) touched.push_back({cx, cz - 1});
            if (lz == 15) touched.push_back({cx, cz + 1});
        }
        next.push_back({p.x, p.y - 1, p.z});
        if (p.y < 255 && isFallingType(getBlock(p.x, p.y + 1, p.z))) next.push_back({p.x, p.y + 1, p.z});
        const int side[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& s : side)
            if (isFallingType(getBlock(p.x + s[0], p.y, p.z + s[1]))) next.push_back({p.x + s[0], p.y, p.z + s[1]});
    }
    if (!next.empty()) {
        std::lock_guard<std::mutex> lk(fallCheckMutex);
        fallChecks.insert(fallChecks.end(), next.begin(), next.end());
    }
    if (!touched.empty()) grassDirty.store(true, std::memory_order_relaxed);
    std::sort(touched.begin(), touched.end(),
              [](ChunkPos a, ChunkPos b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    // unique drops only adjacent repeats, so it needs the sort; each chunk is then remeshed once.
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (ChunkPos p : touched) {
        Chunk* c;
        {
            std::lock_guard<std::mutex> lk(chunkMutex);
            c = findChunkLocked(p.x, p.z);
        }
        // Only this (main) thread unloads chunks, so c stays valid.
        if (c && c->genDone.load()) remeshAndUploadNow(c);
    }
}
