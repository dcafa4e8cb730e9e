/*
 * Searches generated chunks for three block patterns and records each find as a trigger, along
 * with a callback or a zone. scanChunk copies the chunk's lower cells under the world's chunk
 * lock, searches the copy without it and passes finds to record. scannedMutex_ guards only the set
 * of scanned chunks; the lists have no lock, so scanChunk and clear must not overlap.
 */
#include "world/easter_eggs.h"

#include "world/world.h"

namespace {
constexpr int SCAN_TOP = 160;  // origins at y 0..159
}

EasterEggManager& EasterEggManager::get() {
    static EasterEggManager m;
    return m;
}

bool EasterEggManager::isPatternBlock(BlockType b) {
    return b == B_GOLD_BLOCK || b == B_DIAMOND_BLOCK || b == B_EMERALD || b == B_OBSIDIAN || b == B_BOOKSHELF;
}

// Lets the chunk be scanned again but keeps recorded_, so only patterns not seen before are
// announced.
void EasterEggManager::forgetChunk(int cx, int cz) {
    std::lock_guard<std::mutex> lk(scannedMutex_);
    scanned_.erase(keyOf(cx, cz));
}

void EasterEggManager::clear() {
    {
        std::lock_guard<std::mutex> lk(scannedMutex_);
        scanned_.clear();
    }
    recorded_.clear();
    triggers.clear();
    zones.clear();
}

void EasterEggManager::record(int kind, glm::ivec3 p) {
    // A rescan finds the old patterns again; each is recorded and announced once.
    if (!recorded_.insert({kind, p.x, p.y, p.z}).second) return;
    triggers.push_back({kind, p, false});
    const glm::vec3 f(p);
    if (kind == 0) {
        // The point is centred over the cell: an origin of 5, 64, 5 gives 5.5, 65, 5.5.
        if (callback) callback(glm::vec3(f.x + 0.5f, f.y + 1.0f, f.z + 0.5f));
    } else if (kind == 1) {
        zones.push_back({glm::vec3(f.x + 1.0f, f.y + 0.5f, f.z + 1.0f), 10.0f, glm::vec3(0.002f, 0.0f, 0.001f), true,
                         "WEIRD"});
    } else {
        zones.push_back({glm::vec3(f.x + 1.0f, f.y + 0.5f, f.z), 12.0f, glm::vec3(0.0f), true, "SHAKESPEARE"});
    }
}

void EasterEggManager::scanChunk(const glm::ivec2& chunk, World& world) {
    const uint64_t key = keyOf(chunk.x, chunk.y);
    {
        // Released before the chunk lock is taken, so this function does not hold both at once.
        std::lock_guard<std::mutex> lk(scannedMutex_);
        if (scanned_.count(key)) return;
    }
    // The cells up to y 159, copied under the chunk lock; every pattern stays
    // inside the chunk (two cells at most in +x and +z from an origin at 0..13).
    std::vector<BlockType> cells(16 * SCAN_TOP * 16);
    // Cell (1, 2, 3) lands at (160 + 2) * 16 + 3 = 2595, and the last one, (15, 159, 15), at 40959
    // of 40960.
    auto at = [&](int lx, int y, int lz) -> BlockType& { return cells[(lx * SCAN_TOP + y) * 16 + lz]; };
    {
        // The chunk pointer is used only inside this block, while the lock is held.
        std::lock_guard<std::mutex> lk(world.chunkMutex);
        const Chunk* c = world.findChunkLocked(chunk.x, chunk.y);
        // Not there or not generated yet: nothing to find now, so not marked scanned.
        if (!c || !c->genDone.load(std::memory_order_acquire)) return;
        for (int lx = 0; lx < 16; ++lx)
            for (int y = 0; y < SCAN_TOP; ++y)
                for (int lz = 0; lz < 16; ++lz) at(lx, y, lz) = c->get(cellIndex(lx, y, lz));
    }
    {
        std::lock_guard<std::mutex> lk(scannedMutex_);
        scanned_.insert(key);
    }
    // Chunk -1 starts at x -16, so local x 3 there is world x -13.
    const int ox = chunk.x * 16, oz = chunk.y * 16;
    for (int y = 0; y < SCAN_TOP; ++y)
        for (int lx = 0; lx <= 13; ++lx)
            for (int lz = 0; lz <= 13; ++lz) {
                const BlockType o = at(lx, y, lz);
                const glm::ivec3 p(ox + lx, y, oz + lz);
                // Gold is the corner, with diamond towards +x and emerald towards +z; turned or
                // mirrored layouts do not match.
                if (o == B_GOLD_BLOCK && at(lx + 1, y, lz) == B_DIAMOND_BLOCK && at(lx, y, lz + 1) == B_EMERALD)
                    record(0, p);
                // Only the four corners of a 3 x 3 square are tested; the cells between may hold
                // anything.
                if (o == B_OBSIDIAN && at(lx + 2, y, lz) == B_OBSIDIAN && at(lx, y, lz + 2) == B_OBSIDIAN &&
                    at(lx + 2, y, lz + 2) == B_OBSIDIAN)
                    record(1, p);
                // Rows count along x only, and a row of four shelves gives two finds, one from
                // each possible origin.
                if (o == B_BOOKSHELF && at(lx + 1, y, lz) == B_BOOKSHELF && at(lx + 2, y, lz) == B_BOOKSHELF)
                    record(2, p);
            }
}
