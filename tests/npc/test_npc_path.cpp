#include "body_fixture.h"
#include "npc/jobs/path_search.h"

// Path search and the follower on the stone field of the body fixture, on both
// sides of zero.
struct Path : BodyWorld {
    static constexpr int FEET = TOP + 1;
    PathSearch search{world};
    NPC walker;

    void SetUp() override {
        BodyWorld::SetUp();
        walker = body(MobKind::Human, 5.5f, FEET, 5.5f);
        walker.onGround = true;
    }
    glm::vec3 centre(int x, int y, int z) const { return s.pt(x + 0.5f, static_cast<float>(y), z + 0.5f); }
    bool follow(glm::vec3 target) {
        return followPath(walker, walker.buildTask, search, mobDesc(walker.kind), DT, world, target);
    }
    // Walls two high all round the local square [x0..x1] x [z0..z1].
    void ring(int x0, int z0, int x1, int z1) {
        s.wall(x0, z0, x1, z0, TOP, 2);
        s.wall(x0, z1, x1, z1, TOP, 2);
        s.wall(x0, z0, x0, z1, TOP, 2);
        s.wall(x1, z0, x1, z1, TOP, 2);
    }
};

TEST_P(Path, StartAndGoalInOneColumnGiveNoPathAndAStraightWalk) {
    walker.pos = s.pt(5.05f, FEET, 5.05f);
    const glm::vec3 goal = s.pt(5.95f, FEET + 3.0f, 5.95f);
    EXPECT_TRUE(search(walker.pos, goal).empty());
    const glm::vec3 before = walker.pos;
    EXPECT_FALSE(follow(goal));
    ASSERT_EQ(walker.buildTask.path.size(), 1u);
    EXPECT_EQ(walker.buildTask.path[0], goal);
    const glm::vec3 moved = s.local(walker.pos) - s.local(before);
    EXPECT_GT(moved.x, 0.0f);
    EXPECT_NEAR(moved.x, moved.z, 1e-5f);
}

TEST_P(Path, LedgeIsClimbedOnlyWhereItStandsInFront) {
    s.wall(8, 0, 8, 12, TOP, 1);  // a one-block ledge across the way
    const std::vector<glm::vec3> path = search(walker.pos, s.pt(12.5f, FEET, 5.5f));
    ASSERT_EQ(path.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(path[i], centre(5 + i, 5 + i == 8 ? FEET + 1 : FEET, 5)) << i;
    // Every step moves one cell; every rise has its ledge block in front.
    for (size_t i = 1; i < path.size(); ++i) {
        const glm::vec3 a = s.local(path[i - 1]), b = s.local(path[i]);
        EXPECT_FLOAT_EQ(std::abs(b.x - a.x) + std::abs(b.z - a.z), 1.0f);
        if (b.y > a.y) EXPECT_NE(s.get(int(b.x), int(a.y), int(b.z)), B_AIR);
    }
}

TEST_P(Path, UnreachableOrFarGoalGivesTheSingleWaypoint) {
    ring(10, 10, 14, 14);
    const glm::vec3 cases[] = {s.pt(12.5f, FEET, 12.5f), s.pt(5.5f + 49.0f, FEET, 5.5f), s.pt(5.5f, FEET, 5.5f - 60.0f)};
    for (const glm::vec3& goal : cases) {
        EXPECT_TRUE(search(walker.pos, goal).empty());
        walker.buildTask = {};
        follow(goal);
        ASSERT_EQ(walker.buildTask.path.size(), 1u);
        EXPECT_EQ(walker.buildTask.path[0], goal);
    }
}

TEST_P(Path, GoalColumnInsideRockIsTheLastWaypoint) {
    s.fill(9, FEET, 5, 9, FEET + 8, 5, B_STONE);
    const std::vector<glm::vec3> path = search(walker.pos, s.pt(9.2f, 0.0f, 5.7f));
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path.back(), centre(9, FEET, 5));
}

TEST_P(Path, StartCellLeadsAndIsDroppedWithinPointNine) {
    walker.pos = s.pt(5.2f, FEET, 5.6f);
    const glm::vec3 goal = s.pt(9.5f, FEET, 5.5f);
    const std::vector<glm::vec3> path = search(walker.pos, goal);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path.front(), centre(5, FEET, 5));
    follow(goal);
    ASSERT_EQ(walker.buildTask.path.size(), 4u);
    EXPECT_EQ(walker.buildTask.path.front(), centre(6, FEET, 5));
}

TEST_P(Path, WalkerPushedAgainstAWallReplansAfter46StillFrames) {
    ring(8, 0, 14, 12);  // the goal sits inside: no path, a straight walk into the wall
    walker.pos = s.pt(7.95f, FEET, 5.5f);
    const glm::vec3 goal = s.pt(11.5f, FEET, 5.5f);
    for (int i = 1; i <= 45; ++i) {
        follow(goal);
        ASSERT_EQ(walker.buildTask.stuckFrames, i);
        ASSERT_FALSE(walker.buildTask.path.empty());
    }
    EXPECT_FLOAT_EQ(walker.velY, 8.5f);  // it tried to jump the wall
    follow(goal);
    EXPECT_TRUE(walker.buildTask.path.empty());
    EXPECT_EQ(walker.buildTask.stuckFrames, 0);
    follow(goal);
    EXPECT_EQ(walker.buildTask.path.size(), 1u);  // planned again
}

// The body, not just its centre, keeps out of walls: it never sinks into the
// ledge and so rises over it.
TEST_P(Path, WalkerCrossesALedgeAndArrives) {
    s.wall(8, 0, 8, 12, TOP, 1);
    s.wall(3, 8, 12, 8, TOP, 2);  // a wall to walk round as well
    const glm::vec3 goal = s.pt(10.5f, FEET, 11.5f);
    bool arrived = false;
    for (int i = 0; i < 400 && !arrived; ++i) {
        arrived = follow(goal);
        NPCManager::applyPhysics(walker, DT, world);
    }
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(embedded(walker));
}

INSTANTIATE_TEST_SUITE_P(BothSides, Path, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Negative" : "Positive"; });
