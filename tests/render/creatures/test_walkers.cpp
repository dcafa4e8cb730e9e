// The Beaver, the Kangaroo, the Velociraptor and the Giraffe.
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// The builder's boxes are checked by their place in the list it emits, so a box added, dropped or
// moved in the builder shifts each index used after it. A default NPC gives the rest pose.
TEST(Beaver, RestIsSymmetric) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderBeaver, n);
    EXPECT_NEAR(pitchOf(b[12]), -0.15f, 1e-5f) << "tail";
    for (size_t i : {8u, 9u}) expectNear(b[i].size(), {0.03f, 0.04f, 0.03f}, "eye");
    // Mirrored pairs mirror each other.
    for (auto [a, c] : {std::pair{3u, 4u}, std::pair{6u, 7u}, std::pair{8u, 9u}, std::pair{10u, 11u}}) {
        // Only x changes sign within a pair. Equal heights are asked for as well, so a pair that
        // is mirrored but tilted still fails.
        EXPECT_NEAR(b[a].centre.x, -b[c].centre.x, 1e-6f);
        EXPECT_NEAR(b[a].centre.y, b[c].centre.y, 1e-6f);
    }
    EXPECT_LT(b[10].centre.x, 0.0f) << "the -x ear comes first";
}

TEST(Beaver, FaceTailAndLegs) {
    NPC n;
    // Each field drives one of the checks below: a walkPhase of pi/2 puts a sine at its peak, the
    // nearly shut eye gives the thin lid height, half alertness widens the eye from 0.03 to
    // 0.0345, and a negative shake timer means no shake.
    n.eyeOpen = 0.19f, n.alertness = 0.5f, n.headShakeTimer = -1.0f, n.walkPhase = 1.5707964f;
    auto b = build(&CreatureRenderer::renderBeaver, n, 0.3f);
    EXPECT_NEAR(b[8].size().y, 0.006f, 1e-6f);
    EXPECT_NEAR(b[8].size().x, 0.0345f, 1e-6f);
    // A roll by a about z carries the y axis to (-sin a, cos a), so atan2(-x, y) gives a back with
    // its sign.
    EXPECT_NEAR(std::atan2(-axisY(b[2]).x, axisY(b[2]).y), 0.0f, 1e-6f) << "no roll";
    EXPECT_NEAR(pitchOf(b[12]), 0.1f, 1e-5f) << "tail at its highest";
    // The +x legs swing one way, the -x legs the other.
    const float x[4] = {1, -1, 1, -1};
    // Each leg is two boxes, so the upper ones sit at 13, 15, 17 and 19.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(pitchOf(b[13 + 2 * k]), 0.3f * x[k], 1e-5f) << "leg " << k;
    n.headShakeTimer = 0.25f;
    b = build(&CreatureRenderer::renderBeaver, n);
    // The shake runs at 4 radians per timer unit: 0.25 gives sin(1), a roll of about 0.076.
    EXPECT_NEAR(std::atan2(-axisY(b[2]).x, axisY(b[2]).y), 0.09f * std::sin(1.0f), 1e-5f);
}

TEST(Kangaroo, ThighsShinsAndArms) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderKangaroo, n, 0.5f);
    EXPECT_NEAR(pitchOf(b[10]), 0.4f, 1e-5f) << "+x thigh";
    // pitchIn measures against the parent box. With a swing of 0.5 the thigh turns by 0.4 and the
    // shin folds back by 0.2, which leaves the shin at 0.2 overall.
    EXPECT_NEAR(pitchIn(b[11], b[10]), -0.2f, 1e-5f) << "+x shin";
    EXPECT_NEAR(pitchOf(b[12]), -0.4f, 1e-5f) << "-x thigh";
    EXPECT_NEAR(pitchIn(b[13], b[12]), 0.2f, 1e-5f) << "-x shin";
    EXPECT_NEAR(pitchOf(b[8]), 0.2f, 1e-5f) << "+x arm";
    EXPECT_NEAR(pitchOf(b[9]), -0.2f, 1e-5f) << "-x arm";
    EXPECT_GT(b[8].centre.x, 0.0f);
}

TEST(Kangaroo, RestingShinsHangBelowTheGround) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderKangaroo, n);
    for (size_t i : {11u, 13u}) {
        // Half the height gives the true top and bottom only because the resting shin is upright.
        // It spans 0.26, and its top starts 0.02 under the thigh's end.
        EXPECT_NEAR(b[i].centre.y + b[i].size().y / 2, -0.02f, 1e-5f);
        EXPECT_NEAR(b[i].centre.y - b[i].size().y / 2, -0.28f, 1e-5f);
    }
    EXPECT_NEAR(b[10].centre.y - b[10].size().y / 2, 0.0f, 1e-5f) << "thighs reach down to 0";
}

