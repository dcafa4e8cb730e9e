// The Bear Cub and the Bear, read back box by box.
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// Boxes 6 to 9 are the legs, one box each, and boxes 0 to 5 must keep the centres they have at
// rest. Diagonal legs share a sign, so a swing of 0.4 turns legs 0 and 3 by 0.4 and legs 1 and 2
// by -0.4.
TEST(BearCub, LegsTrotAndNothingElseMoves) {
    NPC n;
    const auto rest = build(&CreatureRenderer::renderBearCub, n);
    const auto b = build(&CreatureRenderer::renderBearCub, n, 0.4f);
    // Legs in the order (+x, front), (-x, front), (+x, rear), (-x, rear).
    const float turn[4] = {0.4f, -0.4f, -0.4f, 0.4f};
    const glm::vec3 hips[4] = {
        {0.15f, 0.16f, 0.18f}, {-0.15f, 0.16f, 0.18f}, {0.15f, 0.16f, -0.18f}, {-0.15f, 0.16f, -0.18f}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(pitchOf(b[6 + k]), turn[k], 1e-5f) << "leg " << k;
        // Checked on the resting build because a turned leg carries its centre along: at 0.4 the
        // centre, 0.08 below the hip, shifts about 0.031 in z.
        expectNear(rest[6 + k].centre, hips[k] - glm::vec3(0, 0.08f, 0), "leg " + std::to_string(k));
    }
    for (size_t i = 0; i < 6; ++i) expectNear(b[i].centre, rest[i].centre, "box " + std::to_string(i));
    // The default tint times the nose's own factors, which comes to (0.12, 0.15, 0.25).
    expectNear(b[3].color, glm::vec3(0.4f, 0.6f, 1.0f) * glm::vec3(0.3f, 0.25f, 0.25f), "nose");
    EXPECT_GT(b[4].centre.x, 0.0f) << "the +x ear comes first";
}

// The comparison is byte for byte over the whole stage 2 batch, so a hurt tint on any box, accents
// included, would fail it.
TEST(BearCub, NeverFlashes) {
    NPC n;
    n.evolutionStage = 2;
    const auto calm = rawBatch(&CreatureRenderer::renderBearCub, n, 0.2f);
    n.hurtTimer = 1.0f;
    EXPECT_TRUE(sameBatch(rawBatch(&CreatureRenderer::renderBearCub, n, 0.2f), calm));
}

TEST(Bear, JointedLegsTrot) {
    for (float a : {0.0f, 0.3f, -0.5f}) {
        NPC n;
        const auto b = build(&CreatureRenderer::renderBear, n, a);
        const float g[4] = {1, -1, -1, 1};
        for (int k = 0; k < 4; ++k) {
            // Each leg takes six boxes: upper, lower, paw, then three claws. The legs therefore
            // start at 19, 25, 31 and 37, and the tail follows at 43.
            const size_t at = 19 + 6 * k;
            EXPECT_NEAR(pitchOf(b[at]), g[k] * a, 1e-5f) << "hip " << k << " swing " << a;
            // Pitch is read in the model's frame, so the lower leg shows the hip's turn plus its
            // own 0.3 share: a swing of 0.3 gives 0.39 on leg 0 and -0.39 on leg 1.
            EXPECT_NEAR(pitchOf(b[at + 1]), g[k] * a * 1.3f, 1e-5f) << "knee " << k << " swing " << a;
        }
    }
}

TEST(Bear, ClawsRunMinusToPlusOnEveryLegAndFeetDipBelowTheOrigin) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderBear, n);
    const float legX[4] = {0.24f, -0.24f, 0.24f, -0.24f};
    for (int k = 0; k < 4; ++k) {
        const size_t at = 19 + 6 * k;
        for (int c = 0; c < 3; ++c) {
            const glm::vec3 claw = b[at + 3 + c].centre;
            // For leg 0 the claws stand at x = 0.18, 0.24 and 0.30.
            EXPECT_NEAR(claw.x, legX[k] + 0.06f * static_cast<float>(c - 1), 1e-5f) << "leg " << k << " claw " << c;
            EXPECT_NEAR(claw.y, -0.30f, 1e-5f);
        }
        // Half the box's y edge is its reach below the centre only while the paw is level, which
        // holds here because the swing is 0.
        EXPECT_NEAR(b[at + 2].centre.y - b[at + 2].size().y / 2, -0.325f, 1e-5f) << "paw bottom";
    }
    expectNear(b[43].centre, {0, 0.66f, -0.5f}, "tail");
}

