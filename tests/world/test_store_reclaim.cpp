// Lock-free block reads against chunks that leave the store while they are
// read: unloads by streaming and a world reset. Run under ThreadSanitizer and
// AddressSanitizer by test.sh; a read of a freed chunk is a failure there, and
// a wrong value here.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "core/graphics_settings.h"
#include "support/world_fixture.h"
#include "world/store/read_section.h"

namespace {

constexpr int kFloor = 8;  // cells below this hold stone in every test chunk

// A finished chunk whose bottom layers are stone, as the readers expect.
void addPatternChunk(World& w, int cx, int cz) {
    auto* c = new Chunk({cx, cz});
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz)
            for (int y = 0; y < kFloor; ++y) c->set(cellIndex(lx, y, lz), B_STONE);
    c->generated.store(true);
    c->genDone.store(true);
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    if (!w.chunks.emplace(c->pos, c).second) delete c;
}

}  // namespace

TEST(StoreReclaim, ReadersWriterUnloadsAndResets) {
    World w(WorldThreads::None);
    std::atomic<bool> stop{false};
    std::atomic<long> reads{0}, stoneSeen{0}, wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&, t] {
            std::mt19937 rng(t + 1);
            std::uniform_int_distribution<int> xz(-40, 40), low(0, kFloor - 1), any(0, 255);
            long n = 0, stone = 0, bad = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                const int x = xz(rng), z = xz(rng);
                // The floor reads as stone where a chunk is loaded, as air where not.
                const BlockType b = w.getBlock(x, low(rng), z);
                if (b == B_STONE) ++stone;
                else if (b != B_AIR) ++bad;
                (void)w.isSolid(x, any(rng), z);
                // The surface scan holds its chunk longest: two readers do it always.
                if (t < 2 || (n & 31) == 0) {
                    int y = -1;
                    const BlockType top = w.getSurfaceBlock(x, z, &y);
                    if (top != B_AIR && top != B_STONE && top != B_GLASS) ++bad;  // glass: the writer's
                }
                if ((n & 127) == 0) (void)w.raycast({x + 0.5f, 40.5f, z + 0.5f}, {0.3f, -1.0f, 0.2f}, 60.0f);
                ++n;
            }
            reads += n;
            stoneSeen += stone;
            wrong += bad;
        });
    }
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> xz(-40, 40), high(100, 200), kind(0, 2);
    const BlockType kinds[] = {B_STONE, B_AIR, B_GLASS};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int rounds = 0;
    while (std::chrono::steady_clock::now() < until || rounds < 6) {
        for (int cx = -3; cx <= 2; ++cx)
            for (int cz = -3; cz <= 2; ++cz) addPatternChunk(w, cx, cz);
        for (int i = 0; i < 20; ++i) w.setBlock(xz(rng), high(rng), xz(rng), kinds[kind(rng)]);
        if (rounds % 3 == 2) {
            w.resetChunks();
            w.stopWorkers();  // the reset starts them; this test drives the store alone
        } else {
            // The player far away: every chunk unloads (edited ones are kept packed).
            w.streamOut(100000, 100000);
        }
        ++rounds;
    }
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(wrong.load(), 0) << "a read returned a value no chunk held";
    EXPECT_GT(stoneSeen.load(), 0) << "the readers never saw a loaded chunk";
    EXPECT_GT(reads.load(), 0);
    EXPECT_GE(rounds, 6);
}

// The index follows the map through growth, removal and replacement.
TEST(StoreReclaim, LookupMatchesTheMap) {
    World w(WorldThreads::None);
    std::vector<Chunk*> made;
    for (int i = 0; i < 300; ++i) {
        const int cx = (i * 37) % 41 - 20, cz = i / 41 * 3 - 10;
        Chunk* c = addChunk(w, cx, cz);
        made.push_back(c);
    }
    std::vector<Chunk*> gone;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        for (size_t i = 0; i < made.size(); i += 2) {
            w.chunks.erase(made[i]->pos);
            gone.push_back(made[i]);
        }
    }
    w.freeUnlinkedChunks(gone);
    for (size_t i = 1; i < made.size(); i += 2) EXPECT_EQ(w.chunks.lookup(made[i]->pos.x, made[i]->pos.z), made[i]);
    for (int cx = -21; cx <= 21; ++cx)
        for (int cz = -11; cz <= 35; ++cz) {
            auto it = w.chunks.find({cx, cz});
            EXPECT_EQ(w.chunks.lookup(cx, cz), it == w.chunks.end() ? nullptr : it->second) << cx << "," << cz;
        }
    // A chunk replaced at its position is the one found.
    Chunk* fresh = new Chunk(made[1]->pos);
    Chunk* old = made[1];
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        w.chunks[old->pos] = fresh;
    }
    EXPECT_EQ(w.chunks.lookup(old->pos.x, old->pos.z), fresh);
    w.freeUnlinkedChunks({old});
}

