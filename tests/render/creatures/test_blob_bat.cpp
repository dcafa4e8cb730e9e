// The blobs (squash, lobes, dome, droplets, the carried ball, the water
// shimmer and the lava core) and the Cave Bat (chase pitch, wings, hit colours).
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// The water builder takes no phase, unlike the builders reached through build, so a pose is set
// through the NPC alone. The identity matrix leaves the decoded boxes in the creature's own frame.
std::vector<DecodedBox> water(const NPC& n) {
    std::vector<float> batch;
    CreatureRenderer::renderWaterBlob(batch, n, glm::mat4(1.0f));
    return decodeBoxes(batch);
}
std::vector<DecodedBox> lava(const NPC& n) {
    std::vector<float> batch;
    CreatureRenderer::renderLavaBlob(batch, n, glm::mat4(1.0f));
    return decodeBoxes(batch);
}
// The colour is an argument here, so a test can choose channels that show each part's brightness
// factor.
std::vector<DecodedBox> body(const NPC& n, glm::vec3 c) {
    std::vector<float> batch;
    CreatureRenderer::renderBlobBody(batch, n, glm::mat4(1.0f), c.r, c.g, c.b);
    return decodeBoxes(batch);
}
std::vector<DecodedBox> bat(const NPC& n, float t = 0.0f) { return build(&CreatureRenderer::renderCaveBat, n, t); }

// Body boxes: 0 slab, 1-4 lobes, 5 dome, 6-7 eyes (+x first), 8-11 droplets;
// held: 0 slab, 1 ball, 2-3 eyes.
TEST(Blob, SlabSquashesOnLanding) {
    // A squash of 0.6 multiplies the width by 1.96 (1.5 to 2.94, lobe offset 0.8 to 1.568) and the
    // height by 0.7 (0.55 to 0.385). The negative row must equal the rest row: a squash below zero
    // never stretches the slab upward.
    const struct {
        float squash;
        glm::vec3 size;
        float lobeX;
    } cases[] = {
        {0.0f, {1.5f, 0.55f, 1.5f}, 0.8f}, {-0.3f, {1.5f, 0.55f, 1.5f}, 0.8f}, {0.6f, {2.94f, 0.385f, 2.94f}, 1.568f}};
    for (const auto& c : cases) {
        NPC n;
        n.blobSquash = c.squash;
        n.blobWobble = 0.0f;
        const auto b = body(n, {0.5f, 0.5f, 0.5f});
        ASSERT_EQ(b.size(), 12u);
        expectNear(b[0].size(), c.size, "slab at squash " + std::to_string(c.squash));
        expectNear(b[0].centre, {0, c.size.y / 2.0f, 0}, "the slab stands on the origin");
        // Recovers the height factor from the expected slab, 0.385 / 0.55 = 0.7, so that lobe
        // heights and bobbing are checked against the same squash.
        const float hs = c.size.y / 0.55f;
        const float lobeX[4] = {1, -1, 1, -1}, lobeZ[4] = {1, 1, -1, -1};
        for (int i = 0; i < 4; ++i) {
            // At p = 0 lobe i bobs by 0.12 hs sin(1.57 i).
            const float y = hs * 0.55f + 0.12f * hs * std::sin(1.57f * static_cast<float>(i));
            expectNear(b[1 + i].centre, {lobeX[i] * c.lobeX, y, lobeZ[i] * c.lobeX}, "lobe " + std::to_string(i));
            // Here c.lobeX / 0.8 is the width factor. Lobe 0 at squash 0.6 has k = 0.5 x 1.96 x
            // 0.45 = 0.441, and its height is 0.441 x 0.7 = 0.3087: lobes widen and flatten with
            // the slab.
            const float k = 0.5f * (c.lobeX / 0.8f) * (0.45f + 0.06f * std::sin(static_cast<float>(i)));
            expectNear(b[1 + i].size(), {k, k * hs, k}, "lobe size " + std::to_string(i));
        }
    }
}

