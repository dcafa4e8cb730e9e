/*
 * Drives pickpocketNearest with scripted random rolls against a real creature list, then checks
 * the coins, notices, notoriety and cooldown it leaves behind. The cooldown and the notoriety
 * manager are global, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "guilds/notoriety.h"
#include "npc/combat/pickpocket.h"
#include "input/combat/pickpocket_key.h"

namespace {

constexpr int PICKPOCKET_Y = InteractGame::FLOOR_Y;

struct Pickpocket : CombatGame {
    void SetUp() override {
        CombatGame::SetUp();
        g_pickpocketCooldown = 0.0f;
        NotorietyManager::get() = NotorietyManager{};
    }
    void TearDown() override {
        g_pickpocketCooldown = 0.0f;
        NotorietyManager::get() = NotorietyManager{};
        CombatGame::TearDown();
    }
};

TEST_F(Pickpocket, TheChanceGrowsWithThievingAndIsCapped) {
    // The thief's level comes first, then the target's: 10 against 5 gives 0.4, while 10 against 1
    // stops at the cap of 0.75.
    EXPECT_FLOAT_EQ(pickpocketChance(10, 5), 0.4f);
    EXPECT_FLOAT_EQ(pickpocketChance(10, 1), 0.75f);
}

TEST_F(Pickpocket, ASuccessPaysCoinsAndCountsTheTheftThenTheCooldownHolds) {
    NPC& n = add(MobKind::Human, glm::vec3(0.5f, PICKPOCKET_Y + 1.0f, 2.9f));
    n.level = 5;
    const NpcId id = n.id;
    player.level[THIEVING] = 10;
    rolls = {static_cast<int>(0.39 * 2147483648.0), 20};  // under 0.4; 10 + 20 coins
    pickpocketNearest();
    EXPECT_EQ(coins(), 30);
    EXPECT_EQ(firstNotice(), "Pickpocketed 30 coins!");
    EXPECT_TRUE(g_achievements[8].unlocked);
    EXPECT_EQ(NotorietyManager::get().pickpockets, 1);
    EXPECT_FLOAT_EQ(NotorietyManager::get().notoriety, 0.5f);
    EXPECT_FLOAT_EQ(g_pickpocketCooldown, 8.0f);

    // Within the cooldown nothing happens; after it a poor draw is caught.
    g_questNotifs.clear();
    // The roll script is empty now, so a draw would give 99, a fraction near zero that succeeds.
    // Silence therefore shows that the cooldown stopped the attempt.
    pickpocketNearest();
    EXPECT_TRUE(g_questNotifs.empty());
    g_pickpocketCooldown = 0.0f;  // run out (the late frame step counts it)
    rolls = {static_cast<int>(0.41 * 2147483648.0)};
    pickpocketNearest();
    EXPECT_EQ(firstNotice(), "Caught pickpocketing!");
    EXPECT_EQ(byId(id).state, Fight);
    EXPECT_EQ(coins(), 30);
}

TEST_F(Pickpocket, AnNpcExactlyTwoAndAHalfAwayIsOutOfReach) {
    // The theft at z = 2.9 succeeds, so this pins the limit itself as excluded.
    add(MobKind::Human, glm::vec3(0.5f, PICKPOCKET_Y + 1.0f, 3.0f));
    pickpocketNearest();
    EXPECT_TRUE(g_questNotifs.empty());
    EXPECT_FLOAT_EQ(g_pickpocketCooldown, 0.0f);
}

}  // namespace