// A reader inside its section keeps the chunk it found: the unload that took
// the chunk out of the store waits to free it until the section ends. A
// section nested in it (a block read among them) leaves the outer one standing.
TEST(StoreReclaim, UnloadWaitsForAReaderHoldingTheChunk) {
    for (const bool nested : {false, true}) {
        World w(WorldThreads::None);
        addPatternChunk(w, 0, 0);
        std::atomic<int> stage{0};
        std::atomic<bool> freed{false};
        BlockType seenAfterUnlink = B_AIR;
        bool freedWhileInside = true;
        std::thread reader([&] {
            ReadSection rs;
            const Chunk* c = w.chunks.lookup(0, 0);
            ASSERT_NE(c, nullptr);
            if (nested) {
                { ReadSection inner; }
                (void)w.getBlock(3, 2, 5);  // opens and closes a section of its own
            }
            stage = 1;
            while (stage.load() < 2) std::this_thread::yield();  // the chunk is out of the store now
            // Give the unloading thread time to free it if it did not wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            freedWhileInside = freed.load();
            seenAfterUnlink = c->get(cellIndex(3, 2, 5));
        });
        while (stage.load() < 1) std::this_thread::yield();
        std::thread unloader([&] {
            std::vector<Chunk*> gone;
            {
                std::lock_guard<std::mutex> lk(w.chunkMutex);
                gone.push_back(w.chunks.at({0, 0}));
                w.chunks.erase(ChunkPos{0, 0});
            }
            stage = 2;
            w.freeUnlinkedChunks(gone);
            freed = true;
        });
        reader.join();
        unloader.join();
        EXPECT_FALSE(freedWhileInside) << "the chunk was freed while a reader held it; nested " << nested;
        EXPECT_EQ(seenAfterUnlink, B_STONE) << nested;
        EXPECT_EQ(w.getBlock(3, 2, 5), B_AIR) << nested;  // gone from the store
    }
}

// A block read remembers the chunk it found last. Whatever takes that chunk
// out of the store (erase, replacement, clear, unload, reset) makes the next
// read on the same thread answer from the store as it is now; and two worlds
// with a chunk at the same place never answer for each other.
TEST(StoreReclaim, ReadAfterAChunkLeavesSeesTheStore) {
    struct Case {
        const char* name;
        // Takes chunk (0, 0) out or replaces it; returns what (3, 2, 5) holds after.
        BlockType (*change)(World& w);
    };
    const Case cases[] = {
        {"erase",
         [](World& w) {
             std::vector<Chunk*> gone;
             {
                 std::lock_guard<std::mutex> lk(w.chunkMutex);
                 gone.push_back(w.chunks.at({0, 0}));
                 w.chunks.erase(ChunkPos{0, 0});
             }
             w.freeUnlinkedChunks(gone);
             return B_AIR;
         }},
        {"replace",
         [](World& w) {
             auto* fresh = new Chunk({0, 0});
             fresh->set(cellIndex(3, 2, 5), B_GLASS);
             fresh->generated.store(true);
             fresh->genDone.store(true);
             Chunk* old = nullptr;
             {
                 std::lock_guard<std::mutex> lk(w.chunkMutex);
                 old = w.chunks.at({0, 0});
                 w.chunks[ChunkPos{0, 0}] = fresh;
             }
             w.freeUnlinkedChunks({old});
             return B_GLASS;
         }},
        {"unload",
         [](World& w) {
             w.streamOut(100000, 100000);
             return B_AIR;
         }},
        {"reset",
         [](World& w) {
             w.resetChunks();
             w.stopWorkers();
             return B_AIR;
         }},
    };
    for (const Case& c : cases) {
        World w(WorldThreads::None);
        addPatternChunk(w, 0, 0);
        EXPECT_EQ(w.getBlock(3, 2, 5), B_STONE) << c.name;
        EXPECT_TRUE(w.isSolid(3, 2, 5)) << c.name;
        const BlockType now = c.change(w);
        EXPECT_EQ(w.getBlock(3, 2, 5), now) << c.name;
        EXPECT_EQ(w.isColumnLoaded(3, 5), now != B_AIR) << c.name;
        // A chunk loaded again at the same place is found too.
        addPatternChunk(w, 0, 0);
        EXPECT_EQ(w.getBlock(3, 2, 5), now == B_AIR ? B_STONE : now) << c.name;
    }
    // Two worlds, one place, different cells: each answers for itself.
    World a(WorldThreads::None), b(WorldThreads::None);
    addPatternChunk(a, 0, 0);
    addChunk(b, 0, 0)->set(cellIndex(3, 2, 5), B_GLASS);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.getBlock(3, 2, 5), B_STONE);
        EXPECT_EQ(b.getBlock(3, 2, 5), B_GLASS);
    }
}

