// The Snowman (stacking, arms, hit colours, accents) and the Shark (sway,
// tail fin, hit colours, accents that stay still).
#include <algorithm>

#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// Decodes a snowman or shark into boxes and compares them by the index lists given above each
// group of tests. The snowman takes its arm motion from the swing argument, while the shark is
// always built with swing 0 and sways by walkPhase. Hit tests build the same NPC twice, hurt and
// then at rest, to show which parts take the flash. Ground clearance is measured on the raw batch
// instead, from the corners of its boxes, so that tilted parts count at their true height.
std::vector<DecodedBox> snowman(const NPC& n, float swing = 0.0f) {
    return build(&CreatureRenderer::renderSnowman, n, swing);
}
std::vector<DecodedBox> shark(const NPC& n) { return build(&CreatureRenderer::renderShark, n, 0.0f); }

// Walks the batch one box record at a time and takes the least y of its eight corners, since a
// centre and size would miss the low corner of a rotated box. An empty batch returns the starting
// 1e9.
float lowest(const std::vector<float>& batch) {
    float y = 1e9f;
    for (size_t i = 0; i + BOX_FLOATS <= batch.size(); i += BOX_FLOATS) {
        glm::vec3 c[8];
        recordCorners(&batch[i], c);
        for (const glm::vec3& p : c) y = std::min(y, p.y);
    }
    return y;
}

// Snowman boxes: 0 bottom, 1 middle, 2-3 buttons, 4-5 arms (-x first), 6 head,
// 7-8 eyes, 9-11 mouth, 12 carrot, 13-14 hat, 15 collar, 16 spire, 17-19 gem buttons.
TEST(Snowman, BlocksStackAndStandAboveTheGround) {
    NPC n;
    n.evolutionStage = 3;
    const auto b = snowman(n);
    ASSERT_EQ(b.size(), 20u);
    expectNear(b[0].centre, {0, 0.32f, 0}, "bottom");
    expectNear(b[1].centre, {0, 0.60f, 0}, "middle");
    expectNear(b[6].centre, {0, 0.84f, 0}, "head");
    // No gaps: the bottom block reaches into the middle one, the head sits on the middle.
    EXPECT_GT(b[0].centre.y + b[0].size().y / 2, b[1].centre.y - b[1].size().y / 2);
    EXPECT_NEAR(b[6].centre.y - b[6].size().y / 2, b[1].centre.y + b[1].size().y / 2, 1e-6f);
    EXPECT_NEAR(b[14].centre.y + b[14].size().y / 2, 1.16f, 1e-6f) << "crown top";
    expectNear(b[16].centre, {0, 1.58f, 0}, "the spire floats above the hat");
    // At swing 3 the arms point 0.6 below the horizontal, yet their tips stay near 0.65 - 0.36 sin
    // 0.6, about 0.45. The bottom block therefore sets the lowest point throughout.
    for (float swing : {-1.0f, 0.0f, 1.5f, 3.0f})
        EXPECT_NEAR(lowest(rawBatch(&CreatureRenderer::renderSnowman, n, swing)), 0.16f, 1e-6f)
            << "the snowman stands 0.16 above the ground plane at swing " << swing;
}

TEST(Snowman, ArmsRiseAndFallTogether) {
    for (float swing : {0.0f, 0.5f, -0.5f, 1.5f}) {
        NPC n;
        const auto b = snowman(n, swing);
        // More swing lowers both arms: swing 0 gives 0.6, swing 1.5 gives 0 and level arms, and
        // -0.5 lifts them to 0.8.
        const float raise = 0.6f - 0.4f * swing;  // above the horizontal
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? -1.0f : 1.0f;
            const DecodedBox& arm = b[4 + side];
            // The shoulder is at (±0.14, 0.65, 0) and the arm is 0.36 long, so its centre lies
            // 0.18 out along the raised direction. Level arms have centres at (±0.32, 0.65, 0).
            // Only x changes sign between sides, so both rise together.
            expectNear(arm.centre, {s * (0.14f + 0.18f * std::cos(raise)), 0.65f + 0.18f * std::sin(raise), 0},
                       "arm " + std::to_string(side) + " at swing " + std::to_string(swing));
            expectNear(arm.size(), {0.36f, 0.04f, 0.04f}, "arm size");
        }
    }
}

