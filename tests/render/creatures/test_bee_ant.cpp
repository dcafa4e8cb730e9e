// The Bee and the Ant, read back box by box; both take the raw phase.
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

TEST(Bee, HoverAndWingsAtPhaseZero) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderBee, n, 0.0f);
    EXPECT_NEAR(b[0].centre.y, 0.22f, 1e-6f);
    // Per side: fore then hind, the -x side first.
    EXPECT_NEAR(rollOf(b[12]), -0.8f, 1e-5f);
    EXPECT_NEAR(rollOf(b[13]), -1.1f, 1e-5f);
    EXPECT_NEAR(rollOf(b[14]), 0.8f, 1e-5f);
    EXPECT_NEAR(rollOf(b[15]), 1.1f, 1e-5f);
    EXPECT_LT(b[12].centre.x, 0.0f);
}

TEST(Bee, TheWingsBeatWhileThePhaseRuns) {
    for (float phase : {0.3f, 7.1f, 100.0f}) {
        NPC n;
        n.evolutionStage = 2;
        const auto b = build(&CreatureRenderer::renderBee, n, phase);
        const float y = 0.22f + 0.04f * std::sin(4.0f * phase), f = std::sin(22.0f * phase);
        EXPECT_NEAR(b[0].centre.y, y, 1e-5f) << phase;
        EXPECT_NEAR(rollOf(b[12]), -(0.8f + 0.45f * f), 1e-4f) << phase;
        EXPECT_NEAR(rollOf(b[15]), 1.1f + 0.36f * f, 1e-4f) << phase;
        // The accents do not bob.
        expectNear(b[17].centre, {0, 0.28f, -0.38f}, "stinger accent");
        expectNear(b[18].centre, {-0.46f, 0.52f, 0.04f}, "-x wing-tip accent");
    }
}

TEST(Bee, ColoursNeverFlash) {
    NPC n = withTint(0.5f, 0.5f, 0.5f);
    n.hurtTimer = 0.5f;
    const auto b = build(&CreatureRenderer::renderBee, n);
    expectNear(b[0].color, {0.5f, 0.4f, 0.1f}, "thorax");
    expectNear(b[3].color, {0.1f, 0.1f, 0.05f}, "stripe");
    expectNear(b[6].color, {0.1f, 0.1f, 0.1f}, "stinger");
    expectNear(b[8].color, {0.1f, 0.05f, 0.1f}, "eye");
}

TEST(Ant, LegsRockInAWaveOnTheLiteralOffset) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderAnt, n, 0.0f);
    // Legs from box 10 on: per pair -x then +x, upper then lower. Lift is the
    // leg's turn about its own z, which shows as the rise of its x axis.
    for (int k = 0; k < 3; ++k)
        for (int side = 0; side < 2; ++side) {
            const float phi = (side == 0 ? 3.14f : 0.0f) + 1.2f * static_cast<float>(k);
            const auto& upper = b[9 + 4 * k + 2 * side];
            EXPECT_NEAR(std::asin(axisX(upper).y), 0.4f * std::sin(phi), 1e-5f) << "pair " << k << " side " << side;
        }
    // The front -x leg is lifted about 0.0006, not level.
    EXPECT_GT(std::asin(axisX(b[9]).y), 0.0005f);
    EXPECT_LT(b[9].centre.x, 0.0f);
}

TEST(Ant, HurtGlowsRed) {
    for (float hurt : {0.0f, 0.001f}) {
        NPC n = withTint(0.4f, 0.6f, 1.0f);
        n.hurtTimer = hurt;
        const auto b = build(&CreatureRenderer::renderAnt, n);
        const glm::vec3 base = hurt > 0.0f ? glm::vec3(1, 0.18f, 0.3f) : glm::vec3(0.4f, 0.6f, 1.0f);
        expectNear(b[0].color, base, "gaster");
        expectNear(b[1].color, base * 0.8f, "thorax");
        expectNear(b[10].color, base * 0.64f, "lower leg");
        expectNear(b[3].color, {0.05f, 0.05f, 0.05f}, "eye");
        expectNear(b[5].color, {0.2f, 0.15f, 0.15f}, "mandible");
    }
}

TEST(Ant, StageTwoAccentsPlusXFirst) {
    NPC n;
    n.evolutionStage = 2;
    const auto b = build(&CreatureRenderer::renderAnt, n, 0.4f);
    expectNear(b[22].centre, {0.04f, 0.34f, 0.38f}, "+x antenna accent");
    expectNear(b[23].centre, {-0.04f, 0.34f, 0.38f}, "-x antenna accent");
    expectNear(b[24].centre, {0, 0.22f, -0.14f}, "gaster band");
}

}  // namespace