// Belly and muzzle follow only the red of the body colour, times 1.08: red 0.4 gives 0.432, and
// 0.1 gives 0.108 however bright green and blue are. A hurt timer as small as 0.01 turns the body
// red to 1, so the belly's red becomes 1.08, which is not clamped to 1.
TEST(Bear, HurtFlashAndTheRedChannelBellyAndMuzzle) {
    const struct {
        float r, g, b;
        float hurt;
        glm::vec3 body, belly, muzzle;
    } cases[] = {
        {0.4f,
         0.6f,
         1.0f,
         0.0f,
         {0.4f, 0.6f, 1.0f},
         glm::vec3(1.0f, 0.96f, 0.88f) * 0.432f,
         glm::vec3(1.0f, 0.92f, 0.82f) * 0.432f},
        {0.4f, 0.6f, 1.0f, 0.01f, {1, 0.18f, 0.3f}, {1.08f, 1.0368f, 0.9504f}, {1.08f, 0.9936f, 0.8856f}},
        // A low red channel: a dark belly under a bright coat.
        {0.1f,
         0.9f,
         0.9f,
         0.0f,
         {0.1f, 0.9f, 0.9f},
         glm::vec3(1.0f, 0.96f, 0.88f) * 0.108f,
         glm::vec3(1.0f, 0.92f, 0.82f) * 0.108f},
    };
    for (const auto& c : cases) {
        NPC n = withTint(c.r, c.g, c.b);
        n.hurtTimer = c.hurt;
        const auto b = build(&CreatureRenderer::renderBear, n);
        expectNear(b[0].color, c.body, "body");
        expectNear(b[2].color, c.belly, "belly");
        expectNear(b[7].color, c.muzzle, "muzzle");
        expectNear(b[9].color, {0.08f, 0.06f, 0.06f}, "nostril keeps its colour");
        expectNear(b[22].color, {0.3f, 0.26f, 0.22f}, "claw keeps its colour");
    }
}

// Eye height is 0.06 times the openness, so 0.5 gives 0.03, but at 0.19 it is a fixed 0.008 and
// not 0.0114. Negative shake and sniff timers must act like zero, leaving no roll and the nose at
// 0.01.
TEST(Bear, FaceValues) {
    const struct {
        float eyeOpen, alertness, shake, sniff;
        float eyeH, eyeW, roll, noseY;
    } cases[] = {
        {0.19f, 0.0f, 0.0f, 0.0f, 0.008f, 0.05f, 0.0f, 0.01f},
        {1.0f, 0.4f, -0.5f, -0.3f, 0.06f, 0.055f, 0.0f, 0.01f},
        {0.5f, 0.0f, 0.5f, 0.2f, 0.03f, 0.05f, 0.06f * std::sin(1.5f), 0.01f + 0.006f * std::sin(2.2f)},
    };
    for (const auto& c : cases) {
        NPC n;
        n.eyeOpen = c.eyeOpen, n.alertness = c.alertness, n.headShakeTimer = c.shake, n.sniffTimer = c.sniff;
        const auto b = build(&CreatureRenderer::renderBear, n);
        EXPECT_NEAR(b[15].size().y, c.eyeH, 1e-6f);
        EXPECT_NEAR(b[15].size().x, c.eyeW, 1e-6f);
        // A turn about z by r takes the y axis to (-sin r, cos r, 0), hence the negated x.
        EXPECT_NEAR(std::atan2(-axisY(b[4]).x, axisY(b[4]).y), c.roll, 1e-5f);
        // Measured in box 4's frame, so that the roll of the head does not show up as nose
        // movement.
        EXPECT_NEAR(pointIn(b[8].centre, b[4]).y, c.noseY, 1e-5f);
        // The glint sits toward the middle of the face: -x eye first.
        EXPECT_LT(b[15].centre.x, 0.0f);
        EXPECT_GT(b[16].centre.x, b[15].centre.x);
    }
}

TEST(Bear, StageAccentsStandStill) {
    NPC n;
    n.evolutionStage = 3;
    const auto b = build(&CreatureRenderer::renderBear, n, 0.6f);
    // Stops the test before the accents are indexed, the last being box 50. The plain body takes
    // boxes 0 to 43.
    ASSERT_EQ(b.size(), 51u);
    const glm::vec3 paws[4] = {
        {0.30f, 0.02f, 0.26f}, {-0.30f, 0.02f, 0.26f}, {0.28f, 0.02f, -0.22f}, {-0.28f, 0.02f, -0.22f}};
    for (int k = 0; k < 4; ++k) expectNear(b[47 + k].centre, paws[k], "paw accent " + std::to_string(k));
    expectNear(b[45].centre, {-0.54f, 1.10f, 0}, "-x shoulder spike");
    // A turn of -0.5 about z leans the spike's y axis toward +x, which from x = -0.54 is inward.
    EXPECT_NEAR(std::atan2(-axisY(b[45]).x, axisY(b[45]).y), -0.5f, 1e-5f);
}

}  // namespace
