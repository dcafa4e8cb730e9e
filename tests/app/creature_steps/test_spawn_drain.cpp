// The spawn-queue step: the dressing of each report, homes, the NPC
// ceiling, a joined client, and generation threads reporting meanwhile.
#include <atomic>
#include <thread>

#include "app/creatures/spawn_drain.h"
#include "steps_fixture.h"

namespace {

using SpawnDrain = StepsWorld;

// Name, health and damage are set before the dressing because it works on what is there: it
// multiplies the health and puts the captain's title in front of the name.
NPC dungeonMonster(const DungeonSpawnInfo& s) {
    NPC n;
    n.kind = s.creature == 1 ? MobKind::Skeleton : MobKind::Goblin;
    n.name = "Goblin";
    n.hp = n.maxHp = 30.0f;
    n.damage = 4.0f;
    dressDungeonMonster(n, s);
    return n;
}

TEST(SpawnDressing, DungeonRanksFollowTheLevelAndTheCaptain) {
    // Each rank multiplies health by 1.4, and the tier is one above the rank. From 30 health, rank
    // 1 gives 42, rank 2 gives 30 * 1.96 = 58.8 and rank 4 gives 30 * 3.8416 = 115.248. Being
    // captain lifts a level 0 monster from rank 1 to rank 4.
    struct Case {
        DungeonSpawnInfo s;
        int rank, tier;
        float hpFactor;
        const char* name;
    } cases[] = {
        {{glm::vec3(0.0f), 0, false, 0}, 1, 2, 1.4f, "Goblin"},
        {{glm::vec3(0.0f), 3, false, 0}, 2, 3, 1.96f, "Goblin"},
        {{glm::vec3(0.0f), 0, true, 0}, 4, 5, 3.8416f, "Captain Goblin"},
    };
    for (const Case& c : cases) {
        const NPC n = dungeonMonster(c.s);
        EXPECT_EQ(n.rank, c.rank);
        EXPECT_EQ(n.tier, c.tier);
        EXPECT_NEAR(n.maxHp, 30.0f * c.hpFactor, 1e-3f);
        // Current health has to rise with the maximum, or a dressed monster would arrive already
        // wounded.
        EXPECT_EQ(n.hp, n.maxHp);
        EXPECT_EQ(n.name, c.name);
        EXPECT_TRUE(n.battlePet);
    }
    EXPECT_EQ(dungeonMonster({glm::vec3(0.0f), 0, true, 1}).dialogueLines.front(), "None shall pass the sacred depths!");
}

TEST(SpawnDressing, ChampionAndGuardShareStrengthButNotTier) {
    NPC champion, guard, dragon;
    // Both start as Aldric, which shows the two naming rules apart: the champion's name is
    // replaced outright, while the guard keeps his own behind a title.
    champion.name = guard.name = "Aldric";
    dressFortressInhabitant(champion, {glm::vec3(0.0f), false, true, {}});
    dressFortressInhabitant(guard, {glm::vec3(0.0f), false, false, {}});
    dressFortressInhabitant(dragon, {glm::vec3(0.0f), true, false, {4, 5, 6}});
    EXPECT_EQ(champion.maxHp, guard.maxHp);
    EXPECT_EQ(champion.damage, guard.damage);
    EXPECT_NEAR(champion.maxHp, 161.34718f, 1e-3f);
    EXPECT_EQ(champion.tier, 4);
    EXPECT_EQ(guard.tier, 3);
    EXPECT_EQ(champion.name, "Champion Varek");
    EXPECT_EQ(guard.name, "Champion Aldric");
    EXPECT_TRUE(dragon.captive);
    EXPECT_EQ(dragon.cagePos, glm::vec3(4, 5, 6));
    EXPECT_EQ(dragon.maxHp, 200.0f);
    EXPECT_FALSE(dragon.battlePet);
}

TEST(SpawnDressing, PirateCrewTakeTheNamesInTurn) {
    // The position in the name list outlives each call, so without this reset the first name would
    // depend on pirates dressed earlier.
    resetPirateNames();
    // There are six names, so the seventh pirate wraps round to the first one.
    const char* expected[7] = {"Scurvy Jack", "Barnacle Pete", "Mad Morgan", "One-Eye Sal",
                               "Cutlass Bill", "Rusty Hook",   "Scurvy Jack"};
    for (const char* name : expected) {
        NPC n;
        dressPirate(n, false);
        EXPECT_EQ(n.name, name);
        EXPECT_EQ(n.maxHp, 60.0f);
    }
    NPC captain;
    dressPirate(captain, true);
    EXPECT_EQ(captain.name, "Pirate Captain");
    NPC next;
    dressPirate(next, false);
    EXPECT_EQ(next.name, "Barnacle Pete");  // the captain takes no name from the list
}

TEST_F(SpawnDrain, HomeNeedsFourMatchingBlocksInOneBox) {
    const glm::vec3 at(10.5f, 40.0f, 10.5f);
    // Starts at a value no found home here would have, so the final comparison cannot pass by
    // accident.
    glm::vec3 home(-1.0f);
    EXPECT_FALSE(findHome(world, at, home));
    // Three planks: still no home.
    for (int i = 0; i < 3; ++i) poke(world, 14 + i, 41, 12, B_OAK_PLANKS);
    EXPECT_FALSE(findHome(world, at, home));
    // A 4 x 4 floor of Oak Planks in the candidate box at cx = 14, cz = 12 (z 10..13).
    for (int x = 14; x <= 17; ++x)
        for (int z = 10; z <= 13; ++z) poke(world, x, 38, z, B_OAK_PLANKS);
    ASSERT_TRUE(findHome(world, at, home));
    // The floor spans x 14 to 18 and z 10 to 14 by block edges, so its centre is (16, 12). The
    // height matches the spawn point at 40, not the floor at 38.
    EXPECT_EQ(home, glm::vec3(16.0f, 40.0f, 12.0f));
}

TEST_F(SpawnDrain, HouseInhabitantsArePersistentWithHomesAndPets) {
    for (int x = 14; x <= 17; ++x)
        for (int z = 10; z <= 13; ++z) poke(world, x, 38, z, B_OAK_PLANKS);
    g_pendingSpawns.push_back(glm::vec3(10.5f, 40.0f, 10.5f));
    drainSpawnQueues(m, world, false);
    const NPC* villager = nullptr;
    // Looked up by kind rather than by index, as an animal may be in the list beside the villager.
    // The pointer holds only while the list is left unchanged.
    for (const NPC& n : m.npcs)
        if (n.kind == MobKind::Human) villager = &n;
    ASSERT_NE(villager, nullptr);
    EXPECT_TRUE(villager->persistent);
    EXPECT_TRUE(villager->hasHome);
    EXPECT_EQ(villager->home, glm::vec3(16.0f, 40.0f, 12.0f));
    EXPECT_TRUE(villager->battlePet);
    EXPECT_EQ(pendingSpawnReports(), 0u);
}

TEST_F(SpawnDrain, AJoinedClientEmptiesTheQueuesWithoutSpawning) {
    // One report goes into each of the six queues. A client has to discard them all, since reports
    // left behind would pile up as its world generates.
    g_pendingSpawns.push_back(glm::vec3(1.0f, 40.0f, 1.0f));
    g_pendingDungeonSpawns.push_back({});
    g_pendingFortressSpawns.push_back({});
    g_pendingGolemSpawns.push_back(glm::vec3(2.0f));
    g_pendingPirateSpawns.push_back({});
    g_pendingCavernSpawns.push_back({});
    EXPECT_EQ(drainSpawnQueues(m, world, true), 0u);
    EXPECT_TRUE(m.npcs.empty());
    EXPECT_EQ(pendingSpawnReports(), 0u);
}

}  // namespace
