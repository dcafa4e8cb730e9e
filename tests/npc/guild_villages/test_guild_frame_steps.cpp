// The guild slots of the frame, filled by the game's start-up wiring: the
// blockade tax and colony days, expansion, the war step with its guards,
// and the level-up and war reactions with their dioramas.
#include <gtest/gtest.h>

#include <cmath>

#include "app/economy_wiring.h"
#include "app/frame_steps.h"
#include "npc/villages/guild_reactions.h"
#include "app/guild_villages/guild_villages_wiring.h"
#include "app/frame_step_table.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "items/player_inventory.h"
#include "npc/guide/navi.h"
#include "village_fixture.h"

namespace {

// Village world plus what the frame's slots reach through globals: guide, camera and bag. A test
// can set one of those pointers to null to see how a slot behaves without it.
struct FrameSteps : VillageWorld {
    Navi navi;
    Camera camera;
    PlayerInventory bag;
    void SetUp() override {
        VillageWorld::SetUp();
        installGuildVillages(navi);
        g_npcs = &m;
        g_world = &world;
        g_camera = &camera;
        g_playerInv = &bag;
        // The slots gather time in timers that outlive a test. Without the reset a period would
        // begin part of the way through, and the exact seconds counted below would be off.
        resetLateStepTimers();
    }
    void TearDown() override {
        g_npcs = nullptr;
        g_world = nullptr;
        g_camera = nullptr;
        g_playerInv = nullptr;
        // Puts the default-built hook back, so a later test does not find the one filled here.
        g_combatHooks.guardKilled = CombatHooks{}.guardKilled;
        VillageWorld::TearDown();
    }
    int notices(const std::string& text) const {
        int n = 0;
        for (const QuestNotif& q : g_questNotifs) n += q.text == text;
        return n;
    }
    // Gives the first match as a pointer into the list, good only until the list changes, or null
    // when there is none.
    const QuestNotif* notice(const std::string& text) const {
        for (const QuestNotif& q : g_questNotifs)
            if (q.text == text) return &q;
        return nullptr;
    }
    void frames(float seconds, const FrameStepTable::Step& slot, float dt = 1.0f / 60.0f) {
        // Rounded, not cut off: 240 s at 1/60 s should be 14400 steps, and a float quotient
        // slightly below that would lose one.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) slot(dt);
    }
};

TEST_F(FrameSteps, TheGuideStepRunsTheCoinPriceAndFollowsTheEye) {
    // The guide's step runs the coin price too: the first frame takes a rate.
    g_vcHistory.clear();
    camera.position = {10.0f, 80.0f, 10.0f};
    // Looking along +x puts the guide's anchor 4.5 ahead in x, 2.4 up and 2.6 to the right in z,
    // the offset checked below.
    camera.front = {1.0f, 0.0f, 0.0f};
    naviAndCoinStep(0.016f);
    EXPECT_EQ(g_vcHistory.size(), 1u);
    g_vcHistory.clear();
    // ... and updates the guide from the player's eye.
    EXPECT_NEAR(navi.clock, 0.016f, 1e-6f);
    EXPECT_LT(glm::length(navi.anchor - (camera.eye() + glm::vec3(4.5f, 2.4f, 2.6f))), 1e-4f);
}

TEST_F(FrameSteps, FourMinutesRunTwoTradePeriodsAndPayBothBlockadeTaxes) {
    addGuild("Oak", {"Ada"});
    addGuild("Elm", {"Bo"});
    addGuild("Ash", {"Cy"});
    GuildManager& gm = GuildManager::get();
    ASSERT_EQ(gm.addTradeAgreement("Oak", "Elm", 10, 5), "");
    ASSERT_EQ(gm.addTradeAgreement("Ash", "Elm", 10, 7), "");
    ASSERT_EQ(gm.blockadeRoute("Oak", "Elm", "Player", 1000.0f), "");
    ASSERT_EQ(gm.blockadeRoute("Ash", "Elm", "Player", 1000.0f), "");
    frames(240.0f, guildEconomyStep);
    // Each 120 s period pays 12, equal to 5 + 7, the last arguments of the two agreements. Both
    // routes are paid in one notice per period, so four minutes give 24 coins and two notices.
    EXPECT_EQ(bag.countItem(IT_COIN), 24);
    EXPECT_EQ(notices("Blockade tax collected: 12 coins!"), 2);
    const QuestNotif* n = notice("Blockade tax collected: 12 coins!");
    ASSERT_NE(n, nullptr);
    EXPECT_FLOAT_EQ(n->g, 0.85f);
    // Without a bag the coins wait for one.
    g_playerInv = nullptr;
    frames(120.0f, guildEconomyStep);
    EXPECT_EQ(bag.countItem(IT_COIN), 24);
    g_playerInv = &bag;
    // This frame is far too short for a new period, so the 12 coins it pays are those held back
    // while there was no bag: 24 becomes 36.
    guildEconomyStep(0.016f);
    EXPECT_EQ(bag.countItem(IT_COIN), 36);
}

TEST_F(FrameSteps, AColonyDayRaisesTheLevelAndTheReactionRaisesADiorama) {
    floor(40);
    Guild& g = addGuild("Oak", {"Ada", "Bo", "Cy"});
    g.influence = 250.0f;
    g.villageBuilt = true;
    g.villageCenter = glm::vec3(-20.5f, 41.0f, -30.5f);  // floor: (-21, -31)
    guildWarsStep(0.016f);  // a frame of the wars: none to fight, the reactions stay as start-up set them
    frames(120.0f, guildEconomyStep, 0.25f);
    EXPECT_EQ(g.level, 2);
    // The centre is floored to (-21, -31), then moved by -3 in x and +3 in z. Cutting the decimals
    // off instead would give (-20, -30) and a cell one block away on both axes.
    const glm::ivec3 cell(-24, 41, -28);
    EXPECT_EQ(world.getBlock(cell.x, cell.y, cell.z), B_EXHIBIT_DIORAMA);
    const DioramaData* d = world.getDiorama(cell);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "Oak reached Guild Level 2!");
    EXPECT_EQ(d->owner, "Oak");
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs.front().text, "Oak reached Guild Level 2!");
    // A second level-up at the same spot stands on the first, never over it.
    onGuildLevelUp("Oak", 3, g.villageCenter);
    EXPECT_EQ(world.getBlock(cell.x, cell.y + 1, cell.z), B_EXHIBIT_DIORAMA);
    EXPECT_EQ(world.getDiorama(cell)->caption, "Oak reached Guild Level 2!");
}

