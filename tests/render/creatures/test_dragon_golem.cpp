// The Dragon (neck and tail chains, wing flap, legs, hit colours, accents)
// and the Fire Golem (limb swing, hit colours, lava that does not flash).
#include <glm/gtc/matrix_transform.hpp>

#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// Builds a Dragon or Fire Golem from an NPC and one animation argument, decodes the batch into
// boxes, and checks their colours, centres, sizes and axes. Boxes are found by their index in
// emission order, so adding, dropping or moving one in a builder shifts the indices of those after
// it. Chained parts are checked either against a chain recomputed in the test or in the frame of
// the neighbouring box, which removes the motion of the parts before it. The dragon's argument is
// a phase that drives its sines, while the golem's is the limb swing itself.
std::vector<DecodedBox> dragon(const NPC& n, float t) { return build(&CreatureRenderer::renderDragon, n, t); }
std::vector<DecodedBox> golem(const NPC& n, float s) { return build(&CreatureRenderer::renderFireGolem, n, s); }

// The frame turned by Rx(a) then Ry(b), as columns.
glm::mat3 rxry(float a, float b) {
    // glm::rotate multiplies on the right, so b turns about the y axis already pitched by a. With
    // the order swapped, column 0 would lose its y part, sin(a) * sin(b).
    return glm::mat3(glm::rotate(glm::rotate(glm::mat4(1.0f), a, glm::vec3(1, 0, 0)), b, glm::vec3(0, 1, 0)));
}

// Dragon boxes: 0 chest, 1 haunch, 2-4 belly plates, 5-9 spines, 10-19 neck
// (segment, ridge), 20 skull, 21 snout, 22 jaw, 23-26 horn and spike per side,
// 27-28 frills, 29-30 eyes, 31-38 wings (-x side first), 39-62 legs (six
// boxes each), 63-76 tail (segment, ridge), 77-78 fin, then the accents.
constexpr int NECK = 10, SKULL = 20, WINGS = 31, LEGS = 39, TAIL = 63, FIN = 77;

TEST(Dragon, HitColoursReplaceTheTintOnly) {
    NPC n = withTint(0.15f, 0.5f, 0.2f);
    // A nearly expired timer still has to give the full hit colour: the flash does not fade with
    // the time left.
    n.hurtTimer = 0.01f;
    auto b = dragon(n, 0.3f);
    // Red goes to 1 while green and blue drop to 0.3 of the tint: 0.5 gives 0.15 and 0.2 gives
    // 0.06. The other tinted parts scale this result, as in 0.75 * 0.15 = 0.1125 for the haunch.
    expectNear(b[0].color, {1.0f, 0.15f, 0.06f}, "chest while hit");
    expectNear(b[1].color, {0.75f, 0.1125f, 0.045f}, "haunch 0.75 C");
    expectNear(b[2].color, {0.9f, 0.1275f, 0.042f}, "belly plate");
    expectNear(b[29].color, {1.0f, 0.3f, 0.0f}, "eyes do not flash");
    expectNear(b[LEGS + 3].color, {0.2f, 0.2f, 0.2f}, "claws do not flash");
    n.hurtTimer = 0.0f;
    b = dragon(n, 0.3f);
    expectNear(b[0].color, {0.15f, 0.5f, 0.2f}, "chest at timer 0");
    expectNear(b[FIN].color, {0.1725f, 0.575f, 0.23f}, "fin 1.15 C");
}

