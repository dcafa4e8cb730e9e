/*
 * Covers what surrounds the manager's NPC list: its starting values, the lantern lights drawn from
 * it, the questions the 2D pass asks about NPCs, floating texts and the random sources. Lights
 * take two steps, from the manager to a list of bearers and from there to g_lanterns. The
 * questions are asked by id and answer false once the NPC is gone. Tests that touch globals put
 * them back at the end.
 */
#include <cmath>

#include "npc/npc_services.h"
#include "app/scene_lights.h"
#include "core/hud_pass_hooks.h"
#include "render/creatures/creature_renderer.h"
#include "npc_fixture.h"

namespace {

using NpcManagerRecord = NpcGame;

TEST_F(NpcManagerRecord, Defaults) {
    EXPECT_EQ(m.player, nullptr);
    const CreatureRenderer draw{m};
    EXPECT_EQ(draw.sunDir, glm::vec3(0, 1, 0));
    EXPECT_EQ(draw.sunColor, glm::vec3(1, 1, 1));
    EXPECT_EQ(draw.ambient, 0.4f);
    EXPECT_EQ(m.hordeInterval, 45.0f);
    EXPECT_FALSE(m.hordeActive);
    EXPECT_EQ(m.mutationTimer, 90.0f);
    EXPECT_EQ(m.region, -1);
    EXPECT_TRUE(m.npcs.empty());
    // Room for the full list is reserved from the start, so admitting NPCs up to the limit does
    // not move those already there.
    EXPECT_GE(m.npcs.capacity(), NPCManager::MAX_NPCS);
    for (const GenePool& p : m.genePools) EXPECT_TRUE(p.empty());
    const NPCManager::StoredCompanion sc;
    EXPECT_EQ(sc.bond, 100.0f);
    EXPECT_EQ(sc.companionLevel, 1);
    EXPECT_EQ(sc.gemColor[0], 1.0f);
}

TEST_F(NpcManagerRecord, TenLitLanternsGiveTheFirstEight) {
    for (int i = 0; i < 10; ++i) {
        NPC n;
        n.kind = MobKind::Human;
        n.pos = glm::vec3(static_cast<float>(i), 60.0f, 0.0f);
        n.lanternLit = true;
        ASSERT_NE(m.admit(n), NO_NPC);
    }
    std::vector<LanternBearer> bearers;
    appendLanternBearers(m, bearers);
    collectLanterns(bearers, g_lanterns);
    ASSERT_EQ(g_lanterns.size(), 8u);
    // The light hangs 0.9 above the bearer's position: 60 becomes 60.9.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g_lanterns[i].position, glm::vec3(static_cast<float>(i), 60.9f, 0.0f));

    // A dead bearer or an unlit lantern gives no light: the ninth comes in.
    m.npcs[0].dead = true;
    m.npcs[1].lanternLit = false;
    // appendLanternBearers adds to what is there, so the first round's bearers have to go.
    bearers.clear();
    appendLanternBearers(m, bearers);
    collectLanterns(bearers, g_lanterns);
    ASSERT_EQ(g_lanterns.size(), 8u);
    EXPECT_EQ(g_lanterns.front().position.x, 2.0f);
    EXPECT_EQ(g_lanterns.back().position.x, 9.0f);
    g_lanterns.clear();
}

// The 2D pass asks the manager, through the game's wiring, whether the NPC
// shop's keeper still keeps a shop.
TEST_F(NpcManagerRecord, ThePassLearnsWhetherAKeeperKeepsItsShop) {
    NPC keeper;
    keeper.kind = MobKind::Human;
    keeper.hasShop = true;
    const NpcId a = m.admit(keeper);
    // admit stored its own copy, so changing this record for the second NPC leaves the first one's
    // shop alone.
    keeper.hasShop = false;
    const NpcId b = m.admit(keeper);
    installNpcServices(m);
    EXPECT_TRUE(npcKeepsShopIn(m, a));
    EXPECT_FALSE(npcKeepsShopIn(m, b));
    m.remove(a);
    EXPECT_FALSE(npcKeepsShopIn(m, a));
    g_hudPassHooks = HudPassHooks{};
}

// The companion panel asks, through the same wiring, whether its creature
// is still one of the player's companions.
TEST_F(NpcManagerRecord, ThePassLearnsWhetherACreatureIsThePlayersCompanion) {
    NPC wolf;
    wolf.kind = MobKind::Wolf;
    wolf.isCompanion = true;
    wolf.owner = 0;
    const NpcId mine = m.admit(wolf);
    // Owner 0 is the player here; any other owner must not count, even though the creature is a
    // companion.
    wolf.owner = 1;
    const NpcId theirs = m.admit(wolf);
    installNpcServices(m);
    EXPECT_TRUE(npcIsPlayersCompanionIn(m, mine));
    EXPECT_FALSE(npcIsPlayersCompanionIn(m, theirs));
    m.find(mine)->isCompanion = false;
    EXPECT_FALSE(npcIsPlayersCompanionIn(m, mine));
    m.remove(mine);
    EXPECT_FALSE(npcIsPlayersCompanionIn(m, mine));
    g_hudPassHooks = HudPassHooks{};
}

TEST_F(NpcManagerRecord, AHologramRisesSlowsAndLastsFourSeconds) {
    m.spawnHologram(glm::vec3(1.0f, 2.0f, 3.0f), "+5 coins", 1.0f, 0.8f, 0.2f);
    ASSERT_EQ(m.holograms.size(), 1u);
    EXPECT_EQ(m.holograms[0].life, 1.0f);
    EXPECT_EQ(m.holograms[0].riseSpeed, 0.5f);
    m.ageHolograms(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(m.holograms[0].pos.y, 2.0f + 0.5f / 60.0f);
    // Each pass moves the text first and slows it afterwards. The loss of 1/150 in 1/60 s is 0.4
    // per second, so a speed of 0.5 lasts 1.25 s and carries it about 0.3125 up.
    EXPECT_FLOAT_EQ(m.holograms[0].riseSpeed, 0.5f - 1.0f / 150.0f);
    for (int pass = 2; pass <= 234; ++pass) m.ageHolograms(1.0f / 60.0f);  // 3.9 s
    ASSERT_EQ(m.holograms.size(), 1u);
    EXPECT_GT(m.holograms[0].life, 0.0f);
    EXPECT_EQ(m.holograms[0].riseSpeed, 0.0f);  // slowed to a stop, never below
    EXPECT_NEAR(m.holograms[0].pos.y, 2.0f + 0.3125f, 0.01f);
    // 234 passes make 3.9 s; another 0.11 goes past the four seconds and the text is removed.
    m.ageHolograms(0.11f);
    EXPECT_TRUE(m.holograms.empty());
}

TEST(NpcRandom, Frand01NeverGivesOne) {
    EXPECT_EQ(unitFloat(0u), 0.0f);
    EXPECT_LT(unitFloat(0xFFFFFFFFu), 1.0f);
    // As a float, this integer rounds up to 2^32, so plain scaling would give exactly 1. The
    // result must be the largest float below 1.
    EXPECT_EQ(unitFloat(0xFFFFFFFFu), 0.99999994f);
    // The lowest input that rounds up to 2^32: it lies halfway between two floats, and ties go to
    // the even one.
    EXPECT_LT(unitFloat(0xFFFFFF80u), 1.0f);
    EXPECT_FLOAT_EQ(unitFloat(0x80000000u), 0.5f);
    reseedRng(3);
    for (int i = 0; i < 100000; ++i) {
        const float f = frand01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

TEST(NpcRandom, ReseedingRepeatsBothSources) {
    // frand01 and npcRand draw from separate generators, so each needs its own seed.
    reseedRng(5);
    seedNpcRand(5);
    const float f = frand01();
    const int r = npcRand();
    reseedRng(5);
    seedNpcRand(5);
    EXPECT_EQ(frand01(), f);
    EXPECT_EQ(npcRand(), r);
}

}  // namespace
