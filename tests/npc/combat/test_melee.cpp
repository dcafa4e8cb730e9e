/*
 * Tests the left press as a blow: which creature or player it reaches, how much damage it deals
 * and what it leaves behind. A press casts a ray from the eye and picks the nearest target; the
 * blow then combines base damage, skills, defence, criticals and combos, unless the target
 * sidesteps. The rolls are scripted in the order the blow takes them, and 99 follows when the
 * script is empty. Combo, cooldown and equipment are global or fixture state, so tables that
 * strike repeatedly reset what the row before left.
 */
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "npc/brain/status_effects.h"
#include "app/combat_wiring.h"
#include "items/upkeep/conditions.h"

namespace {

constexpr int Y = InteractGame::FLOOR_Y;

using Melee = CombatGame;

// The box a creature is struck in begins this far from its centre.
float halfWidth(MobKind k) {
    // Half the scaled width plus a margin of 0.15 on each side.
    const MobDesc& d = mobDesc(k);
    return d.scale * d.width / 2.0f + 0.15f;
}

TEST_F(Melee, TheViewRayPicksTheNearestLivingCreature) {
    const glm::vec3 eye(0.5f, Y + 1.5f, 0.5f), along(0.0f, 0.0f, 1.0f);
    const float w = halfWidth(MobKind::Sheep);
    struct Case {
        const char* what;
        std::vector<float> entries;  // where each box begins along the ray
        int struck;                  // index in the list, -1 none
        float distance;
    } cases[] = {
        {"the nearer of two", {5.0f, 3.0f}, 1, 3.0f},
        {"the earlier of equals", {3.0f, 3.0f}, 0, 3.0f},
        {"the eye inside a box", {-0.2f}, 0, 0.0f},
        {"just out of reach", {8.01f}, -1, 0.0f},
        {"at the edge of reach", {7.99f}, 0, 7.99f},
    };
    // Reach ends at 8 blocks, measured to the front of the box and not to the creature's centre.
    // An eye inside a box counts as distance 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the world so that the index of each pick matches the place in the row's list.
        npcs.removeIf([](const NPC&) { return true; });
        // Moving the centre back by the half width puts the front of the box exactly at the wanted
        // distance.
        for (float e : c.entries) add(MobKind::Sheep, glm::vec3(eye.x, Y + 1.0f, eye.z + e + w));
        const CreaturePick pick = pickCreature(npcs.npcs, eye, along, true);
        if (c.struck < 0) {
            EXPECT_FALSE(pick);
            continue;
        }
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick.index, static_cast<size_t>(c.struck));
        EXPECT_NEAR(pick.distance, c.distance, 1e-4f);
    }
}

TEST_F(Melee, TheOwnCompanionIsPassedOverByTheLeftPressOnly) {
    NPC& pet = add(MobKind::Wolf, glm::vec3(0.5f, Y + 1.0f, 2.5f));
    // Being a companion with owner 0 makes the wolf the player's own.
    pet.isCompanion = true;
    pet.owner = 0;
    const NpcId petId = pet.id;
    const NpcId goblin = add(MobKind::Goblin, glm::vec3(0.5f, Y + 1.0f, 5.5f)).id;
    lookAt(glm::vec3(0.5f, Y + 1.5f, 6.0f));
    leftClick();
    EXPECT_FLOAT_EQ(byId(petId).hp, 20.0f);
    EXPECT_LT(byId(goblin).hp, 20.0f) << "the creature behind the companion takes the blow";

    // A value no creature here can have, so a hook that is never called does not pass for index 0.
    size_t pressed = 99;
    g_combatHooks.pressOnCreature = [&](NPC&, size_t index) { pressed = index; };
    rightClick();
    EXPECT_EQ(pressed, 0u) << "the right press finds the companion";
}

