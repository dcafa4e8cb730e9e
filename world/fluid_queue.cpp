/*
 * Feeds the pending lists that the fluid steps empty, from single cells or from a scan of columns
 * for water. Each list shares a mutex with a key set, so a cell waits in it at most once; a step
 * takes the list and clears the keys together, after which the cell can be queued again.
 */
#include "world/fluid_queue.h"

#include <vector>

#include "world/world.h"

void queueFluidCells(World& w, bool lava, std::span<const glm::ivec3> cells) {
    if (cells.empty()) return;
    {
        std::lock_guard<std::mutex> lk(lava ? w.lavaMutex : w.waterMutex);
        std::unordered_set<uint64_t>& keys = lava ? w.lavaPendingKeys : w.waterPendingKeys;
        std::vector<glm::ivec3>& pending = lava ? w.lavaPending : w.waterPending;
        for (const glm::ivec3& c : cells)
            if (keys.insert(World::fluidKey(c.x, c.y, c.z)).second) pending.push_back(c);
    }
    w.fluidCv.notify_one();
}

void World::scheduleWaterUpdate(int x, int y, int z) {
    const glm::ivec3 cell(x, y, z);
    queueFluidCells(*this, false, {&cell, 1});
}

void World::scheduleLavaUpdate(int x, int y, int z) {
    const glm::ivec3 cell(x, y, z);
    queueFluidCells(*this, true, {&cell, 1});
}

// findChunkLocked relies on the caller holding chunkMutex. The queue mutex is then taken inside
// it, so taking the two in the opposite order could deadlock.
void World::scheduleWaterUpdateLocked(int cx, int cz, int lx, int lz) {
    // The column itself, then its four horizontal neighbours (+x, -x, +z, -z).
    const int cols[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    static thread_local std::vector<glm::ivec3> found;
    found.clear();
    for (auto& o : cols) {
        // World column, then whichever chunk holds it.
        long long wx = static_cast<long long>(cx) * 16 + lx + o[0];
        // 64-bit sums let a neighbour beyond the int range be skipped instead of overflowing. With
        // cx 2 and lx 15, the +x neighbour is column 48, which is chunk 3, local 0.
        long long wz = static_cast<long long>(cz) * 16 + lz + o[1];
        if (wx < INT32_MIN || wx > INT32_MAX || wz < INT32_MIN || wz > INT32_MAX) continue;
        int ncx, ncz, nlx, nlz;
        worldToChunk(static_cast<int>(wx), static_cast<int>(wz), ncx, ncz, nlx, nlz);
        Chunk* c = findChunkLocked(ncx, ncz);
        if (!c) continue;
        for (int y = CHUNK_H - 1; y >= 0; --y) {
            BlockType b = c->get(cellIndex(nlx, y, nlz));
            if (b == B_WATER || b == B_SWAMP_WATER) found.emplace_back(static_cast<int>(wx), y, static_cast<int>(wz));
        }
    }
    queueFluidCells(*this, false, found);
}
