#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ui/frontend/front_end_pacing.h"

// The front end's frame cap: the rate it draws at, the wait for input it
// asks for after each frame, and the slower pace of a screen left alone.

namespace {

TEST(FrontEndPacing, RateFollowsTheDisplayWithinPlausibleBounds) {
    struct Case {
        int displayHz, expected;
    };
    const Case cases[] = {
        {60, 60},  {75, 75},  {144, 144}, {FRONT_END_LOWEST_RATE, FRONT_END_LOWEST_RATE},
        {FRONT_END_HIGHEST_RATE, FRONT_END_HIGHEST_RATE},
        // Unknown (GLFW says 0), nonsense or implausible rates fall back to 60.
        {0, 60},   {-1, 60},  {29, 60},   {241, 60}, {100000, 60},
    };
    for (const Case& c : cases) EXPECT_EQ(frontEndFrameRate(c.displayHz), c.expected) << c.displayHz << " Hz";
    EXPECT_DOUBLE_EQ(FrontEndPacer(0).frameSeconds(), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(FrontEndPacer(144).frameSeconds(), 1.0 / 144.0);
}

TEST(FrontEndPacing, WaitIsTheRestOfTheFramesShare) {
    struct Case {
        const char* what;
        double began, now, expected;
    };
    const double share = 1.0 / 60.0;
    const Case cases[] = {
        {"a frame that took no time", 10.0, 10.0, share},
        {"a 2 ms frame", 10.0, 10.002, share - 0.002},
        {"a frame that took its whole share", 10.0, 10.0 + share, 0.0},
        {"a slow frame goes on at once", 10.0, 10.5, 0.0},
        {"a clock set back waits one share at most", 10.0, 9.0, share},
    };
    for (const bool slowWhenIdle : {false, true}) {
        for (const Case& c : cases) {
            // A screen just opened is lively, whether or not it slows later.
            FrontEndPacer pacer(60, slowWhenIdle);
            pacer.beginFrame(c.began);
            EXPECT_FALSE(pacer.idle(c.now)) << c.what;
            EXPECT_NEAR(pacer.waitAfterFrame(c.now), c.expected, 1e-9) << c.what;
        }
    }
}

// A platform whose wait lasts its whole time unless an input is due first;
// it records every wait asked for.
struct FakePlatform {
    double clock = 0.0;
    std::vector<double> inputs;  // times of input, in order
    std::vector<double> waits;
    double wait(double seconds) {
        waits.push_back(seconds);
        const double end = clock + seconds;
        const auto next = std::find_if(inputs.begin(), inputs.end(), [this](double t) { return t > clock; });
        clock = next != inputs.end() && *next < end ? *next : end;
        return clock;
    }
    // Frames of `drawSeconds` each until the clock reaches `until`; how many.
    int run(FrontEndPacer& pacer, double until, double drawSeconds = 0.002) {
        int frames = 0;
        while (clock < until) {
            pacer.beginFrame(clock);
            clock += drawSeconds;
            ++frames;
            pacer.pace(clock, [this](double s) { return wait(s); });
        }
        return frames;
    }
};

TEST(FrontEndPacing, AsksThePlatformToWaitOnlyAfterAQuickFrame) {
    FrontEndPacer pacer(50);
    FakePlatform p;
    const auto waitFor = [&p](double s) { return p.wait(s); };
    pacer.beginFrame(1.0);
    p.clock = 1.005;
    pacer.pace(p.clock, waitFor);  // 5 ms of a 20 ms share
    pacer.beginFrame(2.0);
    p.clock = 2.030;
    pacer.pace(p.clock, waitFor);  // slower than its share: no wait
    ASSERT_EQ(p.waits.size(), 1u);
    EXPECT_NEAR(p.waits[0], 0.015, 1e-9);
}

// Quick frames on a screen that never slows: a second holds the display's
// rate of frames, not hundreds, however long nobody touches it.
TEST(FrontEndPacing, QuickFramesAreHeldToTheRate) {
    for (const int rate : {60, 144}) {
        FrontEndPacer pacer(rate);
        FakePlatform p;
        EXPECT_NEAR(p.run(pacer, 1.0), rate, 1) << rate << " Hz";
        EXPECT_NEAR(p.run(pacer, 5.0), 4 * rate, 1) << rate << " Hz, left alone";
    }
}

// A title screen left alone: the full rate for its first second, then four
// pictures a second; a key brings the full rate back at once, its frame
// drawn the moment it comes, and for a second after it.
TEST(FrontEndPacing, AScreenLeftAloneSlowsAndInputWakesIt) {
    FrontEndPacer pacer(60, true);
    FakePlatform p;
    EXPECT_NEAR(p.run(pacer, FRONT_END_LIVELY_SECONDS), 60, 1);
    EXPECT_TRUE(pacer.idle(p.clock + 0.01));
    const int idleFrames = p.run(pacer, FRONT_END_LIVELY_SECONDS + 4.0);
    EXPECT_NEAR(idleFrames, 4.0 / FRONT_END_IDLE_FRAME_SECONDS, 1);

    const double key = p.clock + 0.1;
    p.inputs.push_back(key);
    p.run(pacer, key);  // the idle wait cut short by the key
    EXPECT_DOUBLE_EQ(p.clock, key);
    EXPECT_FALSE(pacer.idle(p.clock));
    // The frame that draws the key begins at once, then the full rate for a second.
    EXPECT_NEAR(p.run(pacer, key + FRONT_END_LIVELY_SECONDS), 60, 1);
    EXPECT_NEAR(p.run(pacer, key + FRONT_END_LIVELY_SECONDS + 2.0), 2.0 / FRONT_END_IDLE_FRAME_SECONDS, 1);
}

// The workshop's title card moves by itself: the full rate however long
// nobody touches it; once it gives way to a still page, that page slows at
// once (nobody has touched the screen for seconds).
TEST(FrontEndPacing, AScreenThatMovesByItselfKeepsTheRateUntilItStops) {
    FrontEndPacer pacer(60);
    FakePlatform p;
    EXPECT_NEAR(p.run(pacer, 3.0), 180, 1);
    EXPECT_FALSE(pacer.idle(p.clock));
    pacer.setSlowWhenIdle(true);
    EXPECT_TRUE(pacer.idle(p.clock));
    EXPECT_NEAR(p.run(pacer, 5.0), 2.0 / FRONT_END_IDLE_FRAME_SECONDS, 1);
}

}  // namespace
