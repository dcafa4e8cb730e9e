#include <climits>

#include "world/world.h"

namespace {

// What differs between the water and the lava step.
struct FluidKind {
    bool lava;
    uint8_t source;  // the level a level-0 cell counts as

    bool isKind(BlockType b) const { return lava ? b == B_LAVA : (b == B_WATER || b == B_SWAMP_WATER); }
    uint8_t level(const Chunk& c, int idx) const {
        uint8_t l = lava ? c.lava(idx) : c.water(idx);
        return l == 0 ? source : l;
    }
    void setLevel(Chunk& c, int idx, uint8_t l) const {
        if (lava) c.setLava(idx, l);
        else c.setWater(idx, l);
    }
};

// One cell of the world seen by the step: its chunk (null when not loaded) and index.
struct Cell {
    Chunk* chunk = nullptr;
    int idx = 0;
    int lx = 0, lz = 0;
};

// Looks the cell up under chunkMutex; x or z beyond the int range is "not loaded".
Cell lookup(World& w, long long x, int y, long long z) {
    Cell cell;
    if (x < INT_MIN || x > INT_MAX || z < INT_MIN || z > INT_MAX || y < 0 || y >= CHUNK_H) return cell;
    int cx, cz;
    worldToChunk(static_cast<int>(x), static_cast<int>(z), cx, cz, cell.lx, cell.lz);
    cell.chunk = w.findChunkLocked(cx, cz);
    cell.idx = cellIndex(cell.lx, y, cell.lz);
    return cell;
}

// A fluid write changes the chunk and, on a border, what its neighbour shows.
void markWritten(World& w, const Cell& cell) {
    Chunk* c = cell.chunk;
    c->modified.store(true, std::memory_order_relaxed);
    c->needsRemesh.store(true);
    const int cx = c->pos.x, cz = c->pos.z;
    const struct { bool on; int dx, dz; } borders[4] = {
        {cell.lx == 0, -1, 0}, {cell.lx == 15, 1, 0}, {cell.lz == 0, 0, -1}, {cell.lz == 15, 0, 1}};
    for (const auto& b : borders)
        if (b.on)
            if (Chunk* n = w.findChunkLocked(cx + b.dx, cz + b.dz)) n->needsRemesh.store(true);
}

void schedule(World& w, const FluidKind& k, const glm::ivec3& p) {
    if (k.lava) w.scheduleLavaUpdate(p.x, p.y, p.z);
    else w.scheduleWaterUpdate(p.x, p.y, p.z);
}

// One step of one fluid: every queued cell falls one cell or spreads one ring.
void stepFluid(World& w, const FluidKind& k, std::mutex& qm, std::vector<glm::ivec3>& pending,
               std::unordered_set<uint64_t>& keys) {
    std::vector<glm::ivec3> todo;
    {
        std::lock_guard<std::mutex> lk(qm);
        todo.swap(pending);
        keys.clear();
    }
    // Horizontal neighbour order shared by every fluid operation.
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<glm::ivec3> next;   // cells to queue once chunkMutex is released
    std::vector<glm::ivec3> retry;  // sources blocked by a chunk still being generated
    for (const glm::ivec3& p : todo) {
        next.clear();
        bool blocked = false;
        {
            std::lock_guard<std::mutex> lk(w.chunkMutex);
            Cell here = lookup(w, p.x, p.y, p.z);
            if (!here.chunk) continue;
            // Cells of a chunk still being generated are not yet what they will be.
            if (!here.chunk->genDone.load(std::memory_order_acquire)) {
                retry.push_back(p);
                continue;
            }
            const BlockType kind = here.chunk->get(here.idx);
            if (!k.isKind(kind)) continue;
            const uint8_t W = k.level(*here.chunk, here.idx);

            // Falling: a fluid that can drop does not spread in the same step.
            if (p.y > 0) {
                Cell below = here;
                below.idx -= CHUNK_W;  // y - 1 in the same column
                if (here.chunk->get(below.idx) == B_AIR) {
                    here.chunk->set(below.idx, kind);
                    k.setLevel(*here.chunk, below.idx, W);
                    markWritten(w, below);
                    next.push_back({p.x, p.y - 1, p.z});
                }
            }
            if (next.empty() && W > 1) {
                const uint8_t S = static_cast<uint8_t>(W - 1);
                for (const auto& d : dirs) {
                    const long long nx = static_cast<long long>(p.x) + d[0];
                    const long long nz = static_cast<long long>(p.z) + d[1];
                    Cell n = lookup(w, nx, p.y, nz);
                    if (!n.chunk) continue;
                    if (!n.chunk->genDone.load(std::memory_order_acquire)) {
                        blocked = true;  // spread there once the chunk is finished
                        continue;
                    }
                    const BlockType nb = n.chunk->get(n.idx);
                    if (nb == B_AIR) {
                        n.chunk->set(n.idx, kind);
                        k.setLevel(*n.chunk, n.idx, S);
                    } else if (k.isKind(nb) && k.level(*n.chunk, n.idx) < S) {
                        // A level-0 cell is a source and is never lowered.
                        k.setLevel(*n.chunk, n.idx, S);
                    } else {
                        continue;
                    }
                    markWritten(w, n);
                    next.push_back({static_cast<int>(nx), p.y, static_cast<int>(nz)});
                }
            }
        }
        for (const glm::ivec3& q : next) schedule(w, k, q);
        if (blocked) retry.push_back(p);
    }
    for (const glm::ivec3& q : retry) schedule(w, k, q);
}

}  // namespace

void World::updateWater() { stepFluid(*this, FluidKind{false, 8}, waterMutex, waterPending, waterPendingKeys); }

void World::updateLava() { stepFluid(*this, FluidKind{true, 7}, lavaMutex, lavaPending, lavaPendingKeys); }

void World::setWaterSource(int x, int y, int z) {
    if (y < 0 || y >= CHUNK_H) return;
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        Cell cell = lookup(*this, x, y, z);
        // A chunk still being generated would overwrite the water anyway.
        if (!cell.chunk || !cell.chunk->genDone.load(std::memory_order_acquire)) return;
        cell.chunk->set(cell.idx, B_WATER);
        cell.chunk->setWater(cell.idx, 8);
        markWritten(*this, cell);
    }
    grassDirty.store(true, std::memory_order_relaxed);
    scheduleWaterUpdate(x, y, z);
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : dirs) {
        const long long nx = static_cast<long long>(x) + d[0], nz = static_cast<long long>(z) + d[1];
        if (nx < INT_MIN || nx > INT_MAX || nz < INT_MIN || nz > INT_MAX) continue;
        scheduleWaterUpdate(static_cast<int>(nx), y, static_cast<int>(nz));
    }
}
