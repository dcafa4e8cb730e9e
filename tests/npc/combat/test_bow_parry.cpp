/*
 * Tests the bow's draw and release and the parry window, both driven by the right mouse button.
 * The button is a flag read through a hook, so a test sets it and then calls the step function,
 * which notices a press or release by comparing frames. A released draw becomes a projectile, paid
 * for with an arrow from the hotbar or the bag. The cooldowns are globals that carry over from one
 * shot or parry to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat_fixture.h"

namespace {

struct Bow : CombatGame {
    void SetUp() override {
        CombatGame::SetUp();
        holdItem(IT_BOW);
    }
    // Replaces whatever the slot held, so the count is exact.
    void arrowsIn(ItemStack& slot, int n) {
        slot = ItemStack{};
        slot.item = IT_ARROW;
        slot.count = n;
    }
    // Holds the right button for `seconds`, then lets go for one frame.
    void draw(float seconds) {
        // The hold is cut into frames of about 0.025 s, 80 of them for 2 s, so the charge builds
        // up as in play. The last frame has zero length: it delivers the release without adding
        // charge or running down the new cooldown.
        rightHeld = true;
        const int frames = static_cast<int>(std::lround(seconds / 0.025f));
        for (int i = 0; i < frames; ++i) bowAndParryStep(seconds / static_cast<float>(frames));
        rightHeld = false;
        bowAndParryStep(0.0f);
    }
};

TEST_F(Bow, TheDrawDecidesSpeedAndDamage) {
    arrowsIn(hotbar.slots[3], 5);
    struct Case {
        const char* what;
        float seconds;
        bool shot;
        float speed, damage;
    } cases[] = {
        {"a quick click", 0.1f, false, 0, 0},
        {"a full draw", 2.0f, true, 45.0f, 22.0f},
        {"a half draw", 0.625f, true, 35.0f, 15.0f},
    };
    // A 0.1 s click costs no arrow. A 0.625 s draw gives speed 35 and damage 15, against 45 and 22
    // for the full draw.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_projectiles.clear();
        // The shot of the case before leaves a cooldown that would hold this one back.
        g_bowCooldown = 0.0f;
        const int before = hotbar.slots[3].count;
        draw(c.seconds);
        EXPECT_FALSE(g_bowDrawn);
        ASSERT_EQ(g_projectiles.size(), c.shot ? 1u : 0u);
        EXPECT_EQ(hotbar.slots[3].count, before - (c.shot ? 1 : 0));
        if (!c.shot) continue;
        const Projectile& p = g_projectiles[0];
        EXPECT_EQ(p.type, 0);
        EXPECT_NEAR(glm::length(p.vel), c.speed, 1e-3f);
        EXPECT_NEAR(p.damage, c.damage, 1e-3f);
    }
}

TEST_F(Bow, TheBagPaysWhenTheHotbarHasNoArrows) {
    arrowsIn(bag.bag[7], 2);
    draw(2.0f);
    EXPECT_EQ(g_projectiles.size(), 1u);
    EXPECT_EQ(bag.bag[7].count, 1);

    // The one arrow left goes too, so the count of projectiles must stay at 1.
    bag.bag[7] = BagSlot{};
    g_bowCooldown = 0.0f;
    draw(2.0f);
    EXPECT_EQ(g_projectiles.size(), 1u) << "no arrows, no shot";
    EXPECT_FALSE(g_bowDrawn);
}

TEST_F(Bow, OpeningTheBagDropsTheDraw) {
    arrowsIn(hotbar.slots[3], 5);
    rightHeld = true;
    bowAndParryStep(0.5f);
    EXPECT_TRUE(g_bowDrawn);
    // The button is still held here, so it is the open bag and not a release that ends the draw.
    bag.open = true;
    bowAndParryStep(0.05f);
    EXPECT_FALSE(g_bowDrawn);
    EXPECT_EQ(g_bowCharge, 0.0f);
}

TEST_F(Bow, AReleaseDuringTheCooldownShootsWhenItEnds) {
    arrowsIn(hotbar.slots[3], 5);
    draw(2.0f);
    ASSERT_EQ(g_projectiles.size(), 1u);
    EXPECT_FLOAT_EQ(g_bowCooldown, 0.3f);
    rightHeld = true;
    bowAndParryStep(0.0f);
    // The zero-length step only began the draw; the charge is set by hand so that no cooldown time
    // passes while drawing.
    g_bowCharge = 1.0f;
    rightHeld = false;
    float waited = 0.0f;
    // The limit of 1 s ends the loop if the shot never leaves. The wait is counted in steps of
    // 0.05 s, hence the wide tolerance below.
    while (g_projectiles.size() == 1u && waited < 1.0f) {
        EXPECT_TRUE(g_bowDrawn) << "kept while the cooldown runs";
        bowAndParryStep(0.05f);
        waited += 0.05f;
    }
    EXPECT_EQ(g_projectiles.size(), 2u);
    EXPECT_NEAR(waited, 0.35f, 0.06f) << "the shot leaves once the 0.3 s are over";
    EXPECT_FALSE(g_bowDrawn);
}

using Parry = CombatGame;

TEST_F(Parry, AHeldButtonOpensOneWindowAndFlightNone) {
    holdItem(IT_IRON_SWORD);
    rightHeld = true;
    updateParryAndCombatTimers(0.016f);
    EXPECT_TRUE(g_parryActive);
    EXPECT_FLOAT_EQ(g_parryCooldown, 1.5f);
    // 200 frames of 0.016 s are 3.2 s, well past the 1.5 s cooldown, so only the unbroken hold
    // prevents a second window.
    for (int i = 0; i < 200; ++i) updateParryAndCombatTimers(0.016f);
    EXPECT_FALSE(g_parryActive) << "held through the cooldown: no second window";

    // Letting go for a frame makes the next press a new one, which leaves flight as the only thing
    // against the parry.
    rightHeld = false;
    updateParryAndCombatTimers(0.016f);
    camera.walking = false;
    rightHeld = true;
    updateParryAndCombatTimers(0.016f);
    EXPECT_FALSE(g_parryActive) << "no parry in flight";
}

TEST_F(Parry, AParriedBlowClosesTheWindow) {
    rightHeld = true;
    updateParryAndCombatTimers(0.016f);
    ASSERT_TRUE(g_parryActive);
    // What a creature's parried blow leaves.
    g_parryActive = false;
    // The step turns this flag into the notice. The button is still down, and that must not open
    // the window again.
    g_parryJustTriggered = true;
    updateParryAndCombatTimers(0.016f);
    EXPECT_FALSE(g_parryActive) << "one window, one parried blow";
    EXPECT_EQ(firstNotice(), "PARRY! Attacker staggered!");
}

}  // namespace
