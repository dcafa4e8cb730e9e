// The waypoint functions the quests and the mods call.
#include <gtest/gtest.h>

#include "core/waypoints.h"

TEST(Waypoints, AddTwiceRemoveOnce) {
    g_waypoints.clear();
    addWaypoint("camp", 1.0f, 200.0f, 2.0f, 1.0f, 0.5f, 0.25f);
    addWaypoint("mine", 5.0f, 0.0f, 6.0f, 0.0f, 0.0f, 1.0f);
    addWaypoint("camp", 3.0f, 64.0f, 4.0f, 0.0f, 1.0f, 0.0f);
    addWaypoint("well", 7.0f, 0.0f, 8.0f, 1.0f, 1.0f, 1.0f);
    ASSERT_EQ(g_waypoints.size(), 4u);
    // The height is dropped: the marker keeps x and z only.
    EXPECT_EQ(g_waypoints[0].x, 1.0f);
    EXPECT_EQ(g_waypoints[0].z, 2.0f);
    EXPECT_EQ(g_waypoints[0].g, 0.5f);

    removeWaypoint("nowhere");
    EXPECT_EQ(g_waypoints.size(), 4u);
    removeWaypoint("camp");
    ASSERT_EQ(g_waypoints.size(), 2u);
    EXPECT_EQ(g_waypoints[0].name, "mine");
    EXPECT_EQ(g_waypoints[1].name, "well");
    g_waypoints.clear();
}