TEST(Blob, DropletsAtPhaseZero) {
    NPC n;
    n.blobWobble = 0.0f;
    const auto b = body(n, {0.5f, 0.5f, 0.5f});
    // The droplets start a quarter turn apart. The radii match 0.85 + 0.2 sin(j), as in 0.85 + 0.2
    // x 0.841 = 1.018 for j = 1; they are rounded to three decimals, hence the tolerance of 5e-4.
    const float angle[4] = {0.0f, 1.5708f, 3.1416f, 4.7124f}, radius[4] = {0.85f, 1.018f, 1.032f, 0.878f};
    for (int j = 0; j < 4; ++j) {
        const glm::vec3 c = b[8 + j].centre;
        EXPECT_NEAR(std::sqrt(c.x * c.x + c.z * c.z), radius[j], 5e-4f) << "droplet " << j;
        // With x as the first argument, the angle runs from +z toward +x, so droplet 0 lies
        // straight ahead on +z.
        const float a = std::atan2(c.x, c.z);
        // atan2 gives the fourth droplet as about -1.5708, and a full turn brings it back to
        // 4.7124. The cut is at -1e-3 rather than 0 so that rounding just below zero cannot turn
        // droplet 0 into 6.2832.
        EXPECT_NEAR(a < -1e-3f ? a + 6.2831853f : a, angle[j], 2e-4f) << "droplet " << j;
        EXPECT_NEAR(c.y, 0.22f, 1e-6f) << "droplet " << j;
    }
    NPC squashed = n;
    squashed.blobSquash = 0.6f;
    // The subtracted height is 0.22 x 0.7 = 0.154, which leaves a horizontal offset whose length
    // is the orbit radius, 0.85 x 1.96 = 1.666.
    EXPECT_NEAR(glm::length(body(squashed, {0.5f, 0.5f, 0.5f})[8].centre - glm::vec3(0, 0.154f, 0)), 0.85f * 1.96f,
                5e-4f)
        << "the orbit widens with the squash";
}

TEST(Blob, DomeIsBrighterAndClampsAtOne) {
    NPC n;
    const auto b = body(n, {0.9f, 0.5f, 0.2f});
    // The dome factor is 1.12: red would reach 0.9 x 1.12 = 1.008 and stops at 1, while green and
    // blue show the plain factor, 0.56 and 0.224.
    expectNear(b[5].color, {1.0f, 0.56f, 0.224f}, "dome");
    expectNear(b[1].color, {0.765f, 0.425f, 0.17f}, "lobe 0.85");
    expectNear(b[8].color, {0.9f, 0.5f, 0.2f}, "droplet");
    expectNear(b[6].centre - b[5].centre, {0.12f, 0, 0.2f}, "+x eye first, on the dome");
}

TEST(Blob, ACarriedBlobIsABall) {
    NPC n;
    n.blobFrozen = true;
    n.blobSquash = 0.6f;
    n.blobWobble = 0.0f;
    const auto b = body(n, {0.3f, 0.6f, 0.9f});
    ASSERT_EQ(b.size(), 4u);
    // A held slab starts from 0.95 wide and 0.495 high, then takes the same two factors as a free
    // one: 1.862 wide and 0.3465 high.
    expectNear(b[0].size(), {0.95f * 1.96f, 0.495f * 0.7f, 0.95f * 1.96f}, "the slab still squashes");
    expectNear(b[1].centre, {0, 0.7f, 0}, "ball");
    expectNear(b[1].size(), {0.5f, 0.5f, 0.5f}, "ball neither squashed nor widened");
    // Relative to the ball's centre the eye is at (0.14, 0.06, 0.28). The ball reaches only 0.25
    // forward, so the eye's centre lies just in front of its face.
    expectNear(b[2].centre, {0.14f, 0.76f, 0.28f}, "ball eye +x");
    NPC still = n;
    still.blobSquash = 0.0f;
    expectNear(body(still, {0.3f, 0.6f, 0.9f})[0].size(), {0.95f, 0.495f, 0.95f}, "held slab at rest");
}

TEST(Blob, WaterShimmerAndLavaCore) {
    NPC n = withTint(0.2f, 0.55f, 0.95f);
    n.blobWobble = 0.0f;  // shimmer and glow at their middle, 0.5
    auto w = water(n);
    // The highlight is pushed after the body, so it is box 12 behind twelve free boxes and box 4
    // behind four held ones.
    ASSERT_EQ(w.size(), 13u);
    expectNear(w[0].color, {0.25f, 0.64f, 0.905f}, "water body");
    expectNear(w[12].centre, {0, 0.62f, 0}, "highlight");
    expectNear(w[12].color, {0.85f, 0.95f, 1.0f}, "highlight colour");
    n.blobFrozen = true;
    n.blobSquash = 0.5f;
    w = water(n);
    ASSERT_EQ(w.size(), 5u);
    expectNear(w[4].centre, {0, 0.62f, 0}, "the highlight ignores squash and carrying");
    NPC l = withTint(0.95f, 0.3f, 0.05f);
    auto b = lava(l);
    // Sixteen boxes are the twelve of the body, the core and three crust bits. Carried, the body
    // shrinks to four boxes and the other four stay, which gives the 8 below.
    ASSERT_EQ(b.size(), 16u);
    expectNear(b[0].color, {0.95f, 0.15f, 0.005f}, "lava body");
    expectNear(b[12].color, {1.0f, 0.675f, 0.1f}, "core");
    for (int k = 0; k < 3; ++k) {
        // The bits sit 2.1 rad apart on a circle of radius 0.5: bit 1 is at x = 0.432, z = -0.252.
        // Only their places go round; the boxes themselves are not turned.
        const float a = 2.1f * static_cast<float>(k);
        expectNear(b[13 + k].centre, {0.5f * std::sin(a), 0.56f, 0.5f * std::cos(a)}, "crust " + std::to_string(k));
        expectNear(axisX(b[13 + k]), {1, 0, 0}, "crust bits keep their long edge along x");
        expectNear(b[13 + k].color, {0.12f, 0.05f, 0.02f}, "crust colour");
    }
    l.blobFrozen = true;
    EXPECT_EQ(lava(l).size(), 8u);
}

