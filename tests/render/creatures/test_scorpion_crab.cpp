// The Scorpion and the Crab: eight legs on their own clocks, curling tail and
// pinching claws, read back box by box.
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// Boxes in emission order: the -x legs come first, front to back.
constexpr size_t SCORPION_LEGS = 11, CRAB_LEGS = 6;

TEST(Scorpion, TailCurlsToTheStinger) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderScorpion, n, 0.0f);
    const float bends[4] = {-0.6f, -0.78f, -0.96f, -1.14f};
    // Each bend is relative to the segment before; the first to the model.
    for (int j = 0; j < 4; ++j) {
        const glm::vec3 y = j == 0 ? axisY(b[6]) : dirIn(axisY(b[6 + j]), b[5 + j]);
        EXPECT_NEAR(std::atan2(y.z, y.y), bends[j], 1e-4f) << "segment " << j;
    }
    // The stinger's box hangs 0.08 up its frame from the frame origin.
    expectNear(b[10].centre - 0.08f * axisY(b[10]), {0, 0.3027f, -1.1653f}, "stinger frame origin", 1e-4f);
    expectNear(b[10].color, {0.60f, 0.20f, 0.10f}, "stinger");
}

TEST(Scorpion, StingerGemRidesTheStinger) {
    NPC n;
    n.evolutionStage = 2;
    n.tailPhase = 1.2f;
    const auto b = build(&CreatureRenderer::renderScorpion, n, 0.3f);
    ASSERT_EQ(b.size(), 39u);
    // Stinger frame origin, then 0.20 further up it.
    const glm::vec3 origin = b[10].centre - 0.08f * axisY(b[10]);
    expectNear(b[12].centre, origin + 0.20f * axisY(b[10]), "stinger gem");
    // The eye gems enclose the eyes drawn last.
    expectNear(b[13].centre, b[37].centre, "-x eye gem");
    expectNear(b[14].centre, b[38].centre, "+x eye gem");
    expectNear(b[37].color, {0.05f, 0.80f, 0.05f}, "eye");
}

TEST(Scorpion, PincersOpenWithOnePinchSign) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderScorpion, n, 0.5f);
    // Every leg lifts by 0.3 sin 4, about -0.2270.
    for (size_t i = 0; i < 8; ++i) {
        const auto& upper = b[SCORPION_LEGS + 2 * i];
        const float s = i < 4 ? -1.0f : 1.0f;
        EXPECT_NEAR(upper.centre.y, 0.24f + s * 0.12f * std::sin(0.3f * std::sin(4.0f)), 1e-5f) << "leg " << i;
        // The lower leg turns back by the lift and stays level.
        EXPECT_NEAR(axisX(b[SCORPION_LEGS + 2 * i + 1]).y, 0.0f, 1e-5f) << "leg " << i;
    }
    const size_t claws = SCORPION_LEGS + 16;
    EXPECT_NEAR(yawIn(b[claws + 1], b[claws]), -0.0532f, 1e-4f);
    EXPECT_NEAR(yawIn(b[claws + 2], b[claws]), 0.0532f, 1e-4f);
    EXPECT_NEAR(yawIn(b[claws + 4], b[claws + 3]), 0.4468f, 1e-4f);
    EXPECT_NEAR(yawIn(b[claws + 5], b[claws + 3]), -0.4468f, 1e-4f);
}

TEST(Scorpion, LegColoursFromTheRedChannel) {
    NPC n = withTint(0.5f, 0.1f, 0.9f);
    const auto b = build(&CreatureRenderer::renderScorpion, n);
    expectNear(b[SCORPION_LEGS].color, {0.575f, 0.5175f, 0.46f}, "upper leg");
    expectNear(b[SCORPION_LEGS + 1].color, {0.5175f, 0.46f, 0.4025f}, "lower leg");
    expectNear(b[6].color, {0.5f, 0.09f, 0.9f}, "tail");
}

