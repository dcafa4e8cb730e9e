// The frame's notices step: nothing reaches the screen while no notice is
// live (the boxes themselves: tests/ui/hud/test_quest_notices.cpp).
#include <gtest/gtest.h>

#include "app/notice_flush.h"
#include "app/overlay_flush.h"

namespace {

struct NoticesTest : ::testing::Test {
    void SetUp() override { g_questNotifs.clear(); }
    void TearDown() override { g_questNotifs.clear(); }
};

TEST_F(NoticesTest, AnEmptyListDrawsNothing) {
    // Flushes counted where the frame's 2D lists reach the screen.
    int flushes = 0;
    const OverlayFlush saved = g_overlayFlush;
    g_overlayFlush = [&](const std::vector<float>&, const std::vector<float>&, int, int) { ++flushes; };
    drawQuestNotifications(1280, 720, 0.016f);
    EXPECT_EQ(flushes, 0) << "nothing to show";
    EXPECT_TRUE(g_questNotifs.empty());
    notifyFront("gone", 0.01f, 1, 1, 1);
    drawQuestNotifications(1280, 720, 0.016f);  // expires during aging
    EXPECT_EQ(flushes, 0) << "a notice that ran out while aging is not drawn";
    EXPECT_TRUE(g_questNotifs.empty());
    notifyFront("stays", 1.0f, 1, 1, 1);
    drawQuestNotifications(1280, 720, 0.016f);
    EXPECT_EQ(flushes, 1) << "a live notice is drawn in one flush";
    g_overlayFlush = saved;
}

}  // namespace
