#include <gtest/gtest.h>

#include <vector>

#include "app/frame_clock.h"
#include "support/world_fixture.h"

namespace {

struct FrameClockTest : ::testing::Test {
    void SetUp() override { resetFrameClock(); }
    void TearDown() override { resetFrameClock(); }
};

TEST_F(FrameClockTest, RawStepIsClampedToATenthOfASecond) {
    struct Case {
        double previous, now;
        float expected;
    } cases[] = {
        {1.0, 1.016, 0.016f},  // an ordinary frame
        {1.0, 1.1, 0.1f},      // exactly the clamp
        {0.0, 7.5, 0.1f},      // a long start-up or a stall
        {2.0, 1.5, 0.0f},      // a clock that steps back never gives a negative step
    };
    for (const Case& c : cases) EXPECT_NEAR(rawFrameStep(c.now, c.previous), c.expected, 1e-6) << c.now;
}

TEST_F(FrameClockTest, HistoryStatisticsUseTheFilledSlotsAndWrapAfter120) {
    for (int i = 0; i < 10; ++i) recordFrameTime(0.001f * static_cast<float>(i + 1));  // 1..10 ms
    FrameHistoryStats s = frameHistoryStats();
    EXPECT_EQ(g_frameHistFill, 10);
    EXPECT_NEAR(s.avgMs, 5.5f, 1e-4);
    EXPECT_NEAR(s.bestMs, 1.0f, 1e-4);
    EXPECT_NEAR(s.worstMs, 10.0f, 1e-4);
    EXPECT_NEAR(s.fps, 1000.0f / 5.5f, 1e-2);

    for (int i = 10; i < 120; ++i) recordFrameTime(0.02f);
    EXPECT_EQ(g_frameHistFill, 120);
    EXPECT_EQ(g_frameHistIdx, 0);
    recordFrameTime(0.05f);  // the 121st frame overwrites slot 0
    EXPECT_EQ(g_frameHistFill, 120);
    EXPECT_EQ(g_frameHistIdx, 1);
    EXPECT_NEAR(g_frameHistory[0], 50.0f, 1e-4);
    s = frameHistoryStats();
    EXPECT_NEAR(s.worstMs, 50.0f, 1e-4);
    EXPECT_NEAR(s.bestMs, 2.0f, 1e-4);
}

// The read-out measures the frames as they were: at two frames a second the
// raw step stays clamped at 0.1 s, but the history holds the real times and
// its best, average and worst differ as the frames do.
TEST_F(FrameClockTest, TheReadOutMeasuresRealFrameTimesNotTheClampedStep) {
    struct Case {
        const char* what;
        std::vector<double> swaps;  // clock readings at successive frames
        float fps, avgMs, bestMs, worstMs;
    };
    const Case cases[] = {
        {"about two frames a second", {10.0, 10.5, 11.0, 11.45, 12.0}, 2.0f, 500.0f, 450.0f, 550.0f},
        {"about six a second", {0.0, 0.15, 0.32, 0.48, 0.64}, 6.25f, 160.0f, 150.0f, 170.0f},
        {"sixty a second", {0.0, 1.0 / 60, 2.0 / 60, 3.0 / 60}, 60.0f, 1000.0f / 60, 1000.0f / 60, 1000.0f / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetFrameClock();
        for (size_t i = 1; i < c.swaps.size(); ++i) {
            EXPECT_LE(rawFrameStep(c.swaps[i], c.swaps[i - 1]), MAX_FRAME_STEP);
            recordFrameTime(wallFrameTime(c.swaps[i], c.swaps[i - 1]));
        }
        tickPerfSnapshot(0.1f, nullptr);
        EXPECT_NEAR(g_perfSnap.fpsAvg, c.fps, 0.01f);
        EXPECT_NEAR(g_perfSnap.frameMsAvg, c.avgMs, 0.01f);
        EXPECT_NEAR(g_perfSnap.frameMsBest, c.bestMs, 0.01f);
        EXPECT_NEAR(g_perfSnap.frameMsWorst, c.worstMs, 0.01f);
    }
    EXPECT_EQ(wallFrameTime(5.0, 6.0), 0.0f) << "a clock that steps back";
    EXPECT_NEAR(wallFrameTime(7.5, 0.0), 7.5f, 1e-6f) << "a stall is kept whole";
    EXPECT_EQ(wallFrameTime(1000.0, 0.0), static_cast<float>(MAX_RECORDED_FRAME));
}

TEST_F(FrameClockTest, EmptyHistoryGivesZeroFps) {
    const FrameHistoryStats s = frameHistoryStats();
    EXPECT_EQ(s.fps, 0.0f);
    EXPECT_EQ(s.avgMs, 0.0f);
    EXPECT_EQ(s.measured, 0);
}

TEST_F(FrameClockTest, ASlotOfNothingMeasuredIsNoBestFrame) {
    // A clock that stepped back records 0: not a frame of 0.00 ms.
    recordFrameTime(wallFrameTime(5.0, 6.0));
    FrameHistoryStats s = frameHistoryStats();
    EXPECT_EQ(s.measured, 0);
    EXPECT_EQ(s.bestMs, 0.0f);
    recordFrameTime(0.020f);
    recordFrameTime(0.030f);
    s = frameHistoryStats();
    EXPECT_EQ(s.measured, 2);
    EXPECT_NEAR(s.bestMs, 20.0f, 1e-4);
    EXPECT_NEAR(s.avgMs, 25.0f, 1e-4);
    EXPECT_NEAR(s.worstMs, 30.0f, 1e-4);
    tickPerfSnapshot(1.0f, nullptr);
    EXPECT_EQ(g_perfSnap.framesMeasured, 2);
}

TEST_F(FrameClockTest, SlowMotionScalesDtAndEndsOnItsFrame) {
    g_slowMoTimer = 0.35f;
    g_slowMoFactor = 0.35f;
    const float raw = 1.0f / 60.0f;
    float game = 0.0f, wall = 0.0f;
    int frames = 0;
    while (g_slowMoTimer > 0.0f) {
        const float before = g_slowMoTimer;
        const float dt = applySlowMotion(raw);
        if (before - raw <= 0.0f) {
            // The frame on which the timer runs out already runs at full speed.
            EXPECT_EQ(g_slowMoFactor, 1.0f);
            EXPECT_FLOAT_EQ(dt, raw);
        } else {
            EXPECT_FLOAT_EQ(dt, raw * 0.35f);
        }
        game += dt;
        wall += raw;
        ASSERT_LT(++frames, 100);
    }
    EXPECT_NEAR(wall, 0.35f, raw);
    EXPECT_NEAR(game, 0.35f * 0.35f, 2 * raw);
    EXPECT_FLOAT_EQ(applySlowMotion(raw), raw);  // over: dt is the raw step again
}

TEST_F(FrameClockTest, SnapshotIsTakenOnTheFirstFrameThenEveryQuarterSecond) {
    recordFrameTime(0.02f);
    tickPerfSnapshot(0.02f, nullptr);
    EXPECT_NEAR(g_perfSnap.frameMsAvg, 20.0f, 1e-4);
    EXPECT_EQ(g_perfSnap.chunksLoaded, 0);

    recordFrameTime(0.04f);  // average 30 ms, but no snapshot until 0.25 s have passed
    for (int i = 0; i < 12; ++i) tickPerfSnapshot(0.02f, nullptr);
    EXPECT_NEAR(g_perfSnap.frameMsAvg, 20.0f, 1e-4);
    tickPerfSnapshot(0.02f, nullptr);
    EXPECT_NEAR(g_perfSnap.frameMsAvg, 30.0f, 1e-4);
}

TEST_F(FrameClockTest, SnapshotCountsChunksMeshesAndTriangles) {
    World w(WorldThreads::None);
    Chunk* a = addChunk(w, 0, 0);
    a->opaqueMesh.count = 301;       // 100 triangles (integer division per chunk)
    a->waterMesh.count = 30;         // water and lava add up
    a->lavaMesh.count = 3;
    a->transparentMesh.count = 6;
    a->needsRemesh.store(true);
    Chunk* b = addChunk(w, 1, 0);
    b->lodMesh.count = 12;
    b->generated.store(false);

    const PerfSnapshot s = takePerfSnapshot(&w);
    EXPECT_EQ(s.chunksLoaded, 2);
    EXPECT_EQ(s.pendingMesh, 1);
    EXPECT_EQ(s.pendingGen, 1);
    EXPECT_EQ(s.trisMain, 100);
    EXPECT_EQ(s.trisWater, 11);
    EXPECT_EQ(s.trisGlass, 2);
    EXPECT_EQ(s.trisLod, 4);
    EXPECT_EQ(s.trisTotal, 117);
    EXPECT_EQ(s.drawCalls, 5);
    EXPECT_EQ(s.chunkRamMB, 0u) << "two eighth-of-a-megabyte chunks make a quarter of a megabyte";
}

// A chunk record holds 65536 two-byte cells (an eighth of a megabyte) and a
// little bookkeeping; its water and lava levels live apart, only where set.
// Whole megabytes of n chunks, worked out by hand for any record size from
// 131072 to 139263 bytes.
TEST_F(FrameClockTest, ChunkMemoryCountsWholeMegabytes) {
    ASSERT_GE(sizeof(Chunk), 131072u);
    ASSERT_LT(sizeof(Chunk), 131072u + 8192u) << "the chunk record grew: the rows below need new values";
    struct Row {
        int chunks;
        size_t mb;
    } rows[] = {{1, 0}, {7, 0}, {8, 1}, {15, 1}, {16, 2}, {24, 3}};
    for (const Row& r : rows) {
        World w(WorldThreads::None);
        for (int i = 0; i < r.chunks; ++i) addChunk(w, i, 0);
        EXPECT_EQ(takePerfSnapshot(&w).chunkRamMB, r.mb) << r.chunks << " chunks";
    }
}

}  // namespace
