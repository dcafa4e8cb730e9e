// The companions' group play, stepped through the NPC tick with the tick's
// own group-play step.
#include <cmath>
#include <string>
#include <vector>

#include "brain_fixture.h"
#include "npc/companions/make_companion.h"

namespace {

// Fixture for stepping group play by hand: a test adds companions near PX, PZ, writes the play
// fields straight into them, ticks, and reads the result back by id.
struct Play : BrainWorld {
    static constexpr float PX = 16.5f, PZ = 16.5f;  // the companions play near here
    float playerX = PX, playerZ = PZ;                  // where the player stands

    NpcId pet(MobKind kind, float x, float z) {
        NPC& n = put(kind, x, z);
        makePlayerCompanion(n);
        return n.id;
    }
    // The id must belong to an NPC still in the list, since the result of find is dereferenced
    // unchecked.
    NPC& at(NpcId id) { return *m.find(id); }
    // One NPC tick (update, then group play).
    void tick() { ASSERT_TRUE(m.advance(DT, world, eye(playerX, playerZ), glm::vec3(0.0f, 0.0f, 1.0f))); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
};

TEST_P(Play, ALoneCompanionsLeftoverActivityEndsWithItsTimer) {
    // Each activity gets a fresh wolf, removed at the end of its round, so the companion under
    // test is alone both times.
    for (int activity : {4, 3}) {
        SCOPED_TRACE(activity);
        const NpcId a = pet(MobKind::Wolf, PX + 1.0f, PZ);
        at(a).groupPlayMode = activity;
        // A tick is 1/15 s, so the first one leaves about 0.033 s and the activity goes on; the
        // second takes the timer below zero and ends it.
        at(a).groupPlayTimer = 0.1f;
        tick();
        EXPECT_EQ(at(a).groupPlayMode, activity);  // 0.1 - 1/15 left
        tick();
        EXPECT_EQ(at(a).groupPlayMode, 0);
        EXPECT_EQ(at(a).groupPlayTarget, NO_NPC);
        m.remove(a);
    }
}

TEST_P(Play, AChaseOneAndAHalfBodiesShortIsCaught) {
    const NpcId a = pet(MobKind::Wolf, PX + 1.0f, PZ);
    // 1.2 apart, on the near side of the float rounding at x = 17.5.
    const NpcId b = pet(MobKind::Cat, PX + 2.1999f, PZ);
    // Sitting (idle) with the player far off, so that the tick's walk moves
    // neither before the play.
    at(a).state = at(b).state = Idle;
    playerX = playerZ = 2.5f;
    // A chase needs both the mode and the target. The 50 s timers keep the chase from running out
    // and the cat from choosing a play of its own, so whatever changes in this tick comes from the
    // catch.
    at(a).groupPlayMode = 1;
    at(a).groupPlayTarget = b;
    at(a).groupPlayTimer = 50.0f;
    at(b).groupPlayTimer = 50.0f;
    // 2.1999 - 1.0 gives 1.1999, just inside the 1.2 reach. This is checked before the tick so
    // that a shift in the set-up isn't mistaken for a failed catch.
    const float d = glm::length(at(a).pos - at(b).pos);
    ASSERT_NEAR(d, 1.2f, 2e-4f);
    tick();
    const NPC &ca = at(a), &cb = at(b);
    EXPECT_EQ(ca.groupPlayMode, 0);
    EXPECT_EQ(ca.groupPlayTarget, NO_NPC);
    EXPECT_GE(ca.velY, 4.8f);
    EXPECT_GE(cb.velY, 4.0f);
    EXPECT_EQ(ca.emote, 2);
    EXPECT_EQ(cb.emote, 2);
    EXPECT_FLOAT_EQ(ca.emoteTimer, 2.0f);
    EXPECT_FLOAT_EQ(cb.emoteTimer, 2.0f);
    // The chaser's timer stood at 50, so a value from 5 up to 11 shows that the catch set a new
    // pause instead of letting the old time run on.
    EXPECT_GE(ca.groupPlayTimer, 5.0f);
    EXPECT_LT(ca.groupPlayTimer, 11.0f);
}

TEST_P(Play, ARiderIsCarriedAndSetDownBesideItsMount) {
    const NpcId rider = pet(MobKind::Cat, PX + 1.0f, PZ + 1.0f);
    const NpcId mount = pet(MobKind::Horse, PX - 1.0f, PZ - 1.0f);
    NPC& r = at(rider);
    // A ride is linked from both sides, riding on the cat and riddenBy on the horse, and both must
    // be set for a consistent pair. playTimer holds the length of the ride, while the 50 s group
    // timers stay out of the way.
    r.riding = mount;
    r.groupPlayMode = 5;
    r.groupPlayTarget = mount;
    r.groupPlayTimer = 50.0f;
    r.playTimer = 0.5f;
    at(mount).riddenBy = rider;
    at(mount).groupPlayTimer = 50.0f;
    float yaw = 0.3f;
    for (int i = 0; i < 7; ++i) {  // 7/15 s of the half second
        // The mount is turned before each tick, so a rider that kept its yaw from the tick before
        // would fail the comparison below.
        at(mount).yaw = yaw;
        tick();
        yaw += 0.4f;
        ASSERT_EQ(at(rider).riding, mount);
        // Exact equality holds because the rider is placed from the mount's position after the
        // mount has moved in the same tick, 1.1 above it.
        EXPECT_EQ(at(rider).pos, at(mount).pos + glm::vec3(0.0f, 1.1f, 0.0f));
        EXPECT_EQ(at(rider).yaw, at(mount).yaw);
        EXPECT_EQ(at(rider).velY, 0.0f);
    }
    // The eighth tick brings the ride to 8/15 s, past the half second, so this is where it ends.
    tick();
    const NPC &rr = at(rider), &mm = at(mount);
    EXPECT_EQ(rr.riding, NO_NPC);
    EXPECT_EQ(mm.riddenBy, NO_NPC);
    EXPECT_EQ(rr.groupPlayMode, 0);
    // 1.5708 is a quarter turn in radians, so the rider lands 1.4 to the mount's side. With yaw 0
    // the cosine is about 0 and the sine 1, which puts it 1.4 along z.
    EXPECT_NEAR(rr.pos.x, mm.pos.x + 1.4f * std::cos(mm.yaw + 1.5708f), 1e-4f);
    EXPECT_NEAR(rr.pos.z, mm.pos.z + 1.4f * std::sin(mm.yaw + 1.5708f), 1e-4f);
    EXPECT_NEAR(rr.pos.y, mm.pos.y + 1.1f, 1e-4f);
    // The rider leaves with an upward speed, so it starts from the carried height and hops down.
    EXPECT_FLOAT_EQ(rr.velY, 3.5f);
    EXPECT_EQ(rr.emote, 2);
    EXPECT_EQ(mm.emote, 2);
}

TEST_P(Play, CompanionsOffThePlayNeverActAndAreNeverChosen) {
    pet(MobKind::Wolf, PX + 1.0f, PZ);
    pet(MobKind::Cat, PX - 1.0f, PZ);
    const NpcId parked = pet(MobKind::Bunny, PX, PZ + 1.0f);
    const NpcId downed = pet(MobKind::Pig, PX, PZ - 1.0f);
    const NpcId other = pet(MobKind::Goat, PX + 1.0f, PZ + 1.0f);
    at(parked).onDisk = true;
    at(parked).state = Idle;
    at(downed).dead = at(downed).downed = true;
    // 300 ticks are 20 s, so the pig stays downed for the whole test.
    at(downed).downedTimer = 1000.0f;
    at(other).owner = 1;
    // One companion for each way of being off the play: on the disk, downed, and owned by another
    // player.
    const NpcId off[] = {parked, downed, other};
    for (NpcId id : off) {
        at(id).groupPlayMode = 3;  // a leftover they would drop if they acted
        // The timer has already run out, so a companion taking part would end the leftover
        // activity in the first tick. Mode and timer staying exactly as set show that it is
        // skipped altogether.
        at(id).groupPlayTimer = -1.0f;
    }
    for (int i = 0; i < 300; ++i) {
        tick();
        for (NpcId id : off) {
            ASSERT_EQ(at(id).groupPlayMode, 3);
            ASSERT_EQ(at(id).groupPlayTimer, -1.0f);
            ASSERT_EQ(at(id).riding, NO_NPC);
            ASSERT_EQ(at(id).riddenBy, NO_NPC);
        }
        // The wolf and the cat are free to play, and neither they nor anyone else may ever aim at
        // one of the three.
        for (const NPC& n : m.npcs)
            for (NpcId id : off) ASSERT_NE(n.groupPlayTarget, id) << "tick " << i;
    }
}

TEST_P(Play, AGatheringCirclesEveryFreeCompanionUntilItsTimeIsUp) {
    const NpcId a = pet(MobKind::Wolf, PX + 1.5f, PZ);
    const NpcId b = pet(MobKind::Cat, PX - 1.5f, PZ);
    const NpcId c = pet(MobKind::Bunny, PX, PZ + 1.5f);
    at(b).groupPlayMode = 1;  // chasing: joins the gathering too
    at(b).groupPlayTarget = c;
    // With 50 s left, b and c don't choose for themselves, so the gathering can only come from a.
    at(b).groupPlayTimer = 50.0f;
    at(c).groupPlayTimer = 50.0f;
    rollsGive(7);  // a picks b (7 % 3 = 1), then a gathering (7 % 12)
    tick();
    for (NpcId id : {a, b, c}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(at(id).groupPlayMode, 4);
        EXPECT_EQ(at(id).groupPlayTarget, NO_NPC);
        // b and c held 50 s before, so a value of at most 9 shows that the gathering gave them its
        // own time too.
        EXPECT_GT(at(id).groupPlayTimer, 4.5f);
        EXPECT_LE(at(id).groupPlayTimer, 9.0f);
    }
    // Circling steers each round the middle, facing it.
    tick();
    // The middle is the mean of the three positions. They are read after the tick has moved them,
    // hence the 0.2 of slack on the 1.8 radius.
    glm::vec3 mid{0.0f};
    for (NpcId id : {a, b, c}) mid += at(id).pos;
    mid /= 3.0f;
    for (NpcId id : {a, b, c}) {
        const glm::vec3 t = at(id).target;
        EXPECT_NEAR(std::hypot(t.x - mid.x, t.z - mid.z), 1.8f, 0.2f);
    }
    rollsGive(11);  // from now on only bonding, which keeps them idle
    // A gathering lasts at most 9 s, which is 135 ticks at 15 a second; two more cover rounding.
    ticks(9 * 15 + 2);
    for (NpcId id : {a, b, c}) EXPECT_EQ(at(id).groupPlayMode, 0) << id;
}

TEST_P(Play, AnIdleCompanionWithNoFreePartnerRetriesInThreeSeconds) {
    const NpcId f = pet(MobKind::Wolf, PX + 1.0f, PZ);
    const NpcId rider = pet(MobKind::Cat, PX - 1.0f, PZ);
    const NpcId mount = pet(MobKind::Horse, PX - 1.0f, PZ + 2.0f);
    // The cat and the horse are taken by their ride, and its 50 s keep it going through the tick,
    // so the wolf has nobody to choose.
    at(rider).riding = mount;
    at(rider).playTimer = 50.0f;
    at(rider).groupPlayMode = 5;
    at(rider).groupPlayTimer = 50.0f;
    at(mount).riddenBy = rider;
    at(mount).groupPlayTimer = 50.0f;
    tick();
    EXPECT_EQ(at(f).groupPlayMode, 0);
    EXPECT_FLOAT_EQ(at(f).groupPlayTimer, 3.0f);
    EXPECT_EQ(at(f).riding, NO_NPC);
}

TEST_P(Play, WhatAnIdleCompanionChooses) {
    // One scripted choice and what it must leave on both animals. Chase, greet and ride keep a
    // mode running; pounce and bond act at once and leave mode 0, so only emotes and timers tell
    // them from a choice that came to nothing.
    struct Row {
        int roll;
        float apart;
        int mode;  // a's activity afterwards
        int emoteA, emoteB;
        float emoteTimeA, emoteTimeB;
        float timerMin, timerMax;
        bool rides;
    };
    const Row rows[] = {
        {0, 2.0f, 1, 2, 0, 1.5f, 0.0f, 7.0f, 12.0f, false},   // chase
        {3, 2.0f, 0, 6, 7, 1.0f, 1.5f, 4.0f, 7.0f, false},    // pounce
        {3, 3.5f, 0, 0, 0, 0.0f, 0.0f, 4.0f, 7.0f, false},    // too far to pounce
        {5, 2.0f, 3, 2, 2, 2.5f, 2.5f, 3.0f, 6.0f, false},    // greet (emote roll 1: kind 2)
        {9, 2.0f, 5, 2, 6, 2.0f, 1.5f, 6.0f, 12.0f, true},    // ride
        {9, 4.5f, 0, 0, 0, 0.0f, 0.0f, 3.0f, 3.0f, false},    // too far to ride
        {11, 2.0f, 0, 2, 2, 3.0f, 3.0f, 3.0f, 8.0f, false},   // bond
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("roll " + std::to_string(r.roll) + " at " + std::to_string(r.apart));
        const NpcId a = pet(MobKind::Wolf, PX, PZ);
        const NpcId b = pet(MobKind::Horse, PX + r.apart, PZ);
        at(a).state = at(b).state = Idle;
        // Only a may choose in this tick; b's long timer keeps it from using up the scripted
        // rolls.
        at(b).groupPlayTimer = 50.0f;
        playerX = playerZ = 2.5f;
        // a picks b (1 % 2), then the row's roll; every later roll is 1.
        std::vector<int> rolls{1, r.roll};
        // The counter lives inside the lambda, so the script moves on with each call: 1, then the
        // row's roll, then 1 for good.
        scriptNpcRand([rolls, i = size_t{0}]() mutable { return i < rolls.size() ? rolls[i++] : 1; });
        tick();
        const NPC &ca = at(a), &cb = at(b);
        EXPECT_EQ(ca.groupPlayMode, r.mode);
        EXPECT_EQ(ca.groupPlayTarget, r.mode ? b : NO_NPC);
        EXPECT_EQ(ca.emote, r.emoteA);
        EXPECT_EQ(cb.emote, r.emoteB);
        EXPECT_FLOAT_EQ(ca.emoteTimer, r.emoteTimeA);
        EXPECT_FLOAT_EQ(cb.emoteTimer, r.emoteTimeB);
        EXPECT_GE(ca.groupPlayTimer, r.timerMin);
        EXPECT_LE(ca.groupPlayTimer, r.timerMax);
        EXPECT_EQ(ca.riding, r.rides ? b : NO_NPC);
        EXPECT_EQ(cb.riddenBy, r.rides ? a : NO_NPC);
        if (r.rides) {
            // The horse was set to Idle above, so Wander shows that being mounted sends it
            // walking.
            EXPECT_EQ(cb.state, Wander);
            EXPECT_GE(ca.playTimer, 5.0f);
            // The activity's timer outlasts the ride by a second, so the ride ends through
            // playTimer first.
            EXPECT_NEAR(ca.groupPlayTimer - ca.playTimer, 1.0f, 1e-4f);
        }
        if (r.roll == 11) {
            EXPECT_EQ(ca.mood, 1);
            EXPECT_EQ(cb.mood, 1);
            EXPECT_FLOAT_EQ(ca.moodTimer, 6.0f);
            EXPECT_FLOAT_EQ(cb.moodTimer, 4.0f);
        }
        // Roll 3 has two rows with mode 0; the emote picks the one that was near enough to leap.
        if (r.roll == 3 && r.mode == 0 && r.emoteA == 6) {
            EXPECT_GE(ca.velY, 5.2f);
            EXPECT_LE(std::abs(ca.target.x - cb.pos.x), 0.7f);
            EXPECT_LE(std::abs(ca.target.z - cb.pos.z), 0.7f);
        }
        if (r.roll == 5) {
            // Facing each other.
            EXPECT_NEAR(std::sin(ca.yaw), (cb.pos.x > ca.pos.x ? 1.0f : -1.0f), 1e-3f);
            // At a yaw along x the sine is 1 or -1, so facing each other means opposite signs.
            EXPECT_NEAR(std::sin(cb.yaw), -std::sin(ca.yaw), 1e-3f);
        }
        scriptNpcRand(nullptr);
        // Both leave before the next row, since the pick of b by 1 % 2 needs exactly two
        // candidates.
        m.remove(a);
        m.remove(b);
    }
}

// Runs every test of the fixture twice, with the parameter false and true.
INSTANTIATE_TEST_SUITE_P(Mirrored, Play, ::testing::Bool());

}  // namespace
