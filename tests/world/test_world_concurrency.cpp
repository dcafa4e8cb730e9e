#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <thread>
#include <tuple>

#include "support/world_fixture.h"
#include "world/gen/gen_context.h"

namespace {
using Cell = std::tuple<int, int, int>;
}  // namespace

// Writers on the main thread and readers on several threads, the way the game
// uses the store: run under ThreadSanitizer by test.sh. Every value a reader
// sees is one some write put in that cell, or the Air it started with.
TEST(WorldConcurrency, ReadersAndWriters) {
    World w(WorldThreads::None);  // the store alone; the worker threads have their own tests
    for (int cx = -2; cx <= 2; ++cx)
        for (int cz = -2; cz <= 2; ++cz) addChunk(w, cx, cz);

    // The writes, planned before any thread starts: what each cell may hold.
    // Writes into the unloaded ring (x or z below -32) change nothing, and a
    // collapse the writes start only turns cells into Air.
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> xz(-40, 40), y(0, 255), kind(0, 3);
    const BlockType kinds[] = {B_STONE, B_AIR, B_WATER, B_SAND};
    struct Write { int x, y, z; BlockType b; };
    std::vector<Write> writes;
    std::map<Cell, std::set<BlockType>> may;
    std::map<Cell, BlockType> last;
    std::vector<Cell> written;
    for (int i = 0; i < 3000; ++i) {
        const Write wr{xz(rng), y(rng), xz(rng), kinds[kind(rng)]};
        writes.push_back(wr);
        auto& s = may[{wr.x, wr.y, wr.z}];
        if (s.empty()) written.push_back({wr.x, wr.y, wr.z});
        s.insert(wr.b);
        last[{wr.x, wr.y, wr.z}] = wr.b;
    }
    auto allowed = [&](int x, int yy, int z, BlockType b) {
        if (b == B_AIR) return true;
        auto it = may.find({x, yy, z});
        return it != may.end() && it->second.count(b) > 0;
    };

    std::atomic<bool> stop{false}, writesDone{false};
    std::atomic<long> reads{0}, wrong{0}, solidSeen{0}, lateReads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&, t] {
            std::mt19937 r(t);
            std::uniform_int_distribution<int> rxz(-40, 40), ry(0, 255);
            std::uniform_int_distribution<size_t> pick(0, written.size() - 1);
            long n = 0, late = 0;
            while (!stop.load()) {
                int x, yy, z;
                if (n & 1) {
                    std::tie(x, yy, z) = written[pick(r)];  // half the reads where writes land
                } else {
                    x = rxz(r), yy = ry(r), z = rxz(r);
                }
                const bool after = writesDone.load();
                const BlockType b = w.getBlock(x, yy, z);
                if (!allowed(x, yy, z, b)) ++wrong;
                if (b != B_AIR) ++solidSeen;
                // isSolid answers for some value the cell may hold.
                const bool solid = w.isSolid(x, yy, z);
                if (solid && !allowed(x, yy, z, B_STONE) && !allowed(x, yy, z, B_SAND)) ++wrong;
                if ((n & 63) == 0) (void)w.getSurfaceBlock(x, z);
                if ((n & 255) == 0) (void)w.raycast({x + 0.5f, 100.5f, z + 0.5f}, {0.3f, -1.0f, 0.2f}, 30.0f);
                ++n;
                if (after) lateReads += ++late == 2000 ? 1 : 0;
            }
            reads += n;
        });
    }
    // A claimed "mesher" reads a chunk without the map lock, as meshing does:
    // cells hold written kinds, water levels only the two a write sets.
    std::atomic<long> meshWrong{0};
    std::thread mesher([&] {
        Chunk* c;
        {
            std::lock_guard<std::mutex> lk(w.chunkMutex);
            c = w.findChunkLocked(0, 0);
        }
        while (!stop.load()) {
            World::claimBlocking(c);
            for (int i = 0; i < CHUNK_CELLS; i += 97) {
                const int lx = i / (CHUNK_H * CHUNK_W), yy = (i / CHUNK_W) % CHUNK_H, lz = i % CHUNK_W;
                if (!allowed(lx, yy, lz, c->get(i))) ++meshWrong;
                const uint8_t level = c->water(i);
                if (level != 0 && level != 8) ++meshWrong;
            }
            c->release();
            std::this_thread::yield();
        }
    });
    for (const Write& wr : writes) w.setBlock(wr.x, wr.y, wr.z, wr.b);
    writesDone = true;
    // Each reader reads on for a while after the last write.
    while (lateReads.load() < 4) std::this_thread::yield();
    stop = true;
    for (auto& t : readers) t.join();
    mesher.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(wrong.load(), 0) << "a reader saw a value no write put in that cell";
    EXPECT_EQ(meshWrong.load(), 0) << "the mesher saw a value no write put in that cell";
    EXPECT_GT(solidSeen.load(), 0) << "the readers never saw a write";
    // After the last write a loaded cell holds its last value, or Air where a
    // collapse took it; an unloaded one reads as Air.
    for (const Cell& cell : written) {
        const auto [x, yy, z] = cell;
        const BlockType b = w.getBlock(x, yy, z);
        EXPECT_TRUE(b == last[cell] || b == B_AIR) << x << "," << yy << "," << z << " holds " << b;
    }
}

// The new year raises the tree bias on the main thread while generation
// threads start chunks: each run takes one value, never a torn or stale-ahead one.
TEST(WorldConcurrency, TheTreeBiasRisesWhileGenerationRunsTakeIt) {
    World w(WorldThreads::None);
    const int start = w.treeBiasNow();
    std::atomic<bool> stop{false};
    std::atomic<long> runs{0}, wrong{0};
    std::vector<std::thread> gens;
    for (int t = 0; t < 3; ++t) {
        gens.emplace_back([&, t] {
            GenNoise noise;
            Chunk c({t, 0});
            int last = start;
            while (!stop.load()) {
                GenContext ctx(w, c, noise);
                if (ctx.treeBias < last || ctx.treeBias > start + 200) ++wrong;
                last = ctx.treeBias;
                ++runs;
            }
        });
    }
    for (int i = 0; i < 200; ++i) {
        w.raiseTreeBias();
        std::this_thread::yield();
    }
    while (runs.load() < 300) std::this_thread::yield();
    stop = true;
    for (auto& g : gens) g.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(w.treeBiasNow(), start + 200);
    EXPECT_EQ(w.config.treeBias, start + 200);  // the value the world file saves
}
