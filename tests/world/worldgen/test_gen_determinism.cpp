// Generation is a pure function of the settings and the chunk position:
// any order, any thread, any history of the thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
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

// Every spawn report of a run, in a fixed order: golems (kind -1) and cavern creatures.
struct ReportLog {
    std::mutex m;
    std::vector<std::array<float, 4>> reports;
    void install(World& w) {
        w.onGolemSpawn = [this](glm::vec3 p) { add({-1.0f, p.x, p.y, p.z}); };
        w.onCavernSpawn = [this](const CavernSpawnInfo& s) {
            add({static_cast<float>(s.kind), s.pos.x, s.pos.y, s.pos.z});
        };
    }
    void add(std::array<float, 4> r) {
        std::lock_guard<std::mutex> lk(m);
        reports.push_back(r);
    }
    std::vector<std::array<float, 4>> sorted() {
        std::lock_guard<std::mutex> lk(m);
        std::vector<std::array<float, 4>> out = reports;
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_P(PatchDeterminism, RowOrderOneThreadEqualsReverseOrderFourThreads) {
    World w{WorldThreads::None};
    w.config.seed = GetParam().seed;
    w.config.runeTempleRarity = 5;  // a few temples in the patch
    ReportLog first, second;
    first.install(w);
    std::vector<std::unique_ptr<Chunk>> rowOrder(PATCH * PATCH), reversed(PATCH * PATCH);
    for (int i = 0; i < PATCH * PATCH; ++i)
        rowOrder[i] = generatedChunk(w, PATCH_X0 + i % PATCH, PATCH_Z0 + i / PATCH);

    // The same structures again would report nothing: a fresh ledger.
    w.spawnLedger.clear();
    second.install(w);
    // Each worker first generates another world, so its noise set has to be
    // reconfigured before the patch.
    World other{WorldThreads::None};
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
    const auto reports = first.sorted();
    EXPECT_EQ(reports, second.sorted());
    EXPECT_GT(reports.size(), 0u);
    for (const auto& r : reports)
        for (float f : r) {
            uint32_t bits;
            std::memcpy(&bits, &f, 4);
            digest = (digest ^ bits) * 1099511628211ull;
        }
    EXPECT_EQ(digest, GetParam().digest) << std::hex << digest;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PatchDeterminism,
                         ::testing::Values(PatchCase{1337, 0xc15638c8800d0f2dull},
                                           PatchCase{-7, 0x63a5414d2597758bull}));

// 169 chunks spread over the 64 x 64 grid the generation bench walks, in
// the default world: every cell, water and lava level is pinned, caves and
// all (the cave phase stands bounds in for noise samples; a bound that ever
// decided a cell otherwise than the sample would show here).
TEST(GridDigest, DefaultWorldSpreadOverTheBenchGrid) {
    World w{WorldThreads::None};
    uint64_t digest = 1469598103934665603ull;
    long caveAir = 0;
    for (int i = 0; i < 13; ++i)
        for (int j = 0; j < 13; ++j) {
            auto c = generatedChunk(w, i * 5 - 32, j * 5 - 32);
            digest = chunkDigest(*c, digest);
            for (int x = 0; x < 16; ++x)
                for (int z = 0; z < 16; ++z)
                    for (int y = 9; y <= 40; ++y) caveAir += c->get(cellIndex(x, y, z)) == B_AIR;
        }
    EXPECT_GT(caveAir, 40000);  // caves in many of the chunks
    EXPECT_EQ(digest, 0x2cb2fbf861f51d89ull) << std::hex << digest;
}

// A tree belongs to the chunk of its trunk: one standing at lx = 0 puts no
// leaf into the chunk to its west, whichever of the two is generated first.
TEST(TreeBorder, TrunkAtTheWestEdgeLeavesNothingInTheWestChunk) {
    struct Family { BlockType log, leaf; };
    const Family families[] = {{B_BIRCH_LOG, B_BIRCH_LEAVES}, {B_CHERRY_LOG, B_CHERRY_LEAVES},
                               {B_DARK_OAK_LOG, B_DARK_OAK_LEAVES}, {B_MAPLE_LOG, B_MAPLE_LEAVES},
                               {B_DEAD_LOG, B_DEAD_LEAVES}, {B_SPRUCE_LOG, B_SPRUCE_LEAVES},
                               {B_FIR_WOOD, B_FIR_LEAVES}, {B_REDWOOD_LOG, B_REDWOOD_LEAVES},
                               {B_WILLOW_LOG, B_WILLOW_LEAVES}, {B_CLUSTER_LOG, B_CLUSTER_LEAVES}};
    World w{WorldThreads::None};
    int checked = 0;
    for (int cx = -40; cx < 40 && checked < 3; ++cx) {
        for (int cz = -3; cz <= 3 && checked < 3; ++cz) {
            auto east = generatedChunk(w, cx, cz);
            for (int lz = 0; lz < 16; ++lz)
                for (int y = 1; y < 250; ++y) {
                    const BlockType b = east->get(cellIndex(0, y, lz));
                    const Family* fam = nullptr;
                    for (const Family& f : families)
                        if (f.log == b) fam = &f;
                    const BlockType below = east->get(cellIndex(0, y - 1, lz));
                    if (!fam || below == fam->log || below == B_AIR || below == fam->leaf) continue;
                    int top = y;
                    while (top < 255 && east->get(cellIndex(0, top, lz)) == fam->log) ++top;
                    // Generated alone and after its east neighbour: the same chunk.
                    auto west = generatedChunk(w, cx - 1, cz);
                    ASSERT_TRUE(sameContent(*west, *generatedChunk(w, cx - 1, cz)));
                    // Only a west chunk without a log of the family near its east
                    // edge can tell: its own trees could put leaves there.
                    bool ownTree = false;
                    for (int x = 9; x < 16; ++x)
                        for (int z = 0; z < 16; ++z)
                            for (int yy = 0; yy < 256; ++yy) ownTree |= west->get(cellIndex(x, yy, z)) == fam->log;
                    if (ownTree) continue;
                    for (int x = 13; x < 16; ++x)
                        for (int z = std::max(0, lz - 4); z <= std::min(15, lz + 4); ++z)
                            for (int yy = top - 6; yy <= top + 5; ++yy)
                                EXPECT_NE(west->get(cellIndex(x, yy, z)), fam->leaf)
                                    << "chunk " << cx << "," << cz << " trunk at z " << lz << " y " << y;
                    ++checked;
                    y = 256;
                }
        }
    }
    EXPECT_GE(checked, 3);
}

// Settings equal to the noise cache's initial keys must not leave a fresh
// thread's modules at the library defaults while a reused thread configures them.
TEST(NoiseRefresh, InitialKeySettingsGiveSameChunkOnFreshAndReusedThread) {
    World odd{WorldThreads::None};
    odd.config.seed = -99999;
    odd.config.terrainScale = -1.0f;
    odd.config.biomeSize = -1.0f;
    odd.config.erosionStrength = -1.0f;
    odd.config.foothills = -1.0f;
    World normal{WorldThreads::None};

    std::unique_ptr<Chunk> fresh, reused;
    std::thread([&] { fresh = generatedChunk(odd, 3, -2); }).join();
    std::thread([&] {
        generatedChunk(normal, 0, 0);
        reused = generatedChunk(odd, 3, -2);
    }).join();
    EXPECT_TRUE(sameContent(*fresh, *reused));
}

TEST(NoiseRefresh, ErosionAndFoothillsAloneLeaveTerrainUnchanged) {
    World a{WorldThreads::None}, b{WorldThreads::None};
    b.config.erosionStrength = 0.9f;
    b.config.foothills = 0.1f;
    auto ca = generatedChunk(a, 1, 1);
    auto cb = generatedChunk(b, 1, 1);  // same thread: forces a reconfiguration
    auto ca2 = generatedChunk(a, 1, 1);
    EXPECT_TRUE(sameContent(*ca, *cb));
    EXPECT_TRUE(sameContent(*ca, *ca2));
}

}  // namespace
