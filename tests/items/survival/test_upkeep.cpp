/*
 * Steps a bare player through its per-frame upkeep and reads the fields back. Health, mana, buffs
 * and timers go through tickPlayer alone; the shield goes through upkeepGuard, which reads the
 * off-hand slot; worn gear goes through upkeepPlayer, which rebuilds the stats and returns what it
 * found worn. State lives in the Player and EquipmentManager a test creates for itself, so the
 * order of calls inside a test matters and the order of tests does not. Time steps of 0.25 and 0.5
 * make the sums easy to follow, while 0.016 stands where the length of the frame hardly matters.
 */
#include <gtest/gtest.h>

#include "items/equipment.h"
#include "items/player.h"
#include "items/upkeep/player_upkeep.h"
#include "items/upkeep/worn_items.h"

namespace {

ItemInstance oneItem(ItemType item) {
    ItemInstance i;
    i.item = item;
    i.count = 1;
    return i;
}

TEST(Upkeep, PassiveRegenerationNeverPassesTheMaximum) {
    Player p;
    p.hp = 19.5f;
    p.maxHp = 20.0f;
    // Seven half-second steps make 3.5 s, short of the 4 s wait, so health has not moved yet. The
    // eighth step heals, stops at 20 and starts the timer again from zero.
    for (int i = 0; i < 7; ++i) tickPlayer(p, 0.5f);
    EXPECT_EQ(p.hp, 19.5f);
    tickPlayer(p, 0.5f);  // 4 s unhurt
    EXPECT_EQ(p.hp, 20.0f);
    EXPECT_EQ(p.regenTimer, 0.0f);
}

TEST(Upkeep, TwoRegenerationBuffsHealFourPerSecondUntilTheFirstEnds) {
    Player p;
    p.hp = 5.0f;
    p.maxHp = 40.0f;
    // Both regeneration buffs heal 2 per second, so together they give 4: three steps of 0.25 s
    // take health from 5 to 8. The whole test lasts 2 s, too short for passive regeneration to add
    // anything.
    p.buffs = {{BUFF_REGEN, 1.0f, 2.0f}, {BUFF_MELEE, 5.0f, 1.5f}, {BUFF_REGEN, 3.0f, 2.0f}};
    for (int i = 0; i < 3; ++i) tickPlayer(p, 0.25f);
    EXPECT_FLOAT_EQ(p.hp, 8.0f);
    tickPlayer(p, 0.25f);  // the first regeneration buff ends this frame
    ASSERT_EQ(p.buffs.size(), 2u);
    EXPECT_EQ(p.buffs[0].type, BUFF_MELEE);  // order kept
    EXPECT_EQ(p.buffs[1].type, BUFF_REGEN);
    // The buff that ran out does not heal in its last step, so the remaining one adds 2 * 0.25 =
    // 0.5. Four more steps add 2.
    EXPECT_FLOAT_EQ(p.hp, 8.5f);
    for (int i = 0; i < 4; ++i) tickPlayer(p, 0.25f);
    EXPECT_FLOAT_EQ(p.hp, 10.5f);
}

TEST(Upkeep, TimersManaFlashAndCooldownsRunDown) {
    Player p;
    p.invulnTimer = 1.0f;
    p.mana = 9.5f;
    p.maxMana = 10.0f;
    p.stats.manaRegen = 1.0f;
    p.hurtFlash = 0.3f;
    p.abilities.push_back(Ability{});
    p.abilities[0].cooldownLeft = 0.2f;
    // Mana gains 1.0 * 0.25. The cooldown of 0.2 s is shorter than the step and must stop at zero,
    // not go negative.
    tickPlayer(p, 0.25f);
    EXPECT_FLOAT_EQ(p.invulnTimer, 0.75f);
    EXPECT_FLOAT_EQ(p.mana, 9.75f);
    EXPECT_EQ(p.hurtFlash, 0.0f);
    EXPECT_EQ(p.abilities[0].cooldownLeft, 0.0f);
    tickPlayer(p, 0.5f);
    // 9.75 + 0.5 would be 10.25; the maximum cuts it to 10.
    EXPECT_FLOAT_EQ(p.mana, 10.0f);
}

TEST(Guard, EachShieldKindFillsTheGuardOnlyWhenTheCapacityChanges) {
    Player p;
    EquipmentManager eq;
    // The rows share one player, so guard points carry over. Row two starts at 30, loses 20, and
    // the iron shield's new capacity refills it to 80. Row four keeps the capacity of 30, so 30 -
    // 12 stays 18.
    const struct {
        ItemType shield;
        float damageBefore;  // guard points lost before the swap
        float points;        // guard points after the next upkeep
    } steps[] = {
        {IT_WOOD_SHIELD, 0.0f, 30.0f},
        {IT_IRON_SHIELD, 20.0f, 80.0f},  // a new capacity refills
        {IT_WOOD_SHIELD, 0.0f, 30.0f},
        {IT_WOOD_SHIELD, 12.0f, 18.0f},  // another wood shield: no refill
        {IT_GOLD_SHIELD, 0.0f, 60.0f},
        {IT_MITHRIL_SHIELD, 0.0f, 150.0f},
    };
    for (auto& s : steps) {
        p.guardPoints -= s.damageBefore;
        eq.slots[SLOT_OFF_HAND] = oneItem(s.shield);
        upkeepGuard(p, eq, false, 0.016f);
        EXPECT_EQ(p.guardPoints, s.points) << s.shield;
        EXPECT_EQ(p.guardCapacity, guardCapacityOf(s.shield));
    }
    upkeepGuard(p, eq, true, 0.016f);
    EXPECT_EQ(p.shieldRaised, 1);
    eq.slots[SLOT_OFF_HAND] = ItemInstance{};
    // The raise input is still held here, so the shield comes down because the off hand is empty.
    upkeepGuard(p, eq, true, 0.016f);
    EXPECT_EQ(p.shieldRaised, 0);
    EXPECT_EQ(p.guardPoints, 0.0f);
    EXPECT_EQ(p.guardCapacity, 0.0f);
}

TEST(Guard, AnEmptyGuardStaysDownAndTheBrokenFlashRunsDown) {
    Player p;
    EquipmentManager eq;
    eq.slots[SLOT_OFF_HAND] = oneItem(IT_IRON_SHIELD);
    // The capacity already matches the iron shield; otherwise upkeep would see a change and refill
    // the guard.
    p.guardCapacity = 80.0f;
    p.guardPoints = 0.0f;
    p.guardBrokenTimer = 0.5f;
    upkeepGuard(p, eq, true, 0.25f);
    EXPECT_EQ(p.shieldRaised, 0);
    EXPECT_FLOAT_EQ(p.guardBrokenTimer, 0.25f);
}

TEST(WornItemsRule, PowerHatWithARubyDoublesMeleeOnlyWhileBothAreWorn) {
    Player p;
    EquipmentManager eq;
    upkeepPlayer(p, &eq, false, 0.016f);
    const float plain = p.stats.meleeDamage;

    eq.slots[SLOT_HEAD] = oneItem(IT_POWER_HAT);
    WornItems w = upkeepPlayer(p, &eq, false, 0.016f);
    EXPECT_TRUE(w.powerHat);
    EXPECT_EQ(w.powerHatGem, IT_NONE);
    const float hatOnly = p.stats.meleeDamage;

    eq.slots[SLOT_WEAPON] = oneItem(IT_RUBY);
    w = upkeepPlayer(p, &eq, false, 0.016f);
    EXPECT_EQ(w.powerHatGem, IT_RUBY);
    EXPECT_FLOAT_EQ(p.stats.meleeDamage, 2.0f * hatOnly);
    // Were the doubling applied to last frame's result, this second call would give four times
    // hatOnly.
    upkeepPlayer(p, &eq, false, 0.016f);  // every frame rebuilt, never compounded
    EXPECT_FLOAT_EQ(p.stats.meleeDamage, 2.0f * hatOnly);

    eq.slots[SLOT_HEAD] = ItemInstance{};
    w = upkeepPlayer(p, &eq, false, 0.016f);
    EXPECT_FALSE(w.powerHat);
    EXPECT_EQ(w.powerHatGem, IT_NONE);
    EXPECT_FLOAT_EQ(p.stats.meleeDamage, plain);
}

TEST(WornItemsRule, EmeraldArmourWingsAndTheRunnerHat) {
    Player p;
    EquipmentManager eq;
    eq.slots[SLOT_HEAD] = oneItem(IT_POWER_HAT);
    // The hat is on before the armour is read, so the 15 points come from the emerald alone.
    upkeepPlayer(p, &eq, false, 0.016f);
    const float armour = p.stats.armor;
    eq.slots[SLOT_WEAPON] = oneItem(IT_EMERALD);
    upkeepPlayer(p, &eq, false, 0.016f);
    EXPECT_FLOAT_EQ(p.stats.armor, armour + 15.0f);

    eq.slots[SLOT_HEAD] = oneItem(IT_RUNNER_HAT);
    eq.slots[SLOT_BACK] = oneItem(IT_WINGS);
    const WornItems w = readWornItems(eq);
    EXPECT_TRUE(w.runnerHat);
    EXPECT_FALSE(w.powerHat);
    // The emerald is still in the weapon slot, but a gem counts only together with the power hat.
    EXPECT_EQ(w.powerHatGem, IT_NONE);
    EXPECT_TRUE(w.wings);
}

}  // namespace
