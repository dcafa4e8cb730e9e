// The new year: trees grow taller in chunks generated from then on, and
// nothing already in the world is discarded or regenerated.
#include <filesystem>

#include "app/host_join.h"
#include "env_step_fixture.h"
#include "world/gen/gen_context.h"

namespace {

struct NewYear : EnvStep {
    std::filesystem::path dir;
    void SetUp() override {
        EnvStep::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("dm_new_year_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        EnvStep::TearDown();
    }
    // Frames as the frame loop runs step 21 (the host's broadcasts need a host).
    void play(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) {
            weatherAndSeasonStep(dt);
            newYearStep();
        }
    }
    std::vector<Chunk*> loadedChunks() {
        std::lock_guard<std::mutex> lk(world.chunkMutex);
        std::vector<Chunk*> v;
        for (auto& kv : world.chunks) v.push_back(kv.second);
        return v;
    }
};

TEST_F(NewYear, AnEditNearThePlayerOutlivesTheNewYearAndASaveAndLoad) {
    world.setBlock(3, 65, 3, B_COBBLESTONE);
    const std::vector<Chunk*> before = loadedChunks();
    const int bias = world.config.treeBias;
    setDay(359);
    cal.dayTime = SeasonSystem::DAY_SECONDS - 0.35f;
    play(6);
    ASSERT_EQ(cal.day, 0);
    EXPECT_EQ(world.config.treeBias, bias + 1);
    EXPECT_EQ(world.treeBiasNow(), bias + 1);
    EXPECT_EQ(loadedChunks(), before);  // the same chunks, not a regenerated set
    EXPECT_EQ(world.getBlock(3, 65, 3), B_COBBLESTONE);
    play(20);
    EXPECT_EQ(world.config.treeBias, bias + 1);  // one raise a year

    const std::string path = (dir / "year.vxl").string();
    ASSERT_TRUE(world.save(path, 0.5f, 65.0f, 0.5f));
    World loaded{WorldThreads::None};
    ASSERT_TRUE(loaded.load(path));
    EXPECT_EQ(loaded.getBlock(3, 65, 3), B_COBBLESTONE);
    EXPECT_EQ(loaded.config.treeBias, bias + 1);
}

TEST_F(NewYear, ChunksGeneratedAfterwardsTakeTheRaisedBias) {
    const int bias = world.treeBiasNow();
    Chunk fresh({20, 20});
    GenNoise noise;
    {
        GenContext ctx(world, fresh, noise);
        EXPECT_EQ(ctx.treeBias, bias);
    }
    beginNewYear(world);
    GenContext ctx(world, fresh, noise);
    EXPECT_EQ(ctx.treeBias, bias + 1);
}

TEST_F(NewYear, TheFirstFrameOnlyLearnsTheDay) {
    setDay(200);
    play(1);
    setDay(10);  // a day smaller than the one just seen: that is a new year
    const int bias = world.config.treeBias;
    play(1);
    EXPECT_EQ(world.config.treeBias, bias + 1);
    resetWeatherStepState();
    setDay(5);  // a fresh start at a small day is not
    play(1);
    EXPECT_EQ(world.config.treeBias, bias + 1);
}

TEST_F(NewYear, AHostTellsNewcomersTheRaisedBias) {
    Hosting host;
    Network& net = Network::get();
    fillWorldSyncTemplate(net.worldSyncTemplate, world.config, {0.5f, 65.0f, 0.5f});
    const int bias = world.config.treeBias;
    setDay(359);
    cal.dayTime = SeasonSystem::DAY_SECONDS - 0.15f;
    play(3);
    ASSERT_EQ(world.config.treeBias, bias + 1);
    WorldConfig newcomer;
    newcomer.treeBias = -7;
    glm::vec3 spawn;
    ASSERT_TRUE(readWorldSync(net.worldSyncTemplate.data(), net.worldSyncTemplate.size(), newcomer, spawn));
    EXPECT_EQ(newcomer.treeBias, bias + 1);
    EXPECT_EQ(spawn, glm::vec3(0.5f, 65.0f, 0.5f));
}

TEST_F(NewYear, AJoinedCopyGrowsWithTheHostsCalendar) {
    Joined joined;
    const int bias = world.config.treeBias;
    cal.day = 200;  // whatever it had before the host's first word
    cal.season = 2;
    const uint8_t first[4] = {16, 0, 10, 0};  // season byte ignored: day 10 is spring
    applyHostCalendar(first, 4);
    EXPECT_EQ(cal.day, 10);
    EXPECT_EQ(cal.season, 0);
    EXPECT_EQ(world.config.treeBias, bias);  // joining is not a new year

    const uint8_t late[4] = {16, 3, 0x67, 0x01};  // day 359
    applyHostCalendar(late, 4);
    play(5);  // the joined copy's own step leaves the year to the host
    EXPECT_EQ(cal.day, 359);
    EXPECT_EQ(world.config.treeBias, bias);
    const uint8_t rolled[4] = {16, 0, 0, 0};
    applyHostCalendar(rolled, 4);
    applyHostCalendar(rolled, 4);
    EXPECT_EQ(cal.day, 0);
    EXPECT_EQ(world.config.treeBias, bias + 1);
    const uint8_t shortPacket[3] = {16, 0, 0};
    cal.day = 100;
    applyHostCalendar(shortPacket, 3);
    EXPECT_EQ(cal.day, 100);
}

}  // namespace
