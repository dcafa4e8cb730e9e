/*
 * Keeps the writers' hash map and two lock-free read paths, a probed table and a directly
 * addressed near table, in step. Inserts, replacements and removals change the map and go through
 * the index functions, which publish chunk pointers with release stores for readers to follow.
 * Writers must be serialized, because slots are searched and counted without compare-and-swap.
 * Replaced tables stay alive in retired_ until the caller takes them.
 */
#include "world/store/chunk_map.h"

ChunkMap::Table::Table(int bits) : mask((1u << bits) - 1), shift(64 - bits), slots(new Slot[size_t{1} << bits]) {}

ChunkMap::ChunkMap()
    : table_(nullptr),
      current_(std::make_unique<Table>(6)),
      near_(new std::atomic<Chunk*>[size_t{kNearSide} * kNearSide]) {
    for (size_t i = 0; i < size_t{kNearSide} * kNearSide; ++i) near_[i].store(nullptr, std::memory_order_relaxed);
    table_.store(current_.get(), std::memory_order_release);
}

ChunkMap::~ChunkMap() = default;

// Sized by live chunks alone, so tombstones are dropped: 33 chunks need 132 slots and get 256,
// while 10 chunks get the minimum of 64.
void ChunkMap::rebuild(size_t live) {
    int bits = 6;
    while ((size_t{1} << bits) < live * 4) ++bits;  // a quarter full after the copy
    auto t = std::make_unique<Table>(bits);
    for (const auto& kv : map_) {
        const uint64_t k = keyOf(kv.first.x, kv.first.z);
        uint32_t i = slotOf(k, t->shift);
        while (t->slots[i].chunk.load(std::memory_order_relaxed)) i = (i + 1) & t->mask;
        // Relaxed stores are enough while no reader can reach t.
        t->slots[i].key.store(k, std::memory_order_relaxed);
        t->slots[i].chunk.store(kv.second, std::memory_order_relaxed);
    }
    used_ = map_.size();
    table_.store(t.get(), std::memory_order_release);  // publishes the filled slots
    // Readers may still be probing the old table, so it is retired, not freed.
    retired_.push_back(std::move(current_));
    current_ = std::move(t);
}

void ChunkMap::indexInsert(ChunkPos p, Chunk* c) {
    // Kept at most half full, tombstones included, so every probe ends.
    if ((used_ + 1) * 2 > size_t{current_->mask} + 1) {
        rebuild(map_.size());  // map_ already holds c
        putNear(p, c);
        return;
    }
    Table* t = current_.get();
    const uint64_t k = keyOf(p.x, p.z);
    uint32_t i = slotOf(k, t->shift);
    while (t->slots[i].chunk.load(std::memory_order_relaxed)) i = (i + 1) & t->mask;
    t->slots[i].key.store(k, std::memory_order_relaxed);
    t->slots[i].chunk.store(c, std::memory_order_release);  // the key goes with it
    ++used_;
    putNear(p, c);
}

ChunkMap::Slot* ChunkMap::slotFor(ChunkPos p) {
    Table* t = current_.get();
    const uint64_t k = keyOf(p.x, p.z);
    for (uint32_t i = slotOf(k, t->shift);; i = (i + 1) & t->mask) {
        Chunk* c = t->slots[i].chunk.load(std::memory_order_relaxed);
        if (!c) return nullptr;
        if (c != tombstone() && t->slots[i].key.load(std::memory_order_relaxed) == k) return &t->slots[i];
    }
}

void ChunkMap::putNear(ChunkPos p, Chunk* c) {
    // Only a chunk kept under its own position: findNear trusts the position
    // a chunk carries.
    if (c->pos == p) near_[nearSlot(p.x, p.z)].store(c, std::memory_order_release);
}

void ChunkMap::dropNear(ChunkPos p, const Chunk* c) {
    // The entry may hold a chunk from kNearSide away instead; that one stays.
    std::atomic<Chunk*>& n = near_[nearSlot(p.x, p.z)];
    // For example, x = 5 and x = 133 share an entry when z is equal, since 133 & 127 is 5.
    if (n.load(std::memory_order_relaxed) == c) n.store(nullptr, std::memory_order_release);
}

void ChunkMap::indexRemove(ChunkPos p) {
    Slot* s = slotFor(p);
    if (!s) return;
    dropNear(p, s->chunk.load(std::memory_order_relaxed));
    // A null here would end probes early and hide chunks placed further along. The slot still
    // counts in used_.
    s->chunk.store(tombstone(), std::memory_order_release);
}

// The key stays as it is, so one store swaps the chunk: a lookup sees the old one or the new one,
// never a gap.
void ChunkMap::indexReplace(ChunkPos p, Chunk* c) {
    Slot* s = slotFor(p);
    if (!s) return;
    dropNear(p, s->chunk.load(std::memory_order_relaxed));
    s->chunk.store(c, std::memory_order_release);
    putNear(p, c);
}

std::pair<ChunkMap::const_iterator, bool> ChunkMap::emplace(ChunkPos p, Chunk* c) {
    auto r = map_.emplace(p, c);
    // For a position already present, both the map and the index keep the old chunk.
    if (r.second) indexInsert(p, c);
    return {r.first, r.second};
}

void ChunkMap::assign(ChunkPos p, Chunk* c) {
    auto it = map_.find(p);
    if (it == map_.end()) {
        if (!c) return;
        map_.emplace(p, c);
        indexInsert(p, c);
    } else if (!c) {
        indexRemove(p);
        map_.erase(it);
    } else if (it->second != c) {
        indexReplace(p, c);
        it->second = c;
    }
}

ChunkMap::const_iterator ChunkMap::erase(const_iterator it) {
    // Must come first: erasing from the map invalidates the iterator that supplies the position.
    indexRemove(it->first);
    return map_.erase(it);
}

size_t ChunkMap::erase(ChunkPos p) {
    auto it = map_.find(p);
    if (it == map_.end()) return 0;
    erase(it);
    return 1;
}

void ChunkMap::clear() {
    map_.clear();
    for (size_t i = 0; i < size_t{kNearSide} * kNearSide; ++i) near_[i].store(nullptr, std::memory_order_release);
    // Publishes an empty 64-slot table; the old one is retired with its entries intact.
    rebuild(0);
}