TEST(Dragon, AtPhaseZeroTheWingsAreLevelAndEachNeckSegmentBends) {
    NPC n;
    const auto b = dragon(n, 0.0f);
    // Stops the test before the indexing below could run past the end of a shorter list.
    ASSERT_EQ(b.size(), 79u);
    for (int i = 0; i < 8; ++i) {
        expectNear(axisX(b[WINGS + i]), {1, 0, 0}, "wing box " + std::to_string(i) + " level");
        expectNear(axisY(b[WINGS + i]), {0, 1, 0}, "wing box " + std::to_string(i) + " level");
    }
    expectNear(b[WINGS].centre, {-0.85f, 0.93f, 0.15f}, "-x inner arm first");
    expectNear(b[WINGS + 6].centre, {1.65f, 0.93f, 0.15f}, "+x outer arm");
    for (int p = 0; p < 5; ++p) {
        // At phase 0 the sway term is zero and only the constant -0.15 per segment is left, adding
        // up to -0.75 at the fifth. A negative turn about x tips the forward axis upward, so the
        // neck rises.
        const float bend = -0.15f * static_cast<float>(p + 1);
        expectNear(axisY(b[NECK + 2 * p]), {0, std::cos(bend), std::sin(bend)}, "neck segment " + std::to_string(p));
        if (p > 0) {
            EXPECT_NEAR(angleBetween(axisY(b[NECK + 2 * p]), axisY(b[NECK + 2 * p - 2])), 0.15f, 1e-5f) << p;
        }
    }
    expectNear(axisY(b[SKULL]), {0, std::cos(-0.75f), std::sin(-0.75f)}, "the head carries all five bends");
    for (int i = 0; i < 4; ++i) {
        // The legs are not at rest at phase 0: each is offset by 1.5 per index, so leg 1 already
        // swings by 0.25 * sin(1.5) = about 0.249. Even legs are the +x ones and splay the other
        // way from the odd ones.
        const float g = 0.25f * std::sin(1.5f * static_cast<float>(i)), splay = (i % 2 == 0) ? 0.2f : -0.2f;
        expectNear(axisY(b[LEGS + 6 * i]), {-std::sin(splay) * std::cos(g), std::cos(splay) * std::cos(g), std::sin(g)},
                   "thigh " + std::to_string(i));
    }
}

// The neck is a chain: segment p's frame is the previous one moved by
// (0, 0.12 n, 0.16 n) and bent a further a_p.
TEST(Dragon, NeckChainAddsItsBends) {
    const float t = 0.8f, w = 0.1f * std::sin(1.8f * t);
    NPC n;
    const auto b = dragon(n, t);
    float bend = 0.0f;
    glm::vec2 origin(0.93f, 0.38f);  // (y, z) of the segment frame
    for (int p = 0; p < 5; ++p) {
        const float fp = static_cast<float>(p), np = 1.0f - 0.08f * fp;
        // The bend is added before the segment is placed, so it turns both this box and the step
        // to the next frame. At t = 0.8, w is about 0.099 and the first bend about -0.051.
        bend += (1.0f + 0.2f * fp) * w - 0.15f;
        const glm::vec3 up(0, std::cos(bend), std::sin(bend)), fwd(0, -std::sin(bend), std::cos(bend));
        const glm::vec3 o(0, origin.x, origin.y);
        // The centre offset stays at 0.08 for all five segments; only the box size and the step to
        // the next frame shrink with np, which falls from 1 to 0.68.
        expectNear(b[NECK + 2 * p].centre, o + 0.08f * up + 0.08f * fwd, "neck segment " + std::to_string(p));
        expectNear(b[NECK + 2 * p].size(), {0.24f * np, 0.22f * np, 0.22f * np}, "segment shrinks");
        const glm::vec3 next = o + 0.12f * np * up + 0.16f * np * fwd;
        origin = {next.y, next.z};
    }
    const glm::vec3 head(0, origin.x, origin.y);
    expectNear(b[SKULL].centre, head + 0.12f * glm::vec3(0, -std::sin(bend), std::cos(bend)),
               "skull on the end of the chain");
}

TEST(Dragon, WingsFlapTogetherAndTheOuterHalfBendsFurther) {
    // The flap is positive here, about 0.522, which the strict height comparison at the end of the
    // loop relies on. At a phase where the sine is zero or negative, the outer arm would not be
    // the higher one.
    const float t = 0.25f, f = 0.55f * std::sin(5.0f * t);
    NPC n;
    const auto b = dragon(n, t);
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        const DecodedBox& inner = b[WINGS + 4 * side];
        const DecodedBox& outer = b[WINGS + 4 * side + 2];
        // The -x wing turns by -f. Its arm points along -x, so the opposite sign is what lifts
        // both tips together.
        expectNear(axisX(inner), {std::cos(f), s * std::sin(f), 0}, "inner arm " + std::to_string(side));
        EXPECT_NEAR(inner.centre.y, 0.93f + 0.4f * std::sin(f), 1e-5f) << "both wings rise together";
        EXPECT_NEAR(angleBetween(axisX(outer), axisX(inner)), 0.6f * std::fabs(f), 1e-5f);
        EXPECT_GT(outer.centre.y, inner.centre.y);
    }
}

