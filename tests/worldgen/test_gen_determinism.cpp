// Generation is a pure function of the settings and the chunk position:
// any order, any thread, any history of the thread.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "gen_support.h"

namespace {

constexpr int PATCH = 5;
constexpr int PATCH_X0 = -2, PATCH_Z0 = -1;

struct PatchCase {
    int seed;
    uint64_t digest;  // recorded; a change here means the terrain changed
};

class PatchDeterminism : public ::testing::TestWithParam<PatchCase> {};

TEST_P(PatchDeterminism, RowOrderOneThreadEqualsReverseOrderFourThreads) {
    World w;
    w.config.seed = GetParam().seed;
    std::vector<std::unique_ptr<Chunk>> rowOrder(PATCH * PATCH), reversed(PATCH * PATCH);
    for (int i = 0; i < PATCH * PATCH; ++i)
        rowOrder[i] = generatedChunk(w, PATCH_X0 + i % PATCH, PATCH_Z0 + i / PATCH);

    // Each worker first generates another world, so its noise set has to be
    // reconfigured before the patch.
    World other;
    other.config.seed = 4242;
    other.config.terrainScale = 0.04f;
    other.config.biomeSize = 0.8f;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t] {
            generatedChunk(other, t, 0);
            for (int i = PATCH * PATCH - 1 - t; i >= 0; i -= 4)
                reversed[i] = generatedChunk(w, PATCH_X0 + i % PATCH, PATCH_Z0 + i / PATCH);
        });
    }
    for (auto& th : workers) th.join();

    uint64_t digest = 1469598103934665603ull;
    for (int i = 0; i < PATCH * PATCH; ++i) {
        ASSERT_TRUE(sameContent(*rowOrder[i], *reversed[i])) << "chunk " << i;
        digest = chunkDigest(*rowOrder[i], digest);
    }
    EXPECT_EQ(digest, GetParam().digest) << std::hex << digest;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PatchDeterminism,
                         ::testing::Values(PatchCase{1337, 0xa26bd3020ba31518ull},
                                           PatchCase{-7, 0xdd59138dfee9f30eull}));

// Settings equal to the noise cache's initial keys must not leave a fresh
// thread's modules at the library defaults while a reused thread configures them.
TEST(NoiseRefresh, InitialKeySettingsGiveSameChunkOnFreshAndReusedThread) {
    World odd;
    odd.config.seed = -99999;
    odd.config.terrainScale = -1.0f;
    odd.config.biomeSize = -1.0f;
    odd.config.erosionStrength = -1.0f;
    odd.config.foothills = -1.0f;
    World normal;

    std::unique_ptr<Chunk> fresh, reused;
    std::thread([&] { fresh = generatedChunk(odd, 3, -2); }).join();
    std::thread([&] {
        generatedChunk(normal, 0, 0);
        reused = generatedChunk(odd, 3, -2);
    }).join();
    EXPECT_TRUE(sameContent(*fresh, *reused));
}

TEST(NoiseRefresh, ErosionAndFoothillsAloneLeaveTerrainUnchanged) {
    World a, b;
    b.config.erosionStrength = 0.9f;
    b.config.foothills = 0.1f;
    auto ca = generatedChunk(a, 1, 1);
    auto cb = generatedChunk(b, 1, 1);  // same thread: forces a reconfiguration
    auto ca2 = generatedChunk(a, 1, 1);
    EXPECT_TRUE(sameContent(*ca, *cb));
    EXPECT_TRUE(sameContent(*ca, *ca2));
}

}  // namespace
