// The Goat and the Dingo, read back box by box.
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// Rolling the neck by headTilt must carry every box from 3 to 22 rigidly, while body, legs and
// tail keep their places. The same NPC is built twice, level and tilted, so each box can be
// compared with its own rest pose.
TEST(Goat, HeadTiltRollsTheNeckAndWhatItCarries) {
    NPC n;
    const auto rest = build(&CreatureRenderer::renderGoat, n);
    n.headTilt = 0.5f;
    const auto b = build(&CreatureRenderer::renderGoat, n);
    expectNear(b[5].centre, {0.0096f, 0.6024f, 0.54f}, "head frame origin", 1e-4f);
    // The neck pivots at y 0.62, so a frame d below it moves to x = d sin 0.5, y = 0.62 - d cos
    // 0.5. The muzzle has d = 0.08, giving (0.0384, 0.5498); the head has d = 0.02 and the beard
    // 0.16.
    expectNear(b[6].centre, {0.0384f, 0.5498f, 0.72f}, "muzzle frame origin", 1e-4f);
    // Beard frame origin (0.0767, 0.4796, 0.64); its box hangs 0.08 below it.
    expectNear(b[15].centre - 0.08f * -axisY(b[15]), {0.0767f, 0.4796f, 0.64f}, "beard frame origin", 1e-4f);
    // atan2(-y.x, y.y) is the lean of a box's y axis in the xy plane. Taking the rest lean away
    // cancels what the box has of its own, such as the splay of an ear, and leaves the 0.5 of the
    // neck.
    for (size_t i = 3; i < 23; ++i)
        EXPECT_NEAR(std::atan2(-axisY(b[i]).x, axisY(b[i]).y) - std::atan2(-axisY(rest[i]).x, axisY(rest[i]).y), 0.5f,
                    1e-4f)
            << "box " << i << " rolls with the neck";
    // Boxes 23 and 24 are leg 0 and its hoof, 30 is the hoof of leg 3 and 31 is the tail.
    for (size_t i : {0u, 1u, 2u, 23u, 24u, 30u, 31u}) expectNear(b[i].centre, rest[i].centre, "body, legs, tail stay");
}

// With headTilt left at its default, a running shake timer supplies the roll instead. The angle
// 1.75 is 3.5 times the timer value of 0.5.
TEST(Goat, HeadShakeRollsTheNeck) {
    NPC n;
    n.headShakeTimer = 0.5f;
    const auto b = build(&CreatureRenderer::renderGoat, n);
    EXPECT_NEAR(std::atan2(-axisY(b[3]).x, axisY(b[3]).y), 0.07f * std::sin(1.75f), 1e-5f);  // about 0.0689
}

// A positive swing pitches a leg so that its foot moves toward -z. Legs 0 and 3, which stand at
// opposite corners, move together against legs 1 and 2.
TEST(Goat, TrotAndTailFlick) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderGoat, n, 1.0f);
    const float g[4] = {1, -1, -1, 1};
    // Each leg takes two boxes from 23 on, the leg at 23 + 2k and its hoof right after it, so leg
    // 3 is box 29.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(pitchOf(b[23 + 2 * k]), 0.55f * g[k], 1e-5f) << "leg " << k;
    // Leg 0's hoof frame at (0.12, 0.46 - 0.4 cos 0.55, 0.18 - 0.4 sin 0.55), about
    // (0.12, 0.119, -0.029); its box centre hangs 0.04 further along the leg.
    expectNear(b[24].centre, {0.12f, 0.46f - 0.44f * std::cos(0.55f), 0.18f - 0.44f * std::sin(0.55f)}, "hoof 0");
    EXPECT_NEAR(pitchOf(b[31]), -0.13f, 1e-5f) << "tail";
}

// Eye height is 0.06 times eyeOpen down to a minimum slit: 0.5 gives 0.03, but 0.1 gives 0.008 and
// not 0.006. Width stays 0.02 throughout. Sniffing moves the nostrils vertically, here to about
// 0.0272 above the muzzle frame.
TEST(Goat, FaceValues) {
    const struct {
        float eyeOpen, sniff, eyeH, nostrilY;
    } cases[] = {
        {0.1f, 0.0f, 0.008f, 0.03f}, {0.5f, 0.5f, 0.03f, 0.03f + 0.004f * std::sin(5.5f)}, {1.0f, 0.0f, 0.06f, 0.03f}};
    for (const auto& c : cases) {
        NPC n;
        n.eyeOpen = c.eyeOpen, n.sniffTimer = c.sniff;
        const auto b = build(&CreatureRenderer::renderGoat, n);
        EXPECT_NEAR(b[9].size().y, c.eyeH, 1e-6f);
        EXPECT_NEAR(b[9].size().x, 0.02f, 1e-6f);
        // Muzzle frame at y 0.62 - 0.08 when the neck does not roll.
        for (size_t i : {7u, 8u}) EXPECT_NEAR(b[i].centre.y, 0.54f + c.nostrilY, 1e-6f);
    }
}