TEST(Kangaroo, EarsAndAStillTail) {
    NPC n;
    n.earLift = 1.0f;
    auto b = build(&CreatureRenderer::renderKangaroo, n);
    // Relative to the head: Rz(0.35 s), then Rx(0.2); -x first.
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        // The inner pitch leaves the x axis alone, so this line sees the splay by itself. The z
        // axis's z part on the next check is untouched by the splay and sees the pitch by itself.
        expectNear(dirIn(axisX(b[3 + side]), b[1]), {std::cos(0.35f), s * std::sin(0.35f), 0}, "ear", 1e-5f);
        EXPECT_NEAR(dirIn(axisZ(b[3 + side]), b[1]).z, std::cos(0.2f), 1e-5f);
    }
    NPC still;
    const auto rest = build(&CreatureRenderer::renderKangaroo, still, 0.0f);
    // Tail phase, walk phase and swing all change at once, so a tail segment that followed one of
    // them would leave its resting centre.
    still.tailPhase = 1.0f, still.walkPhase = 2.0f;
    b = build(&CreatureRenderer::renderKangaroo, still, 0.9f);
    for (size_t i = 14; i < 19; ++i) expectNear(b[i].centre, rest[i].centre, "tail " + std::to_string(i));
    // Each segment lifts a further 0.14.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(pitchOf(rest[14 + i]), 0.14f * static_cast<float>(i + 1), 1e-5f);
}

TEST(Velociraptor, TailCurvesOneWay) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderVelociraptor, n);
    // Segment 0 droops by 0.2, then turns by exactly 0.08 at tailPhase 0.
    const float a = -0.2f, w = 0.08f;
    // The turn happens inside the drooped frame, which tips the x axis to about (0.997, -0.016,
    // -0.078). Turning first and drooping second would leave its y at 0.
    expectNear(dirIn(axisX(b[17]), b[0]), {std::cos(w), std::sin(w) * std::sin(a), -std::sin(w) * std::cos(a)},
               "tail segment 0", 1e-5f);
    for (int i = 1; i < 5; ++i) {
        const glm::vec3 x = dirIn(axisX(b[17 + i]), b[16 + i]);
        // Each segment is measured in the frame of the one before. The turns run from about 0.099
        // at i = 1 to 0.130 at i = 4 and stay positive, so the bends add up to one side.
        EXPECT_NEAR(std::atan2(-x.z, x.x), 0.08f + 0.05f * std::sin(0.4f * static_cast<float>(i)), 1e-5f) << i;
    }
}

TEST(Velociraptor, HeadPitchesThenRolls) {
    NPC n;
    n.headShakeTimer = 0.3f, n.headTilt = 0.5f;
    const auto b = build(&CreatureRenderer::renderVelociraptor, n);
    // The head's axes in the neck frame: Rx(p) then Rz(0.5).
    const float p = 0.15f + 0.08f * std::sin(1.2f);
    const glm::vec3 x = dirIn(axisX(b[5]), b[4]);
    expectNear(x, {std::cos(0.5f), std::sin(0.5f) * std::cos(p), std::sin(0.5f) * std::sin(p)}, "head x", 1e-5f);
    const glm::vec3 z = dirIn(axisZ(b[5]), b[4]);
    // A roll about z cannot move the z axis, so only the pitch shows. In the opposite order this
    // axis would gain an x part.
    expectNear(z, {0, -std::sin(p), std::cos(p)}, "head z", 1e-5f);
}

TEST(Velociraptor, ShinsAndEyes) {
    NPC n;
    n.eyeOpen = 0.19f;
    auto b = build(&CreatureRenderer::renderVelociraptor, n, -0.4f);
    // Both shins keep a bend of 0.55, and the swing of -0.4 moves them 0.16 either way, to 0.71
    // and 0.39.
    EXPECT_NEAR(pitchIn(b[27], b[26]), 0.71f, 1e-5f) << "+x shin";
    EXPECT_NEAR(pitchIn(b[31], b[30]), 0.39f, 1e-5f) << "-x shin";
    EXPECT_GT(b[26].centre.x, 0.0f) << "the +x leg comes first";
    EXPECT_NEAR(b[11].size().y, 0.007f, 1e-6f);
    // An opening of exactly 0.2 already counts as open, while 0.19 above still gets the shut
    // height.
    n.eyeOpen = 0.2f;
    b = build(&CreatureRenderer::renderVelociraptor, n);
    EXPECT_NEAR(b[11].size().y, 0.01f, 1e-6f);
}

TEST(Velociraptor, FeetDipBelowTheGroundAndAccentsStandInM) {
    NPC n;
    n.evolutionStage = 2;
    const auto b = build(&CreatureRenderer::renderVelociraptor, n);
    float low = 1.0f;
    for (size_t i : {28u, 32u}) {
        const DecodedBox& f = b[i];
        // These are the four corners on the foot's underside: half of ey is always taken away,
        // while ex and ez take both signs. A tilted foot's lowest point is one of them, not its
        // centre less half its height.
        for (const glm::vec3 c : {f.centre - (f.ex + f.ey + f.ez) * 0.5f, f.centre - (f.ey + f.ez - f.ex) * 0.5f,
                                  f.centre - (f.ey - f.ez + f.ex) * 0.5f, f.centre - (f.ey - f.ez - f.ex) * 0.5f})
            low = std::min(low, c.y);
    }
    EXPECT_NEAR(low, -0.11f, 0.005f) << "feet dip about 0.11 below the ground";
    expectNear(b[38].centre, {0.14f, 0, 0.16f}, "+x toe claw");
    expectNear(b[35].centre, {0, 0.76f, 0.1f}, "first back spike");
}

