// The Goblin (skin that darkens when hit, ears, eyes, club) and the Skeleton
// (bones that redden, glowing pupils, chattering jaw, bow).
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// Swing defaults to 0 here and in the skeleton helper, so a test passes it just when it looks at
// the limbs, the club or the bow.
std::vector<DecodedBox> goblin(const NPC& n, float swing = 0.0f) { return build(&CreatureRenderer::renderGoblin, n, swing); }
std::vector<DecodedBox> skeleton(const NPC& n, float swing = 0.0f) {
    return build(&CreatureRenderer::renderSkeleton, n, swing);
}

// Goblin boxes: 0 head, 1 nose, 2 right ear, 3 left ear, 4 right eye, 5 left
// eye, 6 body, 7 front patch, 8 left arm, 9 right arm, 10-11 club, 12-13 legs.
TEST(Goblin, AHitHalvesTheSkinAndKeepsClothesAndEyes) {
    // The three tint channels differ so that a swapped channel shows. Skin S is the tint times (1,
    // 0.6, 0.3), here (0.6, 0.48, 0.3), and a hit multiplies S by 0.5. Body and legs come from the
    // plain tint and do not react.
    NPC calm = withTint(0.6f, 0.8f, 1.0f);
    NPC hit = calm;
    hit.hurtTimer = 0.2f;
    const auto a = goblin(calm), b = goblin(hit);
    const struct {
        int box;
        glm::vec3 calm, hit;
    } cases[] = {
        {0, {0.6f, 0.48f, 0.3f}, {0.3f, 0.24f, 0.15f}},        // head: S
        {1, {0.54f, 0.432f, 0.27f}, {0.27f, 0.216f, 0.135f}},  // nose: 0.9 S
        {2, {0.48f, 0.384f, 0.24f}, {0.24f, 0.192f, 0.12f}},   // ear: 0.8 S
        {3, {0.48f, 0.384f, 0.24f}, {0.24f, 0.192f, 0.12f}},
        {8, {0.51f, 0.408f, 0.255f}, {0.255f, 0.204f, 0.1275f}},  // arm: 0.85 S
        {9, {0.51f, 0.408f, 0.255f}, {0.255f, 0.204f, 0.1275f}},
        {4, {0.95f, 0.05f, 0.05f}, {0.95f, 0.05f, 0.05f}},  // eyes
        {5, {0.95f, 0.05f, 0.05f}, {0.95f, 0.05f, 0.05f}},
        {6, {0.6f, 0.8f, 1.0f}, {0.6f, 0.8f, 1.0f}},  // body: tint
        {7, {0.12f, 0.1f, 0.08f}, {0.12f, 0.1f, 0.08f}},
        {10, {0.4f, 0.28f, 0.18f}, {0.4f, 0.28f, 0.18f}},  // club
        {12, {0.48f, 0.64f, 0.8f}, {0.48f, 0.64f, 0.8f}},  // legs: 0.8 tint
        {13, {0.48f, 0.64f, 0.8f}, {0.48f, 0.64f, 0.8f}},
    };
    // One index serves both builds, which relies on a hit adding or removing no box.
    for (const auto& c : cases) {
        expectNear(a[c.box].color, c.calm, "calm box " + std::to_string(c.box));
        expectNear(b[c.box].color, c.hit, "hit box " + std::to_string(c.box));
    }
}

// From openness 0.2 upward the height is 0.07 times the openness; below that it drops to a fixed
// slit of 0.01. So 0.2 gives 0.014, while 0.19 gives 0.01 rather than 0.0133. Alertness widens the
// eye, up to 1.4 times at 1, and leaves its height alone.
TEST(Goblin, EyesFollowOpennessAndExpression) {
    const struct {
        float open, x, height, width;
    } cases[] = {{0.19f, 0.0f, 0.01f, 0.07f},
                 {0.2f, 0.0f, 0.014f, 0.07f},
                 {1.0f, 0.0f, 0.07f, 0.07f},
                 {1.0f, 1.0f, 0.07f, 0.098f}};
    for (const auto& c : cases) {
        NPC n;
        n.eyeOpen = c.open, n.alertness = c.x;
        const auto b = goblin(n);
        for (int eye : {4, 5}) {
            EXPECT_NEAR(b[eye].size().y, c.height, 1e-6f) << "openness " << c.open;
            EXPECT_NEAR(b[eye].size().x, c.width, 1e-6f) << "expression " << c.x;
        }
        EXPECT_LT(b[4].centre.x, 0.0f) << "the right (-x) eye first";
    }
}

// The lean is 0.5 - 0.4 e. It reaches zero at e = 1.25, and beyond that the ears tip outward: e =
// 2 gives -0.3.
TEST(Goblin, EarsLeanInAndStraightenWithTheEarPose) {
    const struct { float e, lean; } cases[] = {{0.0f, 0.5f}, {1.25f, 0.0f}, {2.0f, -0.3f}};
    for (const auto& c : cases) {
        NPC n;
        n.earLift = c.e;
        const auto b = goblin(n);
        // The right ear (x -0.3) leans its tip toward +x, the left toward -x.
        expectNear(axisY(b[2]), {std::sin(c.lean), std::cos(c.lean), 0}, "right ear");
        expectNear(axisY(b[3]), {-std::sin(c.lean), std::cos(c.lean), 0}, "left ear");
    }
}

