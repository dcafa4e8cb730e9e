/*
 * Spawns creatures through spawnMob and checks the finished NPC: statistics by distance, shop and
 * pet, speech, companions, herds and gene pools. The tests mostly look a creature up again by the
 * id that spawnMob returns; those that need a known population build a fresh NPCManager for each
 * case. Where the outcome hangs on chance, rollsGive fixes the rolls and has to be called before
 * the spawn. The step hooks in g_npcTickSteps are global and outlive a test, so the fixture puts
 * them back. Rank scaling is checked by calling rankStats directly, without a manager.
 */
#include <algorithm>
#include <cmath>

#include "npc/npc_tick_steps.h"
#include "npc/spawn_tables.h"
#include "npc_fixture.h"

namespace {

// The spawn's own shop stock back after a test that watched it.
struct Spawning : NpcGame {
    // A hook set by a test may capture that test's locals by reference. Left in the global, it
    // would be called by a later spawn after those locals are gone.
    void TearDown() override {
        g_npcTickSteps = NpcTickSteps{};
        NpcGame::TearDown();
    }
};

TEST_F(Spawning, TheDistanceLadderOfAWolf) {
    // f = 1 + 7 * ((d - 200) / 3800)^1.6 between 200 and 4000 blocks;
    // level trunc(8 f); zone one per 500 blocks; experience base 2 * level + 5
    // (21 near the origin) times the zone's multiplier.
    struct Case {
        float d;
        float factor;
        int level;
        float sight, cooldown, animRate, xpBonus;
    };
    // At 1000 blocks (800 / 3800)^1.6 is about 0.0827, so f is 1 + 7 * 0.0827 = 1.5787, the level
    // trunc(12.63) = 12 and the experience base 2 * 12 + 5 = 29. The factor stops growing at 4000,
    // so 6000 gives the same row; sight, cooldown, animation rate and multiplier already stand
    // still from 3000 on.
    const Case cases[] = {
        {0, 1, 8, 0, 0, 10, 0},
        {200, 1, 8, 0, 0, 10, 0},
        {1000, 1.5787f, 12, 10, 0.14f, 13, 0.7f * 29},
        {2000, 3.1176f, 24, 22, 0.26f, 17, 2.0f * 53},
        {3000, 5.2943f, 42, 30, 0.32f, 20, 3.5f * 89},
        {4000, 8, 64, 30, 0.32f, 20, 3.5f * 133},
        {6000, 8, 64, 30, 0.32f, 20, 3.5f * 133},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        // Along a diagonal too: only the horizontal distance counts.
        for (const glm::vec3 pos : {glm::vec3(c.d, 64.0f, 0.0f), glm::vec3(0.0f, 10.0f, -c.d),
                                    glm::vec3(c.d / std::sqrt(2.0f), 64.0f, c.d / std::sqrt(2.0f))}) {
            const NPC* n = m.find(m.spawnMob(pos, MobKind::Wolf, 1, 1, 1));
            ASSERT_NE(n, nullptr);
            // 20 and 3 are the wolf's own health and damage. The tolerance covers the factor
            // column, which is rounded to four decimals.
            EXPECT_NEAR(n->maxHp, 20.0f * c.factor, 0.01f);
            EXPECT_EQ(n->hp, n->maxHp);
            EXPECT_NEAR(n->damage, 3.0f * c.factor, 0.005f);
            EXPECT_EQ(n->level, c.level);
            EXPECT_FLOAT_EQ(n->sightBonus, c.sight);
            EXPECT_FLOAT_EQ(n->cooldownReduction, c.cooldown);
            EXPECT_FLOAT_EQ(n->animRate, c.animRate);
            EXPECT_NEAR(n->xpBonus, c.xpBonus, 1e-3);
        }
    }
}

// These kinds stay at level 1 with the same health and damage at every distance, and get neither a
// sight nor an experience bonus.
TEST_F(Spawning, BaseStatisticsWithoutTheLadder) {
    struct Case {
        MobKind kind;
        float hp, damage;
    };
    const Case cases[] = {
        {MobKind::SandColossus, 800, 25}, {MobKind::Kraken, 700, 22}, {MobKind::Sheep, 10, 1},
        {MobKind::Human, 10, 1},          {MobKind::Giraffe, 10, 1},
    };
    for (const Case& c : cases)
        for (float d : {0.0f, 1000.0f, 6000.0f}) {
            const NPC* n = m.find(m.spawnMob(glm::vec3(d, 64.0f, 0.0f), c.kind, 1, 1, 1));
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->maxHp, c.hp) << mobDesc(c.kind).name << " at " << d;
            EXPECT_EQ(n->hp, c.hp);
            EXPECT_EQ(n->damage, c.damage);
            EXPECT_EQ(n->level, 1);
            EXPECT_EQ(n->sightBonus, 0.0f);
            EXPECT_EQ(n->xpBonus, 0.0f);
        }
    // The ladder's own base rows grow from their own numbers: a Dragon at 4000.
    const NPC* dragon = m.find(m.spawnMob(glm::vec3(4000.0f, 64.0f, 0.0f), MobKind::Dragon, 1, 1, 1));
    // The factor at 4000 blocks is 8, so the Dragon's own row is 300 health and 15 damage.
    EXPECT_FLOAT_EQ(dragon->maxHp, 2400.0f);
    EXPECT_FLOAT_EQ(dragon->damage, 120.0f);
}

