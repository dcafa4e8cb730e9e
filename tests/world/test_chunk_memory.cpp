// The chunk memory pool: freed chunks keep their memory for the next ones,
// and a trim hands back the rest without touching a chunk in use, also while
// other threads make and free chunks. In sanitizer builds the pool is the
// ordinary heap: the counts are not kept, the chunks' contents still checked.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "world/chunk.h"

namespace {

// Cells spread over the whole chunk (every page of its cells), each holding a
// kind derived from the chunk's own number.
constexpr int kProbes[] = {0, 1, 2047, 4096, 16383, 30000, 32768, 49151, 65535};

BlockType kindFor(int n, int probe) { return static_cast<BlockType>(1 + (n * 7 + probe * 13) % 300); }

Chunk* madeChunk(int n) {
    auto* c = new Chunk({n, -n});
    for (int i = 0; i < static_cast<int>(std::size(kProbes)); ++i) c->set(kProbes[i], kindFor(n, i));
    return c;
}

// Whether every probe cell still holds what madeChunk wrote.
bool intact(const Chunk* c, int n) {
    for (int i = 0; i < static_cast<int>(std::size(kProbes)); ++i)
        if (c->get(kProbes[i]) != kindFor(n, i)) return false;
    return true;
}

}  // namespace

// Frees in runs and alone, then trims everything back: the chunks left keep
// every cell, the pool keeps nothing, and new chunks start as Air.
TEST(ChunkMemory, TrimKeepsLiveChunksAndReturnsTheRest) {
    const ChunkMemoryStats before = chunkMemoryStats();
    std::vector<Chunk*> chunks;
    for (int n = 0; n < 120; ++n) chunks.push_back(madeChunk(n));
    // Alone (every third), in runs of five, and a whole stretch.
    std::vector<bool> freed(chunks.size(), false);
    for (size_t i = 0; i < chunks.size(); ++i) freed[i] = i % 3 == 0 || (i / 5) % 4 == 1 || (i >= 80 && i < 110);
    size_t freedCount = 0;
    for (size_t i = 0; i < chunks.size(); ++i)
        if (freed[i]) {
            delete chunks[i];
            ++freedCount;
        }
    const ChunkMemoryStats kept = chunkMemoryStats();
    if (kept.pooled) {
        EXPECT_EQ(kept.liveSlots, before.liveSlots + chunks.size() - freedCount);
        EXPECT_GE(kept.keptSlots, freedCount) << "a freed chunk's memory was not kept for reuse";
    }
    trimChunkMemory(0);
    const ChunkMemoryStats trimmed = chunkMemoryStats();
    if (trimmed.pooled) {
        EXPECT_EQ(trimmed.keptSlots, 0u);
        EXPECT_EQ(trimmed.liveSlots, kept.liveSlots);
    }
    for (size_t i = 0; i < chunks.size(); ++i) {
        if (!freed[i]) {
            EXPECT_TRUE(intact(chunks[i], static_cast<int>(i))) << "chunk " << i << " lost its cells";
        }
    }
    // Chunks made in the returned memory start as Air.
    std::vector<Chunk*> fresh;
    for (int n = 0; n < 60; ++n) {
        fresh.push_back(new Chunk({1000 + n, 0}));
        for (int p : kProbes) EXPECT_EQ(fresh.back()->get(p), B_AIR);
    }
    for (Chunk* c : fresh) delete c;
    for (size_t i = 0; i < chunks.size(); ++i)
        if (!freed[i]) delete chunks[i];
    trimChunkMemory(0);
    const ChunkMemoryStats after = chunkMemoryStats();
    if (after.pooled) {
        EXPECT_EQ(after.liveSlots, before.liveSlots);
        EXPECT_EQ(after.keptSlots, 0u);
        EXPECT_LE(after.slabs, before.slabs) << "slabs without a chunk stayed mapped";
    }
}