TEST_F(Melee, DamageFollowsStatsDefenceAndCriticals) {
    player.stats.meleeDamage = 2.0f;
    NPC& sheep = ahead(MobKind::Sheep, 1000.0f);
    const NpcId id = sheep.id;
    struct Case {
        const char* what;
        float defence;
        int luckyPieces;
        int roll;
        float damage;
    } cases[] = {
        {"base 5 x melee", 0.0f, 0, 99, 10.0f},
        {"defence gene 0.5", 0.5f, 0, 99, 8.0f},
        {"roll 9 of 10 % is critical", 0.0f, 0, 9, 25.0f},
        {"roll 10 of 10 % is not", 0.0f, 0, 10, 10.0f},
        {"two Lucky Blow pieces: 49 critical", 0.0f, 2, 49, 25.0f},
        {"two Lucky Blow pieces: 50 not", 0.0f, 2, 50, 10.0f},
    };
    // The plain blow is 5 x 2 = 10. A defence gene of 0.5 takes off a fifth, giving 8, and a
    // critical multiplies by 2.5, giving 25. A roll is critical when it is below the chance, which
    // starts at 10 and gains 20 with each Lucky Blow piece: two make 50, so 49 is in and 50 is
    // out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A running combo would multiply the damage of the next row.
        g_comboCount = 0;
        // Takes off the pieces worn in the row before.
        equipment = EquipmentManager{};
        for (int i = 0; i < c.luckyPieces; ++i) {
            equipment.slots[i].item = static_cast<ItemType>(IT_IRON_SWORD);
            equipment.slots[i].count = 1;
            equipment.slots[i].imbueBits = 1u << 15;
        }
        byId(id).genome.genes[6] = c.defence;
        const float before = byId(id).hp;
        // Only the critical is scripted; later rolls fall back to 99.
        rolls = {c.roll};
        leftClick();
        EXPECT_NEAR(before - byId(id).hp, c.damage, 1e-3f);
    }
}

TEST_F(Melee, TheComboGrowsToTheEighthStrikeAndEndsAfterAPause) {
    const NpcId id = ahead(MobKind::Sheep, 1000.0f).id;
    std::vector<float> dealt;
    // Each strike adds a tenth of the base: 5.0, 5.5 and so on up to 5 x 1.7 = 8.5 on the eighth.
    // The ninth shows the cap.
    for (int i = 0; i < 9; ++i) {
        const float before = byId(id).hp;
        leftClick();
        dealt.push_back(before - byId(id).hp);
        // A short gap that keeps the combo alive.
        updateParryAndCombatTimers(0.1f);
    }
    EXPECT_NEAR(dealt[0], 5.0f, 1e-3f);
    EXPECT_NEAR(dealt[1], 5.5f, 1e-3f);
    EXPECT_NEAR(dealt[7], 8.5f, 1e-3f) << "x1.7 on the eighth";
    EXPECT_NEAR(dealt[8], 8.5f, 1e-3f) << "and no more after";
    // A pause this long drops the count to 0, so the next blow is back at the plain 5.
    updateParryAndCombatTimers(2.5f);
    EXPECT_EQ(g_comboCount, 0);
    const float before = byId(id).hp;
    leftClick();
    EXPECT_NEAR(before - byId(id).hp, 5.0f, 1e-3f);
}

TEST_F(Melee, APartyPeersRecentBlowGivesThePartyCombo) {
    const NpcId id = ahead(MobKind::Sheep, 1000.0f).id;
    // Attacker 7 is in the party and 8 is not.
    g_partyPeerIDs = {7};
    struct Case {
        const char* what;
        uint32_t attacker;
        double ago;
        float damage;
    } cases[] = {
        {"a peer 0.2 s ago", 7, 0.2, 7.5f},
        {"a peer 0.4 s ago", 7, 0.4, 5.0f},
        {"a stranger 0.2 s ago", 8, 0.2, 5.0f},
    };
    // The bonus needs both a party member and a recent blow: 0.2 s ago counts and 0.4 s does not.
    // It turns 5 into 7.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_comboCount = 0;
        g_questNotifs.clear();
        // A creature keeps two hit records; the first is left blank and the peer's blow goes in
        // the second.
        g_comboHits[id] = {ComboHitRecord{}, ComboHitRecord{c.attacker, now - c.ago}};
        const float before = byId(id).hp;
        leftClick();
        EXPECT_NEAR(before - byId(id).hp, c.damage, 1e-3f);
        // The notice has to appear exactly in the rows where the bonus applies.
        EXPECT_EQ(firstNotice() == "COMBO x1.5!", c.damage > 5.0f);
    }
}

