#include <gtest/gtest.h>

#include <cstdlib>

#include "core/clock_scale.h"

namespace {

TEST(ClockScale, OnlyANumberFromOneToAThousandSpeedsAClock) {
    struct Case {
        const char* text;
        float expected;
    } cases[] = {
        {nullptr, 1.0f},   // unset: a player's game
        {"", 1.0f},
        {"1", 1.0f},
        {"40", 40.0f},
        {"2.5", 2.5f},
        {"1000", 1000.0f},
        {"1000.5", 1.0f},  // past the ceiling: ignored, not clamped
        {"0.5", 1.0f},     // a clock is never slowed
        {"0", 1.0f},
        {"-20", 1.0f},
        {"fast", 1.0f},
        {"40x", 1.0f},     // trailing junk: the whole text must be the number
        {"nan", 1.0f},
        {"inf", 1.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(parseClockScale(c.text), c.expected) << (c.text ? c.text : "(unset)");
}

TEST(ClockScale, ReadsTheNamedVariable) {
    ::setenv("DM_TEST_CLOCK_SCALE", "25", 1);
    EXPECT_EQ(clockScaleFromEnv("DM_TEST_CLOCK_SCALE"), 25.0f);
    ::unsetenv("DM_TEST_CLOCK_SCALE");
    EXPECT_EQ(clockScaleFromEnv("DM_TEST_CLOCK_SCALE"), 1.0f);
}

}  // namespace
