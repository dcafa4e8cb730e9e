/*
 * Drives the NPC status pass one tick at a time and checks the exact timers, poses, movement and
 * health it leaves behind. Most tests call the static updateStatus on a loose NPC built by body(),
 * so what changes comes from that one call. The daylight and death tests use put() instead,
 * because burnInDaylight, updateNPC and update act through the manager m. Timers are set just
 * below or above one tick of about 1/15 s, so a test knows in which call they run out. The suite
 * runs once per side of the world, and positions go through the helpers of s so the same numbers
 * hold on both.
 */
#include <cmath>

#include "brain_fixture.h"

namespace {

constexpr float NPC_STATUS_DT = BodyWorld::DT;

using Status = BrainWorld;

// The 0.05 s left is less than one tick, so the emote ends inside the first call. The 7.0 in
// idleClock is a marker: it survives only if no pose is written in the frame that clears the
// emote.
TEST_P(Status, ExpiringEmoteClearsInTheSameFrameWithoutAPose) {
    NPC n = body(MobKind::Sheep, 3.5f, FEET, 3.5f);
    n.emote = 1;
    n.emoteTimer = 0.05f;
    n.idleClock = 7.0f;
    NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    EXPECT_EQ(n.emote, 0);
    EXPECT_FLOAT_EQ(n.idleClock, 7.0f);
    // Still showing: the pose is written.
    n.emote = 1;
    n.emoteTimer = 1.0f;
    NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    // The pose reads the timer after the tick has been taken off: 1 - 1/15 = 0.933, and 0.3 *
    // sin(2.5 * 0.933) is about 0.217. Taking the time off after the pose would fail here.
    EXPECT_NEAR(n.idleClock, 0.3f * std::sin(2.5f * (1.0f - NPC_STATUS_DT)), 1e-5f);
}

TEST_P(Status, SleepingVillagerIdleClockFallsByAFifthPerSecond) {
    NPC n = body(MobKind::Human, 3.5f, FEET, 3.5f);
    n.emote = 5;
    n.emoteTimer = 9999.0f;
    NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    const float first = n.idleClock;
    // The sleeping pose follows the emote timer itself: (9999 - 0.067 - 3) * 0.2 is about 1999.19.
    // As the timer falls by 1 a second, the clock falls by 0.2.
    EXPECT_NEAR(first, (9999.0f - NPC_STATUS_DT - 3.0f) * 0.2f, 0.01f);
    // Fifteen more ticks are one second, measured from the value after the first call so that the
    // starting offset drops out.
    for (int i = 0; i < 15; ++i) NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    EXPECT_NEAR(first - n.idleClock, 0.2f, 0.01f);
    EXPECT_EQ(n.emote, 5);
}

TEST_P(Status, ContentedCompanionPantsUntilAfraid) {
    NPC n = body(MobKind::Wolf, 3.5f, FEET, 3.5f);
    n.isCompanion = true;
    n.owner = 0;
    n.state = Idle;
    // Ten calm ticks add up to about 0.67 s of panting, which shows that the time grows by the
    // tick and is not set in one go.
    for (int i = 0; i < 10; ++i) NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    EXPECT_NEAR(n.pantTime, 10 * NPC_STATUS_DT, 1e-5f);
    EXPECT_GT(n.earLift, 0.0f);  // ears up, toward 0.2
    n.mood = 2;
    n.moodTimer = 5.0f;
    // One frightened tick is enough to put pantTime back to zero; it does not wind down. The ear
    // and crouch targets match those of the fleeing sheep in the table below.
    NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    EXPECT_EQ(n.pantTime, 0.0f);
    EXPECT_FLOAT_EQ(n.crouchTarget, 0.55f);
    EXPECT_FLOAT_EQ(n.earLiftTarget, -0.55f);
    // Another player's companion never pants.
    n.mood = 0;
    n.owner = 2;
    // The fright is over and only the owner differs from the first case, so a pantTime still at
    // zero comes from the ownership check.
    NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    EXPECT_EQ(n.pantTime, 0.0f);
}

// Each row sets one condition on a fresh NPC and checks the targets after a single tick. The sad
// sheep's ears show the use of blinkTimer: 0.12 * sin(1.1 * 1.0) is about 0.107.
TEST_P(Status, ExpressionTargetsByCondition) {
    struct Row {
        const char* what;
        MobKind kind;
        int32_t state;
        uint8_t mood;
        int emote;
        float tilt, ear, crouch;
    };
    const float keep = 9.0f;  // humanoids keep their ear target
    const Row rows[] = {
        {"sad sheep", MobKind::Sheep, Idle, 4, 0, -0.18f, 0.12f * std::sin(1.1f * 1.0f), 0.35f},
        {"startled sheep", MobKind::Sheep, Wander, 0, 6, 0.35f, -0.55f, 0.0f},
        {"happy sheep", MobKind::Sheep, Wander, 1, 0, 0.0f, 0.2f, -0.1f},
        {"fleeing sheep", MobKind::Sheep, Flee, 0, 0, 0.0f, -0.55f, 0.55f},
        {"angry goblin", MobKind::Goblin, Fight, 0, 0, -0.12f, keep, -0.2f},
    };
    for (const Row& r : rows) {
        NPC n = body(r.kind, 3.5f, FEET, 3.5f);
        n.state = r.state;
        n.mood = r.mood;
        n.moodTimer = r.mood ? 10.0f : 0.0f;
        n.emote = r.emote;
        n.emoteTimer = r.emote ? 10.0f : 0.0f;
        n.idleClock = 0.0f;
        // No ear target in the table comes near 9, so a goblin that still holds it proves that the
        // field was left alone, not rewritten with a similar value.
        n.earLiftTarget = keep;
        n.blinkTimer = 1.0f + NPC_STATUS_DT;  // 1.0 when the ears read it
        NPCManager::updateStatus(n, NPC_STATUS_DT, world);
        // The emote's pose may have moved idleClock; the tilt formulas then use it.
        if (r.emote == 0 && r.mood != 1) {
            EXPECT_NEAR(n.headTiltTarget, r.tilt, 1e-4f) << r.what;
        }
        EXPECT_NEAR(n.earLiftTarget, r.ear, 1e-4f) << r.what;
        EXPECT_NEAR(n.crouchTarget, r.crouch, 1e-4f) << r.what;
    }
}

// Both lanes have a block in the cell at x = 6, and only the material differs. A tick at speed 12
// covers 0.8, from 5.9 to 6.7, so the slide would end inside that cell.
TEST_P(Status, TumblerBouncesOffStoneAndSlidesThroughWater) {
    s.wall(6, 3, 6, 3, TOP, 2, B_STONE);
    s.wall(6, 7, 6, 7, TOP, 2, B_WATER);
    for (int z : {3, 7}) {
        NPC n = body(MobKind::Sheep, 5.9f, FEET, z + 0.5f);
        n.tumbling = true;
        n.tumbleTimer = 1.0f;
        n.tumbleVel = s.dir(1.0f, 0.0f);
        const float startX = s.local(n.pos).x;
        NPCManager::updateStatus(n, NPC_STATUS_DT, world);
        if (z == 3) {
            // A bounce turns the velocity round and gives up the whole step, so the sheep stays
            // exactly where it started.
            EXPECT_FLOAT_EQ(n.tumbleVel.x, -s.dir(1.0f, 0.0f).x) << "stone";
            EXPECT_FLOAT_EQ(s.local(n.pos).x, startX);
        } else {
            EXPECT_FLOAT_EQ(n.tumbleVel.x, s.dir(1.0f, 0.0f).x) << "water";
            EXPECT_NEAR(s.local(n.pos).x, startX + 12.0f * NPC_STATUS_DT, 1e-4f);
        }
        // The wobble depends on the time left and not on the movement, so the bounced and the
        // sliding sheep must show the same value.
        EXPECT_NEAR(n.idleClock, 0.4f * std::sin(25.0f * (1.0f - NPC_STATUS_DT)), 1e-4f);
    }
    // The tumble ends.
    NPC n = body(MobKind::Sheep, 3.5f, FEET, 10.5f);
    n.tumbling = true;
    n.tumbleTimer = 0.01f;
    NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    EXPECT_FALSE(n.tumbling);
    EXPECT_EQ(n.tumbleTimer, 0.0f);
    EXPECT_EQ(n.idleClock, 0.0f);
}

// A slow frame makes a long tick (up to a frame's 0.1 s on top of nearly a
// whole tick): the slide still bounces off a one-block wall rather than
// landing beyond it.
TEST_P(Status, LongTickSlideBouncesOffAOneBlockWall) {
    s.wall(6, 3, 6, 3, TOP, 2, B_STONE_BRICKS);
    // The three ticks cover 0.8, 1.2 and 2.0, which from 5.9 gives 6.7, 7.1 and 7.9. The wall
    // fills 6 to 7, so a test of the end point alone would catch the first and let the other two
    // pass through.
    for (const float dt : {NPC_STATUS_DT, 0.1f, 0.1f + NPC_STATUS_DT}) {
        for (const bool sidestep : {true, false}) {
            NPC n = body(MobKind::Goblin, 5.9f, FEET, 3.5f);
            // Sidestep and tumble keep their direction in different fields. The reference lets one
            // body of checks cover both, and it sees the reversal because it names the field and
            // not a copy.
            glm::vec3& dir = sidestep ? n.sidestepDir : n.tumbleVel;
            if (sidestep) {
                n.sidestepping = true;
                n.sidestepTimer = 0.5f;
            } else {
                n.tumbling = true;
                n.tumbleTimer = 1.0f;
            }
            dir = s.dir(1.0f, 0.0f);
            NPCManager::updateStatus(n, dt, world);
            const char* what = sidestep ? "sidestep" : "tumble";
            EXPECT_LT(s.local(n.pos).x, 6.0f) << what << " dt " << dt;
            EXPECT_FLOAT_EQ(dir.x, -s.dir(1.0f, 0.0f).x) << what << " dt " << dt;
        }
    }
    // A long slide in the open goes its whole way.
    NPC n = body(MobKind::Goblin, 5.9f, FEET, 10.5f);
    n.sidestepping = true;
    n.sidestepTimer = 0.5f;
    n.sidestepDir = s.dir(1.0f, 0.0f);
    NPCManager::updateStatus(n, 0.1f + NPC_STATUS_DT, world);
    // With no wall in the lane the same long tick must travel its full 2.0, to 7.9, so the bounce
    // check may not shorten a free slide.
    EXPECT_NEAR(s.local(n.pos).x, 5.9f + 12.0f * (0.1f + NPC_STATUS_DT), 1e-4f);
    EXPECT_FLOAT_EQ(n.sidestepDir.x, s.dir(1.0f, 0.0f).x);
}

TEST_P(Status, OneFrameInFireBurnsForTwoSecondsAtThreePerSecond) {
    s.set(3, TOP + 1, 3, B_FIRE);
    NPC n = body(MobKind::Sheep, 3.5f, FEET, 3.5f);
    n.hp = n.maxHp = 50.0f;
    NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    EXPECT_FLOAT_EQ(n.battleBurn, 2.0f);
    // The tick that lights the sheep only sets the timer; the loss starts with the next tick.
    EXPECT_FLOAT_EQ(n.hp, 50.0f);
    s.set(3, TOP + 1, 3, B_AIR);
    // Sixty ticks are 4 s, twice the burn, so the loss must stop by itself after 2 s * 3 = 6
    // points. One tick costs 0.2, and the tolerance of 0.21 allows for one tick more or less.
    for (int i = 0; i < 60; ++i) NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    // Six points, give or take the last frame's rounding of the 2 s.
    EXPECT_NEAR(n.hp, 44.0f, 0.21f);
    EXPECT_EQ(n.battleBurn, 0.0f);
    // Fire in the cell above the feet counts too.
    s.set(3, TOP + 2, 3, B_FIRE);
    NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    EXPECT_FLOAT_EQ(n.battleBurn, 2.0f);
}

// Fifteen ticks make one second, so the health lost is the rate per second. The rate is not just
// on or off: at 0.15 it is a third of the full 2 points, and at 0.1 and 0.4 it is nothing.
TEST_P(Status, SkeletonBurnsInTheOpenByDayOnly) {
    struct Row {
        const char* what;
        float t;
        bool roof;
        float lossPerSecond;
    };
    const Row rows[] = {
        {"open at 0.25", 0.25f, false, 2.0f},  {"roofed at noon", 0.25f, true, 0.0f},
        {"open at 0.15", 0.15f, false, 2.0f / 3.0f}, {"open at 0.1", 0.1f, false, 0.0f},
        {"open at 0.4", 0.4f, false, 0.0f},    {"open at night", 0.7f, false, 0.0f},
    };
    for (const Row& r : rows) {
        // The rows share one world, so the column is cleared past the roof height first. Otherwise
        // the roof of the second row would shade the rows after it.
        s.fill(0, TOP + 1, 0, 8, TOP + 12, 8, B_AIR);
        if (r.roof) s.set(3, TOP + 9, 3, B_STONE);  // eight above the feet
        world.sky.timeOfDay = r.t;
        NPC& n = put(MobKind::Skeleton, 3.5f, 3.5f);
        n.hp = n.maxHp = 100.0f;
        for (int i = 0; i < 15; ++i) m.burnInDaylight(n, NPC_STATUS_DT, world, eye(20.5f, 20.5f));
        EXPECT_NEAR(100.0f - n.hp, r.lossPerSecond, 1e-3f) << r.what;
    }
}

TEST_P(Status, FarHordeMemberDoesNotBurn) {
    world.sky.timeOfDay = 0.25f;
    NPC& n = put(MobKind::Goblin, 3.5f, 3.5f);
    n.hordeMember = true;
    n.hp = 10.0f;
    // The two calls differ only in the player's distance, 41 and then 39, so the cut-off for a
    // horde member lies between them.
    m.burnInDaylight(n, NPC_STATUS_DT, world, s.pt(3.5f + 41.0f, FEET, 3.5f));
    EXPECT_FLOAT_EQ(n.hp, 10.0f);
    m.burnInDaylight(n, NPC_STATUS_DT, world, s.pt(3.5f + 39.0f, FEET, 3.5f));
    EXPECT_LT(n.hp, 10.0f);
}

TEST_P(Status, SheepBurntToZeroDiesOnceAndIsGoneAfterTheTick) {
    NPC& n = put(MobKind::Sheep, 3.5f, 3.5f);
    const NpcId id = n.id;
    // A burning tick costs 3 / 15 = 0.2, so 0.1 health runs out in the first update. That same
    // update must also take the body off the list.
    n.hp = 0.1f;
    n.battleBurn = 2.0f;
    const glm::vec3 player = eye(10.5f, 10.5f);
    m.update(NPC_STATUS_DT, world, player, {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(m.find(id), nullptr);
    EXPECT_EQ(m.pendingNotices(), 1u);
    // The extra ticks show that the burn timer, which still had time on it, does not report the
    // death a second time.
    for (int i = 0; i < 5; ++i) m.update(NPC_STATUS_DT, world, player, {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(m.pendingNotices(), 1u);
}

TEST_P(Status, SkeletonBurntByDayDiesThroughKillNpc) {
    world.sky.timeOfDay = 0.3f;
    NPC& n = put(MobKind::Skeleton, 3.5f, 3.5f);
    n.hp = 0.05f;
    const NpcId id = n.id;
    m.updateNPC(n, NPC_STATUS_DT, world, eye(20.5f, 20.5f));
    // updateNPC marks the death but leaves the NPC in the list, so find still returns it here.
    // Taking it out belongs to the full update.
    EXPECT_TRUE(m.find(id)->dead);
    EXPECT_EQ(m.pendingNotices(), 1u);
}

// Every timer set here has 0.05 s left, less than a tick, so one call must end them all and undo
// their effects. The calmed wolf turns Hostile again and leaves the fight it was in.
TEST_P(Status, TimedEffectsRunDown) {
    NPC n = body(MobKind::Wolf, 3.5f, FEET, 3.5f);
    n.disposition = Neutral;
    n.state = Fight;
    n.calmTimer = 0.05f;
    n.mood = 3;
    n.moodTimer = 0.05f;
    n.tintFlashTimer = 0.05f;
    n.baseTint[0] = 0.2f;
    n.speedScale = 0.5f;
    n.noGravityTimer = 0.05f;
    n.stagger = 0.05f;
    NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    EXPECT_EQ(n.calmTimer, 0.0f);
    EXPECT_EQ(n.disposition, Hostile);
    EXPECT_EQ(n.state, Wander);
    EXPECT_EQ(n.mood, 0);
    EXPECT_EQ(n.tintFlashTimer, 0.0f);
    EXPECT_FLOAT_EQ(n.baseTint[0], 1.0f);
    // Unlike the timers, the speed comes back gradually, by 0.5 a second: one tick takes it from
    // 0.5 to about 0.533.
    EXPECT_NEAR(n.speedScale, 0.5f + 0.5f * NPC_STATUS_DT, 1e-6f);
    EXPECT_EQ(n.noGravityTimer, 0.0f);
    EXPECT_EQ(n.stagger, 0.0f);
}

TEST_P(Status, IdleAnimationPlaysAndRestsAgain) {
    rollsGive(3);
    NPC n = body(MobKind::Sheep, 3.5f, FEET, 3.5f);
    n.idleAnim = 3;
    n.idleAnimCountdown = 0.01f;
    n.state = Idle;
    NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    EXPECT_TRUE(n.idleAnimPlaying);
    EXPECT_EQ(n.emote, 9);
    int frames = 0;
    // The limit of 30 turns an animation that never ends into a failed check instead of an endless
    // loop. 1.4 s is 21 ticks, and one more is allowed for rounding.
    while (n.idleAnimPlaying && frames < 30) {
        NPCManager::updateStatus(n, NPC_STATUS_DT, world);
        ++frames;
    }
    EXPECT_GE(frames, 21);  // 1.4 s
    EXPECT_LE(frames, 22);
    EXPECT_FLOAT_EQ(n.idleAnimCountdown, 13.0f);  // 10 + 3 % 15 for an animal
    // A chasing NPC waits for calm before it starts.
    n.idleAnimCountdown = 0.0f;
    n.state = Chase;
    NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    EXPECT_FALSE(n.idleAnimPlaying);
}

TEST_P(Status, CompanionReactionShowsWhenItsDelayEnds) {
    NPC n = body(MobKind::Wolf, 3.5f, FEET, 3.5f);
    n.isCompanion = true;
    n.owner = 0;
    n.hp = 10.0f;
    n.maxHp = 40.0f;
    n.companionReaction = 4;
    // A delay of 0.1 s outlasts the first tick with about 0.03 s left and ends in the second, so
    // the reaction must still be pending in between.
    n.companionReactionTimer = 0.1f;
    NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    EXPECT_EQ(n.companionReaction, 4);
    NPCManager::updateStatus(n, NPC_STATUS_DT, world);
    EXPECT_EQ(n.companionReaction, 0);
    EXPECT_EQ(n.emote, 2);
    EXPECT_FLOAT_EQ(n.emoteTimer, 3.0f);
    EXPECT_FLOAT_EQ(n.hp, 12.0f);
}

INSTANTIATE_TEST_SUITE_P(BothSides, Status, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "mirrored" : "positive"; });

}  // namespace