TEST_F(FrameSteps, NoVillageNoDioramaNoNotice) {
    floor(40);
    addGuild("Oak", {"Ada"});
    // Two separate reasons for silence: Oak exists but has no village, while the second call has a
    // usable position but names no known guild.
    onGuildLevelUp("Oak", 2, glm::vec3(0.0f));
    onGuildLevelUp("Nobody", 2, glm::vec3(5.0f, 41.0f, 5.0f));
    EXPECT_TRUE(g_questNotifs.empty());
    EXPECT_TRUE(world.dioramas.empty());
}

TEST_F(FrameSteps, VictoriesShowInGoldAndNameADissolvedLoserTheirFoes) {
    floor(40);
    Guild& g = addGuild("Oak", {"Ada"});
    g.villageBuilt = true;
    g.villageCenter = glm::vec3(10.0f, 45.0f, 10.0f);
    addGuild("Elm", {"Bo"});
    GuildWar war;
    war.attacker = "Oak";
    // No guild of this name is registered, so the caption has to fall back on "their foes".
    war.defender = "Gone";
    war.status = WAR_ATTACKER_WON;
    war.phase = 2;
    onGuildWarEvent(war, "Oak wins!");
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs.front().text, "Oak wins!");
    EXPECT_EQ(glm::vec3(g_questNotifs.front().r, g_questNotifs.front().g, g_questNotifs.front().b),
              glm::vec3(0.9f, 0.85f, 0.2f));
    // The centre lies at y 45, but the diorama stands on the floor at 41, three blocks along x.
    const DioramaData* d = world.getDiorama({13, 41, 10});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "Oak triumphed over their foes in the Great War!");
    // The defender wins without a village: gold, nothing built.
    war.attacker = "Oak";
    war.defender = "Elm";
    war.status = WAR_DEFENDER_WON;
    onGuildWarEvent(war, "Elm holds!");
    EXPECT_EQ(g_questNotifs.front().g, 0.85f);
    EXPECT_EQ(world.dioramas.size(), 1u);
    // A push in a pitched battle: its own colour.
    war.status = WAR_ACTIVE;
    war.phase = 1;
    onGuildWarEvent(war, "Push!");
    // The front entry is the newest: after two golden notices it now carries the colour of the
    // push.
    EXPECT_EQ(g_questNotifs.front().g, 0.55f);
}

