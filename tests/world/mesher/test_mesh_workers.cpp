// Mesh workers and the remesh queues.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "support/world_fixture.h"

namespace {

TEST(MeshWorkers, CountFollowsHardwareThreads) {
    const std::pair<int, int> table[] = {{0, 2}, {1, 2}, {4, 2}, {5, 2}, {6, 3},
                                         {7, 3}, {8, 4}, {9, 4}, {10, 4}, {64, 4}};
    for (auto [h, n] : table) EXPECT_EQ(workerCountsFor(h).mesh, n) << h;
}

// Records the order in which chunks are meshed.
struct BuildLog {
    std::mutex m;
    std::vector<int> order;  // chunk x of each build
    void install(World& w) {
        w.onMeshBuilt = [this](Chunk& c, bool) {
            std::lock_guard<std::mutex> lk(m);
            order.push_back(c.pos.x);
        };
    }
    size_t size() {
        std::lock_guard<std::mutex> lk(m);
        return order.size();
    }
};

void waitFor(BuildLog& log, size_t n) {
    for (int i = 0; i < 5000 && log.size() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(MeshWorkers, UrgentRequestsComeFirstAndStopJoinsTheWorker) {
    World w(WorldThreads::None);
    BuildLog log;
    log.install(w);
    // Chunks far apart, so no build claims another as a neighbour.
    for (int i = 0; i < 12; ++i) addChunk(w, i * 3, 0);
    {
        std::lock_guard<std::mutex> lk(w.remeshMutex);
        for (int i = 0; i < 6; ++i) w.remeshQueue.push_back({i * 3, 0});
        for (int i = 6; i < 12; ++i) w.urgentRemeshQueue.push_back({i * 3, 0});
    }
    w.meshThreads.emplace_back(&World::meshWorkerLoop, &w);
    waitFor(log, 12);
    w.stopWorkers();
    EXPECT_TRUE(w.meshThreads.empty());
    ASSERT_EQ(log.order.size(), 12u);
    for (int i = 0; i < 6; ++i) EXPECT_GE(log.order[i], 18) << i;  // every urgent one first
    for (int i = 6; i < 12; ++i) EXPECT_LT(log.order[i], 18) << i;
}

// A request for a busy chunk is not lost: the chunk asks again once it is free.
// An unfinished chunk's request is dropped (its generator meshes it).
TEST(MeshWorkers, BusyRequestComesBackUnfinishedIsDropped) {
    World w(WorldThreads::None);
    BuildLog log;
    log.install(w);
    Chunk* busy = addChunk(w, 0, 0);
    Chunk* raw = addChunk(w, 10, 0);
    Chunk* plain = addChunk(w, 20, 0);
    raw->genDone.store(false);
    ASSERT_TRUE(busy->tryClaim());
    {
        std::lock_guard<std::mutex> lk(w.remeshMutex);
        w.urgentRemeshQueue.push_back({0, 0});
        w.urgentRemeshQueue.push_back({10, 0});
        w.urgentRemeshQueue.push_back({20, 0});
        w.urgentRemeshQueue.push_back({99, 99});  // not loaded: no effect
    }
    w.meshThreads.emplace_back(&World::meshWorkerLoop, &w);
    waitFor(log, 1);
    w.stopWorkers();
    busy->release();
    EXPECT_EQ(log.order, std::vector<int>{20});
    EXPECT_TRUE(busy->needsRemesh.load());
    EXPECT_FALSE(raw->needsRemesh.load());
    EXPECT_FALSE(raw->busy.load());
    EXPECT_FALSE(plain->needsRemesh.load());
}

}  // namespace

namespace {

// A chunk meshed while its neighbour was missing, and not uploaded yet, is
// meshed again once that neighbour has been generated.
TEST(MeshWorkers, GeneratedChunkFlagsNeighbourWaitingForUpload) {
    World w(WorldThreads::None);
    Chunk* a = addChunk(w, 0, 0);
    ASSERT_TRUE(a->tryClaim());
    w.buildMesh(*a);
    a->release();
    ASSERT_TRUE(a->readyFlag(a->meshReady));
    ASSERT_FALSE(a->hasMesh.load());
    EXPECT_FALSE(a->needsRemesh.load());  // a missing neighbour is the edge of the world, not a reason
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        w.chunks[{1, 0}] = new Chunk({1, 0});
    }
    {
        std::lock_guard<std::mutex> lk(w.genMutex);
        w.genQueue.push({{1, 0}, 1});
    }
    ASSERT_TRUE(w.serveNextGenEntry());
    EXPECT_TRUE(w.chunks.at({1, 0})->genDone.load());
    EXPECT_TRUE(a->needsRemesh.load());
}

// A batch made for the workers meshes nothing on the writing thread: its
// chunks are flagged, and the world tick hands them to a worker. Without
// workers the same batch meshes them itself, once each.
TEST(MeshWorkers, WorkerBatchLeavesTheMeshingToTheWorkers) {
    World w(WorldThreads::None);
    const std::thread::id self = std::this_thread::get_id();
    std::mutex mx;
    int here = 0, elsewhere = 0;
    w.onMeshBuilt = [&](Chunk&, bool) {
        std::lock_guard<std::mutex> lk(mx);
        ++(std::this_thread::get_id() == self ? here : elsewhere);
    };
    Chunk* c = addChunk(w, 0, 0);
    {
        World::RemeshBatch batch(w, World::RemeshBy::Workers);  // no workers yet
        w.setBlock(3, 70, 3, B_STONE);
        w.setBlock(4, 70, 3, B_STONE);
    }
    EXPECT_EQ(here, 1);
    EXPECT_FALSE(c->needsRemesh.load());

    w.meshThreads.emplace_back(&World::meshWorkerLoop, &w);
    {
        World::RemeshBatch batch(w, World::RemeshBy::Workers);
        w.setBlock(5, 70, 3, B_STONE);
    }
    EXPECT_EQ(here, 1) << "meshed on the writing thread";
    EXPECT_TRUE(c->needsRemesh.load());
    EXPECT_EQ(w.getBlock(5, 70, 3), B_STONE);
    for (int i = 0; i < 5000; ++i) {
        w.update(glm::vec3(8.0f, 80.0f, 8.0f), 0.0f);
        {
            std::lock_guard<std::mutex> lk(mx);
            if (elsewhere > 0) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    w.stopWorkers();
    // A worker meshed it. It may have meshed it twice: nothing uploads the
    // meshes here, so on a slow machine (the thread sanitizer) the tick's
    // check for chunks whose meshes stay empty asks again before the first
    // worker mesh is seen. The writing thread never meshed it again.
    EXPECT_GE(elsewhere, 1);
    EXPECT_EQ(here, 1);
    w.onMeshBuilt = nullptr;
}

}  // namespace