TEST_F(Melee, ASidestepCostsNothingAndSendsNothing) {
    // In a multiplayer game a blow is reported to the others, so the empty list below means
    // something.
    hosting();
    NPC& goblin = ahead(MobKind::Goblin);
    const NpcId id = goblin.id;
    rolls = {99, 0, 0};  // no critical; the sidestep; its side
    leftClick();
    EXPECT_FLOAT_EQ(byId(id).hp, 20.0f);
    EXPECT_TRUE(byId(id).sidestepping);
    EXPECT_FLOAT_EQ(byId(id).sidestepCooldown, 6.0f);
    EXPECT_TRUE(npcDamage.empty()) << "a sidestep is not damage";

    // Within the cooldown the next blow lands, and goes out with the NPC's id.
    byId(id).sidestepping = false;
    // The second roll is the one that made the goblin sidestep before; with the cooldown at 6 s it
    // no longer can.
    rolls = {99, 0};
    leftClick();
    EXPECT_LT(byId(id).hp, 20.0f);
    ASSERT_EQ(npcDamage.size(), 1u);
    EXPECT_EQ(npcDamage[0].first, id);
    // What is reported is the health really lost.
    EXPECT_NEAR(npcDamage[0].second, 20.0f - byId(id).hp, 1e-3f);
}

TEST_F(Melee, AStrikeProvokesKnocksBackAndForgetsGoneCreatures) {
    const NpcId gone = add(MobKind::Sheep, glm::vec3(20.0f, Y + 1.0f, 20.0f)).id;
    // A hit record for a creature that no longer exists; the next blow on any creature sweeps it
    // out.
    g_comboHits[gone] = {};
    npcs.remove(gone);
    NPC& sheep = ahead(MobKind::Sheep, 100.0f);
    const NpcId id = sheep.id;
    leftClick();
    const NPC& s = byId(id);
    // Even a peaceful sheep turns on its attacker, for 30 s.
    EXPECT_EQ(s.disposition, Hostile);
    EXPECT_EQ(s.state, Chase);
    EXPECT_FLOAT_EQ(s.provokedTimer, 30.0f);
    // The player looks along positive z, so the push goes that way, with a lift off the ground.
    EXPECT_GT(s.knockZ, 7.9f);
    EXPECT_GE(s.velY, 3.5f);
    EXPECT_EQ(g_comboHits.count(gone), 0u);
    EXPECT_EQ(g_comboHits.count(id), 1u);
    EXPECT_GT(player.xp[COMBAT], 0.0f);
}

TEST_F(Melee, AStunnedPressDoesNothingAtAll) {
    const NpcId id = ahead(MobKind::Goblin).id;
    player.statusTimers[STATUS_STUN] = 1.0f;
    leftClick();
    EXPECT_FLOAT_EQ(byId(id).hp, 20.0f);
    // Looks past the creature at a floor block, to show that the stun stops digging as well as
    // fighting.
    lookAtCell({0, Y, 2});
    leftClick();
    EXPECT_EQ(at(0, Y, 2), B_STONE) << "not even the block breaks";
}