TEST_F(Spawning, EveryHumanKeepsAShopTheShopkeeperHoursAndAPet) {
    std::vector<int> stockedTiers;
    // Replaces the stocking step with a recorder. It notes the tier at the moment of the call,
    // which shows that the tier is settled before the shop is stocked.
    g_npcTickSteps.shopStock = [&](NPCManager&, NPC& n) {
        EXPECT_EQ(n.kind, MobKind::Human);
        stockedTiers.push_back(n.tier);
    };
    for (int i = 0; i < 60; ++i) {
        const NPC* n = m.find(m.spawnMob(glm::vec3(i * 3.0f, 64.0f, 0.0f), MobKind::Human, 1, 1, 1));
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->hasShop);
        EXPECT_TRUE(std::equal(n->schedule, n->schedule + 24, SHOPKEEPER_SCHEDULE));
        EXPECT_TRUE(n->hasPet);
        EXPECT_GE(n->petKind, 1);
        EXPECT_LE(n->petKind, 3);
        EXPECT_FALSE(n->petName.empty());
        EXPECT_EQ(n->petHp, 7.0f);  // 2 * level + 5
        EXPECT_EQ(n->dialogueLines.size(), 4u);
        // The newest record must belong to this spawn; together with the total of 60 below, it
        // means that each human is stocked exactly once.
        EXPECT_EQ(stockedTiers.back(), n->tier);
    }
    EXPECT_EQ(stockedTiers.size(), 60u);
    // Goblins and skeletons keep no shop.
    for (MobKind k : {MobKind::Goblin, MobKind::Skeleton})
        for (int i = 0; i < 20; ++i) EXPECT_FALSE(m.find(m.spawnMob(glm::vec3(0.0f), k, 1, 1, 1))->hasShop);
}

// Speech always comes out as four lines here. The elf has none of its own and gets four ellipses,
// while the sheep keeps its own first line.
TEST_F(Spawning, SpeechFillsAbsentLinesWithEllipses) {
    const NPC* elf = m.find(m.spawnMob(glm::vec3(0.0f), MobKind::Elf, 1, 1, 1));
    EXPECT_EQ(elf->dialogueLines, std::vector<std::string>(4, "..."));
    const NPC* sheep = m.find(m.spawnMob(glm::vec3(0.0f), MobKind::Sheep, 1, 1, 1));
    EXPECT_EQ(sheep->dialogueLines.front(), "...baaah.");
}

