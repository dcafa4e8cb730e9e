// The Sunfish, the Starfish and the Snail, and the Giant Bee: small builders
// that take the raw animation phase.
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// Checks four small creatures whose builders take the animation phase as an argument, so a pose is
// chosen by passing a number. build() returns boxes that are addressed by emission order, and
// rawBatch with sameBatch compares whole outputs where nothing at all may change. The expected
// values restate each builder's wave, colour and accent rules, so a changed amplitude, speed or
// box order has to be carried over here.
TEST(Sunfish, ArmsRippleAroundTheRim) {
    const struct {
        float phase;
        float bob;
    } cases[] = {{0.0f, 0.0f}, {1.0f, 0.02f * std::sin(0.6f)}};  // about 0.0113 at 1
    for (const auto& c : cases) {
        NPC n;
        const auto b = build(&CreatureRenderer::renderSunfish, n, c.phase);
        EXPECT_NEAR(b[0].centre.y, 0.08f + c.bob, 1e-6f);
        EXPECT_NEAR(b[1].centre.y, 0.16f + c.bob, 1e-6f);
        // The arms do not bob with the body.
        for (int i = 0; i < 12; ++i) {
            // Boxes 2 to 25 are twelve inner and outer pairs. Each arm runs 0.8 radians ahead of
            // the one before, and the outer piece moves further than the inner one, 0.045 against
            // 0.03.
            const float a = std::sin(2.0f * c.phase + 0.8f * static_cast<float>(i));
            EXPECT_NEAR(b[2 + 2 * i].centre.y, 0.06f + 0.03f * a, 1e-6f) << "inner " << i;
            EXPECT_NEAR(b[3 + 2 * i].centre.y, 0.05f + 0.045f * a, 1e-6f) << "outer " << i;
        }
    }
    NPC n;
    const auto b = build(&CreatureRenderer::renderSunfish, n, 0.0f);
    EXPECT_NEAR(b[2].centre.y, 0.06f, 1e-6f) << "arm 0 lies flat";
    // For arm 1 sin(0.8) is about 0.7174, giving 0.06 + 0.0215 here and 0.05 + 0.0323 for the
    // outer piece.
    EXPECT_NEAR(b[4].centre.y, 0.0815f, 1e-4f);
    EXPECT_NEAR(b[5].centre.y, 0.0823f, 1e-4f);
    // Arm 0 points forward; each next arm turns from +z toward +x.
    expectNear(b[2].centre, {0, 0.06f, 0.30f}, "arm 0");
    // 0.5235984 is a twelfth of a full turn, so arm 1 lies at x 0.15 and z about 0.26.
    EXPECT_NEAR(b[4].centre.x, 0.30f * std::sin(0.5235984f), 1e-5f);
    EXPECT_NEAR(b[4].centre.z, 0.30f * std::cos(0.5235984f), 1e-5f);
}

TEST(Sunfish, OnlyBodyAndOuterPiecesFlash) {
    NPC n = withTint(0.4f, 0.6f, 1.0f);
    n.hurtTimer = 0.2f;
    const auto b = build(&CreatureRenderer::renderSunfish, n);
    // The flash sets the tint's red to 1 and scales green and blue by 0.3: 0.6 becomes 0.18 and
    // 1.0 becomes 0.3.
    expectNear(b[0].color, {1, 0.18f, 0.3f}, "body");
    // 1.1 times the tint; the blue of 1.1 shows that colours are not clamped.
    expectNear(b[1].color, {0.44f, 0.66f, 1.1f}, "raised centre");
    for (int i = 0; i < 12; ++i) {
        expectNear(b[2 + 2 * i].color, {0.3f, 0.45f, 0.75f}, "inner piece");
        expectNear(b[3 + 2 * i].color, {1, 0.18f, 0.3f}, "outer piece");
    }
}

TEST(Sunfish, RimGemsAtEverySecondArmTip) {
    NPC n;
    n.evolutionStage = 2;
    // Phase 1 has the arms in mid-ripple, yet the gems are expected at a fixed height of 0.07.
    const auto b = build(&CreatureRenderer::renderSunfish, n, 1.0f);
    for (int j = 0; j < 6; ++j) {
        const float a = 2.0f * static_cast<float>(j) * 0.5235984f;
        expectNear(b[27 + j].centre, {0.68f * std::sin(a), 0.07f, 0.68f * std::cos(a)}, "rim gem " + std::to_string(j));
    }
}

