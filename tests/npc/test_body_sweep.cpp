// The sweep's short cut for a body resting against what stops it must land
// exactly where the plain six-step bisection lands: positions are compared bit
// for bit over a field of scattered blocks, bodies of every size, moves along
// every axis, bodies on the ground, against walls, in the air and set inside
// blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "npc/body/body_sweep.h"
#include "npc/npc_manager.h"
#include "support/world_fixture.h"
#include "world/world.h"

namespace {

// The sweep as it was before the short cut: the reference.
bool bisectingSweep(glm::vec3& pos, int axis, float move, float hw, float h, World& w) {
    if (!(std::fabs(move) > 0.0f) || !std::isfinite(move)) return false;
    const int pieces = sweepPieces(move);
    const float piece = move / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
        glm::vec3 next = pos;
        next[axis] += piece;
        if (!NPCManager::collidesWithWorld(next, hw, h, w)) {
            pos = next;
            continue;
        }
        float step = piece;
        for (int k = 0; k < 6; ++k) {
            step *= 0.5f;
            next = pos;
            next[axis] += step;
            if (!NPCManager::collidesWithWorld(next, hw, h, w)) pos = next;
        }
        return true;
    }
    return false;
}

bool sameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct SweepField : ::testing::Test {
    World world{WorldThreads::None};
    Scene s{world, {0, 0, 0}, false};
    void SetUp() override {
        s.load(-1, -1, 20, 20);
        s.ground(-1, -1, 20, 20, 60, B_STONE, 3);
        std::mt19937 rng(77);
        std::uniform_int_distribution<int> xz(0, 19), y(61, 66);
        for (int k = 0; k < 260; ++k) s.set(xz(rng), y(rng), xz(rng), B_STONE);
        s.wall(4, 10, 16, 10, 61, 3);  // a long wall to walk into
    }
};

TEST_F(SweepField, LandsWhereTheBisectionLands) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> xz(1.0f, 19.0f), y(60.0f, 66.0f), frac(0.0f, 1.0f);
    // Bodies from a chicken to a giant; moves from a tick's fall on the ground
    // to a long knock-back and a fall of many blocks.
    const float halfWidths[] = {0.15f, 0.3f, 0.45f, 0.7f, 1.2f};
    const float heights[] = {0.4f, 0.9f, 1.8f, 2.9f};
    const float moves[] = {-0.0148f, -0.05f, 0.05f, -0.3f, 0.44f, -0.9f, 1.7f, -6.5f};
    int resting = 0, stopped = 0, free = 0, embedded = 0;
    for (int trial = 0; trial < 6000; ++trial) {
        const float hw = halfWidths[trial % 5], h = heights[(trial / 5) % 4];
        const int axis = trial % 3;
        const float move = moves[(trial / 3) % 8];
        glm::vec3 at(xz(rng), y(rng), xz(rng));
        if (trial % 4 == 0) at.y = std::floor(at.y);  // standing on a block top
        if (trial % 7 == 0) at.x = std::floor(at.x) + hw;  // flush against a block side
        glm::vec3 want = at, got = at;
        const bool wasEmbedded = NPCManager::collidesWithWorld(at, hw, h, world);
        const bool wantHit = bisectingSweep(want, axis, move, hw, h, world);
        const bool gotHit = sweepAxis(got, axis, move, hw, h, world);
        ASSERT_EQ(gotHit, wantHit) << "trial " << trial;
        ASSERT_TRUE(sameBits(got, want)) << "trial " << trial << " axis " << axis << " move " << move << " from ("
                                         << at.x << ", " << at.y << ", " << at.z << ")";
        embedded += wasEmbedded;
        if (!wantHit) ++free;
        else if (sameBits(want, at)) ++resting;
        else ++stopped;
    }
    // The field gives every kind of case, so the comparison covers each.
    EXPECT_GT(resting, 300);
    EXPECT_GT(stopped, 300);
    EXPECT_GT(free, 300);
    EXPECT_GT(embedded, 100);
}

}  // namespace