TEST_F(FrameSteps, AFreshWarsFirstWaveBringsOneTaggedGuardPerGuild) {
    floor(40);
    installEconomy();
    addGuild("Oak", {"Ada"});
    addGuild("Elm", {"Bo"});
    GuildManager& gm = GuildManager::get();
    ASSERT_EQ(gm.declareWar("Oak", "Elm"), "");
    gm.playerSide = "Oak";
    // Without a camera the war stands still.
    g_camera = nullptr;
    // Longer than the 90 s before a first wave, so guards would appear here if the war's clock ran
    // without a camera. The count below starts from zero for the same reason.
    frames(100.0f, guildWarsStep, 0.25f);
    EXPECT_TRUE(m.npcs.empty());
    g_camera = &camera;
    frames(89.5f, guildWarsStep, 0.25f);
    EXPECT_TRUE(m.npcs.empty());
    // 89.5 s brought nobody and this reaches 90.25 s, so the wave falls in between. Steps of 0.25
    // add up exactly in floating point.
    frames(0.75f, guildWarsStep, 0.25f);
    int oak = 0, elm = 0;
    for (const NPC& n : m.npcs) {
        if (n.role != 3) continue;
        EXPECT_EQ(n.rank, 1);
        oak += n.groupTag == "Oak";
        elm += n.groupTag == "Elm";
    }
    EXPECT_EQ(oak, 1);
    EXPECT_EQ(elm, 1);
    ASSERT_TRUE(g_combatHooks.guardKilled);
    // The hook is told the guild of the fallen guard. With the player on Oak's side, an Elm
    // guard's death moves the score to 1.
    g_combatHooks.guardKilled("Elm");
    EXPECT_EQ(gm.wars.at(0).score, 1);
}

TEST_F(FrameSteps, ExpansionComesAtOnceThenEveryThirtySecondsWhileWealthLasts) {
    floor(40);
    Guild& g = addGuild("Oak", {"Ada"});
    // A job costs 50, so 110 pays for two, leaving 60 and then 10, which is less than a third
    // would cost.
    g.wealth = 110;
    g.population = g.populationCap = 10;
    NPC b1, b2;
    b1.role = b2.role = 9;
    b1.pos = glm::vec3(0.5f, 41.0f, 0.5f);
    b2.pos = glm::vec3(20.5f, 41.0f, 0.5f);
    const NpcId id1 = m.admit(b1), id2 = m.admit(b2);
    FrameContext f;
    f.dt = 0.5f;
    stepGuildEconomy(f);  // the first check comes at once
    EXPECT_EQ(g.wealth, 60);
    const NPC::GuildBlueprintTask& t = m.find(id1)->blueprintTask;
    EXPECT_TRUE(t.repairing);
    EXPECT_FALSE(t.complete);
    // 5 x 3 front wall less the doorway, two side walls and a roof row, the back.
    EXPECT_EQ(t.work.size(), 13u + 2 * 3 * 3 + 3 * 3 + 15u);
    ASSERT_EQ(t.work.size(), t.blueprint.size());
    for (size_t i = 0; i < t.work.size(); ++i)
        EXPECT_EQ(glm::ivec3(t.work[i].x, t.work[i].y, t.work[i].z),
                  glm::ivec3(t.blueprint[i].x, t.blueprint[i].y, t.blueprint[i].z));
    for (const auto& p : t.work) EXPECT_EQ(p.block, B_STONE_BRICKS);
    // Work follows the blueprint's order, so the back wall comes last. It lies at z 4, the side of
    // the hut nearest the builder.
    EXPECT_EQ(t.work.back().z, 4);
    EXPECT_EQ(notices("Guild expansion started! Builder assigned."), 1);
    // 59 steps of 0.5 s make 29.5 s since the first check, still too early; the next one completes
    // the 30.
    for (int i = 0; i < 59; ++i) stepGuildEconomy(f);
    EXPECT_EQ(g.wealth, 60);
    stepGuildEconomy(f);  // 30 s on
    EXPECT_EQ(g.wealth, 10);
    EXPECT_TRUE(m.find(id2)->blueprintTask.repairing);
    for (int i = 0; i < 60; ++i) stepGuildEconomy(f);
    EXPECT_EQ(g.wealth, 10);
}

TEST_F(FrameSteps, AHutThatStandsWholeAlreadyGivesNoJob) {
    floor(40);
    Guild& g = addGuild("Oak", {"Ada"});
    g.wealth = 60;
    g.population = g.populationCap = 10;
    // Fills the whole box the hut would take for a builder at this spot. Plain stone, not the
    // blueprint's bricks, is enough for the cells to count as built, so no job starts and the 60
    // stays unspent.
    for (int x = 0; x <= 4; ++x)
        for (int y = 41; y <= 43; ++y)
            for (int z = 4; z <= 8; ++z) poke(world, x, y, z, B_STONE);
    NPC b;
    b.role = 9;
    b.pos = glm::vec3(0.5f, 41.0f, 0.5f);
    const NpcId id = m.admit(b);
    // Called directly, so the 30 s timer plays no part in the result.
    guildExpansionStep();
    EXPECT_FALSE(m.find(id)->blueprintTask.repairing);
    EXPECT_EQ(g.wealth, 60);
}

}  // namespace