// After a trim the reserve stays for the next chunks, and those take it
// before any memory the system would have to fault in; reused memory starts
// as Air like fresh memory.
TEST(ChunkMemory, ReserveIsKeptAndReusedFirst) {
    std::vector<Chunk*> chunks;
    for (int n = 0; n < 200; ++n) chunks.push_back(madeChunk(n));
    for (Chunk* c : chunks) delete c;
    trimChunkMemory();
    const ChunkMemoryStats kept = chunkMemoryStats();
    if (kept.pooled) {
        EXPECT_LE(kept.keptSlots, kKeptChunkSlots) << "more than the reserve stayed after a trim";
        EXPECT_GT(kept.keptSlots, 0u) << "the reserve was handed back too";
    }
    const size_t take = std::min<size_t>(kept.keptSlots, 20);
    std::vector<Chunk*> again;
    for (size_t n = 0; n < take; ++n) {
        again.push_back(new Chunk({5000 + static_cast<int>(n), 0}));
        for (int p : kProbes) EXPECT_EQ(again.back()->get(p), B_AIR);
    }
    if (kept.pooled) {
        EXPECT_EQ(chunkMemoryStats().keptSlots, kept.keptSlots - take);
    }
    for (Chunk* c : again) delete c;
    trimChunkMemory(0);
}

// Threads make, check and free chunks while another trims without pause: a
// trim that handed back memory in use would show as cells turned to Air.
TEST(ChunkMemory, TrimWhileOtherThreadsMakeAndFree) {
    std::atomic<bool> stop{false};
    std::atomic<int> broken{0}, made{0};
    std::thread trimmer([&] {
        while (!stop.load()) {
            trimChunkMemory(0);
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> users;
    for (int t = 0; t < 3; ++t)
        users.emplace_back([&, t] {
            std::vector<std::pair<Chunk*, int>> held;
            for (int round = 0; round < 400; ++round) {
                const int n = t * 100000 + round;
                held.push_back({madeChunk(n), n});
                ++made;
                // Hold a few at a time, so slabs are shared and partly free.
                if (held.size() > 6 || round % 7 == 0) {
                    const size_t k = static_cast<size_t>(round) % held.size();
                    if (!intact(held[k].first, held[k].second)) ++broken;
                    delete held[k].first;
                    held.erase(held.begin() + static_cast<long>(k));
                }
                for (auto& [c, m] : held)
                    if (!intact(c, m)) ++broken;
            }
            for (auto& [c, m] : held) {
                if (!intact(c, m)) ++broken;
                delete c;
            }
        });
    for (auto& u : users) u.join();
    stop = true;
    trimmer.join();
    EXPECT_EQ(broken.load(), 0) << "a chunk in use lost cells to a trim";
    EXPECT_EQ(made.load(), 1200);
    trimChunkMemory(0);
}

// Level bands are pooled like chunks: a band freed with its chunk comes back
// clear to the next chunk, whether taken again at once or after a trim handed
// its pages back, and a trim leaves the bands of a live chunk alone.
TEST(ChunkMemory, LevelBandsComeBackClearAndLiveOnesKeepTheirLevels) {
    auto* live = new Chunk({1000, 0});
    live->fillWater(0, CHUNK_CELLS, 5);
    for (const bool trimmed : {false, true}) {
        SCOPED_TRACE(trimmed ? "after a trim" : "reused at once");
        std::vector<Chunk*> wet;
        for (int n = 0; n < 40; ++n) {
            wet.push_back(new Chunk({n, 1}));
            wet.back()->fillWater(0, CHUNK_CELLS, 7);
            wet.back()->fillLava(0, CHUNK_CELLS, 3);
        }
        for (Chunk* c : wet) delete c;
        if (trimmed) trimChunkMemory(0);
        // One level in each band (cells b * 256 + n lie in band b): every band
        // is taken from the pool.
        for (int n = 0; n < 40; ++n) {
            Chunk c({n, 2});
            for (int b = 0; b < FluidLevels::BANDS; ++b) c.setWater(b * 256 + n, 1);
            int wrong = 0;
            for (int i = 0; i < CHUNK_CELLS; ++i)
                wrong += c.water(i) != (i < FluidLevels::BANDS * 256 && (i & 255) == n ? 1 : 0) || c.lava(i) != 0;
            ASSERT_EQ(wrong, 0) << "chunk " << n << " found levels it never set";
        }
        int lost = 0;
        for (int i = 0; i < CHUNK_CELLS; ++i) lost += live->water(i) != 5;
        EXPECT_EQ(lost, 0) << "a live chunk's levels changed";
    }
    delete live;
}
