#pragma once
// The chunk store. Writers use the map interface under World::chunkMutex, as
// before; readers on any thread find a chunk with lookup() inside a
// ReadSection, without a lock. Both views always hold the same chunks.
//
// The read index is an open-addressed table of positions and chunk pointers.
// A removal leaves a tombstone; a table that fills up
// is copied into a new one and the old one is kept until takeRetired(). Chunks
// themselves are freed by their owner after waitForReaders().
#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "world/chunk.h"

namespace chunk_index {

// Counts chunks taken out of any index (removed, replaced, cleared). A chunk
// a reader remembers stays the answer for its position while this count is
// the one it read before finding it.
extern std::atomic<uint64_t> g_unlinks;

// The chunks each reading thread found lately, for findNear(): a small
// direct-mapped table keyed by the low bits of the chunk position, so reads
// that hop among the chunks of an 8 x 8 area each keep their own entry.
struct LastFound {
    const void* map;
    uint64_t key;
    uint64_t unlinks;
    Chunk* chunk;
};
constexpr int kRecentSide = 8;
inline int recentSlot(int cx, int cz) { return (cx & (kRecentSide - 1)) | ((cz & (kRecentSide - 1)) * kRecentSide); }
// constinit and trivial: a plain thread-pointer access, no wrapper call.
extern thread_local constinit LastFound t_recent[kRecentSide * kRecentSide];

}  // namespace chunk_index

class ChunkMap {
public:
    using Map = std::unordered_map<ChunkPos, Chunk*, ChunkPosHash>;
    using const_iterator = Map::const_iterator;
    using iterator = Map::const_iterator;
    using value_type = Map::value_type;

    ChunkMap();
    ~ChunkMap();
    ChunkMap(const ChunkMap&) = delete;
    ChunkMap& operator=(const ChunkMap&) = delete;

    // ---- Writers (under chunkMutex) ----
    const_iterator begin() const { return map_.begin(); }
    const_iterator end() const { return map_.end(); }
    const_iterator find(ChunkPos p) const { return map_.find(p); }
    size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    size_t count(ChunkPos p) const { return map_.count(p); }
    Chunk* at(ChunkPos p) const { return map_.at(p); }
    std::pair<const_iterator, bool> emplace(ChunkPos p, Chunk* c);
    // Puts c at p, replacing whatever chunk stood there.
    void assign(ChunkPos p, Chunk* c);
    const_iterator erase(const_iterator it);
    size_t erase(ChunkPos p);
    void clear();

    // `chunks[p] = c` as with a map of pointers.
    class SlotRef {
    public:
        SlotRef(ChunkMap& m, ChunkPos p) : m_(m), p_(p) {}
        SlotRef& operator=(Chunk* c) {
            m_.assign(p_, c);
            return *this;
        }
        operator Chunk*() const {
            auto it = m_.map_.find(p_);
            return it == m_.map_.end() ? nullptr : it->second;
        }

    private:
        ChunkMap& m_;
        ChunkPos p_;
    };
    SlotRef operator[](ChunkPos p) { return SlotRef(*this, p); }

    // ---- Readers (any thread, inside a ReadSection) ----
    Chunk* lookup(int cx, int cz) const {
        const Table* t = table_.load(std::memory_order_acquire);
        const uint64_t k = keyOf(cx, cz);
        for (uint32_t i = slotOf(k, t->shift);; i = (i + 1) & t->mask) {
            Chunk* c = t->slots[i].chunk.load(std::memory_order_acquire);
            if (!c) return nullptr;
            // A slot's key is written before its first chunk and never changes.
            if (c != tombstone() && t->slots[i].key.load(std::memory_order_relaxed) == k) return c;
        }
    }

    // lookup() that first tries the chunks this thread found lately: reads
    // come in runs within one chunk (a body's cells, a ray, a scan) or hop
    // among a few neighbours, and these skip the probe. Inside a ReadSection,
    // like lookup(). The unlink count is read before the probe, so a chunk
    // found after a removal it missed is never remembered under the count
    // from before; a remembered chunk cannot be freed during the section, as
    // the removal that would free it counts up before its writer waits for
    // readers.
    Chunk* findNear(int cx, int cz) const {
        const uint64_t k = keyOf(cx, cz);
        const uint64_t u = chunk_index::g_unlinks.load(std::memory_order_acquire);
        chunk_index::LastFound& last = chunk_index::t_recent[chunk_index::recentSlot(cx, cz)];
        if (last.key == k && last.map == this && last.unlinks == u) [[likely]]
            return last.chunk;
        Chunk* c = lookup(cx, cz);
        if (c) last = {this, k, u, c};
        return c;
    }

    // One index table: a power of two of slots, each empty (null), a
    // tombstone or a chunk with its position. A slot, once keyed, keeps its
    // key: removals leave tombstones that only a rebuild clears.
    struct Slot {
        std::atomic<uint64_t> key{0};
        std::atomic<Chunk*> chunk{nullptr};
    };
    struct Table {
        uint32_t mask;
        int shift;
        std::unique_ptr<Slot[]> slots;
        explicit Table(int bits);
    };
    using Retired = std::vector<std::unique_ptr<Table>>;
    // Hands over the tables replaced since the last call (writer, under
    // chunkMutex); free them only after waitForReaders().
    Retired takeRetired() { return std::move(retired_); }

private:
    static Chunk* tombstone() { return reinterpret_cast<Chunk*>(uintptr_t{1}); }
    static uint64_t keyOf(int cx, int cz) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cz);
    }
    static uint32_t slotOf(uint64_t k, int shift) { return static_cast<uint32_t>((k * 0x9E3779B97F4A7C15ull) >> shift); }
    // The slot holding p's chunk, or null.
    Slot* slotFor(ChunkPos p);
    void indexInsert(ChunkPos p, Chunk* c);
    void indexRemove(ChunkPos p);
    void indexReplace(ChunkPos p, Chunk* c);
    // A new table for `live` chunks at most half full, published to readers.
    void rebuild(size_t live);

    Map map_;
    std::atomic<Table*> table_;
    std::vector<std::unique_ptr<Table>> retired_;
    std::unique_ptr<Table> current_;
    size_t used_ = 0;  // live entries plus tombstones in the current table
};
