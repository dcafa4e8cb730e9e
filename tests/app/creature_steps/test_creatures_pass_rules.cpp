// What the 3D creatures pass decides before drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "app/creatures/creatures_pass_rules.h"
#include "input/use/use_state.h"
#include "app/player_figures.h"
#include "body/camera.h"
#include "input/riding/riding_input.h"
#include "render/creatures/avatar/avatar_pose.h"
#include "render/creatures/box_batch.h"

namespace {

// Another player's body faces where that player looks: the figure's front
// (+z of its pose) along the level part of that player's view.
TEST(CreaturesPassRules, ARemotePlayersBodyFacesItsView) {
    for (float yaw : {-90.0f, 0.0f, 30.0f, 90.0f, 180.0f, 247.5f}) {
        SCOPED_TRACE(yaw);
        Camera them;
        them.yaw = yaw;
        them.pitch = -35.0f;
        rebuildFront(them);
        const glm::vec2 look = glm::normalize(glm::vec2(them.front.x, them.front.z));
        const AvatarPose pose =
            avatarPose(AvatarKind::Coloured, glm::vec3(4.0f, 60.0f, -2.0f), remotePlayerBodyYaw(yaw), 0.0f, -1, 0.0f);
        const glm::vec4 front = pose.body * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(front.x, look.x, 1e-5f);
        EXPECT_NEAR(front.y, 0.0f, 1e-5f);
        EXPECT_NEAR(front.z, look.y, 1e-5f);
    }
}

TEST(CreaturesPassRules, TableOfCases) {
    // A remote player silent for 5.1 s is not drawn; a fresh update shows it again.
    EXPECT_FALSE(remotePlayerShown(100.0, 105.1));
    EXPECT_TRUE(remotePlayerShown(105.1, 105.1));
    EXPECT_TRUE(remotePlayerShown(100.0, 104.9));
    // A diorama ghost is invisible in the first and last 0.045 s of its cycle.
    for (float t : {0.0f, 0.04f, 7.96f}) EXPECT_LT(dioramaGhostFade(t), 0.03f) << t;
    for (float t : {0.05f, 4.0f, 7.95f}) EXPECT_GE(dioramaGhostFade(t), 0.03f) << t;
    // A hover block faster than 10 blocks/s leans 0.4 rad, sideways to its motion.
    const HoverTilt fast = hoverTilt(glm::vec3(12.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(fast.angle, 0.4f);
    EXPECT_EQ(fast.axis, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(hoverTilt(glm::vec3(0.0f)).angle, 0.0f);
    EXPECT_NEAR(hoverTilt(glm::vec3(5.0f, 0.0f, 0.0f)).angle, 0.2f, 1e-6f);
    // In first person the player's own body is not drawn.
    EXPECT_FALSE(playerBodyShown(0));
    EXPECT_TRUE(playerBodyShown(1));
    EXPECT_TRUE(playerBodyShown(2));
    // A falling block with no shake stays exactly where it is.
    EXPECT_EQ(fallingBlockShake(glm::vec3(1.5f, 2.0f, 3.5f), 0.0f, 1.234f), glm::vec3(1.5f, 2.0f, 3.5f));
    EXPECT_NE(fallingBlockShake(glm::vec3(1.5f, 2.0f, 3.5f), 0.3f, 1.234f), glm::vec3(1.5f, 2.0f, 3.5f));
}

TEST(CreaturesPassRules, RemoteEmotesRunOut) {
    RemotePlayerView p;
    p.emote = 4;
    p.emoteTime = 0.05f;
    ageRemoteEmote(p, 0.03f);
    EXPECT_EQ(p.emote, 4);
    ageRemoteEmote(p, 0.03f);
    EXPECT_EQ(p.emote, -1);
    EXPECT_EQ(p.emoteTime, 0.0f);
    p.pieces[1] = {true, 0.1f, 0.2f, 0.3f};
    const ArmorVisuals a = remotePlayerArmor(p);
    EXPECT_TRUE(a.chestWorn);
    EXPECT_EQ(a.chestColor, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_FALSE(a.headWorn);
    EXPECT_FALSE(a.clothesOverride);
}

TEST(CreaturesPassRules, TethersBowAndFarIslandsAreSkipped) {
    SkyIsland near, far, hidden;
    near.pos = glm::vec3(0.0f, 100.0f, 0.0f);
    near.tetherEnd = glm::vec3(0.0f, -40.0f, 0.0f);
    far = near;
    far.pos.x = 200.0f;
    hidden = near;
    hidden.visible = false;
    std::vector<float> out;
    buildIslandTethers(out, {near, far, hidden}, glm::vec3(10.0f, 80.0f, 0.0f));
    // One island: eight segments, two triangles each, seven floats a vertex.
    ASSERT_EQ(out.size(), 8u * 6u * 7u);
    // The middle of the tether bows 0.7 towards +x.
    float maxX = -1e9f;
    for (size_t v = 0; v < out.size(); v += 7) maxX = std::max(maxX, out[v]);
    EXPECT_NEAR(maxX, 0.7f + 0.05f, 0.06f);
}

TEST(CreaturesPassRules, MirrorBeamsSkipZeroSegmentsAndShowTheSolvedColour) {
    MirrorPuzzle m;
    m.beam = {{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 4.0f)},
              {glm::vec3(1.0f), glm::vec3(1.0f)},
              {glm::vec3(0.0f), glm::vec3(0.0f, 3.0f, 0.0f)}};
    std::vector<float> out;
    buildMirrorBeam(out, m);
    ASSERT_EQ(out.size(), 2u * BOX_FLOATS);
    m.solved = true;
    std::vector<float> solved;
    buildMirrorBeam(solved, m);
    // The record carries the colour itself; the cube shades its faces.
    EXPECT_FLOAT_EQ(solved[BOX_COLOR_AT + 1], 0.9f);
    EXPECT_FLOAT_EQ(out[BOX_COLOR_AT + 1], 0.4f);
}

TEST(CreaturesPassRules, FishingLineSagsBetweenTipAndBobber) {
    float line[28];
    buildFishingLine(line, glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(4.0f, 6.0f, 0.0f));
    EXPECT_EQ(line[7], 2.0f);
    EXPECT_EQ(line[8], 7.6f);
    EXPECT_EQ(line[14 + 1], 7.6f);
    EXPECT_EQ(line[21], 4.0f);
    EXPECT_FLOAT_EQ(line[6], 0.9f);
    FishingLineView f;
    f.bobber = glm::vec3(1.0f);
    EXPECT_EQ(bobberPoint(f, 0.3f), glm::vec3(1.0f));
    f.bite = true;
    EXPECT_NEAR(bobberPoint(f, 0.3f).y, 1.0f + 0.07f * std::sin(2.4f), 1e-6f);
}

}  // namespace

TEST(CreaturesPassRules, TheLooseHoverBlocksAreTheOnesThePassDraws) {
    g_hoverBlocks.clear();
    g_hoverBlocks.push_back({glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(12.0f, 0.0f, 0.0f), true, false, 30.0f});
    g_hoverBlocks.push_back({glm::vec3(4.0f, 5.0f, 6.0f), glm::vec3(0.0f), false, true, 0.0f});
    std::vector<HoverBlockView> seen;
    collectHoverBlocks(seen);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].pos, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(seen[0].vel.x, 12.0f);
    EXPECT_FLOAT_EQ(seen[0].spinDegrees, 30.0f);
    EXPECT_FALSE(seen[1].alive);
    EXPECT_TRUE(seen[1].held);
    EXPECT_NEAR(hoverTilt(seen[0].vel).angle, 0.4f, 1e-6f);  // faster than 10 blocks/s leans fully
    g_hoverBlocks.clear();
}
