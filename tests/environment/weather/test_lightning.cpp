/*
 * Checks the shape of lightning bolts, the timing of their spawning and the height they strike.
 * Most tests set lightningTimer to 0 to make a bolt due, call trySpawnLightning once and inspect
 * the bolt it appends. Bolts are random, so shapes are tested over many samples against bounds,
 * and the branch rate against an expected count.
 */
#include "storm_fixture.h"

namespace {

// No ground is laid here, so the world is empty unless a test calls plain itself.
struct Lightning : StormTest {};

TEST_F(Lightning, ThousandBoltsHaveTheirShape) {
    plain(1, B_DIRT, 60);
    ws.rain = 1.0f;
    ws.currentType = WT_STORMY;
    for (int i = 0; i < 1000; ++i) {
        ws.playerPos = glm::vec3(0.0f);
        ws.lightningTimer = 0.0f;
        ws.bolts.clear();
        // Odd rounds probe the real ground and even rounds run without a world, so both sources of
        // the strike height are covered.
        ws.trySpawnLightning(0.016f, i % 2 ? &access : nullptr);
        ASSERT_EQ(ws.bolts.size(), 1u);
        const LightningBolt& b = ws.bolts[0];
        ASSERT_GE(b.segments.size(), 64u);
        ASSERT_LE(b.segments.size(), 169u);
        const glm::vec3 top = b.segments.front().from;
        EXPECT_EQ(top.x, b.strikePos.x);
        EXPECT_EQ(top.z, b.strikePos.z);
        // Over low ground the 145 limit is the stricter one. Without a world the strike is at
        // 200.5, and the margin of 20 puts the top at 220.5 or more.
        EXPECT_GE(top.y, 145.0f);
        EXPECT_GE(top.y, b.strikePos.y + 20.0f);
        EXPECT_TRUE(std::any_of(b.segments.begin(), b.segments.end(),
                                [&](const BoltSegment& s) { return s.to == b.strikePos; }));
        EXPECT_GE(b.life, 0.35f);
        EXPECT_LT(b.life, 0.6f);
        // The main chain is 64 segments joined end to end from the top down to strikePos.
        std::vector<const BoltSegment*> chain;
        glm::vec3 at = top;
        // Comparing floats exactly works because joined segments share the same end point. A
        // branch also begins at a point of the chain, so the walk relies on main segments coming
        // before the branch that forks there.
        for (const BoltSegment& s : b.segments)
            if (s.from == at && chain.size() < 64) {
                chain.push_back(&s);
                at = s.to;
            }
        EXPECT_EQ(at, b.strikePos);
    }
}

TEST_F(Lightning, BranchEndsLieFourToTenBlocksBelowTheirFork) {
    int branches = 0;
    for (int i = 0; i < 2000; ++i) {
        LightningBolt b;
        // Depth 2 halves the line twice, giving four main segments, two on each side of the
        // midpoint. A branch, if there is one, follows them as the fifth.
        ws.buildBolt(b, {0, 100, 0}, {0, 60, 0}, 2, 8.0f);
        ASSERT_TRUE(b.segments.size() == 4 || b.segments.size() == 5);
        if (b.segments.size() == 4) continue;
        ++branches;
        const BoltSegment& br = b.segments[4];
        EXPECT_EQ(br.from, b.segments[1].to) << "the fork is the midpoint";
        EXPECT_GE(br.from.y - br.to.y, 4.0f - 1e-4f);
        EXPECT_LE(br.from.y - br.to.y, 10.0f + 1e-4f);
        EXPECT_LE(std::abs(br.to.x - br.from.x), 4.0f + 1e-4f);
    }
    // 700 of 2000 is a rate of 35 %. The standard deviation is about 21, so a margin of 120
    // practically never fails by chance.
    EXPECT_NEAR(branches, 700, 120);
}

TEST_F(Lightning, TimingFollowsTheRain) {
    ws.currentType = WT_STORMY;
    ws.rain = 0.299f;
    // 36000 frames of 1/60 s are ten minutes, with the rain just under the threshold of 0.3.
    for (int i = 0; i < 36000; ++i) ws.trySpawnLightning(1.0f / 60.0f, nullptr);
    EXPECT_TRUE(ws.bolts.empty());
    EXPECT_EQ(ws.lightningTimer, 0.0f) << "the timer stands still";
    ws.rain = 0.3f;
    ws.trySpawnLightning(1.0f / 60.0f, nullptr);
    EXPECT_EQ(ws.bolts.size(), 1u);
    // Never two in a frame, however long the frame.
    for (int i = 0; i < 200; ++i) {
        const size_t n = ws.bolts.size();
        // 100 s covers at least two of the longest intervals, 45 s each, yet only one bolt may
        // appear and the timer starts anew instead of carrying the rest over.
        ws.trySpawnLightning(100.0f, nullptr);
        EXPECT_EQ(ws.bolts.size(), n + 1);
        EXPECT_GE(ws.lightningTimer, 15.0f);
        EXPECT_LT(ws.lightningTimer, 45.0f);
    }
}

TEST_F(Lightning, GroundProbe) {
    ws.rain = 1.0f;
    // An empty world: every column is Air and the strike reaches height 0.5.
    for (int i = 0; i < 20; ++i) {
        ws.lightningTimer = 0.0f;
        ws.bolts.clear();
        ws.playerPos = glm::vec3(0.0f);
        ws.trySpawnLightning(0.1f, &access);
        const LightningBolt& b = ws.bolts.at(0);
        EXPECT_EQ(b.strikePos.y, 0.5f);
        EXPECT_GE(b.segments.front().from.y, 20.5f);
    }
    // Without a world: the ground is 200 and no strike touches anything.
    ws.lightningTimer = 0.0f;
    ws.bolts.clear();
    ws.trySpawnLightning(0.1f, nullptr);
    ASSERT_EQ(ws.bolts.size(), 1u);
    EXPECT_EQ(ws.bolts[0].strikePos.y, 200.5f);
    EXPECT_EQ(ws.bolts[0].segments.front().from.y, 220.5f);
    ws.updateBolts(0.1f, nullptr);
    EXPECT_FALSE(ws.bolts[0].struck);
    EXPECT_TRUE(ws.fireCells.empty());
    // The bolt is now 1.1 s old, past the longest life of 0.6 s, so it is removed even without a
    // world.
    ws.updateBolts(1.0f, nullptr);
    EXPECT_TRUE(ws.bolts.empty());
}

}  // namespace