// Bat boxes: 0 body, 1 chest, 2 head, 3 snout, 4-5 nostrils, 6-9 eye and
// pupil per side, 10-13 ear and inner ear per side, 14-21 wings, 22-29 feet.
TEST(CaveBat, PitchesNoseUpWhileChasing) {
    // Chase alone takes the steep pitch. Fight and Flee are listed so that widening the condition
    // to other active states fails here.
    const struct {
        int state;
        float pitch;
    } cases[] = {{Chase, -0.6f}, {Idle, -0.1f}, {Fight, -0.1f}, {Flee, -0.1f}};
    for (const auto& c : cases) {
        NPC n;
        n.state = c.state;
        const auto b = bat(n);
        ASSERT_EQ(b.size(), 30u);
        // This is the body's y axis after the pitch. At -0.6 it leans toward -z, while the forward
        // axis becomes (0, 0.565, 0.825), so the nose rises.
        const glm::vec3 up(0, std::cos(c.pitch), std::sin(c.pitch));
        for (int i : {0, 1, 2, 3, 6, 7})
            expectNear(axisY(b[i]), up, "box " + std::to_string(i) + " turns with the body");
        // The eye sits at (0.055 e, 0.13, 0.23) of the body frame (0, 0.22, 0) pitched.
        const glm::vec3 eye =
            glm::vec3(-0.055f, 0.22f, 0) + 0.13f * up + 0.23f * glm::vec3(0, -std::sin(c.pitch), std::cos(c.pitch));
        expectNear(b[6].centre, eye, "-x eye");
    }
}

TEST(CaveBat, WingsAndHitColours) {
    NPC n = withTint(0.15f, 0.12f, 0.2f);
    auto b = bat(n, 0.0f);
    for (int i = 14; i < 22; ++i) expectNear(axisX(b[i]), {1, 0, 0}, "flat wing box " + std::to_string(i));
    expectNear(b[0].color, {0.15f, 0.12f, 0.2f}, "body");
    n.hurtTimer = 0.25f;
    b = bat(n, 0.0f);
    // A hit sets red to 1 and keeps a fifth of green and blue: 0.12 x 0.2 = 0.024 and 0.2 x 0.2 =
    // 0.04. The chest and ear factors then apply to this hit colour, not to the tint.
    expectNear(b[0].color, {1.0f, 0.024f, 0.04f}, "hit body");
    expectNear(b[1].color, {1.2f, 0.0264f, 0.044f}, "hit chest, not clamped");
    expectNear(b[11].color, {0.75f, 0.35f, 0.4f}, "inner ear keeps its colour");
    expectNear(b[10].color, {0.7f, 0.0168f, 0.028f}, "ear 0.7 C");
    // A full beat: each joint adds a smaller share, both wings rising together.
    const auto beat = bat(NPC{}, 3.1415927f / 44.0f);  // sin(22 t) = 1: f = 0.55
    const float pitch = -0.1f;
    // Measures a wing box's x axis against the body's own up direction, so the resting pitch of
    // -0.1 does not enter the angle. asin reads correctly only up to a quarter turn, which bounds
    // the beat this can check.
    auto tilt = [&](int box) { return std::asin(glm::dot(axisX(beat[box]), {0, std::cos(pitch), std::sin(pitch)})); };
    EXPECT_NEAR(tilt(18), 0.55f, 1e-4f) << "+x wing arm";
    EXPECT_GT(tilt(19), tilt(18) + 0.2f) << "+x inner membrane adds half the beat again";
    EXPECT_GT(tilt(20), tilt(19) + 0.1f) << "+x outer membrane adds a further share";
    EXPECT_NEAR(tilt(14), -0.55f, 1e-4f) << "-x wing arm: x axis down, its outer end up";
    EXPECT_NEAR(tilt(15), -tilt(19), 1e-5f) << "the wings mirror each other";
}

}  // namespace
