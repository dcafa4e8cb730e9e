// Flood rooms and Trap Levers at run time.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/world_fixture.h"
#include "world/gen/dungeons/pyramid.h"
#include "world/gen/gen_noise.h"
#include "world/item_type.h"

namespace {

// A room 4 high across the border of chunks (0, 0) and (1, 0): x 10..20,
// y 61..64, z 2..12, its plate in the floor at (15, 60, 7).
struct FloodScene : ::testing::Test {
    World w{WorldThreads::None};
    MeshCounter meshes;
    uint64_t key = puzzleKey(15, 60, 7);
    World::DungeonFloodRoom room;

    void SetUp() override {
        for (int cx = -1; cx <= 1; ++cx)
            for (int cz = -1; cz <= 1; ++cz) addChunk(w, cx, cz);
        for (int x = 9; x <= 21; ++x)
            for (int z = 1; z <= 13; ++z) poke(w, x, 60, z, B_DUNGEON_BRICK);
        poke(w, 15, 60, 7, B_FLOOD_TRIGGER_PLATE);
        poke(w, 15, 61, 3, B_DUNGEON_BRICK);  // the chest stand
        room.trigger = {15, 60, 7};
        room.roomMin = {10, 61, 2};
        room.roomMax = {20, 64, 12};
        room.exit = {15, 61, 12};
        room.chest = {15, 62, 3};
        room.tier = 1;
        w.registerFloodRoom(key, room);
        meshes.install(w);
    }
    World::DungeonFloodRoom state() {
        std::lock_guard<std::mutex> lk(w.registrationMutex);
        return w.floodRooms.at(key);
    }
    int waterIn(int y) {
        int n = 0;
        for (int x = 10; x <= 20; ++x)
            for (int z = 2; z <= 12; ++z) n += w.getBlock(x, y, z) == B_WATER;
        return n;
    }
    static glm::vec3 at(float x, float y, float z) { return {x, y, z}; }
};

TEST_F(FloodScene, FillsALayerEveryOneAndAHalfSecondsAndPaysAtTheTop) {
    const glm::vec3 plate = at(15.5f, 61.0f, 7.5f);
    w.tickFloodRooms(plate, 0.25f);
    ASSERT_TRUE(state().armed);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(w.getBlock(15, 61 + k, 12), B_PORTCULLIS);
    // Each layer's Air cells: the exit's portcullis stands in the lower three,
    // the chest stand in the lowest.
    const int full[4] = {11 * 11 - 2, 11 * 11 - 1, 11 * 11 - 1, 11 * 11};
    // Layer u fills once u = int(elapsed * 2 / 3) reaches it; the player
    // keeps standing on the plate, which changes nothing.
    struct Step {
        float until;
        int layers;
    };
    for (const Step& s : {Step{1.25f, 1}, Step{1.5f, 2}, Step{4.5f, 4}, Step{5.75f, 4}}) {
        while (state().elapsed < s.until) w.tickFloodRooms(plate, 0.25f);
        for (int u = 0; u < 4; ++u) {
            EXPECT_EQ(waterIn(61 + u), u < s.layers ? full[u] : 0) << "at " << s.until << " layer " << u;
        }
    }
    EXPECT_EQ(w.getBlock(15, 61, 3), B_DUNGEON_BRICK) << "the stand stays";
    // Full at 6 s (u = 4); the player at the bottom, or a layer too low, is never let out.
    for (int i = 0; i < 40; ++i) w.tickFloodRooms(at(12.5f, 61.2f, 4.5f), 0.25f);
    for (int i = 0; i < 4; ++i) w.tickFloodRooms(at(12.5f, 62.9f, 4.5f), 0.25f);
    EXPECT_FALSE(state().solved);
    EXPECT_EQ(w.getBlock(15, 61, 12), B_PORTCULLIS);
    // Outside the box horizontally, even at the top: nothing.
    w.tickFloodRooms(at(21.5f, 63.5f, 4.5f), 0.25f);
    EXPECT_FALSE(state().solved);

    meshes.builds.clear();
    w.tickFloodRooms(at(12.5f, 63.5f, 4.5f), 0.25f);
    EXPECT_TRUE(state().solved);
    for (int y = 61; y <= 64; ++y) EXPECT_EQ(waterIn(y), 0) << y;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(w.getBlock(15, 61 + k, 12), B_AIR);
    EXPECT_EQ(w.getBlock(15, 62, 3), B_CHEST);
    const ChestContents* c = w.findChest({15, 62, 3});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ((*c)[0].item, IT_MITHRIL_SWORD);
    EXPECT_EQ((*c)[1].item, IT_HEALTH_POTION);
    EXPECT_EQ((*c)[1].count, 4);
    EXPECT_EQ((*c)[2].item, IT_EMERALD);
    EXPECT_EQ((*c)[3].item, IT_COIN);
    EXPECT_EQ((*c)[3].count, 100);
    // The drain, the exit and the chest: each touched chunk meshed once.
    EXPECT_EQ(meshes.builds.size(), 2u);
    EXPECT_EQ(meshes.total(), 2);

    // Solved for good: the plate arms nothing, no water comes.
    for (int i = 0; i < 20; ++i) w.tickFloodRooms(plate, 0.25f);
    EXPECT_TRUE(state().solved);
    EXPECT_EQ(w.getBlock(15, 61, 12), B_AIR);
    EXPECT_EQ(waterIn(61), 0);
}

TEST_F(FloodScene, EachLayerRemeshesEachTouchedChunkOnce) {
    w.tickFloodRooms(at(15.5f, 61.0f, 7.5f), 0.25f);
    meshes.builds.clear();
    w.tickFloodRooms(at(15.5f, 61.0f, 7.5f), 0.25f);  // the first layer, 120 cells over two chunks
    EXPECT_EQ(waterIn(61), 11 * 11 - 2);
    EXPECT_EQ(meshes.builds.size(), 2u);
    EXPECT_EQ(meshes.total(), 2);
    meshes.builds.clear();
    w.tickFloodRooms(at(15.5f, 61.0f, 7.5f), 0.25f);  // nothing left to fill: nothing meshed
    EXPECT_EQ(meshes.total(), 0);
    // A cell emptied again is filled again in the same layer.
    w.setBlock(11, 61, 5, B_AIR);
    w.tickFloodRooms(at(15.5f, 61.0f, 7.5f), 0.25f);
    EXPECT_EQ(w.getBlock(11, 61, 5), B_WATER);
}

TEST_F(FloodScene, TierTwoRewardAndRoomsOfUnloadedChunksWait) {
    {
        std::lock_guard<std::mutex> lk(w.registrationMutex);
        auto& r = w.floodRooms.at(key);
        r.tier = 2;
        r.armed = true;
        r.elapsed = 100.0f;  // long full
    }
    w.tickFloodRooms(at(12.5f, 64.0f, 4.5f), 0.25f);
    ASSERT_TRUE(state().solved);
    const ChestContents* c = w.findChest({15, 62, 3});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ((*c)[0].item, IT_ADAMANTITE_SWD);
    EXPECT_EQ((*c)[2].item, IT_AMETHYST);
    EXPECT_EQ((*c)[3].count, 200);

    // A room reaching into a chunk that is not loaded waits, time and all.
    World::DungeonFloodRoom far = room;
    far.trigger = {40, 60, 7};
    far.roomMin = {35, 61, 2};
    far.roomMax = {45, 64, 12};  // chunk (2, 0) is not loaded
    w.registerFloodRoom(puzzleKey(40, 60, 7), far);
    w.tickFloodRooms(at(40.5f, 61.0f, 7.5f), 0.25f);
    std::lock_guard<std::mutex> lk(w.registrationMutex);
    EXPECT_FALSE(w.floodRooms.at(puzzleKey(40, 60, 7)).armed);
}

TEST(TrapLever, SwitchesOffItsGroupAndDrainsItsLava) {
    World w{WorldThreads::None};
    for (int cx = -1; cx <= 1; ++cx)
        for (int cz = -1; cz <= 1; ++cz) addChunk(w, cx, cz);
    auto trap = [&](int kind, glm::ivec3 p, int group) {
        World::TrapCell t;
        t.kind = kind;
        t.pos = p;
        t.floor = group;
        w.registerTrap(t);
    };
    trap(3, {3, 70, 3}, 5);
    poke(w, 3, 71, 3, B_LAVA);
    trap(0, {4, 70, 4}, 5);
    trap(3, {6, 70, 6}, 5);
    poke(w, 6, 71, 6, B_STONE);  // not Lava: left alone
    trap(3, {5, 70, 5}, 6);
    poke(w, 5, 71, 5, B_LAVA);
    trap(3, {7, 255, 7}, 5);  // the cell above lies outside the world
    MeshCounter meshes;
    meshes.install(w);
    w.disableTrapsOnFloor(5);
    EXPECT_EQ(w.getBlock(3, 71, 3), B_AIR);
    EXPECT_EQ(w.getBlock(6, 71, 6), B_STONE);
    EXPECT_EQ(w.getBlock(5, 71, 5), B_LAVA) << "another group";
    std::lock_guard<std::mutex> lk(w.registrationMutex);
    for (const World::TrapCell& t : w.traps) EXPECT_EQ(t.disabled, t.floor == 5) << t.pos.x;
    EXPECT_EQ(meshes.total(), 1);
}

// Generation threads hold a chunk's busy flag while they register; the main
// thread floods and drains into that chunk and pulls levers meanwhile.
TEST(FloodRoomThreads, RegisteringWhileTickingNeverDeadlocks) {
    World w{WorldThreads::None};
    for (int cx = -1; cx <= 1; ++cx)
        for (int cz = -1; cz <= 1; ++cz) addChunk(w, cx, cz);
    Chunk* busy = nullptr;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        busy = w.findChunkLocked(0, 0);
    }
    std::atomic<int> done{0};
    std::atomic<bool> go{false};
    auto generator = [&](int base) {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < 300; ++i) {
            World::claimBlocking(busy);
            World::TrapCell t;
            t.kind = 3;
            t.pos = {base + i, 70, 4};
            t.floor = 7;
            w.registerTrap(t);
            World::DungeonFloodRoom r;
            r.trigger = {4, 60, 4};
            r.roomMin = {2, 61, 2};
            r.roomMax = {6, 62, 6};
            r.exit = {4, 61, 6};
            r.chest = {4, 62, 3};
            r.tier = i & 3;
            w.registerFloodRoom(puzzleKey(base + i, 60, 4), r);
            w.registerDungeonPuzzle(puzzleKey(base + i, 61, 4), World::DungeonPuzzle{});
            busy->release();
        }
        done.fetch_add(1);
    };
    // And a generation thread building a real pyramid's window into scratch chunks.
    w.config.pyramidRarity = 1;
    w.config.biomeSize = 0.0f;
    PyramidSite site;
    bool found = false;
    for (int i = -60; i <= 60 && !found; ++i)
        for (int j = -60; j <= 60 && !found; ++j) found = pyramidBuilt(i, j, GenNoise::forThisThread(), w.config, site);
    ASSERT_TRUE(found);
    auto pyramids = [&] {
        while (!go.load()) std::this_thread::yield();
        const int cx = site.X >> 4, cz = site.Z >> 4;
        for (int i = cx - 2; i <= cx + 2; ++i)
            for (int j = cz - 1; j <= cz + 1; ++j) {
                Chunk c(ChunkPos{i, j});
                w.generateChunk(c);
            }
        done.fetch_add(1);
    };
    std::thread a(generator, 0), b(generator, 1000), g(pyramids);
    int frames = 0;
    go.store(true);
    do {
        // On the plate, then at the room's top: rooms arm, flood and drain.
        w.tickFloodRooms((frames & 8) ? glm::vec3(3.5f, 62.0f, 3.5f) : glm::vec3(4.5f, 61.0f, 4.5f), 0.5f);
        w.disableTrapsOnFloor(7);
        ++frames;
    } while (done.load() < 3);
    a.join();
    b.join();
    g.join();
    w.disableTrapsOnFloor(7);
    std::lock_guard<std::mutex> lk(w.registrationMutex);
    EXPECT_GE(w.traps.size(), 600u + pyramidRecords(site).traps.size());
    EXPECT_GE(w.floodRooms.size(), 601u);
    for (const World::TrapCell& t : w.traps) EXPECT_EQ(t.disabled, t.floor == 7);
}

}  // namespace
