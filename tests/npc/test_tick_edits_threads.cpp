// The population's tick changing blocks while the world's mesh workers mesh
// the chunks it touched a tick earlier: under the thread sanitizer this is
// where a race between the tick's writes and the workers' reads would show.
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "brain_fixture.h"

namespace {

// The way the player looks (a name of its own: these files may share one unit).
const glm::vec3 LOOK_NORTH{0.0f, 0.0f, 1.0f};

struct TickWithWorkers : BrainWorld {
    std::thread::id self = std::this_thread::get_id();
    std::atomic<bool> inTick{false};
    std::atomic<int> duringTick{0}, byWorkers{0};

    void SetUp() override {
        BrainWorld::SetUp();
        world.onMeshBuilt = [this](Chunk&, bool) {
            if (std::this_thread::get_id() != self) ++byWorkers;
            else if (inTick.load()) ++duringTick;
        };
        for (int i = 0; i < 2; ++i) world.meshThreads.emplace_back(&World::meshWorkerLoop, &world);
    }
    void TearDown() override {
        world.stopWorkers();
        world.onMeshBuilt = nullptr;
        BrainWorld::TearDown();
    }
    void tick(const glm::vec3& player) {
        inTick.store(true);
        m.update(DT, world, player, LOOK_NORTH);
        inTick.store(false);
    }
    // Chunks still waiting for a worker: flagged, or on a queue.
    bool anyWaiting() {
        {
            std::lock_guard<std::mutex> lk(world.remeshMutex);
            if (!world.urgentRemeshQueue.empty() || !world.remeshQueue.empty()) return true;
        }
        std::lock_guard<std::mutex> lk(world.chunkMutex);
        for (auto& kv : world.chunks)
            if (kv.second->needsRemesh.load()) return true;
        return false;
    }
};

// Pigs break through walls in two chunks, across a chunk border, and a
// regional event lays and lifts planks every tick; between ticks the world
// tick hands the touched chunks to the workers as a frame does. The tick
// never meshes, the workers do, and every edit stands.
TEST_P(TickWithWorkers, CreatureEditsDuringTicksLeaveTheMeshingToTheWorkers) {
    for (int z : {3, 9, 20}) {
        s.wall(15, z, 16, z, TOP, 3, B_STONE);  // cells 15 and 16: both sides of the border
        NPC& pig = put(MobKind::Pig, 13.6f, z + 0.5f);
        pig.state = Wander;
        pig.target = s.pt(19.5f, FEET, z + 0.5f);
    }
    int events = 0;
    g_npcTickSteps.mutations = [&](NPCManager&, float, World& w, const glm::vec3&) {
        const BlockType b = events % 2 ? B_AIR : B_PLANKS;
        for (int x = 2; x <= 17; x += 5)
            applyEdits(w, EditRequest{}, {CellEdit{s.at(x, TOP + 1, 27), b}});
        ++events;
    };
    const glm::vec3 player = eye(30.5f, 30.5f);
    for (int i = 0; i < 30; ++i) {
        tick(player);
        world.update(player - glm::vec3(0.0f, 1.6f, 0.0f), DT);
    }
    EXPECT_EQ(events, 30);
    EXPECT_EQ(duringTick.load(), 0) << "meshed on the tick thread";
    // The last tick's chunks reach a worker too. A mesh a worker has taken is
    // off the queue while it is built, and finishing it may flag a neighbour:
    // the workers are stopped only once nothing has waited and no mesh has
    // been finished for a whole second.
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::seconds(60);
    auto quietSince = clock::now();
    int built = byWorkers.load();
    while (clock::now() < deadline) {
        world.update(player - glm::vec3(0.0f, 1.6f, 0.0f), 0.0f);
        if (anyWaiting() || byWorkers.load() == 0 || byWorkers.load() != built) {
            built = byWorkers.load();
            quietSince = clock::now();
        } else if (clock::now() - quietSince >= std::chrono::seconds(1)) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    world.stopWorkers();
    EXPECT_FALSE(anyWaiting());
    EXPECT_GE(byWorkers.load(), 1);
    for (int z : {3, 9, 20}) {
        EXPECT_EQ(s.get(15, TOP + 1, z), B_AIR) << z;
        EXPECT_EQ(s.get(16, TOP + 1, z), B_AIR) << z;
    }
    for (int x = 2; x <= 17; x += 5) EXPECT_EQ(s.get(x, TOP + 1, 27), B_AIR) << x;  // lifted on the last tick
}

INSTANTIATE_TEST_SUITE_P(BothSides, TickWithWorkers, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Mirrored" : "AsGiven"; });

}  // namespace
