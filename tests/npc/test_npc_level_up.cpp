/*
 * Exercises NPCManager::applyLevelUp on plain NPC values, with no manager or world. One call
 * raises level, stats and the next goal, may teach a companion a power, and then brings gem,
 * evolution stage and colour into line with what its storage holds. That order matters: powers are
 * judged by the stage held before the call. Companion level is an input here and is left as it
 * was.
 */
#include <gtest/gtest.h>

#include "npc/npc_manager.h"

namespace {

NPC companion(MobKind kind, int companionLevel, int stage) {
    NPC n;
    n.kind = kind;
    n.isCompanion = true;
    n.companionLevel = companionLevel;
    n.evolutionStage = stage;
    return n;
}

// The slot can vary because the gem is found wherever it lies in storage; the tests use slots 3
// and 7.
void giveGem(NPC& n, uint8_t gem, int slot = 3) {
    n.storage[slot].item = gem;
    n.storage[slot].count = 1;
}

}  // namespace

TEST(LevelUp, GrowsStatsAndGoal) {
    NPC n;
    // Wounded on purpose: levelling heals to the new maximum, 23.
    n.hp = 5.0f;
    NPCManager::applyLevelUp(n);
    EXPECT_EQ(n.level, 2);
    EXPECT_FLOAT_EQ(n.damage, 3.3f);
    EXPECT_FLOAT_EQ(n.maxHp, 23.0f);
    EXPECT_FLOAT_EQ(n.hp, 23.0f);
    EXPECT_FLOAT_EQ(n.xpToNext, 16.0f);
    EXPECT_EQ(n.xp, 0.0f);
    EXPECT_EQ(n.levelUpGlow, 0.0f);  // the level-up itself starts no glow
    NPCManager::applyLevelUp(n);
    // The goal grows by a factor of 1.6, so 16 becomes 25.6.
    EXPECT_FLOAT_EQ(n.xpToNext, 25.6f);
}

TEST(LevelUp, GenesClampAtOne) {
    NPC n;
    // So close to 1 that the usual growth would pass it; the gene has to stop at exactly 1.
    n.genome.genes[0] = 0.98f;
    n.genome.genes[5] = 0.99f;
    NPCManager::applyLevelUp(n);
    EXPECT_EQ(n.genome.genes[0], 1.0f);
    EXPECT_EQ(n.genome.genes[5], 1.0f);
}

TEST(LevelUp, LatePowersNeedTheStageHeldBefore) {
    struct Case {
        MobKind kind;
        int level, stage;
        bool gem;
        std::vector<PetPower> learned;
    };
    const Case cases[] = {
        {MobKind::Wolf, 25, 2, true, {12}},
        {MobKind::Wolf, 25, 0, true, {}},  // the gem lifts it to 2 only after
        {MobKind::Wolf, 25, 1, true, {}},
        {MobKind::Dragon, 25, 2, true, {11}},
        {MobKind::Dragon, 30, 2, true, {12}},
        {MobKind::Shark, 30, 2, true, {14}},
        {MobKind::Horse, 25, 2, true, {16}},
        {MobKind::Pig, 25, 2, true, {18}},
        {MobKind::Pig, 5, 0, false, {7}},  // a neutral kind
        {MobKind::Wolf, 5, 0, false, {6}},
        {MobKind::Pig, 15, 0, false, {4}},
        {MobKind::Sheep, 15, 0, false, {9}},
        {MobKind::Wolf, 15, 0, false, {9}},
        {MobKind::Wolf, 12, 0, false, {}},
    };
    for (const Case& c : cases) {
        NPC n = companion(c.kind, c.level, c.stage);
        if (c.gem) giveGem(n, 99);
        NPCManager::applyLevelUp(n);
        EXPECT_EQ(n.powers, c.learned) << mobDesc(c.kind).name << " at " << c.level << " stage " << c.stage;
        EXPECT_EQ(n.companionLevel, c.level);  // the callers raise it
    }
}

TEST(LevelUp, NoDuplicateAndNoSeventhPower) {
    NPC n = companion(MobKind::Wolf, 10, 0);
    n.powers = {8};
    NPCManager::applyLevelUp(n);
    EXPECT_EQ(n.powers, std::vector<PetPower>{8});
    n.companionLevel = 20;
    n.powers = {1, 2, 3, 4, 5, 6};
    NPCManager::applyLevelUp(n);
    EXPECT_EQ(n.powers.size(), 6u);
}

TEST(LevelUp, GemSetsStageColourAndFlashAndItsLossResetsThem) {
    NPC n = companion(MobKind::Wolf, 26, 0);
    giveGem(n, 97, 7);
    NPCManager::applyLevelUp(n);
    EXPECT_EQ(n.gem, 97);
    EXPECT_EQ(n.evolutionStage, 2);
    EXPECT_FLOAT_EQ(n.gemColor[1], 0.12f);
    EXPECT_FLOAT_EQ(n.tintFlashTimer, 1.8f);
    // Set to zero by hand, so any flash started by the next call would show.
    n.tintFlashTimer = 0.0f;
    NPCManager::applyLevelUp(n);  // same stage: no flash
    EXPECT_EQ(n.tintFlashTimer, 0.0f);
    // Taking the gem out of storage is enough: the next level-up finds none and returns stage and
    // colour to their defaults.
    n.storage[7] = {};
    NPCManager::applyLevelUp(n);
    EXPECT_EQ(n.gem, 0);
    EXPECT_EQ(n.evolutionStage, 0);
    EXPECT_EQ(n.gemColor[0], 1.0f);
    EXPECT_EQ(n.gemColor[1], 1.0f);
    // Stages by companion level.
    for (auto [cl, stage] : {std::pair{9, 0}, {10, 1}, {24, 1}, {25, 2}, {40, 3}}) {
        // A fresh companion for each level, so no stage carries over. The pairs sit at the
        // thresholds: 9 and 10, 24 and 25, then 40.
        NPC c = companion(MobKind::Pig, cl, 0);
        giveGem(c, 102);
        NPCManager::applyLevelUp(c);
        EXPECT_EQ(c.evolutionStage, stage) << cl;
    }
}

TEST(LevelUp, VillagersPetGrowsKeepingItsWound) {
    NPC n;
    n.level = 5;
    n.hasPet = true;
    n.petHp = 10.0f;
    n.petMaxHp = 15.0f;
    NPCManager::applyLevelUp(n);
    // Both values rise by 2, from 15 to 17 and from 10 to 12, so the 5 missing points stay
    // missing.
    EXPECT_FLOAT_EQ(n.petMaxHp, 17.0f);
    EXPECT_FLOAT_EQ(n.petHp, 12.0f);
}
