// Reactions to world events: festivals, the Builder God, guild soldiers.
#include "environment/weather/festival_greetings.h"
#include "npc/spawn/world_reactions.h"
#include "environment/weather/season_system.h"
#include "steps_fixture.h"

namespace {

using Reactions = StepsWorld;

// The first call runs with no NPC admitted, which isolates the two notices; the second has three
// NPCs that differ only in kind or in being dead.
TEST_F(Reactions, FestivalNoticesThenOnlyLivingHumansGreet) {
    const FestivalInfo& f = FESTIVAL_DEFS[1];
    celebrateFestival(m, f);  // nobody about: the two notices alone
    ASSERT_EQ(g_questNotifs.size(), 2u);
    EXPECT_EQ(g_questNotifs[0].text, f.title);
    EXPECT_EQ(g_questNotifs[1].text, f.description);
    // The notice's red is the festival's own scaled by 0.8: a festival red of 1.0 would give 0.8.
    EXPECT_FLOAT_EQ(g_questNotifs[1].r, 0.8f * f.r);
    NPC alive, dead, wolf;
    alive.kind = dead.kind = MobKind::Human;
    dead.dead = true;
    wolf.kind = MobKind::Wolf;
    const NpcId a = m.admit(alive), d = m.admit(dead), w = m.admit(wolf);
    celebrateFestival(m, f);
    EXPECT_EQ(m.find(a)->speechLine, std::string("Happy ") + f.name + "!");
    EXPECT_EQ(m.find(a)->mood, 1);
    EXPECT_FLOAT_EQ(m.find(a)->moodTimer, 800.0f);
    EXPECT_TRUE(m.find(d)->speechLine.empty());
    EXPECT_TRUE(m.find(w)->speechLine.empty());
}

TEST_F(Reactions, TheBuilderGodCannotBeKilled) {
    NPC& god = only(summonBuilderGod(m, glm::vec3(3.0f, 41.0f, 3.0f)));
    EXPECT_EQ(god.name, "Builder God");
    EXPECT_EQ(god.maxHp, 999.0f);
    // Health is zeroed first, so the refusal cannot rest on health left over; killNPC has to put
    // it back to 1.
    god.hp = 0.0f;
    m.killNPC(god, true);
    EXPECT_FALSE(god.dead);
    EXPECT_EQ(god.hp, 1.0f);
}

TEST_F(Reactions, GuildSoldiersCapTheirRankButNotTheirLevel) {
    const glm::vec3 gold(1.0f, 0.8f, 0.0f);
    // Tier 7 gives level 7 + 1 = 8, while rank stops at 5. Health and damage grow with the capped
    // rank: 40 * 1.4^5 is about 215.13 and 5 * 1.25^5 about 15.26.
    const NPC& s = only(spawnGuildSoldier(m, "7", glm::vec3(0.0f, 41.0f, 0.0f), 7, &gold));
    EXPECT_EQ(s.name, "Champion");
    EXPECT_EQ(s.level, 8);
    EXPECT_EQ(s.rank, 5);
    EXPECT_NEAR(s.maxHp, 40.0f * std::pow(1.4f, 5.0f), 1e-2f);
    EXPECT_NEAR(s.damage, 5.0f * std::pow(1.25f, 5.0f), 1e-3f);
    EXPECT_EQ(s.disposition, Hostile);
    EXPECT_EQ(s.role, 3);
    EXPECT_EQ(s.groupTag, "7");
    const MobDesc& human = mobDesc(MobKind::Human);
    // The guild's green of 0.8 reaches the tint as a factor of 0.92, so the colour is softened
    // before it multiplies the human one.
    EXPECT_NEAR(s.tint[1], 0.92f * human.g, 1e-5f);
    const NPC& plain = only(spawnGuildSoldier(m, "Iron Wolves", glm::vec3(0.0f, 41.0f, 0.0f), 0, nullptr));
    EXPECT_EQ(plain.name, "Militia");
    EXPECT_EQ(plain.groupTag, "Iron Wolves");  // the guild's own id, as the guard-kill hook expects
    EXPECT_NEAR(plain.tint[0], human.r, 1e-6f);
}

}  // namespace