TEST(Dragon, TailSegmentsTurnOnEachOther) {
    const float t = 0.5f;
    NPC n;
    const auto b = dragon(n, t);
    // Starts at 1 because each segment is measured in the frame of the one before; segment 0 has
    // none and is checked at the end of the test.
    for (int j = 1; j < 7; ++j) {
        const float fj = static_cast<float>(j), u = 0.18f * std::sin(0.5f * fj + 1.2f * t), m = 1.0f - 0.12f * fj;
        const DecodedBox& prev = b[TAIL + 2 * (j - 1)];
        const DecodedBox& seg = b[TAIL + 2 * j];
        const glm::mat3 R = rxry(u - 0.1f, 0.8f * u);
        const std::string what = "tail segment " + std::to_string(j);
        // Two axes are enough to pin the whole rotation, since the third is their cross product.
        expectNear(dirIn(axisX(seg), prev), R[0], what);
        expectNear(dirIn(axisZ(seg), prev), R[2], what);
        // Box centres sit 0.18 behind their frame origins, which lie 0.35 apart.
        expectNear(pointIn(seg.centre, prev) + glm::vec3(0, 0, -0.18f),
                   glm::vec3(0, 0, -0.35f) + R * glm::vec3(0, 0, -0.18f), what);
        // Width and height taper, down to 0.28 of full size at j = 6, but the length stays 0.4.
        // That is longer than the 0.35 step, so on a straight tail neighbours overlap by 0.05.
        expectNear(seg.size(), {0.3f * m, 0.25f * m, 0.4f}, what);
    }
    const DecodedBox& last = b[TAIL + 12];
    for (int k = 0; k < 2; ++k) {
        // Of the 0.45 behind the last frame origin, 0.35 is one more chain step and the remaining
        // 0.10 is the fin's own offset.
        expectNear(pointIn(b[FIN + k].centre, last) + glm::vec3(0, 0, -0.18f), {0, 0, -0.45f},
                   "fin after the 7th move");
        expectNear(axisY(b[FIN + k]), axisY(last), "fin turns with the last segment");
    }
    // At phase 0 the first segment only droops: pitch -0.1, no yaw.
    const auto still = dragon(n, 0.0f);
    expectNear(axisZ(still[TAIL]), {0, std::sin(0.1f), std::cos(0.1f)}, "first tail segment");
    expectNear(still[TAIL].centre, glm::vec3(0, 0.67f, -0.45f) - 0.18f * glm::vec3(0, std::sin(0.1f), std::cos(0.1f)),
               "tail root");
}

TEST(Dragon, LegsHipsAndClaws) {
    const float hips[4][2] = {{0.35f, 0.3f}, {-0.35f, 0.3f}, {0.3f, -0.35f}, {-0.35f, -0.35f}};
    NPC n;
    const auto b = dragon(n, 1.1f);
    for (int i = 0; i < 4; ++i) {
        const DecodedBox& thigh = b[LEGS + 6 * i];
        const glm::vec3 hip(hips[i][0], 0.6f, hips[i][1]);
        // Uses the thigh's own decoded axis, so the check on the hip position holds whatever the
        // swing and splay are.
        expectNear(thigh.centre, hip - 0.15f * axisY(thigh), "thigh hangs from its hip " + std::to_string(i));
        const float g = 0.25f * std::sin(4.0f * 1.1f + 1.5f * static_cast<float>(i));
        // g stays within 0.25 either way, so the knee angle runs from 0.175 to 0.425 and never
        // changes sign. That matters because angleBetween is compared as an unsigned angle.
        EXPECT_NEAR(angleBetween(axisY(b[LEGS + 6 * i + 1]), axisY(thigh)), std::fabs(0.3f - 0.5f * g), 1e-5f)
            << "knee of leg " << i;
        // Measured in the frame of the leg's third box, so hip and knee turns drop out and the
        // claws sit at x = -0.08, 0 and 0.08.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pointIn(b[LEGS + 6 * i + 3 + c].centre, b[LEGS + 6 * i + 2]).x, -0.08f + 0.08f * c, 1e-5f)
                << "claw " << c << " of leg " << i;
    }
}

