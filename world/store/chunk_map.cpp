#include "world/store/chunk_map.h"

#include <bit>

ChunkMap::Table::Table(int bits)
    : mask((1u << bits) - 1), shift(64 - bits), slots(new std::atomic<Chunk*>[size_t{1} << bits]) {
    for (uint32_t i = 0; i <= mask; ++i) slots[i].store(nullptr, std::memory_order_relaxed);
}

ChunkMap::ChunkMap() : table_(nullptr), current_(std::make_unique<Table>(6)) {
    table_.store(current_.get(), std::memory_order_release);
}

ChunkMap::~ChunkMap() = default;


void ChunkMap::rebuild(size_t live) {
    int bits = 6;
    while ((size_t{1} << bits) < live * 4) ++bits;  // a quarter full after the copy
    auto t = std::make_unique<Table>(bits);
    for (const auto& kv : map_) {
        uint32_t i = slotOf(kv.first.x, kv.first.z, t->shift);
        while (t->slots[i].load(std::memory_order_relaxed)) i = (i + 1) & t->mask;
        t->slots[i].store(kv.second, std::memory_order_relaxed);
    }
    used_ = map_.size();
    table_.store(t.get(), std::memory_order_release);
    retired_.push_back(std::move(current_));
    current_ = std::move(t);
}

void ChunkMap::indexInsert(Chunk* c) {
    // Kept at most half full, tombstones included, so every probe ends.
    if ((used_ + 1) * 2 > size_t{current_->mask} + 1) {
        rebuild(map_.size());  // map_ already holds c
        return;
    }
    Table* t = current_.get();
    uint32_t i = slotOf(c->pos.x, c->pos.z, t->shift);
    while (t->slots[i].load(std::memory_order_relaxed)) i = (i + 1) & t->mask;
    t->slots[i].store(c, std::memory_order_release);
    ++used_;
}

void ChunkMap::indexRemove(ChunkPos p) {
    Table* t = current_.get();
    for (uint32_t i = slotOf(p.x, p.z, t->shift);; i = (i + 1) & t->mask) {
        Chunk* c = t->slots[i].load(std::memory_order_relaxed);
        if (!c) return;
        if (c != tombstone() && c->pos == p) {
            t->slots[i].store(tombstone(), std::memory_order_release);
            return;
        }
    }
}

void ChunkMap::indexReplace(ChunkPos p, Chunk* c) {
    Table* t = current_.get();
    for (uint32_t i = slotOf(p.x, p.z, t->shift);; i = (i + 1) & t->mask) {
        Chunk* o = t->slots[i].load(std::memory_order_relaxed);
        if (!o) return;
        if (o != tombstone() && o->pos == p) {
            t->slots[i].store(c, std::memory_order_release);
            return;
        }
    }
}

std::pair<ChunkMap::const_iterator, bool> ChunkMap::emplace(ChunkPos p, Chunk* c) {
    auto r = map_.emplace(p, c);
    if (r.second) indexInsert(c);
    return {r.first, r.second};
}

void ChunkMap::assign(ChunkPos p, Chunk* c) {
    auto it = map_.find(p);
    if (it == map_.end()) {
        if (!c) return;
        map_.emplace(p, c);
        indexInsert(c);
    } else if (!c) {
        indexRemove(p);
        map_.erase(it);
    } else if (it->second != c) {
        // The index finds chunks by their own position: a chunk stored under
        // another position is found only through the map.
        indexReplace(p, c);
        it->second = c;
    }
}

ChunkMap::const_iterator ChunkMap::erase(const_iterator it) {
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
    rebuild(0);
}
