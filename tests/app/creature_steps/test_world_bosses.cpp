// World bosses: phases, meeting one, its habitat, and the reward.
#include <cmath>

#include "core/game_globals.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "npc/bosses/world_bosses.h"
#include "steps_fixture.h"
#include "ui/readouts/world_boss_rows.h"

namespace {

struct Bosses : StepsWorld {
    Player player;
    PlayerInventory bag;
    glm::vec3 feet{0.5f, 40.0f, 0.5f};

    void SetUp() override {
        StepsWorld::SetUp();
        resetWorldBosses();
        player.hp = player.maxHp = 500.0f;
    }
    void TearDown() override {
        resetWorldBosses();
        StepsWorld::TearDown();
    }
    void step(float dt) {
        BossContext c{m, world, feet, &player, &bag};
        stepWorldBosses(c, dt);
    }
    // A surface of b with its top at 39 over the square around (x0, z0).
    void ground(BlockType b, int x0 = 0, int z0 = 0, int r = 90) {
        for (int x = x0 - r; x <= x0 + r; ++x)
            for (int z = z0 - r; z <= z0 + r; ++z) poke(world, x, 39, z, b);
    }
    // A boss of record i already out, at p.
    NpcId putBossOut(int i, glm::vec3 p) {
        NPC n;
        n.kind = g_worldBosses[i].kind;
        n.pos = p;
        n.hp = n.maxHp = 1200.0f;
        n.damage = 25.0f;
        n.name = mobDesc(n.kind).name;
        n.persistent = true;
        const NpcId id = m.admit(n);
        g_worldBosses[i].npc = id;
        return id;
    }
    int count(ItemType item) const { return static_cast<int>(bag.countItem(item)); }
};

TEST_F(Bosses, OneBigBlowGivesPhaseThreeAtOnce) {
    const NpcId id = putBossOut(2, feet + glm::vec3(40.0f, 0.0f, 0.0f));  // the Kraken, out of reach
    m.find(id)->hp = 360.0f;
    step(0.016f);
    EXPECT_EQ(g_worldBosses[2].phase, 3);
    EXPECT_NEAR(m.find(id)->damage, 25.0f * 1.82f, 1e-3f);
    EXPECT_TRUE(noticeShown("Kraken ENRAGES! Phase 2!"));
    EXPECT_TRUE(noticeShown("Kraken GOES BERSERK! Phase 3!"));
}

TEST_F(Bosses, IceBreathFillsFlooredCellsWestOfZero) {
    feet = glm::vec3(-10.5f, 40.0f, -0.5f);
    const NpcId id = putBossOut(3, glm::vec3(-20.5f, 40.5f, -0.5f));
    m.find(id)->hp = 300.0f;  // phase 3: the breath also hurts
    step(0.016f);
    g_worldBosses[3].attackTimer = 10.0f;
    const float hp = player.hp;
    step(0.016f);
    // One block along +x from the wyrm: (-19.5, 40.5, -0.5) lies in cell (-20, 40, -1).
    EXPECT_EQ(world.getBlock(-20, 40, -1), B_ICE);
    EXPECT_EQ(world.getBlock(-13, 40, -1), B_ICE);
    EXPECT_EQ(world.getBlock(-19, 40, 0), B_AIR);
    EXPECT_FLOAT_EQ(player.hp, hp - 10.0f);
    EXPECT_TRUE(noticeShown("Frost Wyrm ICE BREATH!"));
}

TEST_F(Bosses, TheKrakensSlamIsNamedAndSparesACreativePlayer) {
    putBossOut(2, feet + glm::vec3(5.0f, 0.0f, 0.0f));
    const std::string mode = g_gameMode;
    g_gameMode = "creative";
    g_worldBosses[2].attackTimer = 10.0f;
    step(0.016f);
    g_gameMode = mode;
    EXPECT_FLOAT_EQ(player.hp, 500.0f);
    g_worldBosses[2].attackTimer = 10.0f;
    step(0.016f);
    EXPECT_FLOAT_EQ(player.hp, 482.0f);
    EXPECT_EQ(deathCauseText(player.lastHurtBy), "Slain by the Kraken");
}

TEST_F(Bosses, NobodyMeetsABossWithoutTravelling) {
    ground(B_SAND);
    for (int i = 0; i < 100; ++i) step(1.0f);
    EXPECT_TRUE(m.npcs.empty());
}

TEST_F(Bosses, TheSandColossusAppearsOnSand55To74BlocksAway) {
    feet = glm::vec3(40.5f, 40.0f, 0.5f);
    ground(B_SAND, 40, 0);
    for (int i = 0; i < 11; ++i) step(1.0f);
    ASSERT_EQ(m.npcs.size(), 1u);
    const NPC& boss = m.npcs[0];
    EXPECT_EQ(boss.kind, MobKind::SandColossus);
    EXPECT_EQ(boss.id, g_worldBosses[0].npc);
    EXPECT_EQ(boss.maxHp, 1200.0f);
    const float d = std::hypot(boss.pos.x - feet.x, boss.pos.z - feet.z);
    EXPECT_GE(d, 54.0f);
    EXPECT_LE(d, 75.0f);
    EXPECT_TRUE(noticeShown("WORLD BOSS APPEARS: Sand Colossus"));
}

TEST_F(Bosses, TheKrakenComesOnlyOverWater) {
    feet = glm::vec3(40.5f, 40.0f, 0.5f);
    // The player's own column is water; everything around is sand.
    ground(B_SAND, 40, 0);
    poke(world, 40, 39, 0, B_WATER);
    for (int i = 0; i < 11; ++i) step(1.0f);
    EXPECT_TRUE(m.npcs.empty());
    EXPECT_EQ(g_worldBosses[2].npc, NO_NPC);
    // Open water all round: the next check with more travel brings it.
    ground(B_WATER, 80, 0);
    feet = glm::vec3(80.5f, 40.0f, 0.5f);
    for (int i = 0; i < 10; ++i) step(1.0f);
    ASSERT_NE(g_worldBosses[2].npc, NO_NPC);
    EXPECT_EQ(m.find(g_worldBosses[2].npc)->kind, MobKind::Kraken);
}

TEST_F(Bosses, ASlainBossPaysOnceAndRests) {
    const NpcId id = putBossOut(3, feet + glm::vec3(60.0f, 0.0f, 0.0f));
    m.find(id)->dead = true;
    step(0.016f);
    EXPECT_GE(count(IT_FROST_CRYSTAL), 2);
    EXPECT_LE(count(IT_FROST_CRYSTAL), 3);
    const int coins = count(IT_COIN);
    EXPECT_GE(coins, 200);
    EXPECT_TRUE(noticeShown("WORLD BOSS SLAIN: Frost Wyrm"));
    EXPECT_FLOAT_EQ(g_worldBosses[3].respawnTimer, 1440.0f);
    EXPECT_EQ(g_worldBosses[3].npc, NO_NPC);
    step(0.016f);
    EXPECT_EQ(count(IT_COIN), coins);
}

TEST_F(Bosses, OnlyADeathPaysWhenTheBossLeavesTheList) {
    // Killed and taken away before the boss step saw it: still slain.
    const NpcId dead = putBossOut(1, feet + glm::vec3(60.0f, 0.0f, 0.0f));
    m.find(dead)->dead = true;
    m.remove(dead);
    // Another NPC gone before the boss: its id still names the boss.
    NPC other;
    other.kind = MobKind::Sheep;
    const NpcId sheep = m.admit(other);
    const NpcId alive = putBossOut(4, feet + glm::vec3(-60.0f, 0.0f, 0.0f));
    m.remove(sheep);
    step(0.016f);
    EXPECT_EQ(count(IT_ANCIENT_HEARTWOOD) > 0, true);
    EXPECT_EQ(g_worldBosses[4].npc, alive);
    // Removed alive (never killed): no reward, no cooldown.
    m.remove(alive);
    step(0.016f);
    EXPECT_EQ(count(IT_SERPENT_SCALE), 0);
    EXPECT_EQ(g_worldBosses[4].npc, NO_NPC);
    EXPECT_EQ(g_worldBosses[4].respawnTimer, 0.0f);
}

TEST_F(Bosses, TheHudRowsNameTheBossWhereItStandsNow) {
    g_npcs = &m;
    NPC other;
    other.kind = MobKind::Sheep;
    const NpcId sheep = m.admit(other);
    putBossOut(0, feet);
    m.remove(sheep);
    const std::vector<WorldBossRow> rows = readWorldBosses();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].npcIndex, 0);
    EXPECT_EQ(rows[1].npcIndex, -1);
    g_npcs = nullptr;
}

}  // namespace

TEST_F(Bosses, TheBarkRuleReadsTheRecordOfTheTreantWhereItNowStands) {
    NPC other;
    other.kind = MobKind::Wolf;
    m.admit(other);
    const NpcId id = putBossOut(1, feet + glm::vec3(40.0f, 0.0f, 0.0f));  // the Treant, second in the list
    EXPECT_FALSE(barkStrippedAt(m, 1));
    g_worldBosses[1].barkStripped = true;
    EXPECT_TRUE(barkStrippedAt(m, 1));
    EXPECT_FALSE(barkStrippedAt(m, 0));  // no record names the wolf
    EXPECT_FALSE(barkStrippedAt(m, 7));  // past the list
    m.remove(m.npcs[0].id);              // the Treant moves to index 0
    ASSERT_EQ(m.npcs[0].id, id);
    EXPECT_TRUE(barkStrippedAt(m, 0));
}
