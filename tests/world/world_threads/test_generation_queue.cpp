#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>

#include "render/world_renderer.h"
#include "support/world_fixture.h"

namespace {

// Counts, per chunk, how often the generator ran on it (any thread).
struct GenLog {
    std::mutex m;
    std::map<std::pair<int, int>, int> runs;
    std::vector<ChunkPos> order;
    void install(World& w) {
        w.onChunkGenerated = [this](const Chunk& c) {
            std::lock_guard<std::mutex> lk(m);
            runs[{c.pos.x, c.pos.z}]++;
            order.push_back(c.pos);
        };
    }
};

// Inserts a zero-filled chunk as streaming does, without queueing it.
Chunk* insertQueuedChunk(World& w, ChunkPos p) {
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    Chunk* c = new Chunk(p);
    w.chunks[p] = c;
    return c;
}

BlockType cell(World& w, ChunkPos p, int idx) {
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    Chunk* c = w.findChunkLocked(p.x, p.z);
    return c ? c->get(idx) : B_AIR;
}

}  // namespace

TEST(WorkerCounts, FollowHardwareThreads) {
    struct Row { int h, gen, mesh; };
    const Row rows[] = {{0, 2, 2}, {1, 2, 2}, {4, 3, 2}, {6, 5, 3}, {8, 6, 4}, {12, 6, 4}};
    for (const Row& r : rows) {
        WorkerCounts n = workerCountsFor(r.h);
        EXPECT_EQ(n.generation, r.gen) << "h=" << r.h;
        EXPECT_EQ(n.mesh, r.mesh) << "h=" << r.h;
    }
}

// ensureChunkGenerated on chunks the workers are taking at the same moment:
// each chunk is generated exactly once and is finished when the call returns.
TEST(GenerationQueue, EnsureWhileWorkersGenerateRunsGeneratorOnce) {
    World w;
    w.config.flatWorld = true;
    GenLog log;
    log.install(w);
    std::vector<ChunkPos> batch;
    for (int i = 0; i < 60; ++i) batch.push_back({i % 10, i / 10});
    for (ChunkPos p : batch) insertQueuedChunk(w, p);
    w.queueForGeneration(batch);
    for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
        w.ensureChunkGenerated(it->x, it->z);
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        EXPECT_TRUE(w.findChunkLocked(it->x, it->z)->genDone.load());
    }
    w.stopWorkers();
    std::lock_guard<std::mutex> lk(log.m);
    EXPECT_EQ(log.runs.size(), batch.size());
    for (auto& kv : log.runs) EXPECT_EQ(kv.second, 1) << kv.first.first << "," << kv.first.second;
}