// Another thread's remembered chunk goes stale too: once the writer has
// replaced the chunk, the reader's next read finds the new one.
TEST(StoreReclaim, OtherThreadsReadTheReplacement) {
    World w(WorldThreads::None);
    addPatternChunk(w, 0, 0);
    std::atomic<int> stage{0};
    BlockType before = B_AIR, after = B_AIR;
    std::thread reader([&] {
        before = w.getBlock(3, 2, 5);  // remembers chunk (0, 0)
        stage = 1;
        while (stage.load() < 2) std::this_thread::yield();
        after = w.getBlock(3, 2, 5);
    });
    while (stage.load() < 1) std::this_thread::yield();
    auto* fresh = new Chunk({0, 0});
    fresh->set(cellIndex(3, 2, 5), B_GLASS);
    Chunk* old = nullptr;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        old = w.chunks.at({0, 0});
        w.chunks[ChunkPos{0, 0}] = fresh;
    }
    stage = 2;
    w.freeUnlinkedChunks({old});
    reader.join();
    EXPECT_EQ(before, B_STONE);
    EXPECT_EQ(after, B_GLASS);
}

// Chunks that share an entry of a table of found chunks (eight apart, and
// ChunkMap::kNearSide apart for the store's near table): reads that alternate
// among them, and a read after one of them left the store and another took
// its place, each answer from the right chunk.
TEST(StoreReclaim, ChunksSharingARecentEntryAnswerForThemselves) {
    World w(WorldThreads::None);
    struct Place {
        int cx, cz;
        BlockType b;
    };
    // Same entry for all four (positions equal modulo 8 on both axes).
    const Place places[] = {{0, 0, B_STONE}, {8, 0, B_GLASS}, {0, -8, B_WOOD}, {-8, 16, B_LADDER}};
    for (const Place& p : places) addChunk(w, p.cx, p.cz)->set(cellIndex(3, 2, 5), p.b);
    auto read = [&](const Place& p) { return w.getBlock(p.cx * 16 + 3, 2, p.cz * 16 + 5); };
    for (int round = 0; round < 3; ++round)
        for (const Place& p : places) {
            EXPECT_EQ(read(p), p.b) << p.cx << "," << p.cz;
            EXPECT_EQ(w.isSolid(p.cx * 16 + 3, 2, p.cz * 16 + 5), World::isSolidType(p.b)) << p.cx << "," << p.cz;
        }
    // (8, 0) leaves while it is the remembered one; (16, 8), same entry, comes in.
    EXPECT_EQ(read(places[1]), B_GLASS);
    {
        std::vector<Chunk*> gone;
        {
            std::lock_guard<std::mutex> lk(w.chunkMutex);
            gone.push_back(w.chunks.at({8, 0}));
            w.chunks.erase(ChunkPos{8, 0});
        }
        w.freeUnlinkedChunks(gone);
    }
    addChunk(w, 16, 8)->set(cellIndex(3, 2, 5), B_WATER);
    EXPECT_EQ(w.getBlock(16 * 16 + 3, 2, 8 * 16 + 5), B_WATER);
    EXPECT_EQ(read(places[1]), B_AIR);
    EXPECT_EQ(read(places[0]), B_STONE);
    // And a different chunk loaded at (8, 0) is the one read there.
    addChunk(w, 8, 0)->set(cellIndex(3, 2, 5), B_LAVA);
    EXPECT_EQ(read(places[1]), B_LAVA);
    EXPECT_EQ(w.getBlock(16 * 16 + 3, 2, 8 * 16 + 5), B_WATER);

    // The near table's entry: the last chunk added there holds it, the others
    // are found in the index; one leaving keeps the entry's chunk when that is
    // another, and a chunk leaving that held it leaves the others readable.
    constexpr int N = ChunkMap::kNearSide;
    const Place far[] = {{1, 1, B_STONE}, {1 + N, 1, B_GLASS}, {1, 1 - N, B_WOOD}, {1 - 2 * N, 1 + N, B_LADDER}};
    for (const Place& p : far) addChunk(w, p.cx, p.cz)->set(cellIndex(3, 2, 5), p.b);
    auto leave = [&](int cx, int cz) {
        std::vector<Chunk*> gone;
        {
            std::lock_guard<std::mutex> lk(w.chunkMutex);
            gone.push_back(w.chunks.at({cx, cz}));
            w.chunks.erase(ChunkPos{cx, cz});
        }
        w.freeUnlinkedChunks(gone);
    };
    for (int round = 0; round < 2; ++round)
        for (const Place& p : far) {
            EXPECT_EQ(read(p), p.b) << p.cx << "," << p.cz;
            EXPECT_TRUE(w.isColumnLoaded(p.cx * 16 + 3, p.cz * 16 + 5)) << p.cx << "," << p.cz;
        }
    leave(far[1].cx, far[1].cz);  // not the entry's chunk (the last added is)
    EXPECT_EQ(read(far[1]), B_AIR);
    EXPECT_EQ(read(far[3]), B_LADDER);
    leave(far[3].cx, far[3].cz);  // the entry's chunk
    EXPECT_EQ(read(far[3]), B_AIR);
    EXPECT_EQ(read(far[0]), B_STONE);
    EXPECT_EQ(read(far[2]), B_WOOD);
    // A replacement takes the entry; the chunk it replaced is no longer read.
    auto* fresh = new Chunk({far[0].cx, far[0].cz});
    fresh->set(cellIndex(3, 2, 5), B_SAND);
    fresh->generated.store(true);
    fresh->genDone.store(true);
    Chunk* old = nullptr;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        old = w.chunks.at({far[0].cx, far[0].cz});
        w.chunks[ChunkPos{far[0].cx, far[0].cz}] = fresh;
    }
    w.freeUnlinkedChunks({old});
    EXPECT_EQ(read(far[0]), B_SAND);
    EXPECT_EQ(read(far[2]), B_WOOD);
    // Cleared, nothing answers; loaded again, each answers for itself.
    {
        std::vector<Chunk*> gone;
        {
            std::lock_guard<std::mutex> lk(w.chunkMutex);
            for (auto& kv : w.chunks) gone.push_back(kv.second);
            w.chunks.clear();
        }
        w.freeUnlinkedChunks(gone);
    }
    for (const Place& p : far) EXPECT_EQ(read(p), B_AIR) << p.cx << "," << p.cz;
    for (const Place& p : far) addChunk(w, p.cx, p.cz)->set(cellIndex(3, 2, 5), p.b);
    for (const Place& p : far) EXPECT_EQ(read(p), p.b) << p.cx << "," << p.cz;

    // A chunk kept under another position than its own answers there, and
    // never for the position it carries (which shares the entry).
    auto* misplaced = new Chunk({40, 40});
    misplaced->set(cellIndex(3, 2, 5), B_GLASS);
    misplaced->generated.store(true);
    misplaced->genDone.store(true);
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        w.chunks[ChunkPos{40 + N, 40}] = misplaced;
    }
    EXPECT_EQ(read({40 + N, 40, B_GLASS}), B_GLASS);
    EXPECT_EQ(read({40, 40, B_AIR}), B_AIR);
    EXPECT_FALSE(w.isColumnLoaded(40 * 16 + 3, 40 * 16 + 5));
}

// Readers that open sections back to back, one per block read, never keep a
// writer waiting for good: each unload and free finishes while they read.
TEST(StoreReclaim, BackToBackReadersLetTheWriterFree) {
    World w(WorldThreads::None);
    std::atomic<bool> stop{false};
    std::atomic<long> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
        readers.emplace_back([&, t] {
            long bad = 0;
            for (uint32_t i = t; !stop.load(std::memory_order_relaxed); ++i) {
                const BlockType b = w.getBlock(static_cast<int>(i * 7 % 64) - 32, 2, static_cast<int>(i * 13 % 64) - 32);
                if (b != B_STONE && b != B_AIR) ++bad;
            }
            wrong += bad;
        });
    for (int round = 0; round < 50; ++round) {
        for (int cx = -2; cx <= 1; ++cx)
            for (int cz = -2; cz <= 1; ++cz) addPatternChunk(w, cx, cz);
        std::vector<Chunk*> gone;
        {
            std::lock_guard<std::mutex> lk(w.chunkMutex);
            for (auto& kv : w.chunks) gone.push_back(kv.second);
            w.chunks.clear();
        }
        w.freeUnlinkedChunks(gone);  // returns although the readers never pause
    }
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(wrong.load(), 0);
}
