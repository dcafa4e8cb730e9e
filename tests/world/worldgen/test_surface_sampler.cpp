// The fast surface sampler: its contract, and its per-thread noise sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <set>
#include <thread>
#include <vector>

#include "world/world.h"

namespace {

struct Sample {
    BlockType block;
    int y;
    bool operator==(const Sample& o) const { return block == o.block && y == o.y; }
};

// Samples 65 by 44 columns in a fixed order, so two results can be compared element by element.
// Both signs occur on each axis.
std::vector<Sample> sampleGrid(const World& w) {
    std::vector<Sample> out;
    for (int x = -1200; x < 1200; x += 37)
        for (int z = -900; z < 900; z += 41) {
            Sample s{B_AIR, -1};
            s.block = w.sampleSurfaceFast(x, z, &s.y);
            out.push_back(s);
        }
    return out;
}

class SamplerContract : public ::testing::TestWithParam<int> {};

TEST_P(SamplerContract, HeightRangeWaterAndSurfaceKinds) {
    World w{WorldThreads::None};
    w.config.waterLevel = GetParam();
    const int wl = GetParam();
    const std::set<BlockType> kinds = {B_WATER, B_TROPICAL_SAND, B_SNOW, B_JUNGLE_GRASS,
                                       B_GRASS, B_SAND, B_TUNDRA_GRASS, B_RED_SANDSTONE,
                                       B_SWAMP_MUD, B_ICE, B_VOLCANIC_ROCK};
    std::set<BlockType> seen;
    for (int x = -2000; x < 2000; x += 23)
        for (int z = -2000; z < 2000; z += 29) {
            // Starts outside the allowed range, so a sampler that leaves y unset fails the next
            // check.
            int y = -1;
            const BlockType b = w.sampleSurfaceFast(x, z, &y);
            ASSERT_GE(y, 1);
            ASSERT_LE(y, 196);
            ASSERT_TRUE(kinds.count(b)) << int(b);
            // Water exactly where the ground is at or below the water level.
            ASSERT_EQ(b == B_WATER, y <= wl) << x << "," << z << " y " << y;
            if (b == B_TROPICAL_SAND) {
                ASSERT_LE(y, wl + 2);
            }
            if (b == B_SNOW) {
                // At level 150 snow would need y above 225, beyond the limit of 196, so none may
                // appear there.
                ASSERT_GT(y, wl + 75);
            }
            if (b == B_SWAMP_MUD) {
                ASSERT_GE(y, wl + 1);
                // At level -20 the sum is -15, so the bound becomes 1 and mud may lie only on the
                // lowest height.
                ASSERT_LE(y, std::max(wl + 5, 1));  // never below the world's floor
            }
            if (b == B_ICE || b == B_VOLCANIC_ROCK) {
                ASSERT_GE(y, wl + 2);
            }
            ASSERT_EQ(w.sampleSurfaceFast(x, z, nullptr), b);  // no out-parameter needed
            seen.insert(b);
        }
    // Keeps the checks for single kinds from passing on a nearly uniform area.
    EXPECT_GE(seen.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(WaterLevels, SamplerContract, ::testing::Values(96, 40, 150, -20));

TEST(SamplerThreads, FourThreadsAgreeAndEachSeesASeedChangeAtOnce) {
    World w{WorldThreads::None};
    w.config.seed = 1337;
    const std::vector<Sample> before = sampleGrid(w);

    std::vector<std::vector<Sample>> first(4), second(4);
    // Five parties: the four sampling threads and the main thread.
    std::barrier sync(5);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            first[t] = sampleGrid(w);
            // The first wait ends once all four have finished reading the old settings, the second
            // once main has written the new ones. The config is therefore not read while it
            // changes, and each thread samples again with noise already set up for the old seed.
            sync.arrive_and_wait();  // main changes the seed
            sync.arrive_and_wait();
            second[t] = sampleGrid(w);
        });
    }
    sync.arrive_and_wait();
    w.config.seed = -7;
    w.config.terrainScale = 0.03f;
    sync.arrive_and_wait();
    for (auto& th : threads) th.join();

    const std::vector<Sample> after = sampleGrid(w);
    // If the new settings gave the same grid, the check on second would prove nothing.
    EXPECT_NE(before, after);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(first[t], before) << "thread " << t;
        EXPECT_EQ(second[t], after) << "thread " << t;
    }
}

// Settings equal to the sampler's initial cache keys still configure a fresh
// thread's modules, so its answers match a thread that sampled another world first.
TEST(SamplerThreads, InitialKeySettingsMatchOnFreshAndReusedThread) {
    World odd{WorldThreads::None}, normal{WorldThreads::None};
    odd.config.seed = -99999;
    odd.config.terrainScale = -1.0f;
    odd.config.biomeSize = -1.0f;
    std::vector<Sample> fresh, reused;
    // A new thread starts with its own untouched noise set; joining at once makes the result ready
    // to read.
    std::thread([&] { fresh = sampleGrid(odd); }).join();
    std::thread([&] {
        // The result is dropped; the call only leaves this thread's noise set configured for
        // another world.
        sampleGrid(normal);
        reused = sampleGrid(odd);
    }).join();
    EXPECT_EQ(fresh, reused);
}

}  // namespace
