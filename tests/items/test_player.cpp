// The player record: derived stats, buffs, consumables, damage, alignment.
#include <gtest/gtest.h>

#include "items/player.h"
#include "world/item_type.h"

TEST(PlayerStats, NeutralVector) {
    Player p;
    p.recomputeStats();
    const PlayerStats& s = p.stats;
    // These are the level 1 values, so each holds one level's share: 0.0025 dodge here becomes
    // 0.25 at level 100.
    const std::pair<float, float> expect[] = {
        {s.meleeDamage, 1.012f}, {s.rangedDamage, 1.012f}, {s.magicDamage, 1.015f}, {s.attackSpeed, 1.005f},
        {s.armor, 0.12f},        {s.dodge, 0.0025f},       {s.block, 0.002f},       {s.miningSpeed, 1.015f},
        {s.woodcuttingSpeed, 1.015f}, {s.firemaking, 1.015f}, {s.cookingSpeed, 1.015f}, {s.moveSpeed, 1.003f},
        {s.xpBonus, 1.002f},     {s.forgingQuality, 1.0f / 99}, {s.alchemyYield, 1.01f}, {s.manaRegen, 1.02f},
        {s.spellRange, 1.01f},
    };
    for (size_t i = 0; i < std::size(expect); ++i) EXPECT_NEAR(expect[i].first, expect[i].second, 1e-5) << i;
}

TEST(PlayerStats, NodesBranchesBuffsAndAttributes) {
    struct Case {
        const char* what;
        void (*setup)(Player&);
        // A pointer to member lets each row name the one stat it checks, so one loop serves them
        // all.
        float PlayerStats::*field;
        float value;
    };
    // A node's index is its skill times 5 plus its place in the tree. With combat level 40, branch
    // 1 and node 3, attack speed is 1.2 + 0.005 * 40 = 1.4; without the branch the same node
    // leaves 1.005.
    const Case cases[] = {
        {"agility above 100 caps the dodge base", [](Player& p) { p.level[AGILITY] = 101; }, &PlayerStats::dodge, 0.25f},
        {"combat above 100 caps the block base", [](Player& p) { p.level[COMBAT] = 101; }, &PlayerStats::block, 0.2f},
        {"combat branch 1 node 3 sets attack speed",
         [](Player& p) { p.level[COMBAT] = 40, p.branch[COMBAT] = 1, p.nodes[COMBAT * 5 + 3] = 1; },
         &PlayerStats::attackSpeed, 1.2f + 0.005f * 40},
        {"a branch node without its branch does nothing", [](Player& p) { p.nodes[COMBAT * 5 + 3] = 1; },
         &PlayerStats::attackSpeed, 1.005f},
        {"combat branch 2 armour nodes",
         [](Player& p) { p.branch[COMBAT] = 2, p.nodes[COMBAT * 5 + 0] = p.nodes[COMBAT * 5 + 2] = p.nodes[COMBAT * 5 + 4] = 1; },
         &PlayerStats::armor, 0.12f + 2 + 10 + 30},
        {"magic node 0 replaces the base", [](Player& p) { p.level[MAGIC] = 10, p.nodes[MAGIC * 5] = 1; },
         &PlayerStats::magicDamage, 1.1f + 0.15f},
        {"crafting node 0 then fishing node 0", [](Player& p) { p.nodes[CRAFTING * 5] = 1, p.nodes[FISHING * 5] = 1; },
         &PlayerStats::xpBonus, 1.05f + 0.002f + 0.05f},
        {"strength and a melee buff",
         [](Player& p) { p.strength = 5, p.buffs.push_back({BUFF_MELEE, 10, 0.25f}); }, &PlayerStats::meleeDamage,
         1.012f + 0.25f + 0.1f},
        {"agility and luck dodge stop at one half", [](Player& p) { p.agility = 100, p.luck = 100; },
         &PlayerStats::dodge, 0.5f},
    };
    for (const Case& c : cases) {
        Player p;
        c.setup(p);
        // Setups change inputs alone, so the stats must be derived after them.
        p.recomputeStats();
        EXPECT_NEAR(p.stats.*c.field, c.value, 1e-4) << c.what;
    }
}

TEST(PlayerStats, MagicNodeManaBonusDoesNotAccumulate) {
    Player p;
    p.nodes[MAGIC * SKILL_TREE_NODES + 1] = 1;
    // If a pass added the bonus to the previous maxMana, five passes would end above 30; the
    // maximum has to be rebuilt each time.
    for (int i = 0; i < 5; ++i) p.recomputeStats();
    EXPECT_FLOAT_EQ(p.maxMana, 30.0f);
}

