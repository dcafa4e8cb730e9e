/*
 * Gives a player the numbers of a game already under way, runs setStartingPlayer over it and
 * checks that vitals, skills and abilities all come out at their starting values.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/player_start.h"
#include "items/player.h"

namespace {

TEST(PlayerStart, ANewRunStartsFreshWithTheAbilityTable) {
    Player p;
    p.hp = 3.0f;
    p.maxHp = 100.0f;
    p.level[MINING] = 40;
    p.xp[MINING] = 1234.0f;
    p.totalLevel = 54;
    p.abilities.resize(2);
    setStartingPlayer(p);

    EXPECT_EQ(p.hp, 20.0f);
    EXPECT_EQ(p.maxHp, 20.0f);
    EXPECT_EQ(p.mana, 10.0f);
    EXPECT_EQ(p.maxMana, 10.0f);
    for (int s = 0; s < SKILL_COUNT; ++s) {
        EXPECT_EQ(p.level[s], 1);
        EXPECT_EQ(p.xp[s], 0.0f);
    }
    // The total stood at 54 before the call, so it has to be rewritten together with the levels.
    EXPECT_EQ(p.totalLevel, 15);

    // An ASSERT, because the rows below index the table as far as 37 without a bounds check.
    ASSERT_EQ(p.abilities.size(), static_cast<size_t>(STARTING_ABILITY_COUNT));
    struct Row {
        int index;
        const char* name;
        int skill, level, active;
        float cooldown;
    } rows[] = {
        {0, "BATTLE CRY", COMBAT, 5, 1, 60},     {3, "COUNTER", COMBAT, 50, 0, 0},
        {12, "MANA SHIELD", MAGIC, 50, 1, 0},    {15, "CHOPCHOPCHOPC", WOODCUTTING, 25, 1, 60},
        {22, "ENCHANT BLADE", FORGING, 60, 1, 300}, {28, "CHEF'S KISS", COOKING, 15, 0, 0},
        {33, "VAULT", AGILITY, 20, 1, 0},        {37, "DEEP CAST", FISHING, 30, 0, 0},
    };
    for (const Row& r : rows) {
        const Ability& a = p.abilities[r.index];
        EXPECT_STREQ(a.name, r.name);
        EXPECT_EQ(a.skill, r.skill) << r.name;
        EXPECT_EQ(a.unlockLevel, r.level) << r.name;
        EXPECT_EQ(a.activatable, r.active) << r.name;
        EXPECT_EQ(a.cooldown, r.cooldown) << r.name;
        EXPECT_EQ(a.cooldownLeft, 0.0f) << r.name;
    }
    // The multiplication sign is spelled as its two UTF-8 bytes; the space after \x97 ends the
    // escape, where a hex digit would be taken into it.
    EXPECT_STREQ(p.abilities[7].description, "Next shot: 3\xC3\x97 damage");
}

}  // namespace
