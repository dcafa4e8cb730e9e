// The coloured player figure: walk, the ten emotes on the figure's own two
// arms, clothes and armour, and the wings.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "box_decoder.h"
#include "capture_draws.h"
#include "figure_checks.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/armor_visuals.h"

namespace {

// Builds one figure and decodes its boxes. The body colour is fixed, emote -1 means plain walking,
// and t is the emote's remaining time. With the defaults, the figure stands at the origin facing
// +z in mid-stride.
std::vector<DecodedBox> figure(int emote, float t, float walkPhase = 0.0f, const ArmorVisuals* v = nullptr,
                               bool wings = false, glm::vec3 pos = glm::vec3(0.0f), float yaw = 0.0f) {
    std::vector<float> batch;
    CreatureRenderer::buildCharacter(batch, pos, yaw, walkPhase, {0.9f, 0.75f, 0.55f}, wings, 0.0f, v, emote, t);
    return decodeBoxes(batch);
}

TEST(ColouredAvatar, WalkPoseIsTheSixBodyBoxesInTheFiguresFrame) {
    const glm::vec3 p(10.0f, 64.0f, -3.0f);
    const float yaw = 0.7f;
    const auto b = figure(-1, 0.0f, 0.0f, nullptr, false, p, yaw);
    ASSERT_EQ(b.size(), 6u);
    // The expected centres below are in the figure's own frame. Yaw turns them about the feet
    // first, and then the position is added.
    const glm::mat4 F = glm::rotate(glm::translate(glm::mat4(1.0f), p), yaw, glm::vec3(0, 1, 0));
    // Sleeves are the body colour darkened to 0.9, so red 0.9 becomes 0.81. Skin and trousers do
    // not depend on the colour passed in.
    const glm::vec3 body(0.9f, 0.75f, 0.55f), sleeve = 0.9f * body, skin(0.95f, 0.78f, 0.62f);
    const struct {
        glm::vec3 centre, colour;
    } want[6] = {{{0, 1.425f, 0}, skin},       {{0, 0.9f, 0}, body},          {{0.375f, 0.9f, 0}, sleeve},
                 {{-0.375f, 0.9f, 0}, sleeve}, {{0.125f, 0.15f, 0}, {0.2f, 0.2f, 0.6f}}, {{-0.125f, 0.15f, 0}, {0.2f, 0.2f, 0.6f}}};
    for (int i = 0; i < 6; ++i) {
        // Near y 64 neighbouring floats are about 8e-6 apart, so the centres need a tolerance well
        // above that.
        expectFigureNear(b[i].centre, glm::vec3(F * glm::vec4(want[i].centre, 1.0f)), "centre " + std::to_string(i), 1e-4f);
        expectFigureNear(b[i].color, want[i].colour, "colour " + std::to_string(i));
    }
}

TEST(ColouredAvatar, BowLeansAndStraightensOverItsLastSeconds) {
    const struct {
        // The lean is full until 2.5 s remain and then shrinks in proportion: at 1.0 s it is 0.55
        // / 2.5 = 0.22. At 0.004 s the same ratio would leave 0.0009, which this tolerance would
        // catch, so such a short rest must already count as finished.
        float t, lean;
    } cases[] = {{10.0f, 0.55f}, {2.6f, 0.55f}, {1.0f, 0.22f}, {0.004f, 0.0f}};
    for (const auto& c : cases) {
        const auto b = figure(1, c.t);
        ASSERT_EQ(b.size(), 6u);
        EXPECT_NEAR(pitchOf(b[1].ey), c.lean, 1e-5f) << "t " << c.t;
    }
}

// Arm angles are the turns about x of the figure's own arms, relative to the body.
TEST(ColouredAvatar, EmotesPoseTheFiguresOwnTwoArms) {
    // s is the walk's arm swing at phase 0.8, the phase passed to figure below. Emote 10 is
    // expected to fall back to it.
    const float t = 1.3f, s = 0.55f * std::sin(0.8f);
    const struct {
        int emote;
        float armPlus, armMinus, bodyDrop;
    } cases[] = {
        {0, -0.1f, -0.8f - 0.4f * std::sin(6.0f * t), 0.0f},
        {1, 0.0f, 0.0f, 0.0f},
        {2, -0.9f * std::sin(5.0f * t), -0.9f * std::sin(5.0f * t), 0.0f},
        {3, -0.3f * std::sin(14.0f * t), -0.3f * std::sin(14.0f * t), 0.0f},
        {4, 0.0f, 0.0f, 0.0f},
        {5, -1.45f, 0.05f, 0.0f},
        {6, -(0.6f + 0.05f * std::sin(4.0f * t)), -(0.6f + 0.05f * std::sin(4.0f * t)), 0.0f},
        {7, -(0.9f + 0.2f * std::sin(8.0f * t)), -(0.9f + 0.2f * std::sin(8.0f * t)), 0.0f},
        {8, 0.0f, 0.0f, -0.38f},
        {9, -0.05f, -1.2f, 0.0f},
        // Out of range with time left: the walk.
        {10, -s, s, 0.0f},
    };
    for (const auto& c : cases) {
        // The walk phase is not zero, so any walk swing leaking into an emote's arms would show.
        const auto b = figure(c.emote, t, 0.8f);
        ASSERT_EQ(b.size(), 6u) << "emote " << c.emote << ": no arms beyond the body's own two";
        // An emote such as the bow pitches the whole figure, arms included. Subtracting the body's
        // pitch leaves the arm's own turn.
        const float body = pitchOf(b[1].ey);
        EXPECT_NEAR(pitchOf(b[2].ey) - body, c.armPlus, 1e-4f) << "emote " << c.emote;
        EXPECT_NEAR(pitchOf(b[3].ey) - body, c.armMinus, 1e-4f) << "emote " << c.emote;
        // These emotes are left out of the height check; the bow, for one, moves the body's centre
        // by leaning it.
        if (c.emote == 1 || c.emote == 2 || c.emote == 3 || c.emote == 4 || c.emote == 7) continue;
        // Only sitting lowers the body among the emotes checked here, from 0.9 to 0.52.
        EXPECT_NEAR(b[1].centre.y, 0.9f + c.bodyDrop, 1e-5f) << "emote " << c.emote;
    }
}

TEST(ColouredAvatar, PointRaisesTheArmForward) {
    const auto b = figure(5, 2.0f);
    // A negative pitch swings an arm forward. With the box centre 0.375 from the shoulder, a turn
    // of -1.45 puts it at z = 0.375 * sin(1.45), about 0.37.
    EXPECT_GT(b[2].centre.z, 0.3f);  // the +x arm's hand end lies in front
    EXPECT_NEAR(b[3].centre.z, -0.375f * std::sin(0.05f), 1e-5f);
}

TEST(ColouredAvatar, SitKeepsArmsStraightWhateverTheWalk) {
    // The phases cover no swing and two different ones; arms and legs must come out the same for
    // each.
    for (float w : {0.0f, 1.0f, 2.5f}) {
        const auto b = figure(8, 3.0f, w);
        EXPECT_NEAR(pitchOf(b[2].ey), 0.0f, 1e-6f);
        EXPECT_NEAR(pitchOf(b[3].ey), 0.0f, 1e-6f);
        EXPECT_NEAR(pitchOf(b[4].ey), 0.9f, 1e-5f);  // legs in a fixed stride
        EXPECT_NEAR(pitchOf(b[5].ey), -0.9f, 1e-5f);
    }
}

TEST(ColouredAvatar, AllPiecesWingsAndWaveAreTwentyBoxesInOneDraw) {
    ArmorVisuals v;
    v.headWorn = v.chestWorn = v.legsWorn = v.feetWorn = v.handsWorn = true;
    v.chestColor = {0.1f, 0.2f, 0.3f};
    v.handsColor = {0.7f, 0.1f, 0.1f};
    CaptureDraws cap;
    NPCManager m;
    CreatureRenderer draw{m};
    // A matrix other than the identity, so the comparison below proves that it reaches the draw.
    const glm::mat4 vp = glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    draw.renderCharacter(vp, {}, 0.0f, 0.0f, 0.9f, 0.75f, 0.55f, true, 0.0f, &v, 0, 1.0f);
    ASSERT_EQ(cap.draws.size(), 1u);
    EXPECT_EQ(cap.draws[0].draw.mvp, vp);
    const auto b = decodeBoxes(cap.draws[0].floats);
    // Four wing panels, six body boxes and ten armour boxes: one each for helmet and breastplate,
    // two each for guards, leg plates, boots and gloves.
    ASSERT_EQ(b.size(), 20u);
    // Four wings, then the body: its -x arm waves, and the guard and glove ride on it.
    const float wave = -0.8f - 0.4f * std::sin(6.0f);
    // The wings come first, so every body index is shifted by 4; 3 is the -x arm.
    const DecodedBox& minusArm = b[4 + 3];
    EXPECT_NEAR(pitchOf(minusArm.ey), wave, 1e-4f);
    // Order after the body: helmet, breastplate, guard -x, guard +x, leg plates, boots, gloves -x, +x.
    const DecodedBox& guardMinus = b[4 + 6 + 2];
    // Eight armour boxes precede the gloves: helmet, breastplate, two guards, two leg plates and
    // two boots.
    const DecodedBox& gloveMinus = b[4 + 6 + 8];
    expectFigureNear(guardMinus.color, v.chestColor, "guard colour");
    expectFigureNear(gloveMinus.color, v.handsColor, "glove colour");
    EXPECT_NEAR(pitchOf(guardMinus.ey), wave, 1e-4f);
    EXPECT_NEAR(pitchOf(gloveMinus.ey), wave, 1e-4f);
    // The arm is raised forward by about 0.69 rad, so a glove that follows it must lie in front of
    // the body.
    EXPECT_GT(gloveMinus.centre.z, 0.2f);
}

TEST(ColouredAvatar, ClothesOverrideRecoloursBodyAndCoversUnarmouredLimbs) {
    ArmorVisuals v;
    v.clothesOverride = true;
    v.shirtColor = {0.1f, 0.9f, 0.1f};
    v.sleeveColor = {0.5f, 0.5f, 0.0f};
    v.trouserColor = {0.0f, 0.0f, 0.3f};
    auto b = figure(-1, 0.0f, 0.0f, &v);
    // Two sleeves and two trouser legs follow the six body boxes, with the sleeves at 6 and 7 and
    // the trousers at 8 and 9.
    ASSERT_EQ(b.size(), 10u);
    expectFigureNear(b[1].color, v.shirtColor, "shirt");
    // The clothes' sleeve colour is darkened by the same 0.9 as the plain sleeve, giving (0.45,
    // 0.45, 0).
    expectFigureNear(b[6].color, 0.9f * v.sleeveColor, "sleeve");
    expectFigureNear(b[8].color, v.trouserColor, "trousers");
    // Chest and legs armour take the place of sleeves and trousers.
    v.chestWorn = v.legsWorn = true;
    b = figure(-1, 0.0f, 0.0f, &v);
    // Chest armour adds a breastplate and two guards, leg armour two plates. Keeping the clothes
    // underneath as well would give 15 boxes instead of 11.
    EXPECT_EQ(b.size(), 6u + 3u + 2u);
}

// The upper panels' turn about z (their y axis leans from the vertical).
float avatarRollOf(const DecodedBox& b) { return std::atan2(-b.ey.x, b.ey.y); }

TEST(PlayerWings, RestAndFullFlapAngles) {
    const float deg = 0.017453292f;
    // Tau is the flap's phase: 0 is rest and a quarter period is the peak. Up to there the upper
    // panel gains 35 degrees and the lower 24.5, which is 0.7 of that.
    const struct {
        float tau, upper, lower;
    } cases[] = {{0.0f, 15.0f, 8.0f}, {1.5707963f, 50.0f, 32.5f}};
    for (const auto& c : cases) {
        std::vector<float> batch;
        // The identity matrix leaves the panels in the figure's own frame, where forward is +z and
        // a negative z means behind the back.
        CreatureRenderer::renderPlayerWings(batch, glm::mat4(1.0f), c.tau);
        const auto b = decodeBoxes(batch);
        ASSERT_EQ(b.size(), 4u);
        // -x wing first (upper, lower), then +x.
        EXPECT_NEAR(avatarRollOf(b[0]), -c.upper * deg, 1e-4f) << "tau " << c.tau;
        EXPECT_NEAR(avatarRollOf(b[1]), -c.lower * deg, 1e-4f) << "tau " << c.tau;
        EXPECT_NEAR(avatarRollOf(b[2]), c.upper * deg, 1e-4f) << "tau " << c.tau;
        EXPECT_NEAR(avatarRollOf(b[3]), c.lower * deg, 1e-4f) << "tau " << c.tau;
        // The roots sit behind the back.
        for (const DecodedBox& w : b) EXPECT_LT(w.centre.z, 0.0f);
        expectFigureNear(b[0].color, {0.85f, 0.9f, 1.0f}, "upper colour");
        expectFigureNear(b[1].color, {0.7f, 0.75f, 0.95f}, "lower colour");
    }
}

}  // namespace
