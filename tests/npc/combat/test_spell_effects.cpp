/*
 * Steps timed spell effects by hand and checks what they do to creatures and blocks. A test pushes
 * an entry into a global list or starts the volley, and stepSpellEffects moves it on by the given
 * seconds, acts on creatures nearby and drops entries whose time is up. The crater test calls the
 * blast directly, and the last test steps the skin preview instead.
 */
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "environment/combat/spell_effects.h"
#include "input/panel_state.h"
#include "render/sky_objects.h"
#include "render/creatures/avatar/avatar_hooks.h"
#include "ui/skin/skin_editor.h"
#include "ui/skin/skin_preview.h"

namespace {

constexpr int SPELL_EFFECTS_Y = InteractGame::FLOOR_Y;

struct Spells : CombatGame {
    void SetUp() override {
        CombatGame::SetUp();
        // The lists are global, so an effect left over from another test would go on acting here;
        // TearDown clears them for the same reason.
        g_pendingCometDamage.clear();
        g_voidHoles.clear();
        g_slowFields.clear();
        g_wandCooldown = 0.0f;
        g_rainbowVolleyActive = false;
        g_rainbowVolleyRot = 0.0f;
    }
    void TearDown() override {
        g_pendingCometDamage.clear();
        g_voidHoles.clear();
        g_slowFields.clear();
        g_rainbowVolleyActive = false;
        g_rainbowVolleyRot = 0.0f;
        CombatGame::TearDown();
    }
};

TEST_F(Spells, ACometLandsAfterItsDelayAndHurtsWithinItsReachOnly) {
    const glm::vec3 impact(0.5f, SPELL_EFFECTS_Y + 1.0f, 0.5f);
    const NpcId atPoint = add(MobKind::Goblin, impact, 200.0f).id;
    const NpcId atEdge = add(MobKind::Goblin, impact + glm::vec3(6.0f, 0.0f, 0.0f), 200.0f).id;  // R = 6
    NPC& pet = add(MobKind::Wolf, impact + glm::vec3(1.0f, 0.0f, 0.0f), 200.0f);
    pet.isCompanion = true;
    const NpcId petId = pet.id;
    g_pendingCometDamage.push_back({impact, 1.0f, 0.0f});
    // The comet's time is 1.4 s, then 1.6 s, so the landing is pinned between the two. It takes 30
    // from the goblin at the point; the goblin at exactly 6 blocks counts as outside, and the pet
    // one block away is spared.
    stepSpellEffects(1.4f);
    EXPECT_FLOAT_EQ(byId(atPoint).hp, 200.0f);
    stepSpellEffects(0.2f);
    EXPECT_FLOAT_EQ(byId(atPoint).hp, 170.0f);
    EXPECT_FLOAT_EQ(byId(atEdge).hp, 200.0f);
    EXPECT_FLOAT_EQ(byId(petId).hp, 200.0f);
    EXPECT_TRUE(g_pendingCometDamage.empty());
    EXPECT_EQ(world.getBlock(0, SPELL_EFFECTS_Y, 0), B_AIR);  // the crater
}

TEST_F(Spells, TheCraterSparesWaterAndChests) {
    for (int y = SPELL_EFFECTS_Y - 8; y < SPELL_EFFECTS_Y; ++y)
        for (int x = -10; x <= 10; ++x)
            for (int z = -10; z <= 10; ++z) poke(world, x, y, z, B_DIRT);
    // The blast is centred on the middle of block (0, SPELL_EFFECTS_Y, 0), and t is the distance
    // over 9. Water and chest both lie one block off, t = 1/9, deep in the part that is cleared,
    // so only their kind can save them.
    poke(world, 0, SPELL_EFFECTS_Y - 1, 0, B_WATER);
    poke(world, 1, SPELL_EFFECTS_Y, 0, B_CHEST);
    blastCometCrater(world, glm::vec3(0.5f, SPELL_EFFECTS_Y + 0.5f, 0.5f), 3.0f);
    EXPECT_EQ(world.getBlock(0, SPELL_EFFECTS_Y - 1, 0), B_WATER);
    EXPECT_EQ(world.getBlock(1, SPELL_EFFECTS_Y, 0), B_CHEST);
    EXPECT_EQ(world.getBlock(0, SPELL_EFFECTS_Y - 2, 0), B_AIR);
    EXPECT_EQ(world.getBlock(0, SPELL_EFFECTS_Y - 5, 0), B_AIR);  // t = 5/9 < 0.6
    // The far shell (t >= 0.85): dirt turned to stone.
    EXPECT_EQ(world.getBlock(0, SPELL_EFFECTS_Y - 8, 0), B_STONE);
    int crystals = 0;
    for (int y = SPELL_EFFECTS_Y - 9; y <= SPELL_EFFECTS_Y + 3; ++y)
        for (int x = -10; x <= 10; ++x)
            for (int z = -10; z <= 10; ++z) {
                const BlockType b = world.getBlock(x, y, z);
                // Relies on the crystal types lying together between blue and red in the enum.
                crystals += b >= B_CRYSTAL_BLUE && b <= B_CRYSTAL_RED;
            }
    EXPECT_GT(crystals, 0);
}

TEST_F(Spells, SummonedAlliesExpireButAStrangerNamedSpecterStays) {
    NPC& ally = add(MobKind::Wolf, glm::vec3(3.0f, SPELL_EFFECTS_Y + 1.0f, 3.0f));
    ally.isCompanion = true;
    ally.name = "Specter";
    ally.stateTimer = 0.5f;
    // The id is taken before the next add, since a reference into the creature list may not
    // survive its growth.
    const NpcId allyId = ally.id;
    NPC& stranger = add(MobKind::Wolf, glm::vec3(5.0f, SPELL_EFFECTS_Y + 1.0f, 3.0f));
    stranger.name = "Specter";
    // Same name and timer as the ally, so the companion flag decides which of them dies.
    stranger.stateTimer = 0.5f;
    const NpcId strangerId = stranger.id;
    stepSpellEffects(0.6f);
    EXPECT_TRUE(byId(allyId).dead);
    EXPECT_FALSE(byId(strangerId).dead);
}

TEST_F(Spells, VoidHolesPullStrangersNotCompanionsAndClose) {
    const NpcId sheep = add(MobKind::Sheep, glm::vec3(6.5f, SPELL_EFFECTS_Y + 1.0f, 0.5f)).id;
    NPC& pet = add(MobKind::Wolf, glm::vec3(0.5f, SPELL_EFFECTS_Y + 1.0f, 6.5f));
    pet.isCompanion = true;
    const NpcId petId = pet.id;
    g_voidHoles.push_back({glm::vec3(0.5f, SPELL_EFFECTS_Y + 1.0f, 0.5f), 0.15f});
    stepSpellEffects(0.1f);
    EXPECT_FLOAT_EQ(byId(sheep).knockX, -4.0f);  // 8 x (1 - 6/12) toward the centre
    // A pull of 4 blocks per second over 0.1 s moves the sheep 0.4, from 6.5 to 6.1. The pet is
    // just as far from the hole but keeps its place.
    EXPECT_NEAR(byId(sheep).pos.x, 6.1f, 1e-5f);
    EXPECT_FLOAT_EQ(byId(petId).pos.z, 6.5f);
    // This step takes the 0.15 s below zero, which closes the hole.
    stepSpellEffects(0.1f);
    EXPECT_TRUE(g_voidHoles.empty());
}

TEST_F(Spells, SlowFieldsHoldStrangersInsideTheirRadius) {
    const NpcId inside = add(MobKind::Sheep, glm::vec3(7.9f, SPELL_EFFECTS_Y + 1.0f, 0.0f)).id;
    // Exactly at the radius of 8 a creature is already outside; 7.9 is still inside.
    const NpcId outside = add(MobKind::Sheep, glm::vec3(8.0f, SPELL_EFFECTS_Y + 1.0f, 0.0f)).id;
    NPC& pet = add(MobKind::Wolf, glm::vec3(1.0f, SPELL_EFFECTS_Y + 1.0f, 0.0f));
    pet.isCompanion = true;
    const NpcId petId = pet.id;
    g_slowFields.push_back({glm::vec3(0.0f, SPELL_EFFECTS_Y + 1.0f, 0.0f), 0.15f, 8.0f});
    stepSpellEffects(0.1f);
    EXPECT_FLOAT_EQ(byId(inside).speedScale, 0.3f);
    EXPECT_FLOAT_EQ(byId(outside).speedScale, 1.0f);
    EXPECT_FLOAT_EQ(byId(petId).speedScale, 1.0f);
    stepSpellEffects(0.1f);
    EXPECT_TRUE(g_slowFields.empty());
}

TEST_F(Spells, TheRainbowVolleyRunsTwoCyclesTheSecondRotated) {
    startRainbowVolley();
    // A scripted roll keeps the second cycle's rotation predictable.
    rolls = {10};
    for (int i = 0; i < 40; ++i) stepSpellEffects(0.1f);  // 4 s: fading, not yet done
    EXPECT_TRUE(g_rainbowVolleyActive);
    EXPECT_FLOAT_EQ(g_rainbowVolleyProgress, 1.0f);
    EXPECT_FLOAT_EQ(g_rainbowVolleyRot, 0.0f);
    // At 5.1 s the second cycle has begun and carries the new rotation. The 60 steps after that
    // bring the total to 11.1 s, by which both cycles are over.
    for (int i = 0; i < 11; ++i) stepSpellEffects(0.1f);
    EXPECT_NEAR(g_rainbowVolleyRot, 0.4487986f + 0.04f, 1e-5f);
    for (int i = 0; i < 60; ++i) stepSpellEffects(0.1f);
    EXPECT_FALSE(g_rainbowVolleyActive);
    EXPECT_FLOAT_EQ(g_rainbowVolleyFade, 0.0f);
}

}  // namespace

namespace {

TEST_F(Spells, TheSkinPreviewTurnsOnlyWhileTheEditorIsOpen) {
    g_skinPreviewAngle = 0.0f;
    g_skinEditorOpen = false;
    stepSkinPreview(0.5f);
    EXPECT_FLOAT_EQ(g_skinPreviewAngle, 0.0f);
    g_skinEditorOpen = true;
    stepSkinPreview(0.5f);
    // The flag is global, so it is set back before the check. Half a second turned the preview by
    // 0.4, a rate of 0.8 per second.
    g_skinEditorOpen = false;
    EXPECT_FLOAT_EQ(g_skinPreviewAngle, 0.4f);
}

}  // namespace