TEST(Snowman, SnowFlashesRedWhenHitAndNothingElse) {
    NPC n = withTint(1.0f, 0.5f, 0.25f);
    n.hurtTimer = 0.1f;
    auto b = snowman(n);
    // Green and blue of the tint are scaled by 0.3 while red is 1: 0.5 becomes 0.15 and 0.25
    // becomes 0.075. The three snow blocks carry no shade factor of their own.
    for (int i : {0, 1, 6}) expectNear(b[i].color, {1.0f, 0.15f, 0.075f}, "block " + std::to_string(i));
    const struct {
        int box;
        glm::vec3 color;
    } fixed[] = {{2, {0.1f, 0.1f, 0.1f}},     {4, {0.45f, 0.28f, 0.14f}}, {5, {0.45f, 0.28f, 0.14f}},
                 {7, {0.1f, 0.1f, 0.1f}},     {10, {0.1f, 0.1f, 0.1f}},   {12, {0.95f, 0.5f, 0.1f}},
                 {13, {0.08f, 0.08f, 0.08f}}, {14, {0.08f, 0.08f, 0.08f}}};
    for (const auto& f : fixed) expectNear(b[f.box].color, f.color, "fixed colour of box " + std::to_string(f.box));
    // Clearing the timer on the same NPC must bring the plain tint back with the next build.
    n.hurtTimer = 0.0f;
    b = snowman(n);
    for (int i : {0, 1, 6}) expectNear(b[i].color, {1.0f, 0.5f, 0.25f}, "block at rest " + std::to_string(i));
}

TEST(Snowman, FaceAndAccents) {
    NPC n;
    n.evolutionStage = 2;
    n.gemColor[0] = 0.3f, n.gemColor[1] = 0.8f, n.gemColor[2] = 0.4f;
    // The arms are moved by a swing of 0.9, which must leave the face, collar and gem buttons
    // where they are.
    const auto b = snowman(n, 0.9f);
    expectNear(b[7].centre, {0.08f, 0.88f, 0.10f}, "+x eye first");
    expectNear(b[9].centre, {-0.06f, 0.78f, 0.11f}, "mouth piece 0");
    expectNear(b[12].centre, {0, 0.84f, 0.15f}, "carrot");
    expectNear(b[12].size(), {0.03f, 0.03f, 0.12f}, "carrot points forward");
    expectNear(b[15].centre, {0, 0.62f, 0}, "collar across the middle");
    expectNear(b[15].size(), {0.34f, 0.09f, 0.09f}, "collar size");
    for (int i = 0; i < 3; ++i) {
        // The buttons run down the front at heights 0.72, 0.56 and 0.40.
        expectNear(b[17 + i].centre, {0, 0.72f - 0.16f * i, 0.18f}, "gem button " + std::to_string(i));
        expectNear(b[17 + i].color, {0.3f, 0.8f, 0.4f}, "gem colour");
    }
}

