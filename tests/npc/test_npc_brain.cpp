/*
 * Tests what NPCs decide: whom they notice, chase, flee from, follow or guard, and when they
 * choose anew. A test places NPCs with put(), sets their state by hand, then sends one event
 * through handleEvent or runs whole updates through updateNPC, and reads the state, target and
 * timers left behind. The player's position is an argument of those calls, while skills, health
 * and alignment sit in the fixture's player. Only the NPC passed in is updated, so the others
 * stand still unless the test drives them too. rollsGive fixes the random rolls where a choice
 * depends on them.
 */
#include <cmath>

#include "brain_fixture.h"
#include "npc/combat/combat_move.h"

namespace {

constexpr float DT = BodyWorld::DT;

using Brain = BrainWorld;

TEST_P(Brain, PlayerSeenByTemperAndOwner) {
    struct Row {
        const char* what;
        MobKind kind;
        bool companion;
        int32_t owner;
        int32_t state;
        float fleeTimer;
    };
    const Row rows[] = {
        {"neutral pig", MobKind::Pig, false, OWNER_NONE, Idle, 0.0f},
        {"passive bunny", MobKind::Bunny, false, OWNER_NONE, Flee, 8.0f},
        {"passive squirrel", MobKind::Squirrel, false, OWNER_NONE, Flee, 8.0f},
        {"passive sheep", MobKind::Sheep, false, OWNER_NONE, Flee, 5.0f},
        {"hostile wolf", MobKind::Wolf, false, OWNER_NONE, Chase, 0.0f},
        {"the player's wolf", MobKind::Wolf, true, 0, Idle, 0.0f},
        {"another player's wolf", MobKind::Wolf, true, 2, Chase, 0.0f},
    };
    // The event is handed over directly, so sight plays no part: the wolf chases a player 17
    // blocks away although it sees only 14.
    const glm::vec3 player = eye(20.5f, 3.5f);
    for (const Row& r : rows) {
        NPC& n = put(r.kind, 3.5f, 3.5f);
        n.isCompanion = r.companion;
        n.owner = r.owner;
        m.handleEvent(n, NPCEvent::PlayerSeen, world, player);
        EXPECT_EQ(n.state, r.state) << r.what;
        EXPECT_FLOAT_EQ(n.fleeTimer, r.fleeTimer) << r.what;
        if (r.state == Chase) {
            EXPECT_EQ(n.target, player) << r.what;
            // A chase with no quarry id is a chase of the player; target alone would not tell the
            // two apart.
            EXPECT_EQ(n.chaseTarget, NO_NPC) << r.what;
        }
    }
}

// The wolf sees 14 blocks: at 14 it keeps chasing, at 21 it loses the player.
TEST_P(Brain, ChaseHoldsAtSightAndIsLostAtOneAndAHalfSight) {
    for (float gap : {14.0f, 21.0f}) {
        // The wolf of the first gap is removed, so the second one is judged alone.
        m.removeIf([](const NPC&) { return true; });
        NPC& n = put(MobKind::Wolf, 3.5f, 3.5f);
        n.state = Chase;
        const glm::vec3 player = s.pt(3.5f + gap, FEET, 3.5f);
        m.updateNPC(n, DT, world, player);
        if (gap == 14.0f) {
            EXPECT_EQ(n.state, Chase);
        } else {
            EXPECT_EQ(n.state, Wander);
            // The timer is set to 3 and already loses one DT in the same update: the chase is
            // given up before the timers run down.
            EXPECT_NEAR(n.stateTimer, 3.0f - DT, 1e-5f);
        }
    }
}

// A statue holds its post whatever comes near: a hostile wolf and a villager
// with somewhere to be stay where they stand for a hundred updates.
TEST_P(Brain, AStatueHoldsItsPost) {
    for (MobKind kind : {MobKind::Wolf, MobKind::Human}) {
        m.removeIf([](const NPC&) { return true; });
        NPC& n = put(kind, 3.5f, 3.5f);
        n.statue = true;
        n.state = Wander;
        n.target = s.pt(12.5f, FEET, 12.5f);
        const glm::vec3 start = n.pos;
        // The player stands 3 blocks away, well within the wolf's sight, so only the statue flag
        // keeps it from chasing.
        for (int i = 0; i < 100; ++i) m.updateNPC(n, DT, world, s.pt(6.5f, FEET, 3.5f));
        EXPECT_EQ(n.state, Idle) << kindIndex(kind);
        EXPECT_NEAR(n.pos.x, start.x, 1e-4f) << kindIndex(kind);
        EXPECT_NEAR(n.pos.z, start.z, 1e-4f) << kindIndex(kind);
    }
}

TEST_P(Brain, SightBonusWidensSeeingButNotLosing) {
    NPC& seer = put(MobKind::Wolf, 3.5f, 3.5f);
    seer.sightBonus = 10.0f;
    seer.state = Wander;
    seer.target = seer.pos;
    m.updateNPC(seer, DT, world, s.pt(3.5f + 20.0f, FEET, 3.5f));  // 20 < 14 + 10
    EXPECT_EQ(seer.state, Chase);

    NPC& loser = put(MobKind::Wolf, 3.5f, 10.5f);
    loser.sightBonus = 10.0f;
    loser.state = Chase;
    // If the bonus also stretched the losing distance, the limit would be 1.5 * 24 = 36 and this
    // chase at 22 would go on.
    m.updateNPC(loser, DT, world, s.pt(3.5f + 22.0f, FEET, 10.5f));  // 22 >= 21 whatever the bonus
    EXPECT_EQ(loser.state, Wander);
}

TEST_P(Brain, KnightIsPerceivedFartherByHostilesWithinTen) {
    for (bool knight : {false, true}) {
        m.removeIf([](const NPC&) { return true; });
        player.branch[COMBAT] = knight ? 2 : 0;
        // nodes is one flat array with SKILL_TREE_NODES entries for each tree, so this is entry 1
        // of the combat tree. The branch and the node are switched together.
        player.nodes[COMBAT * SKILL_TREE_NODES + 1] = knight ? 1 : 0;
        NPC& crab = put(MobKind::Crab, 3.5f, 3.5f);  // sees 7 blocks
        crab.state = Wander;
        crab.target = crab.pos;
        m.updateNPC(crab, DT, world, s.pt(3.5f + 6.5f, FEET, 3.5f));  // 6.5 x 1.2 = 7.8
        // With the skill the crab takes 6.5 blocks for 7.8, beyond its 7, and does not react;
        // without it 6.5 is in sight. Fight counts too, as the crab may close in within the same
        // update.
        EXPECT_EQ(crab.state == Chase || crab.state == Fight, !knight) << knight;
    }
}

TEST_P(Brain, FollowerOfADeadNpcBecomesANeutralWanderer) {
    const NpcId ownerId = put(MobKind::Sheep, 8.5f, 8.5f).id;
    NPC& f = put(MobKind::Wolf, 5.5f, 5.5f);
    const NpcId followerId = f.id;
    f.isCompanion = true;
    // An owner field holds either a player number, as 0, 2 and 3 in these tests, or an NPC's id
    // wrapped by ownerFromNpc, so an NPC's id must not be stored bare.
    f.owner = ownerFromNpc(ownerId);
    f.state = Follow;
    f.followTimer = 0.0f;
    m.updateNPC(f, DT, world, eye(20.5f, 20.5f));
    EXPECT_TRUE(f.isCompanion);
    // It walks toward its owner, not toward the player.
    EXPECT_LT(glm::distance(f.target, m.find(ownerId)->pos), 2.0f);

    // A dead NPC can still be found by its id, so the follower has to look at the dead flag and
    // not only at whether the lookup succeeds.
    m.find(ownerId)->dead = true;
    m.updateNPC(*m.find(followerId), DT, world, eye(20.5f, 20.5f));
    const NPC& freed = *m.find(followerId);
    EXPECT_FALSE(freed.isCompanion);
    EXPECT_EQ(freed.owner, OWNER_NONE);
    EXPECT_EQ(freed.state, Wander);
    // Wolves are hostile by kind, so without Neutral the freed follower could turn on the player
    // it walked beside.
    EXPECT_EQ(freed.disposition, Neutral);
}

TEST_P(Brain, FollowerLeftFarBehindJumpsBackUnlessFarBelow) {
    struct Row {
        const char* what;
        float gap, rise;  // the owner's distance in x, and how much higher it stands
        bool jumps;
    };
    // The jump needs more than 20 blocks of flat distance and less than 20 of height. The rows
    // stand one block either side of each limit.
    const Row rows[] = {
        {"19 away", 19.0f, 0.0f, false},
        {"21 away", 21.0f, 0.0f, true},
        {"21 away and 19 up", 21.0f, 19.0f, true},
        {"21 away and 20 up", 21.0f, 20.0f, false},
    };
    for (const Row& r : rows) {
        NPC& f = put(MobKind::Wolf, 3.5f, 3.5f);
        f.isCompanion = true;
        f.owner = 0;
        f.state = Follow;
        const glm::vec3 owner = s.pt(3.5f + r.gap, FEET + r.rise, 3.5f);
        m.updateNPC(f, DT, world, owner);
        // Height is left out, so the row with the owner 19 blocks up is judged only by whether the
        // follower landed beside it.
        const float left = glm::distance(glm::vec2(f.pos.x, f.pos.z), glm::vec2(owner.x, owner.z));
        EXPECT_EQ(left < 2.0f, r.jumps) << r.what;
    }
}

TEST_P(Brain, AnotherPlayersCompanionFollowsThatPlayerOrWaits) {
    NPC& f = put(MobKind::Wolf, 5.5f, 5.5f);
    f.isCompanion = true;
    f.owner = 3;
    f.state = Follow;
    const glm::vec3 start = f.pos, local = eye(20.5f, 20.5f);
    for (int i = 0; i < 10; ++i) m.updateNPC(f, DT, world, local);
    EXPECT_NEAR(f.pos.x, start.x, 1e-4f);  // player 3 is not known: it holds still
    EXPECT_NEAR(f.pos.z, start.z, 1e-4f);

    const glm::vec3 remote = s.pt(5.5f, FEET, 15.5f);
    // The hook answers false for an id it does not know and leaves out alone; that answer is what
    // makes a companion wait.
    g_npcHooks.remotePlayerPos = [&](int32_t id, glm::vec3& out) {
        if (id != 3) return false;
        out = remote;
        return true;
    };
    // The other player is 10 blocks away, so ending within 3 means that the wolf walked at least 7
    // in these 60 updates.
    for (int i = 0; i < 60; ++i) m.updateNPC(f, DT, world, local);
    EXPECT_LT(glm::distance(glm::vec2(f.pos.x, f.pos.z), glm::vec2(remote.x, remote.z)), 3.0f);
}

TEST_P(Brain, WanderSearchInASealedCaveReturnsTheStart) {
    s.fill(0, 50, 0, 25, 75, 25, B_STONE);
    // This opens a room of one column, two cells high. No cell at a radius of 2 to 7 can be stood
    // in, so the search has only its start to fall back on.
    s.fill(12, 61, 12, 12, 62, 12, B_AIR);
    const glm::vec3 from = s.pt(12.5f, FEET, 12.5f);
    // The search is random, so it is repeated; the start must come back exactly, not a place near
    // it.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(NPCManager::pickWanderTargetFor(from, world, 2.0f, 7.0f), from);
    // Open ground: a standing place within the radii.
    s.fill(0, 61, 0, 25, 75, 25, B_AIR);
    const glm::vec3 to = NPCManager::pickWanderTargetFor(from, world, 2.0f, 7.0f);
    const float r = glm::distance(glm::vec2(to.x, to.z), glm::vec2(from.x, from.z));
    EXPECT_GE(r, 2.0f - 1e-3f);
    EXPECT_LE(r, 7.0f + 1e-3f);
    EXPECT_FLOAT_EQ(to.y, FEET + s.pt(0, 0, 0).y);
}

TEST_P(Brain, VillagerTurningToLookKeepsItsHeadingWhenThePlayerIsOnTopOfIt) {
    rollsGive(7);  // h = 7: turn to look
    // At 0.4 blocks the direction to the player is too uncertain to turn by, so the old yaw stays;
    // at 2 blocks the villager turns.
    for (float gap : {0.4f, 2.0f}) {
        NPC& v = put(MobKind::Human, 5.5f, 5.5f);
        v.yaw = 1.0f;
        v.state = Wander;
        m.handleEvent(v, NPCEvent::TimerExpired, world, s.pt(5.5f + gap, FEET, 5.5f));
        EXPECT_EQ(v.state, Idle);
        EXPECT_NEAR(v.stateTimer, 0.87f, 1e-5f);
        if (gap < 0.5f) {
            EXPECT_FLOAT_EQ(v.yaw, 1.0f);
        } else {
            // Yaw is measured from the z axis toward x, so a player straight along x gives a
            // quarter turn, positive or negative by the side of the run.
            EXPECT_NEAR(v.yaw, std::atan2(static_cast<float>(s.sx()), 0.0f), 1e-5f);
        }
    }
}

TEST_P(Brain, TimerExpiredTable) {
    struct Row {
        const char* what;
        MobKind kind;
        int roll;
        int32_t state;
        float timer;
    };
    // Each expected time is a base plus the roll in hundredths: roll 6 gives the villager 3 +
    // 0.06, and roll 3 gives the sheep 1 + 0.03 but the horse 2 + 0.03.
    const Row rows[] = {
        {"villager wanders", MobKind::Human, 6, Wander, 3.06f},
        {"villager pauses", MobKind::Human, 9, Idle, 0.59f},
        {"sheep wanders", MobKind::Sheep, 1, Wander, 4.01f},
        {"sheep rests", MobKind::Sheep, 3, Idle, 1.03f},
        {"horse rests longer", MobKind::Horse, 3, Idle, 2.03f},
        {"squirrel wanders on odd", MobKind::Squirrel, 1, Wander, 4.01f},
    };
    for (const Row& r : rows) {
        rollsGive(r.roll);
        NPC& n = put(r.kind, 5.5f, 5.5f);
        m.handleEvent(n, NPCEvent::TimerExpired, world, eye(20.5f, 20.5f));
        EXPECT_EQ(n.state, r.state) << r.what;
        EXPECT_NEAR(n.stateTimer, r.timer, 1e-4f) << r.what;
    }
    // Fleeing and chasing ignore it.
    NPC& f = put(MobKind::Sheep, 5.5f, 5.5f);
    f.state = Flee;
    m.handleEvent(f, NPCEvent::TimerExpired, world, eye(20.5f, 20.5f));
    EXPECT_EQ(f.state, Flee);
}

TEST_P(Brain, ChaseOfAnNpcKeepsItsQuarryWhileThePlayerStandsBy) {
    NPC& wolf = put(MobKind::Wolf, 20.5f, 5.5f);
    wolf.state = Idle;
    wolf.disposition = Neutral;  // it stays put for the test
    NPC& hunter = put(MobKind::Human, 5.5f, 5.5f);
    // chaseNpc sets the state and the quarry together, which is what marks this chase as one of an
    // NPC.
    NPCManager::chaseNpc(hunter, wolf);
    const glm::vec3 player = eye(6.5f, 6.5f);
    for (int i = 0; i < 5; ++i) m.updateNPC(hunter, DT, world, player);
    EXPECT_EQ(hunter.state, Chase);
    EXPECT_EQ(hunter.chaseTarget, wolf.id);
    // The comparison can be exact because the wolf is never updated. A hunter drawn to the player
    // would hold a target near x = 6.5 instead of 20.5.
    EXPECT_EQ(hunter.target, wolf.pos);
    EXPECT_GT(s.local(hunter.pos).x, 5.6f);  // running at the wolf, away from the player
}

TEST_P(Brain, DefendersChaseTheAttackerAndComeBackWhenItIsGone) {
    // Enough health to outlive the blow, so that the loss can be measured.
    player.hp = player.maxHp = 1000.0f;
    NPC& wolf = put(MobKind::Wolf, 5.5f, 6.5f);
    for (float& g : wolf.genome.genes) g = 0.0f;
    // These four values put the wolf in the middle of a strike: the move is chosen, its recovery
    // is full, and the decision timer is longer than one tick, so no new move replaces it.
    wolf.state = Fight;
    wolf.combatMove = Strike;
    wolf.moveRecovery = moveRecoveryOf(Strike);
    wolf.decisionTimer = 0.3f;
    NPC& guard = put(MobKind::Human, 20.5f, 6.5f);  // 15 off: in sight (18), beyond guard reach (12)
    guard.isCompanion = true;
    guard.owner = 0;
    guard.state = Follow;
    const NpcId wolfId = wolf.id, guardId = guard.id;
    const glm::vec3 at = s.pt(5.5f, FEET, 5.5f);
    // The guard itself is not updated here, so its change to Chase comes from the wolf's blow
    // alone.
    m.updateCombat(wolf, DT, world, at);
    ASSERT_LT(player.hp, 1000.0f);
    EXPECT_EQ(guard.state, Chase);
    EXPECT_EQ(guard.chaseTarget, wolfId);

    // It runs at the wolf, not at the player beside it.
    m.updateNPC(guard, DT, world, at);
    EXPECT_EQ(guard.state, Chase);
    EXPECT_EQ(guard.target, m.find(wolfId)->pos);

    // The wolf dies: back to following.
    m.find(wolfId)->dead = true;
    m.updateNPC(*m.find(guardId), DT, world, at);
    EXPECT_EQ(m.find(guardId)->state, Follow);
    EXPECT_EQ(m.find(guardId)->chaseTarget, NO_NPC);
}

TEST_P(Brain, DefenderWithinGuardReachHandsOverToGuardDutyWhichStrikes) {
    NPC& wolf = put(MobKind::Wolf, 5.5f, 6.5f);
    wolf.disposition = Neutral;  // keeps still
    wolf.hp = 100.0f;
    NPC& guard = put(MobKind::Human, 5.5f, 5.5f);
    guard.isCompanion = true;
    guard.owner = 0;
    guard.damage = 7.0f;
    NPCManager::chaseNpc(guard, wolf);
    const glm::vec3 player = eye(3.5f, 3.5f);
    // The first update finds the wolf within reach and only changes the state. The blow falls in
    // the second, so one hit of 7 takes 100 to 93.
    m.updateNPC(guard, DT, world, player);
    EXPECT_EQ(guard.state, Follow);
    m.updateNPC(guard, DT, world, player);
    EXPECT_FLOAT_EQ(wolf.hp, 93.0f);
    // The wolf gets no update of its own, so its hurt timer still shows the full value.
    EXPECT_FLOAT_EQ(wolf.hurtTimer, 0.2f);
    EXPECT_FLOAT_EQ(guard.attackCooldown, 1.0f);
}

TEST_P(Brain, GuardDutyKillsThroughKillNpc) {
    NPC& wolf = put(MobKind::Wolf, 5.5f, 6.5f);
    wolf.disposition = Neutral;
    wolf.hp = 2.0f;
    NPC& guard = put(MobKind::Human, 5.5f, 5.5f);
    guard.isCompanion = true;
    guard.owner = 0;
    guard.state = Follow;
    guard.damage = 5.0f;
    m.updateNPC(guard, DT, world, eye(4.5f, 4.5f));
    EXPECT_TRUE(wolf.dead);
    // The queued notice shows that the death went through the full kill; setting the dead flag by
    // itself would queue nothing.
    EXPECT_EQ(m.pendingNotices(), 1u);
}

TEST_P(Brain, ProvokedVillagerChasesAndCalmsDown) {
    NPC& v = put(MobKind::Human, 5.5f, 5.5f);
    v.upset = true;
    // The timer outlasts the first update and runs out in the second: at 15 ticks a second 0.1
    // falls to about 0.033, then below zero.
    v.upsetTimer = 0.1f;
    const glm::vec3 player = eye(8.5f, 5.5f);
    m.updateNPC(v, DT, world, player);
    EXPECT_EQ(v.mood, 3);
    EXPECT_EQ(v.emote, 4);
    EXPECT_EQ(v.state, Chase);
    ASSERT_FALSE(v.memories.empty());
    EXPECT_EQ(v.memories.back(), "Player attacked me without provocation");
    m.updateNPC(v, DT, world, player);
    EXPECT_FALSE(v.upset);
    // The player still stands 3 blocks away, so it is the end of the anger, not distance, that
    // stops the chase.
    EXPECT_EQ(v.state, Wander);
}

TEST_P(Brain, OutlawFrightensVillagersButNotGuards) {
    g_player = &player;
    struct Row {
        float order, light;
        NPCRole role;
        bool afraid;
    };
    // There are two ways to be feared: both axes low, as -60 with -80, or light alone very low, as
    // -95. Light at -80 with order at 0 is not enough, and roles 3 and 4 hold their ground even
    // when the first way applies.
    const Row rows[] = {
        {-60.0f, -80.0f, 0, true}, {0.0f, -95.0f, 0, true}, {0.0f, -80.0f, 0, false},
        {-60.0f, -60.0f, 0, false}, {-60.0f, -80.0f, 3, false}, {-60.0f, -80.0f, 4, false},
    };
    for (const Row& r : rows) {
        player.orderAxis = r.order;
        player.lightAxis = r.light;
        NPC& v = put(MobKind::Human, 5.5f, 5.5f);
        v.role = r.role;
        m.updateNPC(v, DT, world, eye(10.5f, 5.5f));
        EXPECT_EQ(v.mood == 2, r.afraid) << r.order << " " << r.light << " role " << int(r.role);
        if (r.afraid) {
            EXPECT_EQ(v.state, Flee);
            EXPECT_NEAR(v.fleeTimer, 10.0f - DT, 1e-5f);
            EXPECT_EQ(v.memories.back(), "Feared outlaw player nearby");
        }
    }
}

TEST_P(Brain, TierRisesWithLevelButIsNeverLowered) {
    struct Row {
        int32_t tier, level, after;
    };
    // The result is the higher of the present tier and the one the level earns: level 10 lifts
    // tier 1 to 3, while level 1 leaves tier 4 alone.
    const Row rows[] = {{1, 1, 1}, {1, 10, 3}, {1, 40, 4}, {4, 1, 4}, {3, 5, 3}};
    for (const Row& r : rows) {
        NPC& n = put(MobKind::Sheep, 5.5f, 5.5f);
        n.tier = r.tier;
        n.level = r.level;
        m.updateNPC(n, DT, world, eye(30.5f, 30.5f));
        EXPECT_EQ(n.tier, r.after) << r.tier << " " << r.level;
    }
}

TEST_P(Brain, WandererThatArrivesDecidesAgain) {
    rollsGive(3);  // 3 % 3 == 0: rest
    NPC& n = put(MobKind::Sheep, 5.5f, 5.5f);
    n.state = Wander;
    n.target = n.pos;
    m.updateNPC(n, DT, world, eye(30.5f, 30.5f));
    EXPECT_EQ(n.state, Idle);
    // No DT is taken off, unlike the timer after a lost chase: arrival is handled after the timers
    // have run down, so the new rest starts whole.
    EXPECT_NEAR(n.stateTimer, 1.03f, 1e-5f);
}

TEST_P(Brain, FleeRunsAwayFromThePlayerAndEnds) {
    NPC& n = put(MobKind::Sheep, 10.5f, 10.5f);
    n.state = Flee;
    n.fleeTimer = 0.5f;
    const glm::vec3 player = eye(1.5f, 10.5f);  // beyond its sight of 8, within 12
    m.updateNPC(n, DT, world, player);
    EXPECT_NEAR(s.local(n.target).x, 16.5f, 0.5f);  // six blocks on, away from the player
    // Eleven updates at 15 a second last about 0.73 s, longer than the 0.5 s of flight, and a
    // player beyond the sheep's sight does not start it again.
    for (int i = 0; i < 10; ++i) m.updateNPC(n, DT, world, player);
    EXPECT_NE(n.state, Flee);
}

// A caravan spawned 100 blocks out stands over a column not loaded yet: it
// neither falls nor wanders off until its ground is there, then walks on it.
TEST_P(Brain, AnNpcOverAColumnNotLoadedWaitsForItsGround) {
    const std::vector<MobKind> kinds = {MobKind::Human, MobKind::Wolf, MobKind::Horse};
    std::vector<NpcId> ids;
    for (size_t i = 0; i < kinds.size(); ++i) {
        NPC n = body(kinds[i], 100.5f + 2.0f * static_cast<float>(i), FEET, 100.5f);
        n.state = Wander;
        n.target = s.pt(90.5f, FEET, 100.5f);
        ids.push_back(m.admit(n));
    }
    const glm::vec3 player = eye(5.0f, 5.0f);
    for (int t = 0; t < 60; ++t)
        for (NpcId id : ids) m.updateNPC(*m.find(id), DT, world, player);
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(kinds[i]));
        // The comparison is exact in all three axes: over an unloaded column an NPC may not fall,
        // and may not take a step toward its target either.
        EXPECT_EQ(local(*m.find(ids[i])), glm::vec3(100.5f + 2.0f * static_cast<float>(i), FEET, 100.5f));
    }
    // The chunks arrive: the NPCs stand on their ground, not below it.
    s.load(80, 90, 110, 110);
    s.ground(80, 90, 110, 110, TOP, B_STONE, 4);
    for (int t = 0; t < 60; ++t)
        for (NpcId id : ids) m.updateNPC(*m.find(id), DT, world, player);
    for (NpcId id : ids) {
        EXPECT_NEAR(local(*m.find(id)).y, FEET, 0.1f);
        EXPECT_FALSE(embedded(*m.find(id)));
    }
}

// Both runs use the same expected numbers, so a decision that depends on the sign of a coordinate
// fails in one of them.
INSTANTIATE_TEST_SUITE_P(BothSides, Brain, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "mirrored" : "positive"; });

}  // namespace