TEST(Crab, EachLegRunsOnItsOwnClock) {
    const struct {
        int clock;
        size_t leg;  // in emission order
    } cases[] = {{0, 4}, {4, 0}, {3, 7}, {7, 3}};
    for (const auto& c : cases) {
        NPC n;
        const auto rest = build(&CreatureRenderer::renderCrab, n, 0.0f);
        n.legPhase[c.clock] = 1.0f;
        const auto b = build(&CreatureRenderer::renderCrab, n, 0.0f);
        const float a = 0.35f * std::sin(1.0f);  // about 0.2945
        for (size_t i = 0; i < 8; ++i) {
            const auto& upper = b[CRAB_LEGS + 2 * i];
            const auto& lower = b[CRAB_LEGS + 2 * i + 1];
            if (i != c.leg) {
                expectNear(upper.centre, rest[CRAB_LEGS + 2 * i].centre, "still leg " + std::to_string(i));
                continue;
            }
            const float s = i < 4 ? -1.0f : 1.0f;
            // The lift turns the leg about its own z after the outward fan.
            EXPECT_NEAR(upper.centre.y, 0.20f + s * 0.14f * std::sin(a), 1e-5f) << "clock " << c.clock;
            EXPECT_NEAR(rollIn(lower, upper), -1.2f * a, 1e-4f) << "clock " << c.clock;  // about -0.3534
        }
    }
}

TEST(Crab, PincersAtPhaseHalf) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderCrab, n, 0.5f);
    const size_t claws = CRAB_LEGS + 16;
    // p = 0.15 sin 1.5, about 0.1496: upper pincers relative to the arm, lower ones to the upper.
    EXPECT_NEAR(yawIn(b[claws + 1], b[claws]), -0.1504f, 1e-4f);
    EXPECT_NEAR(yawIn(b[claws + 2], b[claws + 1]), 0.3008f, 1e-4f);
    EXPECT_NEAR(yawIn(b[claws + 4], b[claws + 3]), 0.4496f, 1e-4f);
    EXPECT_NEAR(yawIn(b[claws + 5], b[claws + 4]), -0.8992f, 1e-4f);
    // The pinch also raises the arms about their z axes.
    const float p = 0.15f * std::sin(1.5f);
    for (size_t arm : {claws, claws + 3}) EXPECT_NEAR(axisX(b[arm]).y, std::sin(p), 1e-5f);
}

TEST(EightLegs, EqualClocksRockTheBodySideToSide) {
    const struct {
        Builder build;
        size_t first;
        float amp, hipY, reach;
    } cases[] = {
        {&CreatureRenderer::renderScorpion, SCORPION_LEGS, 0.3f, 0.24f, 0.12f},
        {&CreatureRenderer::renderCrab, CRAB_LEGS, 0.35f, 0.20f, 0.14f},
    };
    for (const auto& c : cases) {
        NPC n;
        for (float& p : n.legPhase) p = 1.5707964f;
        const auto b = build(c.build, n, 0.0f);
        for (size_t i = 0; i < 8; ++i) {
            const float s = i < 4 ? -1.0f : 1.0f;
            // A positive lift raises the +x legs and lowers the -x legs.
            EXPECT_NEAR(b[c.first + 2 * i].centre.y, c.hipY + s * c.reach * std::sin(c.amp), 1e-5f) << "leg " << i;
        }
    }
}

TEST(Crab, GemsStandStill) {
    NPC n;
    n.evolutionStage = 2;
    const auto b = build(&CreatureRenderer::renderCrab, n, 0.9f);
    expectNear(b[29].centre, {-0.62f, 0.20f, 0.32f}, "-x claw gem");
    expectNear(b[30].centre, {0.62f, 0.20f, 0.32f}, "+x claw gem");
    expectNear(b[31].centre, {0, 0.34f, 0}, "back gem");
}

}  // namespace