TEST(Dragon, StageAccentsStandStillExceptTheFinGem) {
    NPC n;
    n.gemColor[0] = 0.9f, n.gemColor[1] = 0.2f, n.gemColor[2] = 0.7f;
    n.evolutionStage = 1;
    auto b = dragon(n, 0.7f);
    ASSERT_EQ(b.size(), 82u);
    const float z[3] = {0.3f, 0.0f, -0.3f};
    for (int k = 0; k < 3; ++k) {
        expectNear(b[79 + k].centre, {0, 1.3f, z[k]}, "back gem " + std::to_string(k));
        expectNear(b[79 + k].color, {0.9f, 0.2f, 0.7f}, "gem colour");
    }
    n.evolutionStage = 3;
    // Stage 3 keeps the three back gems at 79 to 81 and appends its own, so the fin gem is box 82
    // and the crown spikes are 83 and 84.
    b = dragon(n, 0.7f);
    ASSERT_EQ(b.size(), 85u);
    expectNear(b[82].centre, b[FIN].centre, "fin gem on the fin");
    expectNear(axisX(b[82]), axisX(b[FIN]), "fin gem turns with the fin");
    expectNear(b[82].size(), {0.58f, 0.04f, 0.48f}, "fin gem size");
    for (int k = 0; k < 2; ++k) {
        const float c = k == 0 ? -1.0f : 1.0f;
        expectNear(b[83 + k].centre, {0.22f * c, 2.1f, 0}, "crown spike");
        expectNear(axisY(b[83 + k]), {-std::sin(0.25f * c), std::cos(0.25f * c), 0}, "crown spike leans out");
    }
}

// Fire Golem boxes: 0-2 -x leg, seam, foot; 3-5 +x; 6 torso; 7-9 seams; 10-11
// shoulder plates; 12-17 -x arm (upper, seam, forearm, fist, two knuckle
// glows); 18-23 +x arm; 24 head; 25 brow; 26-29 socket and glow per eye;
// 30-31 mouth; 32-33 horns.
TEST(FireGolem, HitColoursOnRockButNotOnLava) {
    NPC n = withTint(0.95f, 0.35f, 0.05f);
    n.hurtTimer = 0.3f;
    auto b = golem(n, 0.0f);
    ASSERT_EQ(b.size(), 34u);
    // Blue falls to 0.1 of the tint here, 0.05 to 0.005, where the dragon's falls to 0.3. Green
    // uses 0.3 in both: 0.35 gives 0.105.
    expectNear(b[6].color, {1.0f, 0.105f, 0.005f}, "body while hit");
    expectNear(b[0].color, {0.75f, 0.063f, 0.00275f}, "rock while hit");
    expectNear(b[2].color, {0.675f, 0.0567f, 0.002475f}, "foot 0.9 D");
    expectNear(b[24].color, {0.95f, 0.0966f, 0.0045f}, "head");
    // Samples lava from the leg, torso, arm and mouth, so a hit colour leaking into one of these
    // groups shows up.
    for (int i : {1, 7, 8, 13, 30}) expectNear(b[i].color, {0.98f, 0.45f, 0.05f}, "lava " + std::to_string(i));
    expectNear(b[27].color, {0.98f, 0.36f, 0.01f}, "eye glow");
    n.hurtTimer = 0.0f;
    b = golem(n, 0.0f);
    expectNear(b[6].color, {0.95f, 0.35f, 0.05f}, "body at its tint when the timer is 0");
    expectNear(b[0].color, {0.7125f, 0.21f, 0.0275f}, "rock at rest");
}

