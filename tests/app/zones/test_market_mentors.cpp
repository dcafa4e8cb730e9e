/*
 * Checks the market's price drift and its thirty-second timer, then how mentors pick up what the
 * player crafts. The market tests work on the shared MarketManager, while the mentor tests build
 * their own villagers and bag. A craft reaches the mentors through bag.lastCraftedName, which the
 * step empties whether or not anyone learned from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/zones/market_mentors.h"
#include "core/notices.h"
#include "guilds/market.h"
#include "items/player_inventory.h"
#include "npc/npc_manager.h"
#include "world/item_type.h"

namespace {

TEST(Market, AFreshCarrotRowCapsItsSupplyAndItsPriceFallsToTheFloor) {
    // A copy, so the many drifts below leave the shared row alone.
    CommodityState carrot = MarketManager::get().commodities.at(IT_CARROT);
    EXPECT_FLOAT_EQ(carrot.price, 2.0f);
    driftCommodity(carrot);
    EXPECT_FLOAT_EQ(carrot.supply, 400.0f);  // 200 x base price
    EXPECT_NEAR(carrot.demand, 450.3f, 1e-3f);
    EXPECT_NEAR(carrot.price, 2.0f * 450.3f / 400.0f, 1e-4f);
    for (int i = 0; i < 200; ++i) driftCommodity(carrot);
    EXPECT_NEAR(carrot.demand, 3.0f, 1e-3f);
    // Demand over supply would give far less, about 2 x 3 / 400 = 0.015; the price stops at a
    // tenth of its base of 2.
    EXPECT_FLOAT_EQ(carrot.price, 0.2f);

    // A row a purchase created from nothing stays at price 0.
    CommodityState none;
    driftCommodity(none);
    EXPECT_EQ(none.price, 0.0f);
    EXPECT_EQ(MarketManager::get().commodities.size(), 15u);
}

TEST(Market, StepsOncePerThirtySecondsKeepingTheRemainder) {
    MarketManager& m = MarketManager::get();
    m.stepTimer = 0.0f;
    const float before = m.commodities.at(IT_DIAMOND).demand;
    for (int i = 0; i < 299; ++i) EXPECT_FALSE(m.step(0.1f));
    EXPECT_EQ(m.commodities.at(IT_DIAMOND).demand, before);
    // 29.9 + 0.2 = 30.1 seconds: one step, with 0.1 left on the timer.
    EXPECT_TRUE(m.step(0.2f));
    EXPECT_NEAR(m.stepTimer, 0.1f, 1e-3f);
    EXPECT_NE(m.commodities.at(IT_DIAMOND).demand, before);
    EXPECT_TRUE(m.step(100.0f)) << "a long frame steps once";
    // 0.1 + 100 - 30 = 70.1: only one period is taken off per call.
    EXPECT_NEAR(m.stepTimer, 70.1f, 1e-3f);
}

struct Mentors : ::testing::Test {
    NPCManager npcs;
    PlayerInventory bag;
    const glm::vec3 eye{0.0f, 65.0f, 0.0f};

    void SetUp() override { g_questNotifs.clear(); }
    void TearDown() override { g_questNotifs.clear(); }
    NPC& villager(float x, NPCRole role, bool dead = false) {
        NPC n;
        n.kind = MobKind::Human;
        n.pos = {x, 65.0f, 0.0f};
        n.role = role;
        n.dialogueLines = {"Watch and learn."};
        const NpcId id = npcs.admit(n);
        NPC* p = npcs.find(id);
        p->dead = dead;
        return *p;
    }
};

TEST_F(Mentors, NearLivingMentorsLearnTheCraftOnce) {
    // The four villagers differ in one condition each: 5 blocks is near enough, 8.5 is not, one is
    // dead and one has another role.
    NPC& near = villager(5.0f, 10);
    NPC& far = villager(8.5f, 10);
    NPC& dead = villager(3.0f, 10, true);
    NPC& farmer = villager(2.0f, 6);
    const NpcId nearId = near.id, farId = far.id, deadId = dead.id, farmerId = farmer.id;

    bag.lastCraftedName = "CHEST";
    stepMentorTeaching(npcs, bag, eye);
    EXPECT_TRUE(bag.lastCraftedName.empty());
    ASSERT_EQ(g_questNotifs.size(), 1u);
    EXPECT_EQ(g_questNotifs[0].text, "Mentor learned: CHEST");
    const NPC& m = *npcs.find(nearId);
    EXPECT_EQ(m.learnedActions, std::vector<std::string>{"craft CHEST"});
    EXPECT_EQ(m.dialogueLines.front(), "I just learned craft CHEST from watching you!");
    EXPECT_EQ(m.memories.back(), "Watched player perform: craft CHEST");
    EXPECT_EQ(m.emote, 6);
    for (NpcId id : {farId, deadId, farmerId}) EXPECT_TRUE(npcs.find(id)->learnedActions.empty());

    // Known already: no notice, the craft is still emptied.
    bag.lastCraftedName = "CHEST";
    stepMentorTeaching(npcs, bag, eye);
    EXPECT_EQ(g_questNotifs.size(), 1u);
    EXPECT_TRUE(bag.lastCraftedName.empty());
}

TEST_F(Mentors, SpeechKeepsTwelveLines) {
    const NpcId id = villager(1.0f, 10).id;
    for (int i = 0; i < 20; ++i) {
        bag.lastCraftedName = "item " + std::to_string(i);
        stepMentorTeaching(npcs, bag, eye);
    }
    const NPC& m = *npcs.find(id);
    // The first line and twenty new ones make 21. The oldest are dropped from the back, while
    // learnedActions has no such limit here.
    EXPECT_EQ(m.dialogueLines.size(), 12u);
    EXPECT_EQ(m.dialogueLines.front(), "I just learned craft item 19 from watching you!");
    EXPECT_EQ(m.learnedActions.size(), 20u);
}

}  // namespace
