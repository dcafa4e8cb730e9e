// The Stingray, the Manta Ray, the Goldfish and the Fish: swimmers on their
// own walk clock.
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// Checks four swimmers that animate from the walkPhase stored in the NPC, so a pose is set on the
// NPC before building. Many joints are measured relative to the box they hang from (yawIn, rollIn,
// dirIn with a parent box), which tests each link of a tail or wing apart from the motion it
// inherits. Boxes are known by emission order, so those indexes must follow any change in the
// builders.
TEST(Stingray, RestingTailStillCurves) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderStingray, n);
    expectNear(axisY(b[0]), {0, 1, 0}, "disc");
    for (size_t i = 10; i < 14; ++i) expectNear(axisX(b[i]), {1, 0, 0}, "wing tip " + std::to_string(i));
    EXPECT_NEAR(pitchOf(b[22]), 0.1f, 1e-5f) << "first tail segment";
    EXPECT_NEAR(yawIn(b[22], b[0]), 0.0f, 1e-5f);
    for (int i = 1; i < 5; ++i)
        EXPECT_NEAR(yawIn(b[22 + i], b[21 + i]), 0.06f * std::sin(0.6f * static_cast<float>(i)), 1e-5f) << i;
}

TEST(Stingray, WalkPhaseOneRocksFlexesAndWaves) {
    NPC n;
    n.walkPhase = 1.0f;
    n.evolutionStage = 2;
    const auto b = build(&CreatureRenderer::renderStingray, n);
    const float u = 0.14f * std::sin(1.0f);  // about 0.1178
    // The disc pitches by 0.06 * u, about 0.0071. Wing boxes 10 and 12 roll by the full u and 11
    // and 13 by 0.7 * u, about 0.0825, with opposite signs on the two sides.
    EXPECT_NEAR(pitchOf(b[0]), 0.06f * u, 1e-6f);
    EXPECT_NEAR(rollIn(b[10], b[0]), -0.1178f, 1e-4f);
    EXPECT_NEAR(rollIn(b[11], b[0]), -0.0825f, 1e-4f);
    EXPECT_NEAR(rollIn(b[12], b[0]), 0.1178f, 1e-4f);
    EXPECT_NEAR(rollIn(b[13], b[0]), 0.0825f, 1e-4f);
    // Tail segment 0 yaws by 0.06 sin 1.2, about 0.0559, inside its 0.1 pitch.
    const float w = 0.0559f;
    // The yaw turns the x axis to (cos w, 0, -sin w); the 0.1 pitch then splits the z part between
    // y and z.
    expectNear(dirIn(axisX(b[22]), b[0]), {std::cos(w), std::sin(w) * std::sin(0.1f), -std::sin(w) * std::cos(0.1f)},
               "tail segment 0", 1e-4f);
    // The barb gem sits 0.12 up the barb frame and rides with the tail.
    const glm::vec3 barbOrigin = b[27].centre - 0.04f * axisY(b[27]);
    expectNear(b[29].centre, barbOrigin + 0.12f * axisY(b[27]), "barb gem");
    expectNear(b[28].centre, {0, 0.08f, 0.12f}, "collar");
    expectNear(b[30].centre, {-0.58f, 0.06f, -0.08f}, "-x wing gem");
}

TEST(Stingray, NeverFlashes) {
    NPC n = withTint(0.4f, 0.6f, 1.0f);
    const auto calm = rawBatch(&CreatureRenderer::renderStingray, n);
    n.hurtTimer = 0.4f;
    EXPECT_TRUE(sameBatch(rawBatch(&CreatureRenderer::renderStingray, n), calm));
    // The hurt timer is still running here, so the fixed colours below are proved against both
    // tint and flash.
    const auto b = build(&CreatureRenderer::renderStingray, n);
    expectNear(b[3].color, {0.9f, 0.89f, 0.87f}, "underside");
    expectNear(b[21].color, {0.22f, 0.18f, 0.15f}, "mouth");
    expectNear(b[21].centre, {0, 0.05f + 0.01f - 0.028f, 0.38f + 0.32f}, "mouth ahead of the lobe");
}

TEST(MantaRay, RestingTailCurvesAndLifts) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderMantaRay, n);
    expectNear(axisY(b[0]), {0, 1, 0}, "body");
    for (size_t i = 5; i < 11; ++i) expectNear(axisX(b[i]), {1, 0, 0}, "wing " + std::to_string(i));
    EXPECT_NEAR(pitchOf(b[17]), 0.04f, 1e-5f);
    for (int i = 1; i < 6; ++i) {
        const glm::vec3 x = dirIn(axisX(b[17 + i]), b[16 + i]);
        // The lift turns a segment about its own x axis and so leaves that axis alone, which lets
        // the yaw be read from it directly.
        EXPECT_NEAR(std::atan2(-x.z, x.x), 0.08f * std::sin(0.5f * static_cast<float>(i)), 1e-5f) << i;
        // Each segment lifts a further 0.04 after its yaw.
        const float w = 0.08f * std::sin(0.5f * static_cast<float>(i));
        expectNear(dirIn(axisY(b[17 + i]), b[16 + i]),
                   {std::sin(w) * std::sin(0.04f), std::cos(0.04f), std::cos(w) * std::sin(0.04f)}, "lift", 1e-5f);
    }
}