TEST_F(Melee, PlayersAreStruckOnlyInsideAPvPZone) {
    // The hook supplies the other players' positions, here one with id 5 two blocks in front of
    // the eye.
    g_combatHooks.remotePlayers = [] { return std::vector<RemotePlayerRef>{{5, glm::vec3(0.5f, Y + 2.6f, 2.5f)}}; };
    lookAtCell({0, Y, 3});  // the other player stands between the eye and the block
    leftClick();
    EXPECT_TRUE(playerDamage.empty());
    EXPECT_EQ(at(0, Y, 3), B_AIR) << "outside a PvP zone the block behind breaks";

    // Puts back the block the first press broke, so that the same press can be tried inside the
    // zone.
    poke(world, 0, Y, 3, B_STONE);
    g_pvpTerritory = true;
    leftClick();
    ASSERT_EQ(playerDamage.size(), 1u);
    EXPECT_EQ(playerDamage[0], std::make_pair(5u, 5.0f));
    EXPECT_FLOAT_EQ(g_pvpAttackCooldown, 0.6f);
    EXPECT_EQ(at(0, Y, 3), B_STONE);
    // While the 0.6 s cooldown runs the other player is not a target, and the press goes through
    // to the block.
    leftClick();  // within the cooldown: the block behind
    EXPECT_EQ(playerDamage.size(), 1u);
    EXPECT_EQ(at(0, Y, 3), B_AIR);
}

}  // namespace

namespace {

TEST_F(Melee, ASidestepSlidesHalfASecondAndProvocationWearsOff) {
    NPC& sheep = add(MobKind::Sheep, glm::vec3(0.5f, Y + 1.0f, 0.5f));
    sheep.sidestepping = true;
    // Ten steps of 0.05 s use up exactly this half second.
    sheep.sidestepTimer = 0.5f;
    sheep.sidestepCooldown = 6.0f;
    sheep.sidestepDir = glm::vec3(1.0f, 0.0f, 0.0f);
    sheep.disposition = Hostile;
    // After the ten steps 0.1 s of provocation is left, so the sheep is still hostile; four more
    // steps carry it well past the end.
    sheep.provokedTimer = 0.6f;
    for (int i = 0; i < 10; ++i) advanceStatusEffects(sheep, 0.05f, world);
    EXPECT_FALSE(sheep.sidestepping);
    EXPECT_NEAR(sheep.pos.x, 0.5f + 6.0f, 0.01f) << "12 blocks a second for half a second";
    EXPECT_NEAR(sheep.sidestepCooldown, 5.5f, 1e-4f);
    EXPECT_EQ(sheep.disposition, Hostile);
    for (int i = 0; i < 4; ++i) advanceStatusEffects(sheep, 0.05f, world);
    EXPECT_EQ(sheep.disposition, mobDesc(MobKind::Sheep).disposition) << "back to the kind's temper";
}

}  // namespace

