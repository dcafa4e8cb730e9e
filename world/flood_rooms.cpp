// The dungeon records at run time: Trap Levers switching off a group of
// traps, and flood rooms filling, draining and paying out.
//
// Generation threads register these records under registrationMutex while
// they hold the busy flag of the chunk they build; a block write waits for
// that flag. So the main thread copies what it needs under the mutex, lets
// it go, writes blocks and chests, and then stores the changed state back by
// key: it never writes a block with the mutex held.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "world/item_type.h"
#include "world/world.h"

namespace {

ChestContents floodReward(int tier) {
    ChestContents c{};
    const bool high = tier >= 2;
    c[0] = {B_AIR, 1, high ? IT_ADAMANTITE_SWD : IT_MITHRIL_SWORD};
    c[1] = {B_AIR, 4, IT_HEALTH_POTION};
    c[2] = {B_AIR, 1, high ? IT_AMETHYST : IT_EMERALD};
    c[3] = {B_AIR, high ? 200 : 100, IT_COIN};
    return c;
}

bool inHeight(int y) { return y >= 0 && y < CHUNK_H; }

// The exit column: three cells up from its base.
void exitCells(std::vector<World::CellWrite>& out, glm::ivec3 base, BlockType b) {
    for (int k = 0; k < 3; ++k) out.push_back({base + glm::ivec3(0, k, 0), b});
}

}  // namespace

void World::disableTrapsOnFloor(int floor) {
    std::vector<glm::ivec3> drains;
    {
        std::lock_guard<std::mutex> lk(registrationMutex);
        for (TrapCell& t : traps) {
            if (t.floor != floor) continue;
            t.disabled = true;
            if (t.kind == 3 && inHeight(t.pos.y + 1)) drains.push_back(t.pos + glm::ivec3(0, 1, 0));
        }
    }
    RemeshBatch batch(*this);
    for (const glm::ivec3& c : drains) setDrainLava(c, false);
}

bool World::setDrainLava(glm::ivec3 cell, bool on) {
    if (!inHeight(cell.y)) return false;
    int cx, cz, lx, lz;
    worldToChunk(cell.x, cell.z, cx, cz, lx, lz);
    const int idx = cellIndex(lx, cell.y, lz);
    Chunk* c = nullptr;
    std::vector<Chunk*> borders;
    for (;;) {
        std::unique_lock<std::mutex> lk(chunkMutex);
        c = findChunkLocked(cx, cz);
        if (!c || !c->genDone.load()) return false;
        if (!c->tryClaim()) {
            lk.unlock();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            continue;
        }
        const BlockType now = c->get(idx);
        const bool change = on ? now == B_AIR : now == B_LAVA;
        if (change) {
            c->set(idx, on ? B_LAVA : B_AIR);
            c->setLava(idx, on ? 1 : 0);
            c->modified.store(true, std::memory_order_relaxed);
            const int nb[4][3] = {{lx == 0, cx - 1, cz}, {lx == 15, cx + 1, cz}, {lz == 0, cx, cz - 1}, {lz == 15, cx, cz + 1}};
            for (const auto& b : nb)
                if (b[0])
                    if (Chunk* n = findChunkLocked(b[1], b[2])) borders.push_back(n);
        }
        lk.unlock();
        c->release();
        if (!change) return false;
        break;
    }
    // Chunk pointers stay valid: only this (main) thread unloads chunks.
    if (remeshDeferDepth > 0) {
        borders.push_back(c);
        for (Chunk* n : borders)
            if (std::find(deferredRemesh.begin(), deferredRemesh.end(), n->pos) == deferredRemesh.end())
                deferredRemesh.push_back(n->pos);
        return true;
    }
    remeshAndUploadNow(c);
    for (Chunk* n : borders) remeshAndUploadNow(n);
    return true;
}

namespace {

// Every chunk under the room's box (its exit and chest lie inside or on its
// edge) is loaded and finished; a room half in an unloaded chunk waits.
bool roomLoaded(World& w, const DungeonFloodRoom& r) {
    const glm::ivec3 lo = glm::min(r.roomMin, glm::min(r.exit, r.chest));
    const glm::ivec3 hi = glm::max(r.roomMax, glm::max(r.exit, r.chest));
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    for (int cx = floorDiv16(lo.x); cx <= floorDiv16(hi.x); ++cx)
        for (int cz = floorDiv16(lo.z); cz <= floorDiv16(hi.z); ++cz) {
            const Chunk* c = w.findChunkLocked(cx, cz);
            if (!c || !c->genDone.load()) return false;
        }
    return true;
}

}  // namespace

void World::tickFloodRooms(glm::vec3 playerPos, float dt) {
    const glm::ivec3 p(static_cast<int>(std::floor(playerPos.x)), static_cast<int>(std::floor(playerPos.y)),
                       static_cast<int>(std::floor(playerPos.z)));
    std::vector<std::pair<uint64_t, DungeonFloodRoom>> rooms;
    {
        std::lock_guard<std::mutex> lk(registrationMutex);
        for (const auto& [key, r] : floodRooms)
            if (!r.solved) rooms.emplace_back(key, r);
    }
    for (auto& [key, r] : rooms) {
        // Far rooms cost nothing: a waiting room only cares for its plate.
        if (!r.armed && (p.x != r.trigger.x || p.z != r.trigger.z || p.y - r.trigger.y != 1)) continue;
        if (!roomLoaded(*this, r)) continue;
        std::vector<CellWrite> writes;
        ChestContents reward{};
        bool pay = false;
        if (!r.armed) {
            r.armed = true;
            r.elapsed = 0.0f;
            exitCells(writes, r.exit, B_PORTCULLIS);
        } else {
            r.elapsed += dt;
            const int u = static_cast<int>(r.elapsed * 2.0f / 3.0f);
            if (u <= r.roomMax.y - r.roomMin.y) {
                // The current layer, every frame: cells emptied again fill again.
                const int y = r.roomMin.y + u;
                if (inHeight(y))
                    for (int x = r.roomMin.x; x <= r.roomMax.x; ++x)
                        for (int z = r.roomMin.z; z <= r.roomMax.z; ++z)
                            if (getBlock(x, y, z) == B_AIR) writes.push_back({{x, y, z}, B_WATER});
            } else if (p.x >= r.roomMin.x && p.x <= r.roomMax.x && p.z >= r.roomMin.z && p.z <= r.roomMax.z &&
                       p.y >= r.roomMin.y && p.y <= r.roomMax.y && p.y >= r.roomMax.y - 1) {
                r.solved = true;
                for (int y = std::max(r.roomMin.y, 0); y <= std::min(r.roomMax.y, CHUNK_H - 1); ++y)
                    for (int x = r.roomMin.x; x <= r.roomMax.x; ++x)
                        for (int z = r.roomMin.z; z <= r.roomMax.z; ++z)
                            if (getBlock(x, y, z) == B_WATER) writes.push_back({{x, y, z}, B_AIR});
                exitCells(writes, r.exit, B_AIR);
                writes.push_back({r.chest, B_CHEST});
                reward = floodReward(r.tier);
                pay = true;
            }
        }
        // One batch: each touched chunk is meshed once for the whole step.
        setBlocks(writes);
        if (pay) setChest(r.chest, reward);
        std::lock_guard<std::mutex> lk(registrationMutex);
        auto it = floodRooms.find(key);
        if (it == floodRooms.end()) continue;
        it->second.armed = r.armed;
        it->second.solved = r.solved;
        it->second.elapsed = r.elapsed;
    }
}
