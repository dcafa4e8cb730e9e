// Shadow boxes of the creatures and the player: who casts, how big, which way.
#include <gtest/gtest.h>

#include <cmath>

#include "box_decoder.h"
#include "capture_draws.h"
#include "figure_checks.h"
#include "items/player.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// Sets dead, growthScale and gender again on the stored creature, so they hold whatever admit did
// with them. EXPECT is used because ASSERT cannot return from a function with a result. The
// reference points into m.npcs, so use it before admitting another creature.
NPC& addShadowNpc(NPCManager& m, const NPC& n) {
    EXPECT_NE(m.admit(n), NO_NPC);
    NPC& in = m.npcs.back();
    in.dead = n.dead, in.growthScale = n.growthScale, in.gender = n.gender;
    return in;
}

// Builds the boxes without drawing them. A test that sets no m.player gets boxes for the creatures
// alone.
std::vector<DecodedBox> shadows(NPCManager& m, glm::vec3 feet = {}, float yaw = 0.0f) {
    std::vector<float> batch;
    CreatureRenderer(m).buildShadowBatch(batch, feet, yaw);
    return decodeBoxes(batch);
}

TEST(CharacterShadows, OneDrawPerCascadeForEveryLivingCaster) {
    NPCManager m;
    CreatureRenderer draw{m};
    Player player;
    m.player = &player;
    for (int i = 0; i < 10; ++i) {
        NPC n;
        n.pos = {static_cast<float>(i), 64.0f, 0.0f};
        addShadowNpc(m, n);
    }
    CaptureDraws cap;
    const glm::mat4 cascades[3] = {glm::mat4(1.0f), glm::mat4(2.0f), glm::mat4(3.0f)};
    // Each cascade gets its own matrix, so the checks below show the draws come in call order.
    // Every draw must hold the full set, ten creatures and the player.
    for (const glm::mat4& light : cascades) draw.renderShadows(light, {0, 64, 5}, 0.0f);
    ASSERT_EQ(cap.draws.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cap.draws[i].draw.mvp, cascades[i]);
        EXPECT_EQ(decodeBoxes(cap.draws[i].floats).size(), 11u);
    }
}

TEST(CharacterShadows, DownedAndDeadCastNone) {
    NPCManager m;
    CreatureRenderer draw{m};
    Player player;
    player.hp = 0.0f;
    m.player = &player;
    NPC n;
    n.dead = true;
    addShadowNpc(m, n);
    CaptureDraws cap;
    draw.renderShadows(glm::mat4(1.0f), {}, 0.0f);
    // With no caster left, there is not even an empty draw.
    EXPECT_TRUE(cap.draws.empty());
    player.hp = 0.5f;
    const auto b = shadows(m, {3, 70, -2});
    ASSERT_EQ(b.size(), 1u);
    expectFigureNear(b[0].size(), {0.6f, 1.8f, 0.6f}, "player box");
    expectFigureNear(b[0].centre, {3, 70.9f, -2}, "player box stands on the feet");
}

TEST(CharacterShadows, SizeFollowsKindGenderAndStage) {
    NPCManager m;
    NPC giant;
    // The colossus is four times the 0.6 by 1.8 box. Gender 1 keeps the male factor of 1.08 out of
    // that product.
    giant.kind = MobKind::SandColossus;
    giant.gender = 1;
    addShadowNpc(m, giant);
    NPC male, female;
    male.gender = 0, female.gender = 1;
    male.pos.x = female.pos.x = 10.0f;
    addShadowNpc(m, male);
    addShadowNpc(m, female);
    const auto b = shadows(m);
    ASSERT_EQ(b.size(), 3u);
    expectFigureNear(b[0].size(), {2.4f, 7.2f, 2.4f}, "colossus", 1e-4f);
    EXPECT_NEAR(b[1].size().y / b[2].size().y, 1.08f, 1e-5f);
    EXPECT_NEAR(b[0].centre.y, 3.6f, 1e-4f);
}

TEST(CharacterShadows, SpinMoveTurnsTheBox) {
    NPCManager m;
    NPC n;
    n.yaw = 0.3f;
    n.spinAngle = 1.2f;
    NPC& in = addShadowNpc(m, n);
    // addShadowNpc does not copy these two fields back, so they are set on the stored creature
    // itself.
    in.yaw = 0.3f, in.spinAngle = 1.2f;
    for (uint8_t move : {0, 8}) {
        in.combatMove = move;
        const auto b = shadows(m);
        // Move 8 replaces the yaw with the spin angle and does not add to it: 1.2, not 1.5.
        const float yaw = move == 8 ? 1.2f : 0.3f;
        const glm::vec3 ex = glm::normalize(b[0].ex);
        // A turn by yaw about y takes the x axis to (cos yaw, 0, -sin yaw), hence the minus sign.
        EXPECT_NEAR(std::atan2(-ex.z, ex.x), yaw, 1e-5f) << "move " << int(move);
    }
}

TEST(CharacterShadows, SingleShadowIsOneWholeBoxDrawnAtOnce) {
    NPCManager m;
    CreatureRenderer draw{m};
    CaptureDraws cap;
    // The last argument scales the whole 0.6 by 1.8 box, here by 2. No flush is needed: the call
    // itself makes the draw.
    draw.renderCharacterShadow(glm::mat4(1.0f), {1, 2, 3}, 0.0f, 2.0f);
    ASSERT_EQ(cap.draws.size(), 1u);
    const auto b = decodeBoxes(cap.draws[0].floats);
    ASSERT_EQ(b.size(), 1u);
    expectFigureNear(b[0].size(), {1.2f, 3.6f, 1.2f}, "scaled box");
    expectFigureNear(b[0].color, {0, 0, 0}, "black");
}

}  // namespace