TEST(FireGolem, APositiveSwingMovesTheFootBackAndTheFistForward) {
    NPC n;
    const auto rest = golem(n, 0.0f), fwd = golem(n, 0.4f);
    // +x side: foot toward -z, fist toward +z; the -x side mirrors it.
    EXPECT_LT(fwd[5].centre.z, rest[5].centre.z - 0.01f) << "+x foot";
    EXPECT_GT(fwd[21].centre.z, rest[21].centre.z + 0.01f) << "+x fist";
    EXPECT_GT(fwd[2].centre.z, rest[2].centre.z + 0.01f) << "-x foot";
    EXPECT_LT(fwd[15].centre.z, rest[15].centre.z - 0.01f) << "-x fist";
    // A y axis tipped toward +z sends the lower end toward -z, which is why a positive turn
    // carries the +x foot back.
    expectNear(axisY(fwd[3]), {0, std::cos(0.2f), std::sin(0.2f)}, "+x leg turns by 0.5 s");
    expectNear(axisY(fwd[0]), {0, std::cos(0.2f), -std::sin(0.2f)}, "-x leg by -0.5 s");
    for (int side = 0; side < 2; ++side) {
        // The resting lean of 0.15 v nearly cancels against the swing: for the +x arm a = 0.15 -
        // 0.16 = -0.01. The fist still moves well forward, because it started from the backward
        // lean.
        const float v = side == 0 ? -1.0f : 1.0f, a = 0.15f * v - 0.4f * v * 0.4f;
        // The splay is applied inside the pitch, so the x part does not depend on a. The dragon's
        // thighs nest the two turns the other way round, and there the x part shrinks with cos(g).
        expectNear(axisY(fwd[12 + 6 * side]),
                   {-v * std::sin(0.2f), std::cos(0.2f) * std::cos(a), std::cos(0.2f) * std::sin(a)},
                   "upper arm " + std::to_string(side));
        EXPECT_NEAR(angleBetween(axisY(fwd[14 + 6 * side]), axisY(fwd[12 + 6 * side])), 0.3f * 0.4f, 1e-5f)
            << "elbow " << side;
    }
}

TEST(FireGolem, AtRestLegsHangStraightAndForearmsFollowTheLeaningUpperArms) {
    NPC n;
    const auto b = golem(n, 0.0f);
    for (int i : {0, 2, 3, 5}) expectNear(axisY(b[i]), {0, 1, 0}, "leg box " + std::to_string(i));
    expectNear(b[3].centre, {0.2f, 0.14f, 0}, "+x leg");
    expectNear(b[5].centre, {0.2f, -0.05f, 0.04f}, "+x foot");
    for (int side = 0; side < 2; ++side) {
        const float v = side == 0 ? -1.0f : 1.0f;
        const DecodedBox& upper = b[12 + 6 * side];
        expectNear(axisY(upper),
                   {-v * std::sin(0.2f), std::cos(0.2f) * std::cos(0.15f * v), std::cos(0.2f) * std::sin(0.15f * v)},
                   "upper arm leans 0.15 v and splays 0.2 v");
        // The elbow bends by 0.3 times the swing, so at swing 0 the forearm shares the upper arm's
        // axis exactly.
        expectNear(axisY(b[14 + 6 * side]), axisY(upper), "forearm straight on the upper arm");
        // The knuckle glows keep their x on both fists: not mirrored.
        expectNear(pointIn(b[16 + 6 * side].centre, b[15 + 6 * side]), {0.06f, 0.05f, 0.1f}, "bright knuckle");
        expectNear(pointIn(b[17 + 6 * side].centre, b[15 + 6 * side]), {-0.06f, 0.05f, 0.1f}, "dim knuckle");
    }
    expectNear(b[26].centre, {-0.12f, 1.12f, 0.21f}, "-x socket first");
    expectNear(b[27].centre, {-0.12f, 1.12f, 0.23f}, "then its glow");
    expectNear(axisY(b[33]), {-std::sin(0.3f), std::cos(0.3f), 0}, "+x horn leans out");
}

TEST(FireGolem, ReadsOnlyTintAndHitTimer) {
    NPC ref = withTint(0.9f, 0.4f, 0.1f);
    const std::vector<float> want = rawBatch(&CreatureRenderer::renderFireGolem, ref, 0.3f);
    // Copying ref keeps tint and hit timer equal. Every field changed below must leave the raw
    // floats identical, including both phases, since the swing reaches the builder only as its
    // argument.
    NPC other = ref;
    other.kind = MobKind::FireGolem;
    other.evolutionStage = 3;
    other.state = Fight;
    other.walkPhase = 2.0f;
    other.animPhase = 1.0f;
    other.inWater = true;
    other.gemColor[0] = 1.0f;
    EXPECT_TRUE(sameBatch(rawBatch(&CreatureRenderer::renderFireGolem, other, 0.3f), want));
}

}  // namespace
