/*
 * Packs whole chunks into compressed in-memory entries keyed by chunk position, and turns such
 * entries back into chunks. The editedMutex guards just the map: packing, unpacking and callbacks
 * run outside it, so slow zlib work does not hold up other users of the store. Taking a chunk
 * removes its entry, while iterating works on a copy and leaves the map as it is.
 */
#include <cstdio>
#include <cstring>
#include <memory>

#include <zlib.h>

#include "world/world.h"

// The store keeps what a player changed in chunks that streamed out, so they
// come back as left instead of being generated again from the seed.

namespace {
constexpr size_t BLOCK_BYTES = sizeof(BlockType) * CHUNK_CELLS;
constexpr size_t RAW_BYTES = BLOCK_BYTES + 2 * CHUNK_CELLS;  // blocks, water levels, lava levels

World::EditedChunk pack(const Chunk& c) {
    std::vector<uint8_t> raw(RAW_BYTES);
    BlockType* blocks = reinterpret_cast<BlockType*>(raw.data());
    uint8_t* water = raw.data() + BLOCK_BYTES;
    uint8_t* lava = water + CHUNK_CELLS;
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        blocks[i] = c.get(i);
        water[i] = c.water(i);
        lava[i] = c.lava(i);
    }
    World::EditedChunk e;
    // compressBound gives the worst-case size, so the output cannot run out of room. The call then
    // changes len from the capacity to the bytes written.
    uLongf len = compressBound(RAW_BYTES);
    e.packed.resize(len);
    // Kept unpacked when packing fails or gains nothing (its size then tells).
    if (compress2(e.packed.data(), &len, raw.data(), RAW_BYTES, 1) == Z_OK && len < RAW_BYTES) {
        e.packed.resize(len);
    } else {
        e.packed = std::move(raw);
    }
    e.meta.assign(c.meta.begin(), c.meta.end());
    return e;
}

// Fills c from a stored entry; false when the entry does not unpack to a whole chunk.
bool unpack(const World::EditedChunk& e, Chunk& c) {
    std::vector<uint8_t> raw(RAW_BYTES);
    if (e.packed.size() == RAW_BYTES) {
        std::memcpy(raw.data(), e.packed.data(), RAW_BYTES);
    } else {
        uLongf len = RAW_BYTES;
        // A short stream leaves len below RAW_BYTES and an overlong one returns an error. Both
        // return before c is touched.
        if (uncompress(raw.data(), &len, e.packed.data(), e.packed.size()) != Z_OK || len != RAW_BYTES) return false;
    }
    const BlockType* blocks = reinterpret_cast<const BlockType*>(raw.data());
    const uint8_t* water = raw.data() + BLOCK_BYTES;
    const uint8_t* lava = water + CHUNK_CELLS;
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        c.set(i, blocks[i]);
        c.setWater(i, water[i]);
        c.setLava(i, lava[i]);
    }
    // forEachStoredChunk reuses one chunk, so metadata from the previous entry has to go first.
    c.meta.clear();
    for (const auto& m : e.meta)
        if (m.first >= 0 && m.first < CHUNK_CELLS) c.meta[m.first] = m.second;
    return true;
}
}  // namespace

void World::storeEditedChunk(const Chunk& c) {
    EditedChunk e = pack(c);
    std::lock_guard<std::mutex> lk(editedMutex);
    // An older entry for the same position is replaced.
    editedChunks[c.pos] = std::move(e);
}

bool World::takeStoredChunk(Chunk& c) {
    EditedChunk e;
    {
        std::lock_guard<std::mutex> lk(editedMutex);
        auto it = editedChunks.find(c.pos);
        if (it == editedChunks.end()) return false;
        // Moving the entry out under the lock means that two callers for one position cannot both
        // get it. A damaged entry is gone from the map too.
        e = std::move(it->second);
        editedChunks.erase(it);
    }
    if (!unpack(e, c)) {
        std::fprintf(stderr, "[World] stored chunk (%d, %d) is damaged; generating it again\n", c.pos.x, c.pos.z);
        return false;
    }
    c.generated.store(true);
    c.modified.store(true);
    // Set last with release order: a thread that reads genDone with acquire also sees the blocks
    // and flags written before it.
    c.genDone.store(true, std::memory_order_release);
    return true;
}

bool World::hasStoredChunk(ChunkPos p) {
    std::lock_guard<std::mutex> lk(editedMutex);
    return editedChunks.count(p) != 0;
}

size_t World::storedChunkCount() {
    std::lock_guard<std::mutex> lk(editedMutex);
    return editedChunks.size();
}

void World::clearStoredChunks() {
    std::lock_guard<std::mutex> lk(editedMutex);
    editedChunks.clear();
}

void World::forEachStoredChunk(const std::function<void(const Chunk&)>& fn) {
    std::vector<std::pair<ChunkPos, EditedChunk>> copy;
    {
        std::lock_guard<std::mutex> lk(editedMutex);
        copy.assign(editedChunks.begin(), editedChunks.end());
    }
    // One chunk serves every entry, so fn must not keep the reference after it returns.
    auto scratch = std::make_unique<Chunk>(ChunkPos{});
    for (const auto& [pos, e] : copy) {
        scratch->pos = pos;
        if (!unpack(e, *scratch)) {
            std::fprintf(stderr, "[World] stored chunk (%d, %d) is damaged; skipped\n", pos.x, pos.z);
            continue;
        }
        scratch->generated.store(true);
        scratch->genDone.store(true);
        scratch->modified.store(true);
        fn(*scratch);
    }
}