TEST(Goblin, HeadRollAndClubSwing) {
    const struct {
        // A set headTilt is used as it is. With no tilt, a positive timer gives 0.07 sin(4 t),
        // about 0.065 at 0.3. A negative timer adds nothing.
        float tilt, attention, roll;
    } cases[] = {{0.2f, 0.0f, 0.2f}, {0.2f, -1.0f, 0.2f}, {0.0f, 0.3f, 0.07f * std::sin(1.2f)}};
    for (const auto& c : cases) {
        NPC n;
        n.headTilt = c.tilt, n.headShakeTimer = c.attention;
        EXPECT_NEAR(angleBetween(goblin(n)[0].ex, {1, 0, 0}), c.roll, 2e-4f) << "attention " << c.attention;
    }
    // The club hangs from its own pivot at hand height and swings 1.2 times the arm.
    const auto b = goblin(NPC{}, 0.5f);
    expectNear(axisY(b[10]), {0, std::cos(0.6f), std::sin(0.6f)}, "club handle");
    // The handle's centre lies 0.2 down the club from a pivot at (-0.34, 0.5, 0). An arm swing of
    // 0.5 turns the club by 0.6, which puts the centre near y 0.335, z -0.113.
    expectNear(b[10].centre, {-0.34f, 0.5f - 0.2f * std::cos(0.6f), -0.2f * std::sin(0.6f)}, "club handle centre");
    expectNear(axisY(b[9]), {0, std::cos(0.5f), std::sin(0.5f)}, "right arm");
    expectNear(axisY(b[8]), {0, std::cos(0.5f), -std::sin(0.5f)}, "left arm swings against it");
}

// Skeleton boxes with pupils: 0 skull, 1 right socket, 2 right pupil, 3 left
// socket, 4 left pupil, 5 jaw, 6 spine, 7-9 ribs, 10-11 arms, 12-14 bow, 15-16 legs.
TEST(Skeleton, PupilsGlowAboveATenthOfExpression) {
    const struct {
        float x;
        size_t boxes;
    } cases[] = {{0.0f, 15}, {0.1f, 15}, {0.11f, 17}, {1.0f, 17}};
    for (const auto& c : cases) {
        NPC n;
        n.alertness = c.x;
        EXPECT_EQ(skeleton(n).size(), c.boxes) << "expression " << c.x;
    }
    NPC n;
    n.alertness = 0.5f;
    const auto b = skeleton(n);
    expectNear(b[2].color, {0.275f, 0.03f, 0.02f}, "right pupil");
    expectNear(b[2].centre, b[1].centre + glm::vec3(0, 0, 0.01f), "a pupil sits 0.01 in front of its socket");
    expectNear(b[4].centre, {0.1f, 1.5f, 0.23f}, "left pupil");
}

// A calm skeleton has no pupils, so its jaw is box 3; at full alertness it is box 5. Phase 0.2 is
// the telling case, since sin(1.6) is nearly 1 and a chatter that ignored alertness would tip the
// jaw there.
TEST(Skeleton, JawChattersOnlyWhenExcited) {
    for (float phase : {0.0f, 0.2f, 1.0f}) {
        NPC n;
        n.animPhase = phase;
        EXPECT_NEAR(skeleton(n)[3].ey.z, 0.0f, 1e-7f) << "calm jaw at phase " << phase;
    }
    NPC n;
    n.alertness = 1.0f;
    n.animPhase = 3.1415927f / 16.0f;  // sin(8 a) = 1
    const auto b = skeleton(n);
    expectNear(axisY(b[5]), {0, std::cos(0.03f), std::sin(0.03f)}, "jaw at full chatter");
    expectNear(b[5].centre, {0, 1.26f, 0.08f}, "jaw");
}

// Bone colour B is 0.88 times the tint. A hit keeps the red and multiplies green and blue by 0.3,
// so 0.528 becomes 0.1584. The sockets have a fixed colour. Without pupils, box 5 is the first
// rib.
TEST(Skeleton, BonesRedden) {
    NPC n = withTint(0.5f, 0.6f, 0.7f);
    auto b = skeleton(n);
    expectNear(b[0].color, {0.44f, 0.528f, 0.616f}, "skull");
    expectNear(b[5].color, {0.374f, 0.4488f, 0.5236f}, "rib 0.85 B");
    n.hurtTimer = 0.1f;
    b = skeleton(n);
    expectNear(b[0].color, {0.44f, 0.1584f, 0.1848f}, "red skull");
    expectNear(b[1].color, {0.05f, 0.05f, 0.05f}, "socket");
}

TEST(Skeleton, BowTipsBendForward) {
    const auto b = skeleton(NPC{}, 0.0f);
    // Without pupils: 10 stave, 11 upper tip, 12 lower tip.
    expectNear(b[10].centre, {-0.3f, 0.6f, 0.16f}, "stave");
    // The stave ends at y 0.86 and 0.34, and each tip's centre lies 0.08 beyond its end, bent by
    // 0.3. Both tips gain z, to about 0.184, so the bow curves the same way above and below.
    expectNear(b[11].centre, {-0.3f, 0.86f + 0.08f * std::cos(0.3f), 0.16f + 0.08f * std::sin(0.3f)}, "upper tip");
    expectNear(b[12].centre, {-0.3f, 0.34f - 0.08f * std::cos(0.3f), 0.16f + 0.08f * std::sin(0.3f)}, "lower tip");
    const auto s = skeleton(NPC{}, 0.5f);
    expectNear(axisY(s[10]), {0, std::cos(0.4f), std::sin(0.4f)}, "the bow swings 0.8 of the arm");
}

}  // namespace