TEST(PlayerBuffs, UseItemTable) {
    struct Case {
        const char* what;
        void (*setup)(Player&);
        uint8_t item;
        bool used;
        float hp, moveSpeedBuff;
    };
    // A carrot restores 5, from 10 to 15, but is refused at full health. The chocolate bar's two
    // heals add 16 together, from 2 to 18.
    const Case cases[] = {
        {"carrot at full health", [](Player&) {}, IT_CARROT, false, 20, 0},
        {"carrot when hurt", [](Player& p) { p.hp = 10; }, IT_CARROT, true, 15, 0},
        {"poison potion has no effect of its own", [](Player&) {}, IT_POISON_POTION, false, 20, 0},
        {"speed potion", [](Player&) {}, IT_SPEED_POTION, true, 20, 0.2f},
        {"chocolate bar heals twice", [](Player& p) { p.hp = 2; }, IT_CHOCOLATE_BAR, true, 18, 0},
    };
    for (const Case& c : cases) {
        Player p;
        c.setup(p);
        p.recomputeStats();
        const float base = p.stats.moveSpeed;
        EXPECT_EQ(p.useItem(c.item), c.used) << c.what;
        EXPECT_FLOAT_EQ(p.hp, c.hp) << c.what;
        // Nothing here recomputes after useItem, so useItem itself must refresh the stats for the
        // buff to show.
        EXPECT_NEAR(p.stats.moveSpeed - base, c.moveSpeedBuff, 1e-5) << c.what;
    }
}

TEST(PlayerBuffs, CoffeeDuringASpeedPotion) {
    Player p;
    p.useItem(IT_SPEED_POTION);
    p.buffs[0].secondsLeft = 22.5f;
    p.useItem(IT_SPEED_POTION);
    // The second potion sets the time back to 45; adding would give 67.5.
    EXPECT_FLOAT_EQ(p.buffs[0].secondsLeft, 45.0f);
    p.useItem(IT_COFFEE_HOT);
    // Coffee lengthens the running speed buff and keeps its 0.2, so regeneration is the one new
    // entry. The size is asserted because buffs[1] is read below.
    ASSERT_EQ(p.buffs.size(), 2u);
    EXPECT_FLOAT_EQ(p.buffs[0].secondsLeft, 60.0f);
    EXPECT_FLOAT_EQ(p.buffs[0].magnitude, 0.2f);
    EXPECT_EQ(p.buffs[1].type, BUFF_REGEN);
    EXPECT_FLOAT_EQ(p.buffs[1].magnitude, 1.0f);
}

TEST(PlayerDamage, TakeDamageTable) {
    struct Case {
        const char* what;
        void (*setup)(Player&);
        float damage;
        float hp, flash, guardPoints;
        uint8_t guarded, shieldRaised;
    };
    // The iron shield absorbs 16 of 20, so guard falls from 80 to 64 and health from 20 to 16.
    // Chances of 1.0 make the dodge and block rolls certain.
    const Case cases[] = {
        {"armour swallows the hit", [](Player& p) { p.stats.armor = 12; }, 10, 20, 0.3f, 0, 0, 0},
        {"plain hit", [](Player&) {}, 5, 15, 0.3f, 0, 0, 0},
        {"invulnerable", [](Player& p) { p.invulnTimer = 1; }, 10, 20, 0, 0, 0, 0},
        {"iron shield takes four fifths",
         [](Player& p) { p.shieldRaised = 1, p.guardPoints = 80, p.guardCapacity = 80; }, 20, 16, 0.3f, 64, 1, 1},
        {"gold shield takes it all and breaks",
         [](Player& p) { p.shieldRaised = 1, p.guardPoints = 10, p.guardCapacity = 60; }, 20, 20, 0.1f, 0, 1, 0},
        {"a certain block halves", [](Player& p) { p.stats.block = 1.0f; }, 10, 15, 0.3f, 0, 1, 0},
        {"a certain dodge avoids it", [](Player& p) { p.stats.dodge = 1.0f; }, 10, 20, 0, 0, 0, 0},
        {"damage reduction", [](Player& p) { p.damageReductionTimer = 2; }, 10, 16, 0.3f, 0, 0, 0},
        {"health stops at zero", [](Player&) {}, 50, 0, 0.3f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Player p;
        // Default stats keep level-based armour and random dodges out of the results. This must
        // precede the setup, which writes its own stats.
        p.stats = PlayerStats{};
        p.regenTimer = 3;
        c.setup(p);
        p.takeDamage(c.damage);
        EXPECT_FLOAT_EQ(p.hp, c.hp) << c.what;
        EXPECT_FLOAT_EQ(p.hurtFlash, c.flash) << c.what;
        EXPECT_FLOAT_EQ(p.guardPoints, c.guardPoints) << c.what;
        EXPECT_EQ(p.guarded, c.guarded) << c.what;
        EXPECT_EQ(p.shieldRaised, c.shieldRaised) << c.what;
        // A hit with the full flash restarts the regeneration wait, even when armour absorbs it
        // all; the timer began at 3 so that the reset is visible.
        if (c.flash == 0.3f) EXPECT_EQ(p.regenTimer, 0.0f) << c.what;
    }
}

TEST(PlayerAlignment, ClampsAndPrices) {
    Player p;
    EXPECT_FLOAT_EQ(p.shopPriceMult(), 0.95f);
    p.shiftAlignment(250, 100);
    EXPECT_FLOAT_EQ(p.orderAxis, 100);
    EXPECT_NEAR(p.shopPriceMult(), 0.70f, 1e-6);
    // The shift starts from the stored, clamped 100, giving -200 and then -100. Had 250 been kept,
    // the order axis would stop at -50 and the price would miss its upper end.
    p.shiftAlignment(-300, -300);
    EXPECT_NEAR(p.shopPriceMult(), 1.20f, 1e-6);
}