TEST_F(Spawning, AForcedCompanionComesFirstAndBothAreLinkedById) {
    // Every roll 0: the companion roll passes and picks a Wolf.
    rollsGive(0);
    struct Case {
        MobKind kind;
        float d;
        int level;
        // Compared in order as well as content: one power for the level-1 human's animal, two at
        // level 8 and three at level 12.
        std::vector<PetPower> powers;
    };
    const Case cases[] = {
        {MobKind::Human, 0, 1, {1}},
        {MobKind::Goblin, 0, 8, {1, 6}},
        {MobKind::Goblin, 1000, 12, {1, 6, 5}},
    };
    for (const Case& c : cases) {
        // A new manager per case keeps the population at exactly the pair, so the positions 0 and
        // 1 used below are certain.
        NPCManager fresh;
        const glm::vec3 at(c.d, 64.0f, 0.0f);
        const NpcId id = fresh.spawnMob(at, c.kind, 1, 1, 1);
        ASSERT_EQ(fresh.npcs.size(), 2u);
        const NPC& animal = fresh.npcs[0];
        const NPC& owner = fresh.npcs[1];
        EXPECT_EQ(owner.id, id);  // the humanoid is last and its id is returned
        EXPECT_EQ(owner.kind, c.kind);
        EXPECT_EQ(owner.level, c.level);
        // Despite its name, animalIndex holds the animal's id and not its place in npcs. The way
        // back is the owner field, which carries the humanoid's id in the form made by
        // ownerFromNpc and undone by npcFromOwner.
        EXPECT_EQ(owner.animalIndex, animal.id);
        EXPECT_EQ(animal.owner, ownerFromNpc(id));
        EXPECT_EQ(npcFromOwner(animal.owner), id);
        EXPECT_EQ(animal.kind, MobKind::Wolf);
        EXPECT_TRUE(animal.isCompanion);
        EXPECT_EQ(animal.state, Follow);
        EXPECT_EQ(animal.bond, 100.0f);
        EXPECT_EQ(animal.pos, at + glm::vec3(1.0f, 0.0f, 1.0f));
        EXPECT_EQ(animal.powers, c.powers);
        EXPECT_EQ(animal.level, c.level);
        EXPECT_EQ(animal.companionLevel, c.level);
        // A companion grows by a fixed amount per level instead of the distance factor: at level
        // 12 it has 20 + 60 = 80 health and 3 + 6 = 9 damage, where a wild wolf at the same 1000
        // blocks has about 31.6 health.
        EXPECT_EQ(animal.maxHp, 20.0f + 5.0f * c.level);
        EXPECT_EQ(animal.damage, 3.0f + 0.5f * c.level);
        EXPECT_NEAR(animal.tint[0], 0.6f, 0.04f);
        // Only the humanoid is announced.
        EXPECT_EQ(fresh.pendingNotices(), 1u);
    }
}

TEST_F(Spawning, AHumanoidsAnimalOnlyWhenBothFit) {
    rollsGive(0);
    // Leaves a single free place. The roll of 0 would grant a companion, but the humanoid takes
    // the last place and its animal link stays NO_NPC.
    fill(NPCManager::MAX_NPCS - 1);
    const NpcId id = m.spawnMob(glm::vec3(0.0f), MobKind::Human, 1, 1, 1);
    ASSERT_NE(id, NO_NPC);
    EXPECT_EQ(m.npcs.size(), NPCManager::MAX_NPCS);
    EXPECT_EQ(m.find(id)->animalIndex, NO_NPC);
    EXPECT_EQ(&m.npcs.back(), m.find(id));
}

// Five living members fill a herd and dead ones do not count: four living and one dead still take
// the newcomer, five living and three dead do not.
TEST_F(Spawning, AFullHerdTakesNoSixth) {
    struct Case {
        int living;
        int dead;
        bool joins;
    };
    const Case cases[] = {{4, 0, true}, {5, 0, false}, {4, 1, true}, {5, 3, false}};
    for (const Case& c : cases) {
        NPCManager fresh;
        NpcId founder = NO_NPC;
        for (int i = 0; i < c.living + c.dead; ++i) {
            NPC s;
            s.kind = MobKind::Sheep;
            s.pos = glm::vec3(1.0f, 64.0f, 1.0f);
            // The living come first, so the founder at i == 0 is alive in every case.
            s.dead = i >= c.living;
            const NpcId sid = fresh.admit(s);
            if (i == 0) founder = sid;
            // The id exists only once admit has returned, so the herd link is set afterwards on
            // the stored NPC.
            fresh.find(sid)->herdId = founder;
        }
        // With a full herd both rolls run in turn. The sheep from roll 99 belongs to no herd and
        // so leaves the count at five for roll 0, where the newcomer's herd id is its own id.
        for (int roll : {99, 0}) {  // stay alone, or found a herd of its own
            rollsGive(roll);
            const NPC* n = fresh.find(fresh.spawnMob(glm::vec3(5.0f, 64.0f, 5.0f), MobKind::Sheep, 1, 1, 1));
            ASSERT_NE(n, nullptr);
            if (c.joins) {
                EXPECT_EQ(n->herdId, founder) << c.living << " living";
                break;  // the herd is full now
            }
            EXPECT_EQ(n->herdId, roll == 0 ? n->id : NO_NPC) << c.living << " living, roll " << roll;
        }
    }
}

