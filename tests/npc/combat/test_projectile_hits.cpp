/*
 * Flies single shots at placed creatures and checks damage, notices, rewards and the limits of
 * health. The first three tests go through shoot, which spawns a projectile and steps the global
 * list until it is empty; the last one applies the damage directly, without any flight.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat_fixture.h"

namespace {

constexpr int PROJECTILE_HITS_Y = InteractGame::FLOOR_Y;

struct Shots : CombatGame {
    // A shot of the type from two blocks south of pos, flying north at it.
    void shoot(glm::vec3 at, ProjType type, float damage) {
        ASSERT_TRUE(spawnProjectile(at + glm::vec3(0.0f, 1.0f, -2.5f), glm::vec3(0.0f, 0.0f, 1.0f), type, 20.0f,
                                    damage, 1.0f));
        // A step of 0.02 s at speed 20 covers 0.4 blocks, so 30 steps reach 12 blocks, well past a
        // target 2.5 away. The cap ends the loop for a shot that stays in the list.
        for (int i = 0; i < 30 && !g_projectiles.empty(); ++i) stepProjectiles(g_projectiles, 0.02f, &world, &npcs);
    }
};

TEST_F(Shots, ShotsPassThroughCompanionsAndSomeTypesHitTwice) {
    const glm::vec3 at(0.5f, PROJECTILE_HITS_Y + 1.0f, 6.5f);
    // The shot starts at z 4.0 and the sheep stands at 6.5, so the pet at 5.5 is right in its
    // path.
    NPC& pet = add(MobKind::Wolf, at - glm::vec3(0.0f, 0.0f, 1.0f), 100.0f);
    pet.isCompanion = true;
    pet.owner = 0;
    const NpcId petId = pet.id;
    const NpcId id = add(MobKind::Sheep, at, 100.0f).id;
    struct Case {
        ProjType type;
        float dealt;
    } cases[] = {{0, 4.0f}, {2, 4.0f}, {10, 8.0f}, {11, 8.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A hit may move the sheep, so its place and health are set back for each case. The pet's
        // health is not, so its 100 holds over all the shots so far.
        byId(id).pos = at;
        byId(id).hp = 100.0f;
        shoot(at, c.type, 4.0f);
        EXPECT_FLOAT_EQ(byId(petId).hp, 100.0f);
        EXPECT_FLOAT_EQ(100.0f - byId(id).hp, c.dealt);
        EXPECT_EQ(byId(id).disposition, Hostile);
    }
}

TEST_F(Shots, TheTreantsBarkTurnsFireUntilItIsStripped) {
    const glm::vec3 at(0.5f, PROJECTILE_HITS_Y + 1.0f, 6.5f);
    const NpcId id = add(MobKind::AncientTreant, at, 500.0f).id;
    shoot(at, 1, 30.0f);
    EXPECT_FLOAT_EQ(byId(id).hp, 500.0f);
    EXPECT_EQ(firstNotice(), "Treant's bark absorbs fire! Strip bark first!");

    // The hook answers true for whichever index it gets, so the full 30 now comes off: 500 - 30 =
    // 470.
    g_combatHooks.treantBarkStripped = [](size_t) { return true; };
    shoot(at, 5, 30.0f);
    EXPECT_FLOAT_EQ(byId(id).hp, 470.0f);
}

TEST_F(Shots, AnArrowKillPaysRangedExperienceAndCounts) {
    const glm::vec3 at(0.5f, PROJECTILE_HITS_Y + 1.0f, 6.5f);
    NPC& wolf = add(MobKind::Wolf, at, 3.0f);
    wolf.level = 4;
    const NpcId id = wolf.id;
    // One kill short of 50, the count with which achievement 14 is expected; it is sent ahead of
    // achievement 0.
    g_rangedKills = 49;
    hosting();
    const float before = player.xp[RANGED];
    shoot(at, 0, 10.0f);
    EXPECT_TRUE(byId(id).dead);
    EXPECT_FLOAT_EQ(player.xp[RANGED] - before, 13.0f);
    EXPECT_EQ(g_rangedKills, 50);
    EXPECT_EQ(g_totalKills, 1);
    EXPECT_EQ(questKills, std::vector<MobKind>{MobKind::Wolf});
    EXPECT_TRUE(g_achievements[14].unlocked);
    EXPECT_EQ(achievementsSent, (std::vector<int>{14, 0}));
}

}  // namespace

namespace {

// A finite but huge hit, taken twice, never leaves minus infinity (and from
// there NaN) in anyone's health.
TEST_F(Shots, TwoHugeHitsLeaveHealthFinite) {
    // Below the float limit of about 3.4e38, so one hit leaves a finite -3.0e38, but a second
    // plain subtraction would overflow to minus infinity.
    const float huge = 3.0e38f;
    struct Case {
        const char* what;
        float (*twice)(Shots&, float);
    };
    const Case cases[] = {
        {"the player",
         [](Shots& g, float d) {
             g.player.hp = 50.0f;
             g.player.takeDamage(d);
             g.player.takeDamage(d);
             return g.player.hp;
         }},
        {"a creature shot twice",
         [](Shots& g, float d) {
             NPC& n = g.add(MobKind::Sheep, glm::vec3(0.5f, PROJECTILE_HITS_Y + 1.0f, 6.5f), 100.0f);
             const size_t index = g.npcs.npcs.size() - 1;
             Projectile p;
             p.type = 0;
             p.damage = d;
             p.pos = n.pos;
             projectileHitCreature(p, n, index);
             projectileHitCreature(p, n, index);
             return n.hp;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float hp = c.twice(*this, huge);
        EXPECT_TRUE(std::isfinite(hp)) << hp;
        // Untouched health would be finite too, so this also asks that the hits took effect.
        EXPECT_LE(hp, 0.0f);
    }
}

}  // namespace