// Rx leaves the x axis alone, so the x axes of the ears show the roll by itself. The two ears
// mirror each other in the sign of that roll.
TEST(Goat, EarLift) {
    NPC n;
    n.earLift = 0.5f;
    const auto b = build(&CreatureRenderer::renderGoat, n);
    // -x ear: Rz(-0.35) Rx(-0.2); its x axis is Rz(-0.35) of x.
    expectNear(axisX(b[11]), {std::cos(0.35f), -std::sin(0.35f), 0}, "-x ear");
    expectNear(axisX(b[13]), {std::cos(0.35f), std::sin(0.35f), 0}, "+x ear");
    // The twist Rx(-0.2) tips the ear's z axis.
    EXPECT_NEAR(axisZ(b[11]).z, std::cos(0.2f), 1e-5f);
}

// The whole batch must be unchanged by hurtTimer. The timer stays set for the colour checks below,
// so those values hold for a goat that has been hit. Stage 2 is needed for the hoof caps, boxes 34
// to 37.
TEST(Goat, NeverFlashesAndDerivedColours) {
    NPC n = withTint(0.5f, 0.4f, 0.3f);
    n.evolutionStage = 2;
    const auto calm = rawBatch(&CreatureRenderer::renderGoat, n, 0.3f);
    n.hurtTimer = 0.5f;
    EXPECT_TRUE(sameBatch(rawBatch(&CreatureRenderer::renderGoat, n, 0.3f), calm));
    const auto b = build(&CreatureRenderer::renderGoat, n);
    // The factors build on 0.72: the nostril is 0.4 of it, and the three horn pieces are 1, 0.9
    // and 0.8 of it.
    expectNear(b[7].color, glm::vec3(0.5f, 0.4f, 0.3f) * 0.288f, "nostril");
    expectNear(b[17].color, glm::vec3(0.5f, 0.4f, 0.3f) * 0.72f, "horn 1");
    expectNear(b[18].color, glm::vec3(0.5f, 0.4f, 0.3f) * 0.648f, "horn 2");
    expectNear(b[19].color, glm::vec3(0.5f, 0.4f, 0.3f) * 0.576f, "horn 3");
    expectNear(b[24].color, {0.18f, 0.16f, 0.14f}, "hoof");
    // Hoof caps stand at the hips' ground points.
    expectNear(b[34].centre, {0.12f, 0.02f, 0.18f}, "cap 0");
    expectNear(b[37].centre, {-0.12f, 0.02f, -0.18f}, "cap 3");
}

// Pitches are measured in the world, so the head's -0.2 is the neck's -0.35 plus 0.15 of its own.
// The knees are already bent by 0.08 at zero swing.
TEST(Dingo, DefaultPose) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderDingo, n);
    expectNear(b[15].centre, {0, 0.8329f, 0.2229f}, "head frame origin", 1e-4f);
    EXPECT_NEAR(pitchOf(b[14]), -0.35f, 1e-5f) << "neck";
    EXPECT_NEAR(pitchOf(b[15]), -0.2f, 1e-5f) << "head";
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(pitchOf(b[3 * k + 1]), 0.08f, 1e-5f) << "knee " << k;
    // Tail segment i turns by w_i = 0.08 sin(0.5 i) about y from the one before
    // (0, 0.0384, 0.0673, 0.0798); segment 0 keeps the body's x axis.
    expectNear(axisX(b[22]), axisX(b[12]), "tail segment 0");
    // The turns add up along the chain, so each segment's x axis is read in the frame of the
    // segment before it. That isolates w_i from the turns already made.
    const float w[4] = {0.0f, 0.0384f, 0.0673f, 0.0798f};
    for (int i = 1; i < 4; ++i) {
        const glm::vec3 x = dirIn(axisX(b[22 + i]), b[21 + i]);
        EXPECT_NEAR(std::atan2(-x.z, x.x), w[i], 1e-4f) << "tail segment " << i;
    }
}

// The knee bend is 0.08 + 0.5 max(0, g * swing), with the hip at 0.7 g * swing. At swing 0.5, leg
// 0 has hip 0.35 and knee 0.33, so its lower leg pitches 0.68; leg 1 swings forward and keeps
// 0.08, pitching -0.27.
TEST(Dingo, KneesFoldWhileTheLegSwingsBack) {
    const struct {
        float swing;
        float knee[4];
    } cases[] = {
        {1.0f, {0.58f, 0.08f, 0.08f, 0.58f}},
        {-1.0f, {0.08f, 0.58f, 0.58f, 0.08f}},
        {0.5f, {0.33f, 0.08f, 0.08f, 0.33f}},
    };
    const float g[4] = {1, -1, -1, 1};
    for (const auto& c : cases) {
        NPC n;
        const auto b = build(&CreatureRenderer::renderDingo, n, c.swing);
        for (int k = 0; k < 4; ++k) {
            const float hip = 0.7f * g[k] * c.swing;
            EXPECT_NEAR(pitchOf(b[3 * k]), hip, 1e-5f) << "hip " << k << " swing " << c.swing;
            EXPECT_NEAR(pitchOf(b[3 * k + 1]), hip + c.knee[k], 1e-5f) << "knee " << k << " swing " << c.swing;
        }
    }
}