TEST_F(Spawning, AHerdFartherThanTwentyBlocksOrOfAnotherKindIsNotJoined) {
    rollsGive(99);
    NPC s;
    s.kind = MobKind::Sheep;
    s.pos = glm::vec3(0.0f, 64.0f, 0.0f);
    const NpcId a = m.admit(s);
    m.find(a)->herdId = a;
    // The limit is strict: exactly 20 blocks is too far and 19.9 is near enough. This sheep stays
    // without a herd, so it cannot be what the later one joins.
    EXPECT_EQ(m.find(m.spawnMob(glm::vec3(20.0f, 64.0f, 0.0f), MobKind::Sheep, 1, 1, 1))->herdId, NO_NPC);
    EXPECT_EQ(m.find(m.spawnMob(glm::vec3(2.0f, 64.0f, 0.0f), MobKind::Goat, 1, 1, 1))->herdId, NO_NPC);
    EXPECT_EQ(m.find(m.spawnMob(glm::vec3(19.9f, 64.0f, 0.0f), MobKind::Sheep, 1, 1, 1))->herdId, a);
    // Hostile kinds join no herd.
    NPC w;
    w.kind = MobKind::Wolf;
    const NpcId wolf = m.admit(w);
    m.find(wolf)->herdId = wolf;
    // The roll that makes a lone sheep found a herd leaves a wolf without one, even with a wolf
    // herd present.
    rollsGive(0);
    EXPECT_EQ(m.find(m.spawnMob(glm::vec3(0.0f), MobKind::Wolf, 1, 1, 1))->herdId, NO_NPC);
}

TEST_F(Spawning, TheFirstSpawnOfAKindSeedsItsPool) {
    m.spawnMob(glm::vec3(0.0f), MobKind::Bear, 1, 1, 1);
    const GenePool& pool = m.genePool(MobKind::Bear);
    ASSERT_EQ(pool.size(), 20u);
    for (const CombatGenome& g : pool.members) EXPECT_EQ(g.fitness, 0.0f);
    const float first = pool.members[0].genes[0];
    // A second spawn must find the pool already filled. Seeding again would either add members or
    // replace the first gene remembered above.
    m.spawnMob(glm::vec3(0.0f), MobKind::Bear, 1, 1, 1);
    EXPECT_EQ(pool.size(), 20u);
    EXPECT_EQ(pool.members[0].genes[0], first);
    for (int k = 0; k < MOB_KIND_COUNT; ++k)
        if (k != kindIndex(MobKind::Bear)) EXPECT_TRUE(m.genePools[k].empty());
}

// The factors compound: rank 1 turns 10 health into 14 and 4 damage into 5, and rank 5 gives 30 *
// 1.4^5 = 161.35 health and 5 * 1.25^5 = 15.26 damage. Rank 0 changes nothing.
TEST(RankStats, HealthTimesOnePointFourAndDamageOnePointTwoFivePerRank) {
    struct Case {
        NPCRank rank;
        float hp, damage, wantHp, wantDamage;
    };
    const Case cases[] = {
        {0, 30, 5, 30, 5},
        {1, 10, 4, 14, 5},
        {5, 30, 5, 161.34718f, 15.258789f},
        {6, 20, 3, 150.590720f, 11.444091f},
    };
    for (const Case& c : cases) {
        const auto [hp, damage] = rankStats(c.rank, c.hp, c.damage);
        EXPECT_NEAR(hp, c.wantHp, 1e-4) << int(c.rank);
        EXPECT_NEAR(damage, c.wantDamage, 1e-4) << int(c.rank);
    }
}

}  // namespace
