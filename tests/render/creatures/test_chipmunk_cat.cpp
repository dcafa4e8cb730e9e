// The Chipmunk (breathing cheeks, arched tail) and the Cat (crouch, ears,
// swaying tail); both pace on four legs.
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// The last argument is the leg swing in radians, not a time. At 0 the legs hang straight down; the
// other motions come from the NPC's own clocks and timers.
std::vector<DecodedBox> chipmunk(const NPC& n, float swing = 0.0f) {
    return build(&CreatureRenderer::renderChipmunk, n, swing);
}
std::vector<DecodedBox> cat(const NPC& n, float swing = 0.0f) { return build(&CreatureRenderer::renderCat, n, swing); }

// Chipmunk boxes: 0 body, 1 back stripe, 2-3 side stripes (+x first), 4 head,
// 5-6 cheeks (+x first), 7 muzzle, 8 nose, 9-10 eyes (+x first), 11-12 ears,
// 13-16 tail, 17-24 legs (leg, foot), 25 collar, 26 tail accent, 27-28 cheek accents.
TEST(Chipmunk, RestPoseIsSymmetric) {
    const auto b = chipmunk(NPC{});
    EXPECT_NEAR(b[9].size().y, 0.04f, 1e-6f);
    // Each pair holds two boxes that mirror across x = 0. The legs are 17 and 19 because a foot
    // follows each leg box.
    for (auto pair : {std::pair{2, 3}, std::pair{5, 6}, std::pair{9, 10}, std::pair{11, 12}, std::pair{17, 19}}) {
        const glm::vec3 a = b[pair.first].centre, m = b[pair.second].centre;
        expectNear(a, {-m.x, m.y, m.z}, "mirror pair " + std::to_string(pair.first));
    }
    for (int i = 17; i < 25; ++i) expectNear(axisY(b[i]), {0, 1, 0}, "leg straight down");
    EXPECT_GT(b[5].centre.x, 0.0f) << "+x cheek first";
    EXPECT_LT(b[11].centre.x, 0.0f) << "-x ear first";
}

TEST(Chipmunk, FaceTimers) {
    const struct {
        // Eye height is 0.04 x eyeOpen from 0.2 upward, so 0.2 gives 0.008; below that it is a
        // fixed slit of 0.006. The two rows 0.19 and 0.2 pin the side on which the limit falls.
        // The last row rolls the head by 0.12 x sin 1.5 = 0.1197 and moves the nose to about
        // -0.016.
        const char* what;
        float eyeOpen, shake, sniff, roll, noseY, eyeH;
    } cases[] = {
        {"rest", 1.0f, 0.0f, 0.0f, 0.0f, -0.02f, 0.04f},
        {"slit below 0.2", 0.19f, 0.0f, 0.0f, 0.0f, -0.02f, 0.006f},
        {"a fifth open at 0.2", 0.2f, 0.0f, 0.0f, 0.0f, -0.02f, 0.008f},
        {"negative timers add nothing", 1.0f, -0.5f, -0.5f, 0.0f, -0.02f, 0.04f},
        {"shaking and sniffing", 1.0f, 0.3f, 0.1f, 0.12f * std::sin(1.5f), -0.02f + 0.004f * std::sin(1.6f), 0.04f},
    };
    for (const auto& c : cases) {
        NPC n;
        n.eyeOpen = c.eyeOpen, n.headShakeTimer = c.shake, n.sniffTimer = c.sniff;
        const auto b = chipmunk(n);
        EXPECT_NEAR(angleBetween(b[4].ex, {1, 0, 0}), c.roll, 2e-4f) << c.what;
        // The nose is read in the head's frame, so the roll tested in the same row cannot pass for
        // a sniff.
        EXPECT_NEAR(pointIn(b[8].centre, b[4]).y, c.noseY, 1e-6f) << c.what;
        EXPECT_NEAR(b[9].size().y, c.eyeH, 1e-6f) << c.what;
    }
}

TEST(Chipmunk, CheeksBreatheOutwardNotInSize) {
    NPC n;
    n.idleClock = 3.1415927f / 1.6f;  // sin(0.8 clock) = 1
    const auto b = chipmunk(n);
    EXPECT_NEAR(pointIn(b[5].centre, b[4]).x, 0.0848f, 1e-6f);
    EXPECT_NEAR(pointIn(b[6].centre, b[4]).x, -0.0848f, 1e-6f);
    expectNear(b[5].size(), {0.06f, 0.08f, 0.08f}, "cheek size");
}

