// The host's lines about refused edits: a burst, then one a second, the
// held-back ones counted in the next line shown.
#include <gtest/gtest.h>

#include <string>

#include "net/refusal_log.h"

TEST(RefusalLog, ABurstThenOneASecondWithTheHeldBackOnesCounted) {
    RefusalLog log;
    const glm::ivec3 cell{3, 107, -8};
    EXPECT_EQ(log.line(100.0, 2, cell, true, "out of reach"),
              "Network: player 2's placement at (3, 107, -8) refused (out of reach)");
    for (int i = 1; i < static_cast<int>(RefusalLog::BURST); ++i)
        EXPECT_FALSE(log.line(100.0, 2, cell, false, "protected").empty());
    // A flood in the same instant: nothing more is printed, all is counted.
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(log.line(100.0, 2, cell, true, "a body in the way"), "");
    EXPECT_EQ(log.heldBack(), 1000u);
    EXPECT_EQ(log.line(100.5, 2, cell, true, "x"), "");
    EXPECT_EQ(log.line(101.0, 7, {0, 0, 0}, false, "protected"),
              "Network: player 7's break at (0, 0, 0) refused (protected); 1001 more refused edits not shown");
    EXPECT_EQ(log.heldBack(), 0u);
    // A quiet spell refills the burst, never past it.
    EXPECT_NE(log.line(200.0, 2, cell, true, "x"), "");
    for (int i = 1; i < static_cast<int>(RefusalLog::BURST); ++i) EXPECT_NE(log.line(200.0, 2, cell, true, "x"), "");
    EXPECT_EQ(log.line(200.0, 2, cell, true, "x"), "");
    EXPECT_EQ(log.line(200.0, 2, cell, true, "x"), "");
    EXPECT_EQ(log.line(201.0, 2, cell, true, "x"),
              "Network: player 2's placement at (3, 107, -8) refused (x); 2 more refused edits not shown");
    // A clock that steps back gives nothing extra.
    EXPECT_EQ(log.line(150.0, 2, cell, true, "x"), "");
}