namespace {

TEST_F(Melee, TheWeaponLeavesItsEffects) {
    const NpcId id = ahead(MobKind::Sheep, 1000.0f).id;
    struct Case {
        const char* what;
        Enchant enchant;
        uint32_t imbues;
        int roll;
        float poison, burn, slow, stun;
    } cases[] = {
        {"Venom 1", {ENCHANT_VENOM, 1}, 0, 99, 3.0f, 0, 0, 0},
        {"Venom 2", {ENCHANT_VENOM, 2}, 0, 99, 6.0f, 0, 0, 0},
        {"Venom 3", {ENCHANT_VENOM, 3}, 0, 99, 10.0f, 0, 0, 0},
        {"Flame", {}, 1u << 1, 99, 0, 4.0f, 0, 0},
        {"Fortify 1 does nothing", {ENCHANT_FORTIFY, 1}, 0, 99, 0, 0, 0, 0},
        {"Fortify 2 slows", {ENCHANT_FORTIFY, 2}, 0, 99, 0, 0, 3.0f, 0},
        {"Poison imbue over Venom 1", {ENCHANT_VENOM, 1}, 1u << 0, 99, 5.0f, 0, 0, 0},
        {"Sharpness on a plain blow", {}, 1u << 3, 99, 0, 0, 0, 0},
        {"Sharpness on a critical", {}, 1u << 3, 0, 0, 0, 0, 0.8f},
    };
    // Venom lasts 3, 6 or 10 s by level, and the Poison imbue brings Venom 1 to 5 s, not to the
    // sum of both. Sharpness staggers only when the blow is critical, which roll 0 makes it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NPC& s = byId(id);
        // The creature is the same in every row, so effects of the last blow have to be wiped
        // first.
        s.poisonTimer = s.battleBurn = s.battleSlow = s.stagger = 0.0f;
        ItemInstance& w = equipment.slots[SLOT_WEAPON];
        // Clears enchantments and imbues left from the row before.
        w = ItemInstance{};
        w.item = IT_IRON_SWORD;
        w.count = 1;
        w.enchants[1] = c.enchant;  // not the first entry: the first of its type counts
        w.imbueBits = c.imbues;
        rolls = {c.roll};
        leftClick();
        EXPECT_FLOAT_EQ(s.poisonTimer, c.poison);
        EXPECT_FLOAT_EQ(s.battleBurn, c.burn);
        EXPECT_FLOAT_EQ(s.battleSlow, c.slow);
        EXPECT_FLOAT_EQ(s.stagger, c.stun);
    }
}

TEST_F(Melee, BerserkerRageAndLifestealFollowTheCombatBranch) {
    const NpcId id = ahead(MobKind::Sheep, 1000.0f).id;
    // Chooses the combat branch; the nodes of all skills share one array, so combat's begin at
    // COMBAT * SKILL_TREE_NODES.
    player.branch[COMBAT] = 1;
    player.nodes[COMBAT * SKILL_TREE_NODES + 0] = 1;
    player.nodes[COMBAT * SKILL_TREE_NODES + 1] = 1;
    player.maxHp = 20.0f;
    // The rage counts whole tenths of missing health: 55 % gives five steps, so 10 % more damage,
    // and the blow deals 5.5.
    player.hp = 9.0f;  // 55 % missing: five steps of 2 %
    leftClick();
    const float dealt = 1000.0f - byId(id).hp;
    EXPECT_NEAR(dealt, 5.0f * 1.1f, 1e-3f);
    // Lifesteal returns 3 % of the damage dealt, 0.165 here.
    EXPECT_NEAR(player.hp, 9.0f + 0.03f * dealt, 1e-3f);
}

TEST_F(Melee, TheGameWiresTheFightingIntoItsSlots) {
    // Empties the slots the fixture filled itself, so that whatever is set below was put there by
    // the wiring.
    g_interactHooks = InteractHooks{};
    installCombat();
    EXPECT_TRUE(g_interactHooks.leftAttack && g_interactHooks.creatureUnderCrosshair && g_interactHooks.fireSiege);
    EXPECT_TRUE(g_conditionHooks.bowAndParry && g_projectileHooks.hitCreature);
    // Both start five blocks above the floor, clear of the ground during the single step.
    spawnProjectile(glm::vec3(0.5f, FLOOR_Y + 5.0f, 0.5f), glm::vec3(0.0f, 0.0f, 1.0f), 2, 10.0f, 1.0f, 1.0f);
    spawnConfetti(glm::vec3(0.5f, FLOOR_Y + 5.0f, 0.5f), 8);
    const glm::vec3 before = g_projectiles[0].pos, sparkBefore = g_confetti[0].pos;
    // One call has to move the projectiles and the confetti alike.
    projectilesStep(0.1f);  // the frame's projectile step
    EXPECT_GT(g_projectiles[0].pos.z, before.z);
    EXPECT_NE(g_confetti[0].pos, sparkBefore);
    // CombatGame's own teardown resets the combat and projectile hooks but not these.
    g_conditionHooks = ConditionHooks{};
}

}  // namespace
