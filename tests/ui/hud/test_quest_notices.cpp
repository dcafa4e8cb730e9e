// The notices' boxes: at most five, newest first, the ones behind shown as
// the front ones age out, the last half second's fade and where the shapes sit.
#include <gtest/gtest.h>

#include "core/notices.h"
#include "kit/overlay.h"
#include "ui/hud/quest_notices.h"

namespace {

struct NoticesTest : ::testing::Test {
    void SetUp() override { g_questNotifs.clear(); }
    void TearDown() override { g_questNotifs.clear(); }
};

// Alpha of the first vertex of quad q in an overlay list.
float quadAlpha(const std::vector<float>& list, size_t q) { return list[q * PM_FLOATS_PER_QUAD + 7]; }

TEST_F(NoticesTest, AtMostFiveAreLaidOutStackedDownFromTheUpperMiddle) {
    for (int i = 0; i < 8; ++i) notifyFront("notice " + std::to_string(i), 10.0f, 1, 1, 1);
    const auto boxes = layoutQuestNotifs(1280, 720);
    ASSERT_EQ(boxes.size(), 5u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_FLOAT_EQ(boxes[i].y, 0.72f * 720.0f - 34.0f * static_cast<float>(i));
        EXPECT_EQ(boxes[i].notice->text, "notice " + std::to_string(7 - i)) << "newest first";
        EXPECT_FLOAT_EQ(boxes[i].w, 8.0f * 8.0f + 20.0f);  // the text's own width and ten either side
        EXPECT_FLOAT_EQ(boxes[i].x, (1280.0f - boxes[i].w) * 0.5f);
    }
}

TEST_F(NoticesTest, AgingDropsExpiredNoticesAndShowsTheOnesBehind) {
    for (int i = 0; i < 5; ++i) notifyFront("front", 1.0f, 1, 1, 1);
    notifyBack("behind", 3.0f, 1, 1, 1);
    notifyFront("too short", 0.01f, 1, 1, 1);
    notifyFront("spent", 0.0f, 1, 1, 1);

    ageQuestNotifs(0.016f);
    ASSERT_EQ(g_questNotifs.size(), 6u) << "the two short ones go without being drawn";
    auto boxes = layoutQuestNotifs(800, 600);
    for (const auto& b : boxes) EXPECT_NE(b.notice->text, "behind");

    ageQuestNotifs(1.0f);
    boxes = layoutQuestNotifs(800, 600);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].notice->text, "behind");
    EXPECT_FLOAT_EQ(boxes[0].y, 0.72f * 600.0f);
}

TEST_F(NoticesTest, TheLastHalfSecondFades) {
    struct Case {
        float left, fade;
    } cases[] = {{2.0f, 1.0f}, {0.5f, 1.0f}, {0.25f, 0.5f}, {0.1f, 0.2f}};
    for (const Case& c : cases) {
        g_questNotifs.clear();
        notifyFront("x", c.left, 0.2f, 0.4f, 0.6f);
        const auto boxes = layoutQuestNotifs(640, 480);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_FLOAT_EQ(boxes[0].fade, c.fade) << c.left;

        std::vector<float> rects, glyphs;
        buildQuestNotifs(boxes, rects, glyphs);
        ASSERT_EQ(rects.size(), 2u * PM_FLOATS_PER_QUAD);  // box and accent bar
        ASSERT_EQ(glyphs.size(), 1u * PM_FLOATS_PER_QUAD);
        EXPECT_NEAR(quadAlpha(rects, 0), 0.88f * c.fade, 1e-6);
        EXPECT_NEAR(quadAlpha(rects, 1), c.fade, 1e-6);
        EXPECT_NEAR(quadAlpha(glyphs, 0), c.fade, 1e-6);
        EXPECT_FLOAT_EQ(glyphs[4], 0.2f) << "text takes the notice's colour";
    }
}

TEST_F(NoticesTest, ShapesSitWhereTheBoxSays) {
    notifyFront("", 3.0f, 1.0f, 0.5f, 0.0f);  // an empty text still gets a 20-pixel box and its bar
    const auto boxes = layoutQuestNotifs(1000, 500);
    std::vector<float> rects, glyphs;
    buildQuestNotifs(boxes, rects, glyphs);
    EXPECT_TRUE(glyphs.empty());
    ASSERT_EQ(rects.size(), 2u * PM_FLOATS_PER_QUAD);
    // Lower-left and upper-right corners of the box, then of the bar.
    EXPECT_FLOAT_EQ(rects[0], 490.0f);
    EXPECT_FLOAT_EQ(rects[1], 360.0f);
    EXPECT_FLOAT_EQ(rects[2 * 8 + 0], 510.0f);
    EXPECT_FLOAT_EQ(rects[2 * 8 + 1], 386.0f);
    const float* bar = &rects[PM_FLOATS_PER_QUAD];
    EXPECT_FLOAT_EQ(bar[1], 384.0f);
    EXPECT_FLOAT_EQ(bar[2 * 8 + 1], 386.0f);
    EXPECT_FLOAT_EQ(bar[4], 1.0f);
    EXPECT_FLOAT_EQ(bar[5], 0.5f);
}

}  // namespace