TEST(Chipmunk, TailArcsAndLegsPace) {
    NPC n;
    n.walkPhase = 0.0f;
    const auto b = chipmunk(n, 0.5f);
    // Segment 0: pitched 0.4 (w_0 = 0), centre 0.06 back along its frame.
    expectNear(axisZ(b[13]), {0, -std::sin(0.4f), std::cos(0.4f)}, "segment 0");
    // The tail pivots at (0, 0.22, -0.12). With sin 0.4 = 0.389 and cos 0.4 = 0.921, the centre
    // comes to y = 0.2434, z = -0.1753.
    expectNear(b[13].centre, {0, 0.22f + 0.06f * std::sin(0.4f), -0.12f - 0.06f * std::cos(0.4f)}, "segment 0 centre");
    // The curl accumulates: the last segment points up and forward after about 1.6 rad of pitch.
    float total = 0.0f;
    // Each segment turns in the frame of the one before, so the pitches add up: 1.6 plus 0.12 x
    // 2.493 gives about 1.90. That is past a quarter turn (1.571), which is why the tip leans
    // forward again.
    for (int i = 0; i < 4; ++i) total += 0.4f + 0.12f * std::sin(0.7f * static_cast<float>(i));
    EXPECT_NEAR(std::atan2(-axisZ(b[16]).y, axisZ(b[16]).z), total, 0.02f);
    // Pace: both +x legs turn +0.5, both -x legs -0.5.
    const float sign[4] = {1, -1, 1, -1};
    // Legs run front +x, front -x, back +x, back -x. The index steps by two to pass over the foot
    // after each leg.
    for (int leg = 0; leg < 4; ++leg)
        expectNear(axisY(b[17 + 2 * leg]), {0, std::cos(0.5f), sign[leg] * std::sin(0.5f)},
                   "leg " + std::to_string(leg));
    // The hip is at (0.08, 0.1, 0.1) and the leg's centre 0.05 below it. A swing of +0.5 carries
    // that centre back and up, to y = 0.0561, z = 0.0760.
    expectNear(b[17].centre, {0.08f, 0.1f - 0.05f * std::cos(0.5f), 0.1f - 0.05f * std::sin(0.5f)},
               "leg 0 (+x, front)");
    expectNear(b[21].centre, {0.08f, 0.1f - 0.05f * std::cos(0.5f), -0.1f - 0.05f * std::sin(0.5f)},
               "leg 2 (+x, back)");
}

TEST(Chipmunk, ColoursAndAccents) {
    // Three different channels expose factors that differ by channel: the back stripe uses 0.4,
    // 0.35 and 0.3, while the side stripe is 1.1 throughout and the foot 0.64. The nose colour is
    // fixed.
    NPC n = withTint(0.6f, 0.4f, 0.2f);
    n.evolutionStage = 2;
    n.gemColor[0] = 0.5f, n.gemColor[1] = 1.0f, n.gemColor[2] = 0.25f;
    const auto b = chipmunk(n);
    expectNear(b[1].color, {0.24f, 0.14f, 0.06f}, "back stripe");
    expectNear(b[2].color, {0.66f, 0.44f, 0.22f}, "side stripe");
    expectNear(b[8].color, {0.2f, 0.15f, 0.15f}, "nose");
    expectNear(b[18].color, {0.384f, 0.256f, 0.128f}, "foot");
    expectNear(b[25].centre, {0, 0.38f, 0}, "collar");
    expectNear(b[25].size(), {0.04f, 0.1f, 0.18f}, "collar size");
    expectNear(b[26].centre, {0, 0.44f, -0.22f}, "tail accent");
    expectNear(b[27].centre, {-0.14f, 0.36f, 0.18f}, "cheek accent -x");
    expectNear(b[27].color, {0.4f, 0.8f, 0.2f}, "cheek accent gem x 0.8");
}

// Cat boxes: 0 body, 1-2 stripes, 3 head, 4 muzzle, 5 nose, 6-7 eyes (+x
// first), 8-9 ears, 10-13 tail, 14-21 legs (leg, paw), 22 collar, 23 tail
// accent, 24-25 head accents.
TEST(Cat, CrouchLowersAndTipsTheBody) {
    // The rows lie on straight lines: centre 0.32 - 0.08 c, pitch 0.12 c, height 0.18 + 0.04 c. A
    // crouch of -1 is not cut to zero: it raises the body to 0.40, tips it the other way and makes
    // it slimmer.
    const struct {
        float c, centreY, pitch, height;
    } cases[] = {{0.0f, 0.32f, 0.0f, 0.18f}, {1.0f, 0.24f, 0.12f, 0.22f}, {-1.0f, 0.40f, -0.12f, 0.14f}};
    for (const auto& c : cases) {
        NPC n;
        n.crouch = c.c;
        n.evolutionStage = 2;
        const auto b = cat(n);
        expectNear(b[0].centre, {0, c.centreY, 0}, "body centre at crouch " + std::to_string(c.c));
        expectNear(axisY(b[0]), {0, std::cos(c.pitch), std::sin(c.pitch)}, "body pitch");
        EXPECT_NEAR(b[0].size().y, c.height, 1e-6f) << "crouch " << c.c;
        // Hips lower by 0.02 c in the body frame: the leg centre at (0.12, -0.19 - 0.02 c, 0.16).
        expectNear(pointIn(b[14].centre, b[0]), {0.12f, -0.19f - 0.02f * c.c, 0.16f}, "leg 0 in the body frame");
        // The collar and accents keep their place.
        expectNear(b[22].centre, {0, 0.62f, 0.28f}, "collar");
        expectNear(b[23].centre, {0, 0.90f, -0.34f}, "tail accent");
        expectNear(b[25].centre, {0.12f, 1.06f, 0.10f}, "head accent +x");
    }
}