TEST(MantaRay, WalkPhaseOneBeatsTheWings) {
    NPC n;
    n.walkPhase = 1.0f;
    const auto b = build(&CreatureRenderer::renderMantaRay, n);
    EXPECT_NEAR(pitchOf(b[0]), 0.0337f, 1e-4f);
    // -x wing segments relative to their parents; the first to the body.
    EXPECT_NEAR(rollIn(b[5], b[0]), -0.0841f, 1e-4f);
    // The amplitudes grow outward as 0.10, 0.125 and 0.15, each times sin(1), about 0.8415. The
    // rolls add up along the wing to about 0.3155 at the last segment.
    EXPECT_NEAR(rollIn(b[6], b[5]), -0.1052f, 1e-4f);
    EXPECT_NEAR(rollIn(b[7], b[6]), -0.1262f, 1e-4f);
    EXPECT_NEAR(rollIn(b[8], b[0]), 0.0841f, 1e-4f);
    const glm::vec3 x = dirIn(axisX(b[17]), b[0]);
    // 0.08 * sin(1.5), so the tail wave runs 1.5 times as fast as the walk phase.
    EXPECT_NEAR(std::atan2(-x.z, x.x), 0.0798f, 1e-4f);
}

TEST(MantaRay, OuterWingShadePassesOneAndNeverFlashes) {
    NPC n = withTint(1.0f, 1.0f, 1.0f);
    auto b = build(&CreatureRenderer::renderMantaRay, n);
    // A white tint exposes the shade factors, which may exceed 1 and are not clamped.
    expectNear(b[7].color, {1.05f, 1.05f, 1.08f}, "outer wing");
    const auto calm = rawBatch(&CreatureRenderer::renderMantaRay, n);
    n.hurtTimer = 1.0f;
    EXPECT_TRUE(sameBatch(rawBatch(&CreatureRenderer::renderMantaRay, n), calm));
    // Cephalic fins turn inward.
    b = build(&CreatureRenderer::renderMantaRay, n);
    EXPECT_NEAR(yawIn(b[12], b[11]), 0.35f, 1e-5f);
    EXPECT_NEAR(yawIn(b[13], b[11]), -0.35f, 1e-5f);
}

TEST(Goldfish, StraightAtPhaseZeroWithARipplingDorsal) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderGoldfish, n);
    expectNear(axisZ(b[0]), {0, 0, 1}, "body");
    EXPECT_NEAR(b[12].centre.x, 0.0f, 1e-6f);
    // Box 12 stands still at phase 0 and each later dorsal piece is 0.8 radians further along the
    // wave: about 0.0143 here and 0.0200 for the next.
    EXPECT_NEAR(b[13].centre.x, 0.02f * std::sin(0.8f), 1e-6f);
    EXPECT_NEAR(b[14].centre.x, 0.02f * std::sin(1.6f), 1e-6f);
    EXPECT_LT(b[7].centre.x, 0.0f) << "the -x eye comes first";
}

TEST(Goldfish, SwayTailAndStillAccents) {
    NPC n;
    n.walkPhase = 1.0f;
    n.evolutionStage = 2;
    const auto b = build(&CreatureRenderer::renderGoldfish, n);
    const float yaw = 0.18f * std::sin(1.0f);
    EXPECT_NEAR(std::atan2(axisZ(b[0]).x, axisZ(b[0]).z), yaw, 1e-5f);
    // The tail frame swings twice as far; the upper lobes add their own roll.
    const glm::vec3 z = axisZ(b[17]);
    // The body's yaw of about 0.1515 plus a tail swing of twice that makes 0.4544. The z axis can
    // be used because a roll about z leaves it unchanged.
    EXPECT_NEAR(std::atan2(z.x, z.z), 2.0f * yaw + yaw, 1e-4f);
    // Both pectoral fins flap the same way.
    for (size_t i : {15u, 16u}) EXPECT_NEAR(dirIn(axisZ(b[i]), b[0]).y, -std::sin(0.15f * std::sin(1.0f)), 1e-4f);
    // The accents keep constant coordinates although phase 1 turns the body.
    expectNear(b[24].centre, {-0.087f, 0.14f, 0.175f}, "eye accent on M");
    expectNear(b[21].centre, {0, 0.16f, 0.02f}, "collar on M");
}

TEST(Fish, SwayAndTail) {
    NPC n;
    n.walkPhase = 1.0f;
    const auto b = build(&CreatureRenderer::renderFish, n);
    const float yaw = 0.22f * std::sin(1.0f);
    EXPECT_NEAR(std::atan2(axisZ(b[0]).x, axisZ(b[0]).z), yaw, 1e-5f);
    // The tail's total is 2.8 times the body's yaw of about 0.1851, or 0.5184, of which 1.8 times
    // is its own swing.
    EXPECT_NEAR(std::atan2(axisZ(b[17]).x, axisZ(b[17]).z), 2.8f * yaw, 1e-4f);
    // Pectoral fins are splayed by 0.3 and do not flap.
    EXPECT_NEAR(yawIn(b[13], b[0]), -0.3f, 1e-5f);
    // Measured against the body at phase 1, so a flap or a share of the sway would show as a
    // departure from 0.3.
    EXPECT_NEAR(yawIn(b[14], b[0]), 0.3f, 1e-5f);
    // A default NPC's tint darkened to 0.65, which is (0.26, 0.39, 0.65).
    expectNear(b[4].color, glm::vec3(0.4f, 0.6f, 1.0f) * 0.65f, "lateral line");
}

}  // namespace
