#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/graphics_settings.h"
#include "support/world_fixture.h"

namespace {

using Key = std::pair<int, int>;

std::set<Key> loaded(World& w) {
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    std::set<Key> s;
    for (auto& kv : w.chunks) s.insert({kv.first.x, kv.first.z});
    return s;
}

std::set<Key> disk(int cx, int cz, int R) {
    std::set<Key> s;
    for (int dx = -R; dx <= R; ++dx)
        for (int dz = -R; dz <= R; ++dz)
            if (dx * dx + dz * dz <= R * R) s.insert({cx + dx, cz + dz});
    return s;
}

// Graphics settings are process-wide: each test puts them back.
struct Streaming : ::testing::Test {
    int savedDist = g_renderDist;
    bool savedLod = g_lodEnabled;
    void TearDown() override {
        g_renderDist = savedDist;
        g_lodEnabled = savedLod;
    }
    // Feet position in the middle of chunk (cx, cz).
    static glm::vec3 at(int cx, int cz) { return {cx * 16 + 8.0f, 80.0f, cz * 16 + 8.0f}; }
};

}  // namespace

TEST_F(Streaming, RadiiWithFarMeshesOffAndOn) {
    struct Row { bool lod; int rIn, rOut; };
    const Row rows[] = {{false, 8, 10}, {true, 12, 13}};
    for (const Row& r : rows) {
        // No workers: nothing gets busy, so the sets are exact.
        World w(WorldThreads::None);
        g_renderDist = 8;
        g_lodEnabled = r.lod;
        w.update(at(0, 0), 0.0f);
        EXPECT_EQ(loaded(w), disk(0, 0, r.rIn)) << "lod " << r.lod;
        {
            std::lock_guard<std::mutex> lk(w.genMutex);
            EXPECT_EQ(w.genQueue.size(), disk(0, 0, r.rIn).size());
            EXPECT_EQ(w.genQueue.top().priority, 0);  // the player's own chunk first
        }
        // Five chunks east: new ones within rIn, old ones kept up to rOut.
        w.update(at(5, 0), 0.0f);
        std::set<Key> want = disk(5, 0, r.rIn);
        for (const Key& k : disk(0, 0, r.rIn)) {
            const int dx = k.first - 5, dz = k.second;
            if (dx * dx + dz * dz <= r.rOut * r.rOut) want.insert(k);
        }
        EXPECT_EQ(loaded(w), want) << "lod " << r.lod;
    }
}

TEST_F(Streaming, BusyChunkSurvivesItsUnloadFrame) {
    World w(WorldThreads::None);
    g_renderDist = 2;
    g_lodEnabled = false;
    Chunk* c = addChunk(w, 20, 20);
    c->opaqueMesh.vao = 7;
    c->lodMesh.vbo = 9;
    ASSERT_TRUE(c->tryClaim());
    w.visibleListsDirty.store(false);
    w.update(at(0, 0), 0.0f);
    EXPECT_EQ(loaded(w).count({20, 20}), 1u);
    EXPECT_TRUE(w.glDeleteQueue.empty());
    c->release();
    w.update(at(0, 0), 0.0f);
    EXPECT_EQ(loaded(w).count({20, 20}), 0u);
    ASSERT_EQ(w.glDeleteQueue.size(), 1u);
    std::multiset<uint32_t> names(w.glDeleteQueue[0].names, w.glDeleteQueue[0].names + 13);
    EXPECT_EQ(names.count(7), 1u);
    EXPECT_EQ(names.count(9), 1u);
    EXPECT_EQ(names.count(0), 11u);
    EXPECT_TRUE(w.visibleListsDirty.load());
}

// A base built at spawn must still be there after a walk.
TEST_F(Streaming, EditedChunkComesBackAsLeft) {
    World w(WorldThreads::None);
    g_renderDist = 2;
    g_lodEnabled = false;
    for (int x = -1; x <= 1; ++x) addChunk(w, x, 0);
    poke(w, 20, 64, 4, B_GOLD_BLOCK);  // chunk (1, 0): never edited after generation
    w.setBlock(3, 70, 4, B_STONE_BRICKS, 2);
    w.setBlock(3, 71, 4, B_WATER);
    w.update(at(0, 0), 0.0f);

    w.update(at(100, 0), 0.0f);  // far away
    EXPECT_EQ(loaded(w).count({0, 0}), 0u);
    EXPECT_TRUE(w.hasStoredChunk({0, 0}));
    EXPECT_EQ(w.storedChunkCount(), 1u);  // unedited and ungenerated chunks are not kept

    w.update(at(0, 0), 0.0f);  // and back
    EXPECT_EQ(w.storedChunkCount(), 0u);
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    Chunk* c = w.findChunkLocked(0, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->genDone.load());
    EXPECT_TRUE(c->generated.load());
    EXPECT_TRUE(c->modified.load());
    EXPECT_EQ(c->get(cellIndex(3, 70, 4)), B_STONE_BRICKS);
    EXPECT_EQ(c->meta.at(cellIndex(3, 70, 4)), 2);
    EXPECT_EQ(c->get(cellIndex(3, 71, 4)), B_WATER);
    EXPECT_EQ(c->water(cellIndex(3, 71, 4)), 8);
    Chunk* plain = w.findChunkLocked(1, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->genDone.load());  // queued to be generated from the seed
    EXPECT_EQ(plain->get(cellIndex(4, 64, 4)), B_AIR);
}

// A neighbour meshed while an edited chunk was away, and still waiting for its
// upload, rebuilds its border once that chunk comes back.
TEST_F(Streaming, RestoredChunkFlagsNeighbourWaitingForUpload) {
    World w(WorldThreads::None);
    g_renderDist = 2;
    g_lodEnabled = false;
    for (int x = -1; x <= 1; ++x) addChunk(w, x, 0);
    w.setBlock(3, 70, 4, B_STONE_BRICKS);
    w.update(at(5, 0), 0.0f);  // (0, 0) leaves for the store; (1, 0) stays
    ASSERT_TRUE(w.hasStoredChunk({0, 0}));
    Chunk* n;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        n = w.findChunkLocked(1, 0);
    }
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(n->tryClaim());
    w.buildMesh(*n);
    n->release();
    ASSERT_TRUE(n->readyFlag(n->meshReady));
    ASSERT_FALSE(n->hasMesh.load());
    n->needsRemesh.store(false);

    w.update(at(0, 0), 0.0f);
    std::lock_guard<std::mutex> lk(w.remeshMutex);
    const auto& q = w.urgentRemeshQueue;
    EXPECT_NE(std::find(q.begin(), q.end(), ChunkPos{1, 0}), q.end());
}