TEST(Giraffe, PaceAtPhaseZero) {
    NPC n;
    n.state = 1;
    const auto b = build(&CreatureRenderer::renderGiraffe, n, 0.0f);
    // The swing passed in is 0, yet the legs are posed, so the pace comes from the walk phase.
    // Hind and fore pairs differ because the legs do not share one phase.
    const float hips[4] = {-0.1f, -0.1f, 0.0313f, 0.2087f};
    const float knees[4] = {-0.14f, 0.30f, -0.1302f, 0.2902f};
    for (int j = 0; j < 4; ++j) {
        // Seven boxes make a leg, so the four legs fill boxes 41 to 68. The lower leg is the third
        // box of each.
        const size_t at = 41 + 7 * j;
        EXPECT_NEAR(pitchOf(b[at]), hips[j], 1e-4f) << "hip " << j;
        EXPECT_NEAR(pitchIn(b[at + 2], b[at]), knees[j], 1e-4f) << "knee " << j;
    }
    // Pitch offsets at phase 0: tail 0.28, lower neck -0.28, upper neck -0.12, head 0.12.
    EXPECT_NEAR(pitchOf(b[8]), 0.28f, 1e-5f);
    EXPECT_NEAR(pitchOf(b[10]), -0.28f, 1e-5f);
    EXPECT_NEAR(pitchIn(b[19], b[10]), -0.12f, 1e-5f);
    EXPECT_NEAR(pitchIn(b[25], b[19]), 0.12f, 1e-5f);
}

TEST(Giraffe, IdleNodAndFace) {
    NPC n;
    n.state = 1;
    // pi/2 puts the idle nod at its peak, which adds 0.15 to the head's 0.12 once the state is 0.
    n.idleClock = 1.5707964f;
    auto b = build(&CreatureRenderer::renderGiraffe, n);
    EXPECT_NEAR(pitchIn(b[25], b[19]), 0.12f, 1e-5f) << "a wandering giraffe does not nod";
    n.state = 0;
    b = build(&CreatureRenderer::renderGiraffe, n);
    EXPECT_NEAR(pitchIn(b[25], b[19]), 0.27f, 1e-5f);
    // The two openings straddle the limit: 0.2 itself is on the open side.
    for (const auto& [open, h] : {std::pair{0.19f, 0.007f}, std::pair{0.2f, 0.012f}}) {
        NPC e;
        e.eyeOpen = open;
        b = build(&CreatureRenderer::renderGiraffe, e);
        EXPECT_NEAR(b[29].size().y, h, 1e-6f);
        EXPECT_NEAR(b[31].size().y, h, 1e-6f);
    }
}

TEST(Giraffe, EarLift) {
    // The two ends of the lift: raising it from 0 to 1 narrows the splay by 0.30 and turns the
    // pitch from -0.15 to 0.10.
    for (const auto& [lift, splay, pitch] : {std::tuple{0.0f, 0.55f, -0.15f}, std::tuple{1.0f, 0.25f, 0.10f}}) {
        NPC n;
        n.earLift = lift;
        const auto b = build(&CreatureRenderer::renderGiraffe, n);
        // -x ear first: Rz(-splay) then Rx(pitch), relative to the head.
        expectNear(dirIn(axisX(b[37]), b[25]), {std::cos(splay), -std::sin(splay), 0}, "-x ear", 1e-5f);
        EXPECT_NEAR(dirIn(axisZ(b[37]), b[25]).z, std::cos(pitch), 1e-5f);
        expectNear(dirIn(axisX(b[39]), b[25]), {std::cos(splay), std::sin(splay), 0}, "+x ear", 1e-5f);
    }
}

TEST(Giraffe, AccentsStandInM) {
    NPC n;
    n.evolutionStage = 2;
    // The large swing of 1.1 moves the legs, so rings hung from the legs would miss these fixed
    // places.
    const auto b = build(&CreatureRenderer::renderGiraffe, n, 1.1f);
    const glm::vec3 rings[4] = {
        {0.18f, 0.04f, 0.32f}, {-0.18f, 0.04f, 0.32f}, {0.18f, 0.04f, -0.32f}, {-0.18f, 0.04f, -0.32f}};
    for (int k = 0; k < 4; ++k) expectNear(b[71 + k].centre, rings[k], "hoof ring " + std::to_string(k));
    expectNear(b[70].centre, {0, 1.42f, 0.52f}, "neck spike");
    EXPECT_NEAR(pitchOf(b[70]), 0.35f, 1e-5f);
}

}  // namespace
