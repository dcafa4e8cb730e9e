#include "world/world.h"

void World::scheduleWaterUpdate(int x, int y, int z) {
    {
        std::lock_guard<std::mutex> lk(waterMutex);
        if (waterPendingKeys.insert(fluidKey(x, y, z)).second) waterPending.push_back({x, y, z});
    }
    fluidCv.notify_one();
}

void World::scheduleLavaUpdate(int x, int y, int z) {
    {
        std::lock_guard<std::mutex> lk(lavaMutex);
        if (lavaPendingKeys.insert(fluidKey(x, y, z)).second) lavaPending.push_back({x, y, z});
    }
    fluidCv.notify_one();
}

void World::scheduleWaterUpdateLocked(int cx, int cz, int lx, int lz) {
    // The column itself, then its four horizontal neighbours (+x, -x, +z, -z).
    const int cols[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (auto& o : cols) {
        // World column, then whichever chunk holds it.
        long long wx = static_cast<long long>(cx) * 16 + lx + o[0];
        long long wz = static_cast<long long>(cz) * 16 + lz + o[1];
        if (wx < INT32_MIN || wx > INT32_MAX || wz < INT32_MIN || wz > INT32_MAX) continue;
        int ncx, ncz, nlx, nlz;
        worldToChunk(static_cast<int>(wx), static_cast<int>(wz), ncx, ncz, nlx, nlz);
        Chunk* c = findChunkLocked(ncx, ncz);
        if (!c) continue;
        for (int y = CHUNK_H - 1; y >= 0; --y) {
            BlockType b = c->get(cellIndex(nlx, y, nlz));
            if (b == B_WATER || b == B_SWAMP_WATER)
                scheduleWaterUpdate(static_cast<int>(wx), y, static_cast<int>(wz));
        }
    }
}
