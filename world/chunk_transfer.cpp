#include "world/chunk_transfer.h"

#include <algorithm>
#include <memory>

#include <zlib.h>

#include "world/known_block.h"
#include "world/world.h"

static_assert(CHUNK_TRANSFER_RAW_BYTES == static_cast<size_t>(CHUNK_CELLS) * 5);

namespace {
// Levels above a full source are no level the simulation makes.
constexpr uint8_t MAX_LEVEL = 8;
constexpr uint8_t NO_META = 255;
}  // namespace

std::vector<uint8_t> packChunkForTransfer(const Chunk& c) {
    std::vector<uint8_t> raw(CHUNK_TRANSFER_RAW_BYTES);
    uint8_t* water = raw.data() + 2 * CHUNK_CELLS;
    uint8_t* lava = water + CHUNK_CELLS;
    uint8_t* meta = lava + CHUNK_CELLS;
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        const uint16_t b = c.get(i);
        raw[2 * i] = static_cast<uint8_t>(b);
        raw[2 * i + 1] = static_cast<uint8_t>(b >> 8);
        water[i] = c.water(i);
        lava[i] = c.lava(i);
    }
    std::fill(meta, meta + CHUNK_CELLS, NO_META);
    for (const auto& [idx, v] : c.meta)
        if (idx >= 0 && idx < CHUNK_CELLS) meta[idx] = v;
    uLongf len = compressBound(raw.size());
    std::vector<uint8_t> out(len);
    // The world file's own level: fast, and a chunk shrinks to a few KB.
    if (compress2(out.data(), &len, raw.data(), raw.size(), 1) != Z_OK) return {};
    out.resize(len);
    return out;
}

bool unpackTransferredChunk(const uint8_t* data, size_t size, Chunk& c) {
    if (!data || size == 0 || size > CHUNK_TRANSFER_MAX_PACKED) return false;
    // One byte of room more than a chunk: data that unpacks longer shows.
    std::vector<uint8_t> raw(CHUNK_TRANSFER_RAW_BYTES + 1);
    uLongf len = raw.size();
    const int zr = uncompress(raw.data(), &len, data, size);
    if (zr != Z_OK || len != CHUNK_TRANSFER_RAW_BYTES) return false;
    const uint8_t* water = raw.data() + 2 * CHUNK_CELLS;
    const uint8_t* lava = water + CHUNK_CELLS;
    const uint8_t* meta = lava + CHUNK_CELLS;
    c.meta.clear();
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        c.set(i, knownBlock(uint32_t(raw[2 * i]) | uint32_t(raw[2 * i + 1]) << 8));
        c.setWater(i, std::min(water[i], MAX_LEVEL));
        c.setLava(i, std::min(lava[i], MAX_LEVEL));
        if (meta[i] != NO_META) c.meta[i] = meta[i];
    }
    return true;
}

void forEachEditedChunk(World& w, const std::function<void(ChunkPos, const std::vector<uint8_t>&)>& fn) {
    std::vector<Chunk*> edited;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        for (auto& kv : w.chunks)
            if (kv.second->genDone.load(std::memory_order_acquire) && kv.second->modified.load()) edited.push_back(kv.second);
    }
    // Only this (main) thread frees chunks, so the pointers stay good; the
    // busy flag keeps a mesher or the fluid thread from a half-read chunk.
    for (Chunk* c : edited) {
        World::claimBlocking(c);
        std::vector<uint8_t> packed = packChunkForTransfer(*c);
        c->release();
        if (!packed.empty()) fn(c->pos, packed);
    }
    w.forEachStoredChunk([&](const Chunk& c) {
        std::vector<uint8_t> packed = packChunkForTransfer(c);
        if (!packed.empty()) fn(c.pos, packed);
    });
}

bool adoptReceivedChunk(World& w, ChunkPos pos, const uint8_t* data, size_t size) {
    auto scratch = std::make_unique<Chunk>(pos);
    if (!unpackTransferredChunk(data, size, *scratch)) return false;
    Chunk* c;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        c = w.findChunkLocked(pos.x, pos.z);
    }
    if (!c) {
        // Not streamed in yet: it comes from the store when it does.
        w.storeEditedChunk(*scratch);
        return true;
    }
    // Held, nobody generates or meshes it; once generated is set nobody will.
    World::claimBlocking(c);
    c->generated.store(true);
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        c->set(i, scratch->get(i));
        c->setWater(i, scratch->water(i));
        c->setLava(i, scratch->lava(i));
    }
    c->meta = scratch->meta;
    c->modified.store(true);
    c->genDone.store(true, std::memory_order_release);
    c->release();
    w.remeshAndUploadNow(c);
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    w.flagNeighboursForBorderRemeshLocked(pos);
    return true;
}

std::vector<uint8_t> packChunkAt(World& w, ChunkPos pos) {
    w.ensureChunkGenerated(pos.x, pos.z);
    Chunk* c;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        c = w.findChunkLocked(pos.x, pos.z);
    }
    if (!c) return {};
    World::claimBlocking(c);
    std::vector<uint8_t> packed = packChunkForTransfer(*c);
    c->release();
    return packed;
}
