// What the builders of ice, snow, mountains, sand and the forest floor share:
// box counts by stage, their dispatch slots, their collars, what they never
// read, and the Penguin drawn as a villager's tag-along.
#include "family_check.h"
#include "render/creatures/creature_renderer.h"

namespace {

const std::vector<FamilyMember> WILD = {
    {"Seal", MobKind::Seal, &CreatureRenderer::renderSeal, BuilderAnim::LimbSwing, 15, 16, 20},
    {"Penguin", MobKind::Penguin, &CreatureRenderer::renderPenguin, BuilderAnim::LimbSwing, 10, 11, 14},
    {"Goat", MobKind::Goat, &CreatureRenderer::renderGoat, BuilderAnim::LimbSwing, 32, 33, 38},
    {"BearCub", MobKind::BearCub, &CreatureRenderer::renderBearCub, BuilderAnim::LimbSwing, 10, 11, 14},
    {"Bear", MobKind::Bear, &CreatureRenderer::renderBear, BuilderAnim::LimbSwing, 44, 45, 51},
    {"Dingo", MobKind::Dingo, &CreatureRenderer::renderDingo, BuilderAnim::LimbSwing, 26, 27, 30},
    {"Scorpion", MobKind::Scorpion, &CreatureRenderer::renderScorpion, BuilderAnim::Phase, 35, 36, 39},
    {"Crab", MobKind::Crab, &CreatureRenderer::renderCrab, BuilderAnim::Phase, 28, 29, 32},
    {"Bee", MobKind::Bee, &CreatureRenderer::renderBee, BuilderAnim::Phase, 16, 17, 20},
    {"Ant", MobKind::Ant, &CreatureRenderer::renderAnt, BuilderAnim::Phase, 21, 22, 25},
};

TEST(WildCreatures, BoxCountsByStage) { expectBoxCountsByStage(WILD); }

TEST(WildCreatures, DispatchSlotsAndTheNpcPass) { expectSlotsAndPass(WILD); }

TEST(WildCreatures, CollarInGemColourFromStageOne) {
    expectCollars({
        {&CreatureRenderer::renderSeal, 15, {0, 0.70f, 0.32f}, {0.30f, 0.07f, 0.07f}},
        {&CreatureRenderer::renderPenguin, 10, {0, 0.38f, 0.14f}, {0.14f, 0.18f, 0.04f}},
        {&CreatureRenderer::renderGoat, 32, {0, 1.34f, 0.10f}, {0.06f, 0.08f, 0.06f}},
        {&CreatureRenderer::renderBearCub, 10, {0, 0.52f, 0.20f}, {0.22f, 0.06f, 0.06f}},
        {&CreatureRenderer::renderBear, 44, {0, 0.88f, 0.28f}, {0.44f, 0.08f, 0.08f}},
        {&CreatureRenderer::renderDingo, 26, {0, 0.84f, 0.50f}, {0.30f, 0.06f, 0.06f}},
        {&CreatureRenderer::renderScorpion, 11, {0, 0.34f, 0.20f}, {0.40f, 0.06f, 0.40f}},
        {&CreatureRenderer::renderCrab, 28, {0, 0.28f, 0}, {0.60f, 0.06f, 0.40f}},
        {&CreatureRenderer::renderBee, 16, {0, 0.32f, 0}, {0.14f, 0.04f, 0.20f}},
        {&CreatureRenderer::renderAnt, 21, {0, 0.32f, 0.10f}, {0.14f, 0.06f, 0.06f}},
    });
}

TEST(WildCreatures, KindStateGenderAndWaterChangeNothing) {
    expectIgnored(WILD, {[](NPC& n) { n.kind = MobKind::Wolf; }, [](NPC& n) { n.state = Fight; },
                         [](NPC& n) { n.gender = 1; }, [](NPC& n) { n.inWater = true; }});
}

// A Penguin walking along with a villager paddles on its raw phase; the same
// Penguin drawn as itself gets the limb swing.
TEST(WildCreatures, APenguinTagAlongTakesTheRawPhase) {
    NPCManager m;
    CreatureRenderer draw{m};
    NPC villager;
    villager.gender = 1;
    ASSERT_NE(m.admit(villager), NO_NPC);
    NPC penguin;
    penguin.kind = MobKind::Penguin;
    penguin.pos = {1.0f, 0, 0};
    penguin.animPhase = 1.0f;
    ASSERT_NE(m.admit(penguin), NO_NPC);
    std::vector<float> batch;
    draw.buildRenderBatch(batch);
    const auto b = decodeBoxes(batch);
    // The villager's six boxes, the tag-along's ten, then the Penguin's own ten.
    ASSERT_EQ(b.size(), 26u);
    auto footPitch = [&](size_t body) {
        const glm::vec3 y = dirIn(axisY(b[body + 8]), b[body]);
        return std::atan2(y.z, y.y);
    };
    EXPECT_NEAR(footPitch(6), 0.4f * std::sin(1.0f + 3.14f), 1e-4f) << "tag-along";
    EXPECT_NEAR(footPitch(16), 0.4f * std::sin(0.55f * std::sin(1.0f) + 3.14f), 1e-4f) << "itself";
}

}  // namespace