TEST(Starfish, ArmsLiftInAWaveAndNeverFlash) {
    NPC n;
    auto b = build(&CreatureRenderer::renderStarfish, n, 0.0f);
    EXPECT_NEAR(b[0].centre.y, 0.05f, 1e-6f);
    // These follow 0.04 + 0.02 * sin(1.2 * i). For arm 1, sin(1.2) is about 0.932, which gives
    // 0.0586.
    const float heights[5] = {0.04f, 0.0586f, 0.0535f, 0.0311f, 0.0201f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(b[1 + i].centre.y, heights[i], 1e-4f) << "arm " << i;
    // 1.256636 is a fifth of a full turn, the angle between neighbouring arms.
    EXPECT_NEAR(b[2].centre.x, 0.18f * std::sin(1.256636f), 1e-5f);
    b = build(&CreatureRenderer::renderStarfish, n, 2.0f);
    EXPECT_NEAR(b[0].centre.y, 0.05f + 0.015f * std::sin(1.6f), 1e-6f);
    // Both batches use the same phase, so the hurt timer is the only difference between them.
    const auto calm = rawBatch(&CreatureRenderer::renderStarfish, n, 0.5f);
    n.hurtTimer = 0.5f;
    EXPECT_TRUE(sameBatch(rawBatch(&CreatureRenderer::renderStarfish, n, 0.5f), calm));
}

TEST(Snail, EverythingButTheCollarBobs) {
    NPC n;
    // Stage 2 is needed for the collar (box 10) and the shell gem (box 11) to exist.
    n.evolutionStage = 2;
    const auto rest = build(&CreatureRenderer::renderSnail, n, 0.0f);
    const auto b = build(&CreatureRenderer::renderSnail, n, 1.0f);
    const float bob = 0.005f * std::sin(1.2f);  // about 0.00466
    for (size_t i = 0; i < b.size(); ++i)
        expectNear(b[i].centre - rest[i].centre, {0, i == 10 ? 0.0f : bob, 0}, "box " + std::to_string(i));
    expectNear(rest[9].centre, {0, 0.49f, -0.10f}, "shell top");
    expectNear(rest[11].centre, {0, 0.54f, -0.10f}, "shell gem");
    EXPECT_GT(rest[2].centre.x, 0.0f) << "the +x stalk comes first";
}

TEST(Snail, ShadesAboveOnePassAndItNeverFlashes) {
    NPC n = withTint(1.0f, 1.0f, 1.0f);
    const auto b = build(&CreatureRenderer::renderSnail, n);
    // With a white tint the shade factor shows directly, and it is passed on above 1 without
    // clamping.
    expectNear(b[0].color, {1.15f, 1.15f, 1.15f}, "foot");
    expectNear(b[8].color, {1.15f, 1.15f, 1.15f}, "third shell");
    const auto calm = rawBatch(&CreatureRenderer::renderSnail, n, 0.5f);
    n.hurtTimer = 0.5f;
    EXPECT_TRUE(sameBatch(rawBatch(&CreatureRenderer::renderSnail, n, 0.5f), calm));
}

TEST(GiantBee, HoverAndWings) {
    NPC n;
    auto b = build(&CreatureRenderer::renderGiantBee, n, 0.0f);
    EXPECT_NEAR(b[0].centre.y, 0.35f, 1e-6f);
    const float rest[4] = {-0.8f, -1.1f, 0.8f, 1.1f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(rollOf(b[15 + i]), rest[i], 1e-5f) << "wing " << i;
    b = build(&CreatureRenderer::renderGiantBee, n, 1.0f);
    const float bob = 0.06f * std::sin(3.0f);  // about 0.00847
    EXPECT_NEAR(bob, 0.00847f, 1e-5f);
    EXPECT_NEAR(b[0].centre.y, 0.35f + bob, 1e-6f);
    EXPECT_NEAR(b[8].centre.y, 0.39f + bob, 1e-6f);
    // The front pair has turned by about 0.3004 from rest and the other pair by 0.8 of that,
    // 0.2403. The +x wings mirror the -x ones, so the signs flip.
    EXPECT_NEAR(rollOf(b[15]), -0.4996f, 1e-4f);
    EXPECT_NEAR(rollOf(b[16]), -0.8597f, 1e-4f);
    EXPECT_NEAR(rollOf(b[17]), 0.4996f, 1e-4f);
    EXPECT_NEAR(rollOf(b[18]), 0.8597f, 1e-4f);
}

TEST(GiantBee, ChannelColoursAndHurtFlash) {
    const struct {
        float r, g, b, hurt;
        // The hurt row combines tint, flash and part colour. The thorax green is 0.8 * 0.6 * 0.3 =
        // 0.144, and its red is 1 because the flash replaces the tint's 0.4. The fuzz red stays at
        // 0.9, its own factor.
        glm::vec3 thorax, fuzz, abdomen, stripe;
    } cases[] = {
        {1, 1, 1, 0, {1, 0.8f, 0.2f}, {0.9f, 0.75f, 0.15f}, {1, 0.85f, 0.1f}, {0.2f, 0.2f, 0.1f}},
        {0.4f, 0.6f, 1.0f, 0.3f, {1, 0.144f, 0.06f}, {0.9f, 0.135f, 0.045f}, {1, 0.153f, 0.03f}, {0.2f, 0.036f, 0.03f}},
    };
    for (const auto& c : cases) {
        NPC n = withTint(c.r, c.g, c.b);
        n.hurtTimer = c.hurt;
        const auto b = build(&CreatureRenderer::renderGiantBee, n);
        expectNear(b[0].color, c.thorax, "thorax");
        expectNear(b[1].color, c.fuzz, "fuzz");
        expectNear(b[2].color, c.abdomen, "abdomen");
        expectNear(b[8].color, c.abdomen, "head");
        expectNear(b[3].color, c.stripe, "stripe");
        expectNear(b[7].color, {0.15f, 0.15f, 0.15f}, "stinger keeps its colour");
        expectNear(b[15].color, {0.9f, 0.95f, 1.0f}, "wing keeps its colour");
    }
}

TEST(GiantBee, GemsNeitherBobNorBeat) {
    NPC n;
    n.evolutionStage = 2;
    // At phase 1 the body is raised by about 0.0085 and the wings are turned, but the gem
    // positions below contain neither motion.
    const auto b = build(&CreatureRenderer::renderGiantBee, n, 1.0f);
    expectNear(b[20].centre, {0, 0.28f, -0.58f}, "stinger gem");
    expectNear(b[21].centre, {-0.6f, 0.48f, 0}, "-x wing gem");
    expectNear(b[22].centre, {0.6f, 0.48f, 0}, "+x wing gem");
}

}  // namespace