TEST(Cat, EyesEarsAndFaceTimers) {
    // Same rule as the chipmunk with other sizes: a fixed 0.01 below 0.2, otherwise 0.06 x
    // eyeOpen, so 0.2 gives 0.012.
    const struct { float open, height; } eyes[] = {{1.0f, 0.06f}, {0.19f, 0.01f}, {0.2f, 0.012f}};
    for (const auto& c : eyes) {
        NPC n;
        n.eyeOpen = c.open;
        const auto b = cat(n);
        EXPECT_NEAR(b[6].size().y, c.height, 1e-6f) << "eyeOpen " << c.open;
        EXPECT_NEAR(b[7].size().y, c.height, 1e-6f) << "eyeOpen " << c.open;
    }
    // At rest the ear tips lean 0.2 toward the middle of the head.
    auto b = cat(NPC{});
    expectNear(axisY(b[8]), {std::sin(0.2f), std::cos(0.2f), 0}, "-x ear");
    expectNear(axisY(b[9]), {-std::sin(0.2f), std::cos(0.2f), 0}, "+x ear");
    // Raised: leaned 0.7 in and tipped back by 0.3.
    NPC lifted;
    lifted.earLift = 1.0f;
    b = cat(lifted);
    // The order of turns matters: the ear tips back by 0.3 first and is then leaned 0.7 about z,
    // which leaves z at -sin 0.3 = -0.296. Leaning first would give -0.226.
    expectNear(axisY(b[9]), {-std::sin(0.7f) * std::cos(0.3f), std::cos(0.7f) * std::cos(0.3f), -std::sin(0.3f)},
               "+x ear raised");
    NPC face;
    // The cat has its own amplitudes, 0.08 for the shake and 0.005 for the sniff. The head rolls
    // by 0.08 x sin 0.8 = 0.0574 and the nose ends at about -0.0151.
    face.headShakeTimer = 0.2f, face.sniffTimer = 0.1f, face.alertness = 1.0f;
    b = cat(face);
    EXPECT_NEAR(angleBetween(b[3].ex, {1, 0, 0}), 0.08f * std::sin(0.8f), 2e-4f);
    EXPECT_NEAR(pointIn(b[5].centre, b[3]).y, -0.02f + 0.005f * std::sin(1.4f), 1e-6f);
    EXPECT_NEAR(b[6].size().x, 0.054f, 1e-6f);
}

TEST(Cat, TailSwaysAndLegsPaceOnTheBody) {
    NPC n;
    n.walkPhase = 0.0f;
    const auto b = cat(n, 0.5f);
    expectNear(axisZ(b[10]), {0, -std::sin(0.2f), std::cos(0.2f)}, "segment 0 at w = 0");
    // Segment 1 has w = sin 0.8 = 0.717, so its sway is 0.15 x 0.717 = 0.108 and its pitch 0.2 +
    // 0.108 = 0.308. It is read in segment 0's frame because the tail is a chain in which each
    // joint adds to the one before.
    const float w1 = std::sin(0.8f);
    expectNear(dirIn(axisZ(b[11]), b[10]),
               {std::sin(0.15f * w1), -std::cos(0.15f * w1) * std::sin(0.2f + 0.15f * w1),
                std::cos(0.15f * w1) * std::cos(0.2f + 0.15f * w1)},
               "segment 1 from segment 0");
    const float sign[4] = {1, -1, 1, -1};
    for (int leg = 0; leg < 4; ++leg)
        expectNear(axisY(b[14 + 2 * leg]), {0, std::cos(0.5f), sign[leg] * std::sin(0.5f)},
                   "leg " + std::to_string(leg));
    const auto c = cat(withTint(0.8f, 0.6f, 0.4f));
    // Stripe factors fall by channel, 0.7, 0.65 and 0.6, which makes the stripe warmer than the
    // coat; the paw is an even 0.68.
    expectNear(c[1].color, {0.56f, 0.39f, 0.24f}, "stripe");
    expectNear(c[15].color, {0.544f, 0.408f, 0.272f}, "paw");
}

}  // namespace