// The head hangs from the neck, so whatever pitches the neck reaches the head as well: half a
// crouch takes the neck from -0.35 to -0.4 and the head from -0.2 to -0.25.
TEST(Dingo, CrouchNodAndTail) {
    NPC n;
    n.crouch = 0.5f;
    auto b = build(&CreatureRenderer::renderDingo, n);
    EXPECT_NEAR(b[12].centre.y, 0.45f, 1e-6f) << "body down 0.03";
    EXPECT_NEAR(pitchOf(b[14]), -0.4f, 1e-5f) << "neck";
    EXPECT_NEAR(pitchOf(b[15]), -0.25f, 1e-5f) << "head keeps its +0.15";
    NPC nod;
    nod.idleClock = 0.5f;
    b = build(&CreatureRenderer::renderDingo, nod);
    EXPECT_NEAR(pitchOf(b[14]), -0.35f + 0.06f * std::sin(0.5f), 1e-5f);  // about -0.3212
    // Tail base: 0.55 + 0.35 sin(tailPhase), always within 0.2..0.9; segment 0
    // bends a further 0.12 and points back, so its -z axis rises by the sum.
    const struct {
        float phase, base;
    } tails[] = {{0.0f, 0.55f}, {1.5707964f, 0.9f}, {4.712389f, 0.2f}, {1000.0f, 0.55f + 0.35f * std::sin(1000.0f)}};
    // The sine keeps the tail in range however large the phase grows: phase 1000 gives a base of
    // about 0.839. Segment 0 has no sideways turn, so its lift can be read in the yz plane alone.
    for (const auto& t : tails) {
        NPC w;
        w.tailPhase = t.phase;
        b = build(&CreatureRenderer::renderDingo, w);
        const glm::vec3 back = -axisZ(b[22]);
        const float lift = std::atan2(back.y, -back.z);
        EXPECT_NEAR(lift, t.base + 0.12f, 1e-4f) << "tailPhase " << t.phase;
        EXPECT_GE(t.base, 0.2f - 1e-5f);
        EXPECT_LE(t.base, 0.9f + 1e-5f);
    }
}

// The head is pitched, so the ear axes are taken relative to box 15; world axes would mix that
// pitch into the angles.
TEST(Dingo, EarsAndEyes) {
    NPC n;
    n.earLift = 0.5f, n.eyeOpen = 0.1f, n.alertness = 0.5f;
    const auto b = build(&CreatureRenderer::renderDingo, n);
    // Ears relative to the head: Rz(-+0.34) Rx(-0.125), -x first.
    expectNear(dirIn(axisX(b[20]), b[15]), {std::cos(0.34f), -std::sin(0.34f), 0}, "-x ear", 1e-4f);
    expectNear(dirIn(axisX(b[21]), b[15]), {std::cos(0.34f), std::sin(0.34f), 0}, "+x ear", 1e-4f);
    EXPECT_NEAR(dirIn(axisZ(b[20]), b[15]).z, std::cos(0.125f), 1e-4f);
    EXPECT_NEAR(b[18].size().y, 0.008f, 1e-6f);
    EXPECT_NEAR(b[18].size().x, 0.046f, 1e-6f);
    EXPECT_LT(b[18].centre.x, 0.0f) << "the -x eye comes first";
}

// A hit sets the red of the coat to 1 and cuts green and blue to 0.3 of the tint: (0.4, 0.6, 1.0)
// becomes (1, 0.18, 0.3). Belly, legs and paws are shades of that colour, and the belly's red is
// allowed past 1.
TEST(Dingo, HurtFlashesTheWholeCoat) {
    NPC n = withTint(0.4f, 0.6f, 1.0f);
    n.hurtTimer = 0.2f;
    const auto b = build(&CreatureRenderer::renderDingo, n);
    expectNear(b[12].color, {1, 0.18f, 0.3f}, "body");
    expectNear(b[13].color, {1.15f, 0.2016f, 0.324f}, "belly");
    expectNear(b[0].color, {0.8f, 0.144f, 0.24f}, "leg");
    expectNear(b[2].color, {0.68f, 0.1224f, 0.204f}, "paw");
    expectNear(b[17].color, {0.12f, 0.1f, 0.1f}, "nose keeps its colour");
}

// The gems are placed in the model's frame and not on the moving parts, so crouching, head tilt,
// tail sway and the idle nod must leave boxes 26 to 29 where they were.
TEST(Dingo, GemsHangStillOnTheModel) {
    NPC n;
    n.evolutionStage = 2;
    const auto rest = build(&CreatureRenderer::renderDingo, n);
    n.crouch = 1.0f, n.headTilt = 0.4f, n.tailPhase = 1.0f, n.idleClock = 2.0f;
    const auto b = build(&CreatureRenderer::renderDingo, n);
    for (size_t i = 26; i < 30; ++i) expectNear(b[i].centre, rest[i].centre, "gem " + std::to_string(i));
    expectNear(b[29].centre, {0, 0.66f, -0.58f}, "tail gem");
}

}  // namespace