// Shark boxes: 0 body, 1 rear, 2 belly, 3 head, 4 snout, 5 jaw, 6-10 teeth,
// 11-12 eyes, 13 dorsal, 14-15 tail lobes, 16-17 pectorals, 18 collar,
// 19 dorsal tip, 20-21 fin accents.
TEST(Shark, BodySwaysAndTheTailFinHalfAsFarAgain) {
    NPC n;
    n.walkPhase = 1.0f;
    n.evolutionStage = 2;
    const auto b = shark(n);
    ASSERT_EQ(b.size(), 22u);
    // Here y is the yaw of the body, not a height. The tail lobes turn by 2.5 times this, about
    // 0.736, which is 1.5 times the yaw beyond the body.
    const float y = 0.35f * std::sin(1.0f);
    EXPECT_NEAR(y, 0.2945f, 1e-4f);
    for (int i : {0, 1, 3, 13, 16})
        expectNear(axisZ(b[i]), {std::sin(y), 0, std::cos(y)}, "box " + std::to_string(i) + " turns with the body");
    for (int i : {14, 15})
        expectNear(axisZ(b[i]), {std::sin(2.5f * y), 0, std::cos(2.5f * y)}, "tail lobe " + std::to_string(i));
    EXPECT_NEAR(angleBetween(axisZ(b[14]), axisZ(b[0])), 1.5f * y, 1e-5f) << "0.4418 beyond the body";
    // The tail fin hinges at (0, 0.28, -0.60) of the turned body.
    const glm::vec3 hinge(-0.60f * std::sin(y), 0.28f, -0.60f * std::cos(y));
    const float a = 2.5f * y;
    // In the fin's own turned frame the upper lobe sits 0.14 above the hinge and 0.06 behind it,
    // so its offset uses the tail angle a and not y.
    expectNear(b[14].centre, hinge + glm::vec3(0, 0.14f, 0) - 0.06f * glm::vec3(std::sin(a), 0, std::cos(a)),
               "upper lobe");
    // The accents hang on the model frame.
    expectNear(b[18].centre, {0, 0.58f, 0}, "collar");
    expectNear(axisZ(b[18]), {0, 0, 1}, "collar stays still");
    expectNear(b[19].centre, {0, 0.76f, 0.10f}, "dorsal tip");
    expectNear(b[20].centre, {-0.18f, 0.58f, 0.18f}, "-x fin accent first");
    expectNear(b[21].centre, {0.18f, 0.58f, 0.18f}, "+x fin accent");
}

TEST(Shark, HurtColoursSpareTeethAndEyes) {
    NPC n = withTint(1.0f, 0.5f, 0.25f);
    n.hurtTimer = 0.05f;
    auto b = shark(n);
    expectNear(b[0].color, {1.0f, 0.15f, 0.075f}, "body");
    // The flash comes first and the part's shade after it: belly 1.3, dorsal fin 0.8, tail lobe
    // 0.85, jaw 1.2. Values above 1 stay unclamped, as 1.3 in red shows here and again at rest.
    expectNear(b[2].color, {1.3f, 0.195f, 0.0975f}, "belly");
    expectNear(b[13].color, {0.8f, 0.12f, 0.06f}, "dorsal fin");
    expectNear(b[14].color, {0.85f, 0.1275f, 0.06375f}, "tail lobe");
    expectNear(b[5].color, {1.2f, 0.18f, 0.09f}, "jaw");
    for (int i = 6; i <= 10; ++i) expectNear(b[i].color, {1.0f, 0.98f, 0.95f}, "tooth " + std::to_string(i));
    expectNear(b[11].color, {0.05f, 0.05f, 0.05f}, "eye");
    n.hurtTimer = 0.0f;
    b = shark(n);
    expectNear(b[2].color, {1.3f, 0.65f, 0.325f}, "belly at rest");
}

TEST(Shark, HeadTeethAndUnderside) {
    NPC n;
    const auto b = shark(n);
    // The five teeth are spaced 0.05 apart in x, from -0.10 to 0.10, centred under the snout.
    for (int i = 0; i < 5; ++i) expectNear(b[6 + i].centre, {-0.10f + 0.05f * i, 0.17f, 0.64f}, "tooth");
    expectNear(b[11].centre, {0.16f, 0.32f, 0.50f}, "+x eye first");
    expectNear(b[16].centre, {0.26f, 0.28f, 0.14f}, "+x pectoral first");
    expectNear(b[13].centre, {0, 0.58f, 0.10f}, "dorsal fin");
    // The sway is a turn about the vertical axis, which changes no height, so the underside must
    // stay at 0.07 whatever the phase.
    for (float phase : {0.0f, 1.0f, 2.5f}) {
        n.walkPhase = phase;
        EXPECT_NEAR(lowest(rawBatch(&CreatureRenderer::renderShark, n)), 0.07f, 1e-6f) << "underside at phase " << phase;
    }
}

}  // namespace
