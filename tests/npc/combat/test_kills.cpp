/*
 * Tests what follows when the player kills a creature: loot, kill counters, achievements, quest
 * credit, alignment, witnesses and the score of a guild war. Most tests place a creature with 1
 * health in front of the player and click once, so the whole path from the press through the blow
 * to the kill runs. The consequences are then read from the globals or from the lists the
 * fixture's hooks fill.
 */
#include <gtest/gtest.h>

#include "app/economy_wiring.h"
#include "combat_fixture.h"
#include "guilds/guild_registry.h"
#include "guilds/reputation.h"
#include "items/achievements.h"

namespace {

using Kills = CombatGame;

TEST_F(Kills, AGoblinKillPaysCoinsAndUnlocksFirstBloodOnce) {
    // Unlocks are sent out in a multiplayer game, which this imitates.
    hosting();
    const NpcId id = ahead(MobKind::Goblin, 1.0f).id;
    // Rolls are taken in order: two for the blow, then two for the loot. With r = 6 the purse is 2
    // + 6 % 7 = 8 coins.
    rolls = {99, 99, 6, 1};  // no critical; the loot: r = 6, no bonus purse
    leftClick();
    EXPECT_TRUE(byId(id).dead);
    EXPECT_EQ(coins(), 2 + 6 % 7);
    EXPECT_EQ(g_totalKills, 1);
    EXPECT_EQ(g_mobKills[kindIndex(MobKind::Goblin)], 1);
    EXPECT_TRUE(g_mobSeen[kindIndex(MobKind::Goblin)]);
    EXPECT_TRUE(g_achievements[0].unlocked);
    EXPECT_EQ(questKills, std::vector<MobKind>{MobKind::Goblin});
    EXPECT_FLOAT_EQ(player.orderAxis, 0.5f);

    ahead(MobKind::Goblin, 1.0f);
    leftClick();
    EXPECT_EQ(g_totalKills, 2);
    // The second kill raises the counters but finds the achievement already unlocked.
    EXPECT_EQ(achievementsSent, std::vector<int>{0}) << "First Blood goes out once";
}

TEST_F(Kills, AWolfKillCountsForQuestsOnce) {
    ahead(MobKind::Wolf, 1.0f);
    leftClick();
    // The whole list is compared, so a second report of the same kill would fail.
    EXPECT_EQ(questKills, std::vector<MobKind>{MobKind::Wolf});
}

TEST_F(Kills, AHumanKillIsAMurder) {
    NPC& human = ahead(MobKind::Human, 1.0f);
    // The temper at the time of death makes no difference: the murder and the alignment loss of 3
    // order and 5 light still follow.
    human.disposition = Hostile;  // even one that attacked first
    leftClick();
    EXPECT_EQ(murders, 1);
    EXPECT_FLOAT_EQ(player.orderAxis, -3.0f);
    EXPECT_FLOAT_EQ(player.lightAxis, -5.0f);
    bool told = false;
    // Looks through all the notices, as the kill may raise others before this one.
    for (const QuestNotif& n : g_questNotifs) told |= n.text == "You slew an innocent! (Alignment: Dark/Chaos)";
    EXPECT_TRUE(told);
}

TEST_F(Kills, TheHundredthKillSendsPestControlOnce) {
    hosting();
    // With First Blood already unlocked, the only unlock left to send is index 1.
    g_achievements[0].unlocked = true;
    // Two kills bring the count to 100 and one more to 101; the last must not send the unlock
    // again.
    g_totalKills = 98;
    for (int i = 0; i < 2; ++i) {
        ahead(MobKind::Sheep, 1.0f);
        leftClick();
    }
    EXPECT_EQ(g_totalKills, 100);
    ahead(MobKind::Sheep, 1.0f);
    leftClick();
    EXPECT_EQ(g_totalKills, 101);
    EXPECT_EQ(achievementsSent, std::vector<int>{1});
}

TEST_F(Kills, WitnessesOfAHostileKillWarmToThePlayer) {
    NPC& villager = add(MobKind::Human, glm::vec3(10.0f, FLOOR_Y + 1.0f, 10.0f));
    villager.disposition = Neutral;
    villager.defencesWitnessed = 2;
    const NpcId vid = villager.id;
    // The villager is about 11.5 blocks from where the goblin falls and sees the kill; this one is
    // 36.5 away and keeps its affinity of 50.
    const NpcId far = add(MobKind::Human, glm::vec3(0.5f, FLOOR_Y + 1.0f, 40.0f)).id;
    byId(far).disposition = Neutral;
    ahead(MobKind::Goblin, 1.0f);
    leftClick();
    EXPECT_EQ(byId(vid).affinity, 52);
    EXPECT_EQ(byId(vid).defencesWitnessed, 3);
    ASSERT_FALSE(byId(vid).memories.empty());
    EXPECT_EQ(byId(vid).memories.back(), "Player helped defend us from hostiles");
    EXPECT_EQ(byId(vid).mood, 1);
    EXPECT_EQ(byId(far).affinity, 50);
}

TEST_F(Kills, LootThatTheBagCannotTakeGoesToTheHotbarOrIsNamed) {
    // Every bag slot holds another item, so the coins can neither join a stack nor take a free
    // slot.
    for (BagSlot& s : bag.bag) s.item = IT_DIAMOND, s.count = 64;
    EXPECT_EQ(giveLoot(IT_COIN, 5), 0);
    int inHotbar = 0;
    for (const HotbarSlot& s : hotbar.slots) inHotbar += s.item == IT_COIN ? s.count : 0;
    EXPECT_EQ(inHotbar, 5);

    // With the hotbar full as well nothing can take the sword. The return value is the number of
    // items lost, 0 above and 1 here.
    for (HotbarSlot& s : hotbar.slots) s.item = IT_DIAMOND, s.count = 64;
    EXPECT_EQ(giveLoot(IT_RUNITE_SWORD, 1, 1), 1);
    EXPECT_EQ(firstNotice(), "Bag full: " + std::string(itemName(IT_RUNITE_SWORD)) + " x1 lost");
}

TEST_F(Kills, AnImmortalGetsUpAndCountsForNothing) {
    NPC& boss = ahead(MobKind::Goblin, 1.0f);
    // The blow is strong enough to kill, yet neither the counters nor the quests may hear of it.
    boss.immortal = true;
    const NpcId id = boss.id;
    leftClick();
    EXPECT_FALSE(byId(id).dead);
    EXPECT_EQ(g_totalKills, 0);
    EXPECT_TRUE(questKills.empty());
}

TEST_F(Kills, AKilledCreatureIsNotSavedButADownedHumanIs) {
    NPC& goblin = ahead(MobKind::Goblin, 1.0f);
    goblin.persistent = true;
    NPC& human = add(MobKind::Human, glm::vec3(5.0f, FLOOR_Y + 1.0f, 5.0f));
    human.persistent = true;
    leftClick();
    // Both creatures are marked persistent and both are struck down, so only the kind decides
    // which of them reaches the file.
    npcs.killNPC(byId(human.id), true);
    // A second manager reads the bytes, so what it holds can only have come from them.
    NPCManager reread;
    const std::string bytes = npcs.npcFileBytes();
    ASSERT_EQ(reread.loadNPCBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
              NPCManager::NpcFileStatus::Loaded);
    ASSERT_EQ(reread.npcs.size(), 1u);
    EXPECT_EQ(reread.npcs[0].kind, MobKind::Human);
}

// A guard of a guild at war, killed by a player fighting for the other side,
// moves the war's score through the slot the game's wiring fills.
TEST_F(Kills, AGuardKillMovesTheWarForThePlayersSide) {
    installEconomy();
    // Installed after the wiring, which would otherwise overwrite it.
    g_combatHooks.murder = [this] { ++murders; };  // notoriety is not what this test is about
    GuildManager& gm = GuildManager::get();
    // The guild manager is one object for the whole program, so guilds from elsewhere must go
    // before the war at index 0 can be this test's own.
    gm.guilds.clear();
    gm.wars.clear();
    // An empty string means success.
    ASSERT_EQ(gm.createGuild("Ann", "Oak", {1.0f, 0.8f, 0.0f}), "");
    ASSERT_EQ(gm.createGuild("Bob", "Iron", {1.0f, 0.8f, 0.0f}), "");
    ASSERT_EQ(gm.declareWar("Oak", "Iron"), "");
    struct Case {
        const char* side;
        const char* tag;
        int role;
        int score;  // afterwards
    };
    // The score carries over from row to row. An Iron guard killed for Oak adds 1; two Oak guards
    // killed for Iron take it from 1 to 0 and then to -1. Role 3 is the guard.
    const Case cases[] = {
        {"", "Iron", 3, 0},     // a neutral player
        {"Oak", "Iron", 0, 0},  // not a guard
        {"Oak", "", 3, 0},      // a guard of no guild
        {"Oak", "Iron", 3, 1},
        {"Iron", "Oak", 3, 0},
        {"Iron", "Oak", 3, -1},
    };
    for (const Case& c : cases) {
        gm.playerSide = c.side;
        // The dead of earlier rows lie in the same place; the blow passes over them to the living
        // one.
        NPC& guard = ahead(MobKind::Human, 1.0f);
        guard.role = static_cast<NPCRole>(c.role);
        guard.groupTag = c.tag;
        const NpcId id = guard.id;
        leftClick();
        ASSERT_TRUE(byId(id).dead);
        EXPECT_EQ(gm.wars[0].score, c.score) << "side '" << c.side << "' tag '" << c.tag << "' role " << c.role;
    }
    // The guilds and reputations outlive the test and would show up in the next one.
    gm.guilds.clear();
    gm.wars.clear();
    gm.playerSide.clear();
    Reputation::get().entries.clear();
}

}  // namespace
