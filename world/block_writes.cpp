/*
 * Writes one cell and carries out what follows from it: fluid updates, fall checks, collapses and
 * new meshes. The cell changes under chunkMutex with its chunk claimed; collapse checks and
 * meshing come after both are let go, because meshing claims the chunk again. Chunks are meshed at
 * once, or collected in deferredRemesh while remeshDeferDepth is above 0 and meshed when the
 * outermost level flushes the list.
 */
#include <algorithm>

#include "world/block_write_count.h"
#include "world/easter_eggs.h"
#include "world/fluid_queue.h"
#include "world/mesh_handover.h"
#include "world/world.h"

// Wraps to 0 after 4294967295, so compare it for change, not for order.
std::atomic<uint32_t> g_blockWriteCount{0};

// Tested on a block just placed and on the one above a cell turned to Air; a match is queued in
// fallChecks, not moved here.
bool isFallingType(BlockType b) {
    switch (b) {
        case B_SAND: case B_RED_SAND: case B_SANDSTONE: case B_TUNDRA_ROCK: case B_TROPICAL_SAND:
        case B_GRAVEL: case B_RIVER_STONES: case B_SHELLY_SAND: case B_SHELLY_TROPICAL_SAND:
            return true;
        default:
            return false;
    }
}

static bool isWaterKind(BlockType b) { return b == B_WATER || b == B_SWAMP_WATER; }

// A y outside the world or a chunk that is not loaded drops the write silently.
void World::setBlock(int x, int y, int z, BlockType block, uint8_t meta) {
    if (y < 0 || y >= CHUNK_H) return;
    grassDirty.store(true, std::memory_order_relaxed);

    int cx, cz, lx, lz;
    worldToChunk(x, z, cx, cz, lx, lz);
    const int idx = cellIndex(lx, y, lz);

    Chunk* c = nullptr;
    std::vector<Chunk*> borderChunks;
    bool waterFlag = false, lavaFlag = false;
    for (;;) {
        std::unique_lock<std::mutex> lk(chunkMutex);
        c = findChunkLocked(cx, cz);
        if (!c) return;
        if (!c->tryClaim()) {
            // Never wait for a claim while holding the map lock.
            lk.unlock();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            continue;
        }
        c->set(idx, block);
        c->modified.store(true, std::memory_order_relaxed);
        g_blockWriteCount.fetch_add(1, std::memory_order_relaxed);
        // A meta of 255 means none given: Air then drops the old value, while another block leaves
        // it in place.
        if (meta != 255) c->meta[idx] = meta;
        else if (block == B_AIR) c->meta.erase(idx);

        if (isWaterKind(block)) {
            c->setWater(idx, 8);
            waterFlag = true;
        } else if (block == B_AIR) {
            c->setWater(idx, 0);
            c->setLava(idx, 0);
            waterFlag = lavaFlag = true;
        } else if (block == B_LAVA) {
            c->setLava(idx, 7);
            lavaFlag = true;
        }

        // Neighbour chunks sharing the border the cell lies on (x side first).
        struct Border { bool on; int ncx, ncz, nlx, nlz; };
        // The cell x = 32 has lx 0 in chunk 2, so chunk 1 is the neighbour and meets it at its own
        // lx 15. A corner cell has two such neighbours; the diagonal chunk is left out.
        const Border borders[4] = {
            {lx == 0, cx - 1, cz, 15, lz},
            {lx == 15, cx + 1, cz, 0, lz},
            {lz == 0, cx, cz - 1, lx, 15},
            {lz == 15, cx, cz + 1, lx, 0},
        };
        if (waterFlag) scheduleWaterUpdateLocked(cx, cz, lx, lz);
        for (const Border& b : borders) {
            if (!b.on) continue;
            if (Chunk* n = findChunkLocked(b.ncx, b.ncz)) {
                borderChunks.push_back(n);
                if (waterFlag) scheduleWaterUpdateLocked(b.ncx, b.ncz, b.nlx, b.nlz);
            }
        }
        if (lavaFlag) {
            const glm::ivec3 around[7] = {{x, y, z},     {x - 1, y, z}, {x + 1, y, z}, {x, y, z - 1},
                                          {x, y, z + 1}, {x, y - 1, z}, {x, y + 1, z}};
            queueFluidCells(*this, true, around);
        }
        lk.unlock();
        // The claim has to go before remeshAndUploadNow below, which claims this same chunk again.
        c->release();
        break;
    }
    // A pattern may have been built: the chunk is looked at again.
    if (EasterEggManager::isPatternBlock(block)) EasterEggManager::get().forgetChunk(cx, cz);

    if (block == B_AIR) {
        if (y < CHUNK_H - 1 && isFallingType(getBlock(x, y + 1, z)) && (!cascadeGuard || cascadeGuard(x, y + 1, z))) {
            std::lock_guard<std::mutex> fl(fallCheckMutex);
            fallChecks.push_back({x, y + 1, z});
        }
        const int n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        // The six cascades and this write share one deferral: each chunk meshes once.
        ++remeshDeferDepth;
        // A setBlock call made by a collapse finds the depth above 0, so it only lists its chunks
        // and returns without meshing.
        for (auto& o : n) checkCollapse(x + o[0], y + o[1], z + o[2]);
        --remeshDeferDepth;
    } else if (isFallingType(block)) {
        std::lock_guard<std::mutex> fl(fallCheckMutex);
        fallChecks.push_back({x, y, z});
    }

    // Chunk pointers stay valid here: only this (main) thread unloads chunks.
    std::vector<ChunkPos> touched;
    touched.push_back(c->pos);
    for (Chunk* n : borderChunks) touched.push_back(n->pos);
    // At depth 0 a filled list means chunks are still waiting, so this write joins them and the
    // duplicate check keeps each chunk to one mesh.
    if (remeshDeferDepth > 0 || !deferredRemesh.empty()) {
        for (const ChunkPos& p : touched)
            if (std::find(deferredRemesh.begin(), deferredRemesh.end(), p) == deferredRemesh.end())
                deferredRemesh.push_back(p);
        // Chunks a collapse started by this write touched are meshed with ours.
        if (remeshDeferDepth == 0) flushDeferredRemesh();
        return;
    }
    remeshAndUploadNow(c);
    for (Chunk* n : borderChunks) remeshAndUploadNow(n);
}

// The claim covers the build alone and is released before the upload. Call this without chunkMutex
// held, since claiming may wait.
void World::remeshAndUploadNow(Chunk* c) {
    claimBlocking(c);
    buildMesh(*c);
    c->release();
    uploadFullMesh(*this, *c);
}

void World::flushDeferredRemesh(RemeshBy by) {
    std::vector<ChunkPos> todo;
    // Swapped out first, so positions added while this runs land in a fresh list and cannot
    // disturb the loop.
    todo.swap(deferredRemesh);
    // Without mesh workers nobody else would mesh them: this thread does.
    const bool workers = by == RemeshBy::Workers && !meshThreads.empty();
    for (const ChunkPos& p : todo) {
        Chunk* c;
        {
            std::lock_guard<std::mutex> lk(chunkMutex);
            c = findChunkLocked(p.x, p.z);
            // The next world tick puts flagged chunks on the urgent queue.
            if (c && workers) {
                c->needsRemesh.store(true);
                continue;
            }
        }
        // Null when the listed position no longer has a chunk; it is then skipped.
        if (c) remeshAndUploadNow(c);
    }
}
