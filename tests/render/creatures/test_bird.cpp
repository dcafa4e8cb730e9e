// The Bird (and Crow): wing beat and tail from the raw phase, legs only while idle.
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

std::vector<DecodedBox> bird(const NPC& n, float t) { return build(&CreatureRenderer::renderBird, n, t); }

// Boxes: 0 body, 1 breast, 2 head, 3-4 beak, 5-10 eye ring, pupil and glint
// per side, 11 tail base, 12-14 feathers, 15-18 wing and tip per side, then
// (idle only) 19-26 leg and three toes per side, then the accents.
TEST(Bird, AtPhaseZeroWingsAreLevelAndTheTailLifted) {
    const auto b = bird(NPC{}, 0.0f);
    for (int i = 15; i < 19; ++i) expectNear(axisX(b[i]), {1, 0, 0}, "wing box " + std::to_string(i));
    expectNear(axisZ(b[11]), {0, -std::sin(0.15f), std::cos(0.15f)}, "tail lifted 0.15");
    expectNear(b[11].centre, {0, 0.22f + 0.06f * std::sin(0.15f), -0.18f - 0.06f * std::cos(0.15f)},
               "tail base centre");
    expectNear(b[15].centre, {-0.21f, 0.29f, 0.02f}, "-x wing first");
    expectNear(b[16].centre, {-0.39f, 0.28f, 0.02f}, "-x wing tip");
}

TEST(Bird, WingsBeatTogetherFromThePhase) {
    const float t = 3.1415927f / 36.0f;  // sin(18 t) = 1: f = 0.5
    const auto b = bird(NPC{}, t);
    // Each wing turns by k f about z, the tip a further 0.4 k f: both outer ends rise.
    EXPECT_NEAR(angleBetween(b[15].ex, {1, 0, 0}), 0.5f, 1e-4f);
    EXPECT_NEAR(angleBetween(b[17].ex, {1, 0, 0}), 0.5f, 1e-4f);
    EXPECT_NEAR(angleBetween(b[16].ex, {1, 0, 0}), 0.7f, 1e-4f);
    EXPECT_GT(b[16].centre.y, 0.4f);
    EXPECT_GT(b[18].centre.y, 0.4f);
    EXPECT_NEAR(b[16].centre.x, -b[18].centre.x, 1e-6f);
    // The tail bobs by 0.04 sin(2 t).
    EXPECT_NEAR(std::atan2(-axisZ(b[11]).y, axisZ(b[11]).z), 0.15f + 0.04f * std::sin(2.0f * t), 1e-5f);
}

TEST(Bird, IdleStandsLevelOnItsLegsAndFlightTipsTheBody) {
    const struct {
        int state;
        size_t boxes;
        float pitch;
    } cases[] = {{Idle, 27, 0.0f}, {Wander, 19, -0.15f}, {Flee, 19, -0.15f}, {Chase, 19, -0.15f}};
    for (const auto& c : cases) {
        NPC n;
        n.state = c.state;
        const auto b = bird(n, 0.7f);
        ASSERT_EQ(b.size(), c.boxes) << "state " << c.state;
        expectNear(axisY(b[0]), {0, std::cos(c.pitch), std::sin(c.pitch)}, "body pitch");
        expectNear(axisY(b[1]), {0, std::cos(c.pitch), std::sin(c.pitch)}, "breast pitch");
        expectNear(axisY(b[2]), {0, 1, 0}, "the head does not tip");
        expectNear(b[2].centre, {0, 0.36f, 0.14f}, "head");
    }
    NPC idle;
    const auto b = bird(idle, 0.0f);
    expectNear(b[19].centre, {-0.08f, 0.08f, 0.04f}, "-x leg");
    expectNear(b[19].size(), {0.08f, 0.04f, 0.04f}, "the leg is wider than tall");
    expectNear(axisZ(b[20]), {std::sin(-0.4f), 0, std::cos(-0.4f)}, "first toe turned -0.4");
    expectNear(b[21].centre, {-0.1f, 0.05f, 0.09f}, "middle toe");
}

TEST(Bird, FixedColoursAndAccents) {
    NPC n = withTint(0.12f, 0.12f, 0.15f);
    n.evolutionStage = 2;
    n.state = Wander;
    const auto b = bird(n, 0.0f);
    ASSERT_EQ(b.size(), 23u);
    expectNear(b[1].color, {0.132f, 0.114f, 0.12f}, "breast");
    expectNear(b[3].color, {0.85f, 0.65f, 0.1f}, "a crow's beak is a bird's");
    expectNear(b[5].color, {0.9f, 0.7f, 0.1f}, "eye ring");
    expectNear(b[12].color, {0.0864f, 0.0864f, 0.108f}, "feather");
    expectNear(b[19].centre, {-0.09f, 0.72f, 0.22f}, "gem stud -x");
    expectNear(b[20].centre, {0.09f, 0.72f, 0.22f}, "gem stud +x");
    expectNear(b[21].centre, {0, 0.86f, 0}, "crest gem");
    expectNear(b[22].centre, {0, 0.56f, -0.28f}, "tail gem");
}

}  // namespace