// A chunk held by another thread goes back with priority d^2 + 1000 and is
// served after everything queued below that.
TEST(GenerationQueue, BusyChunkIsServedAfterLowerPriorities) {
    World w(WorldThreads::None);
    w.config.flatWorld = true;
    GenLog log;
    log.install(w);
    const ChunkPos near{1, 0}, mid{3, 0}, farther{31, 0}, farthest{40, 0};  // d^2 1, 9, 961, 1600
    Chunk* held = insertQueuedChunk(w, near);
    for (ChunkPos p : {mid, farther, farthest}) insertQueuedChunk(w, p);
    w.queueForGeneration({near, mid, farther, farthest});
    ASSERT_TRUE(held->tryClaim());
    ASSERT_TRUE(w.serveNextGenEntry());  // pops the busy chunk and puts it back
    EXPECT_TRUE(log.order.empty());
    {
        std::lock_guard<std::mutex> lk(w.genMutex);
        EXPECT_EQ(w.genQueue.size(), 4u);
    }
    held->release();
    while (w.serveNextGenEntry()) {}
    const std::vector<ChunkPos> want = {mid, farther, near, farthest};
    ASSERT_EQ(log.order.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(log.order[i], want[i]) << i;
}

// A chunk queued a second time (full-mesh upgrade) is only meshed again.
TEST(GenerationQueue, SecondEntryOfAGeneratedChunkOnlyMeshes) {
    World w(WorldThreads::None);
    w.config.flatWorld = true;
    GenLog log;
    log.install(w);
    Chunk* c = insertQueuedChunk(w, {2, 2});
    w.queueForGeneration({{2, 2}, {2, 2}});
    while (w.serveNextGenEntry()) {}
    EXPECT_EQ(log.order.size(), 1u);
    EXPECT_TRUE(c->genDone.load());
    EXPECT_FALSE(c->busy.load());
}

TEST(ResetChunks, NewSettingsEmptyEveryQueueAndMatchAFreshWorld) {
    World w;
    // The game's renderer, told of resets as at start-up.
    WorldRenderer wr;
    wr.watch(w);
    w.config.seed = 11;
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z) w.ensureChunkGenerated(x, z);
    w.setBlock(4, 200, 4, B_STONE_BRICKS);
    Chunk* edited;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        edited = w.findChunkLocked(0, 0);
    }
    w.storeEditedChunk(*edited);
    {
        // Work that would be in flight in a running game.
        std::lock_guard<std::mutex> lk(w.genMutex);
        w.genQueue.push({{50, 50}, 5000});
    }
    {
        std::lock_guard<std::mutex> lk(w.remeshMutex);
        w.remeshQueue.push_back({60, 60});
        w.urgentRemeshQueue.push_back({61, 61});
    }
    w.visibleListsDirty.store(false);
    wr.visibleOpaque.push_back(edited);  // as the last frame drew it
    // Grass and flames the last frame drew on the old chunks.
    wr.grassInstanceCount = 40;
    wr.flameInstanceCount = 3;
    wr.decor.grassRanges.push_back({0, 40, glm::vec3(0.0f), glm::vec3(16.0f)});
    wr.decor.grassBuilt = wr.decor.flamesBuilt = true;
    wr.decor.grassLastPos = wr.decor.flameLastPos = glm::vec3(8.0f, 70.0f, 8.0f);

    WorldConfig other;
    other.seed = 4242;
    w.resetChunks(&other);
    EXPECT_EQ(w.config.seed, 4242);
    EXPECT_TRUE(w.visibleListsDirty.load());
    EXPECT_TRUE(wr.visibleOpaque.empty());  // no list may point at a freed chunk
    EXPECT_EQ(wr.grassInstanceCount, 0);
    EXPECT_EQ(wr.flameInstanceCount, 0);
    EXPECT_TRUE(wr.decor.grassRanges.empty());
    // Both rebuilds are due at once, though the camera has not moved.
    EXPECT_TRUE(wr.decor.grassDue(glm::vec3(8.0f, 70.0f, 8.0f), false));
    EXPECT_TRUE(wr.decor.flameDue(glm::vec3(8.0f, 70.0f, 8.0f)));
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        EXPECT_TRUE(w.chunks.empty());
    }
    {
        std::lock_guard<std::mutex> lk(w.genMutex);
        EXPECT_TRUE(w.genQueue.empty());
    }
    {
        std::lock_guard<std::mutex> lk(w.remeshMutex);
        EXPECT_TRUE(w.remeshQueue.empty());
        EXPECT_TRUE(w.urgentRemeshQueue.empty());
    }
    EXPECT_EQ(w.storedChunkCount(), 0u);  // nothing of the old world comes back

    // The workers run again, and chunks come out as in a fresh world.
    const ChunkPos p{0, 0};
    insertQueuedChunk(w, p);
    w.queueForGeneration({p});
    bool done = false;
    for (int i = 0; i < 3000 && !done; ++i) {  // a hang guard, not a timing goal
        {
            std::lock_guard<std::mutex> lk(w.chunkMutex);
            Chunk* c = w.findChunkLocked(0, 0);
            done = c->genDone.load() && !c->busy.load();
        }
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(done);
    World fresh(WorldThreads::None);
    fresh.config.seed = 4242;
    fresh.ensureChunkGenerated(0, 0);
    int differing = 0;
    for (int i = 0; i < CHUNK_CELLS; ++i) differing += cell(w, p, i) != cell(fresh, p, i);
    EXPECT_EQ(differing, 0);
}

// The yearly regrowth resets without new settings: what the player built stays.
TEST(ResetChunks, SameSettingsKeepThePlayersEdits) {
    World w;
    w.config.flatWorld = true;
    w.ensureChunkGenerated(0, 0);
    w.ensureChunkGenerated(1, 0);
    w.setBlock(5, 150, 5, B_STONE_BRICKS);
    w.resetChunks();
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        EXPECT_TRUE(w.chunks.empty());
    }
    EXPECT_TRUE(w.hasStoredChunk({0, 0}));
    EXPECT_FALSE(w.hasStoredChunk({1, 0}));  // never edited: generated again instead
    w.ensureChunkGenerated(0, 0);
    EXPECT_EQ(w.getBlock(5, 150, 5), B_STONE_BRICKS);
    EXPECT_EQ(w.storedChunkCount(), 0u);
}
