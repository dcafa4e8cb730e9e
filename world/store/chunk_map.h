#pragma once
// The chunk store. Writers use the map interface under World::chunkMutex, as
// before; readers on any thread find a chunk with lookup() inside a
// ReadSection, without a lock. Both views always hold the same chunks.
//
// The read index is an open-addressed table of positions and chunk pointers.
// A removal leaves a tombstone; a table that fills up
// is copied into a new one and the old one is kept until takeRetired(). Chunks
// themselves are freed by their owner after waitForReaders().
//
// Beside it, the near table maps a position to a chunk directly by the low
// bits of both coordinates, so every chunk of a square of kNearSide chunks has
// an entry of its own: findNear() reads one entry and checks the chunk's own
// position, with no probe and nothing remembered per thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "world/chunk.h"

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

    // lookup() that first tries the near table: one entry, and the chunk
    // there answers if its own position is the one asked for (a chunk's
    // position never changes). Inside a ReadSection, like lookup(): an entry
    // is cleared before its chunk leaves the index, so the writer that frees
    // the chunk waits for this section too. A position whose entry another
    // chunk holds (more than kNearSide apart) is probed for as before.
    Chunk* findNear(int cx, int cz) const {
        const Chunk* c = near_[nearSlot(cx, cz)].load(std::memory_order_acquire);
        if (c && c->pos.x == cx && c->pos.z == cz) [[likely]]
            return const_cast<Chunk*>(c);
        return lookup(cx, cz);
    }
    // Side of the square of chunks the near table holds without sharing an
    // entry: more than the widest loaded area (81 chunks at the longest view).
    static constexpr int kNearSide = 128;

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
    static uint32_t nearSlot(int cx, int cz) {
        return static_cast<uint32_t>(cx & (kNearSide - 1)) | static_cast<uint32_t>(cz & (kNearSide - 1)) * kNearSide;
    }
    // The slot holding p's chunk, or null.
    Slot* slotFor(ChunkPos p);
    void indexInsert(ChunkPos p, Chunk* c);
    void indexRemove(ChunkPos p);
    // The near table's entry of p: set to c, or cleared where it holds c.
    void putNear(ChunkPos p, Chunk* c);
    void dropNear(ChunkPos p, const Chunk* c);
    void indexReplace(ChunkPos p, Chunk* c);
    // A new table for `live` chunks at most half full, published to readers.
    void rebuild(size_t live);

    Map map_;
    std::atomic<Table*> table_;
    std::vector<std::unique_ptr<Table>> retired_;
    std::unique_ptr<Table> current_;
    size_t used_ = 0;  // live entries plus tombstones in the current table
    // kNearSide squared entries, each null or a chunk in the index under its
    // own position, which maps to the entry; the last chunk added there wins.
    std::unique_ptr<std::atomic<Chunk*>[]> near_;
};
