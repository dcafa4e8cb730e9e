// The I that opens the creative palette is not typed into its search field;
// letters typed after it are.
#include "input/input_fixture.h"

namespace {

using CreativeOpeningKey = InputGame;

TEST_F(CreativeOpeningKey, OpeningPressLeavesSearchEmptyAndLaterLettersFilter) {
    g_gameMode = "creative";
    typeKey(GLFW_KEY_I, 'i');
    ASSERT_TRUE(inventory.creativeOpen);
    EXPECT_EQ(creative.searchText, "");
    keyCallback(nullptr, GLFW_KEY_I, 0, GLFW_RELEASE, 0);
    typeText("sto");
    EXPECT_EQ(creative.searchText, "sto");
    rebuildBlockFilter(creative);
    ASSERT_FALSE(creative.blockFilter.empty());
    EXPECT_EQ(creative.blockFilter.front(), B_STONE);
}

TEST_F(CreativeOpeningKey, PressWithoutItsCharacterDropsNothingLater) {
    g_gameMode = "creative";
    press(GLFW_KEY_I);  // a layout that sends no character for the key
    ASSERT_TRUE(inventory.creativeOpen);
    keyCallback(nullptr, GLFW_KEY_I, 0, GLFW_RELEASE, 0);
    typeText("x");
    EXPECT_EQ(creative.searchText, "x");
}

TEST_F(CreativeOpeningKey, ClosingPressIsNotSwallowedForOtherFields) {
    g_gameMode = "creative";
    typeKey(GLFW_KEY_I, 'i');
    ASSERT_TRUE(inventory.creativeOpen);
    press(GLFW_KEY_ESCAPE);
    ASSERT_FALSE(inventory.creativeOpen);
    g_chatOpen = true;
    charCallback(nullptr, 'h');
    EXPECT_EQ(g_chatLine, "h");
}

}  // namespace
