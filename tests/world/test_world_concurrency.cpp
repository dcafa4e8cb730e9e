#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "support/world_fixture.h"

// Writers on the main thread and readers on several threads, the way the game
// uses the store: run under ThreadSanitizer by test.sh.
TEST(WorldConcurrency, ReadersAndWriters) {
    World w(WorldThreads::None);  // the store alone; the worker threads have their own tests
    for (int cx = -2; cx <= 2; ++cx)
        for (int cz = -2; cz <= 2; ++cz) addChunk(w, cx, cz);
    std::atomic<bool> stop{false};
    std::atomic<long> reads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&, t] {
            std::mt19937 rng(t);
            std::uniform_int_distribution<int> xz(-40, 40), y(0, 255);
            long n = 0;
            while (!stop.load()) {
                int x = xz(rng), yy = y(rng), z = xz(rng);
                (void)w.getBlock(x, yy, z);
                (void)w.isSolid(x, yy, z);
                if ((n & 63) == 0) (void)w.getSurfaceBlock(x, z);
                if ((n & 255) == 0) (void)w.raycast({x + 0.5f, 100.5f, z + 0.5f}, {0.3f, -1.0f, 0.2f}, 30.0f);
                ++n;
            }
            reads += n;
        });
    }
    // A claimed "mesher" reads a chunk without the map lock, as meshing does.
    std::thread mesher([&] {
        Chunk* c;
        {
            std::lock_guard<std::mutex> lk(w.chunkMutex);
            c = w.findChunkLocked(0, 0);
        }
        long sum = 0;
        while (!stop.load()) {
            World::claimBlocking(c);
            for (int i = 0; i < CHUNK_CELLS; i += 97) sum += c->get(i) + c->water(i);
            c->release();
            std::this_thread::yield();
        }
        EXPECT_GE(sum, 0);
    });
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> xz(-40, 40), y(0, 255), kind(0, 3);
    const BlockType kinds[] = {B_STONE, B_AIR, B_WATER, B_SAND};
    for (int i = 0; i < 3000; ++i) w.setBlock(xz(rng), y(rng), xz(rng), kinds[kind(rng)]);
    stop = true;
    for (auto& t : readers) t.join();
    mesher.join();
    EXPECT_GT(reads.load(), 0);
}
