/*
 * Tests how NPC bodies move: walking, climbing, falling, swimming, hovering, knockback and the
 * lookup of the cells they touch. A test shapes a little terrain through s, makes an NPC with
 * body() and calls the static movement functions of NPCManager directly, so no decision making
 * runs between the ticks. Positions and directions go in through s.pt, s.dir and s.sx and come
 * back through local(), which lets one set of expected numbers serve both the positive and the
 * mirrored run. CellOf checks the rule from coordinate to cell alone, without a world.
 */
#include <cmath>
#include <limits>

#include "body_fixture.h"
#include "npc/body/body_plan.h"

namespace {

using Body = BodyWorld;
// TOP is the highest solid cell of the ground, so its upper face, where feet rest, lies one
// higher.
constexpr float FEET = BodyWorld::TOP + 1.0f;

// Runs the walk of a wandering NPC for `ticks` updates.
void walk(NPC& n, World& w, int ticks, glm::vec3 player = glm::vec3(1e6f)) {
    // The default player stands a million blocks away, so nothing that depends on the player's
    // distance can bend the walk.
    n.state = Wander;
    for (int i = 0; i < ticks; ++i) NPCManager::moveBody(n, NPCManager::moveSpeed(n), BodyWorld::DT, w, player);
}

// The walker starts 1.5 blocks before the ledge and has 60 ticks to reach x = 9.5. A wanderer
// stops within 0.4 of its target, so the check asks only for 8.5.
TEST_P(Body, WalkerClimbsAOneBlockLedge) {
    s.ground(4, -2, 12, 8, TOP + 1);  // higher ground from x = 4 on
    NPC n = body(MobKind::Human, 2.5f, FEET, 2.5f);
    n.target = s.pt(9.5f, FEET + 1.0f, 2.5f);
    walk(n, world, 60);
    const glm::vec3 p = local(n);
    EXPECT_GT(p.x, 8.5f);
    EXPECT_NEAR(p.y, FEET + 1.0f, 0.05f);
    EXPECT_TRUE(n.onGround);
    EXPECT_FALSE(embedded(n));
    EXPECT_EQ(s.get(4, TOP + 1, 2), B_STONE) << "a villager does not dig through stone";
}

// A step up needs something solid at the feet and room above it. Heights 1 and 2 pass because the
// cell at y + 2 is free; height 3 fills that cell, and height 0 gives nothing to climb.
TEST_P(Body, StepUpLooksPastTheSecondCellOfAWallWhoseFeetCellIsSolid) {
    const glm::vec3 at = s.pt(3.5f, FEET, 2.5f), east = s.dir(1, 0);
    struct Row {
        const char* what;
        int height;  // wall cells from the feet up
        bool canStep;
    };
    const Row rows[] = {
        {"one-block ledge", 1, true},
        {"two-block wall, free at y + 2", 2, true},
        {"three-block wall", 3, false},
        {"nothing ahead", 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The rows share one world: without this clearing the three-block wall would still stand
        // when the last row expects nothing ahead.
        s.fill(4, TOP + 1, 0, 4, TOP + 4, 5, B_AIR);
        if (r.height > 0) s.wall(4, 0, 4, 5, TOP, r.height);
        EXPECT_EQ(NPCManager::canStepUp(at, east, world), r.canStep);
    }
    // Against the two-block wall a walker on the ground jumps.
    s.fill(4, TOP + 1, 0, 4, TOP + 4, 5, B_AIR);
    s.wall(4, 0, 4, 5, TOP, 2);
    NPC n = body(MobKind::Wolf, 3.5f, FEET, 2.5f);
    n.onGround = true;
    n.state = Chase;
    n.target = s.pt(9.5f, FEET, 2.5f);
    // walkToward is called without applyPhysics after it, so the jump speed can be read at its
    // exact 8.5 before gravity takes any of it.
    NPCManager::walkToward(n, NPCManager::moveSpeed(n), DT, world);
    EXPECT_EQ(n.velY, 8.5f);
}

// The wall blocks x only. The push of 10 would carry the wolf into cell 4, so x stays at 3.5 and
// knockX goes to zero, while z still moves by the full 5 * DT.
TEST_P(Body, KnockbackIntoAWallZeroesOnlyTheBlockedAxis) {
    s.wall(4, -2, 4, 8, TOP, 3);
    NPC n = body(MobKind::Wolf, 3.5f, FEET, 2.5f);
    n.onGround = true;
    // sx() gives the sign for z as well as x, because the mirrored run flips both axes.
    n.knockX = 10.0f * s.sx();
    n.knockZ = 5.0f * s.sx();
    NPCManager::applyPhysics(n, DT, world);
    EXPECT_EQ(n.knockX, 0.0f);
    // The factor is 0.05 to the power DT, as e^-2.9957323 is 0.05: a push keeps a twentieth of
    // itself after one second. The decay comes after the move, which is why z above travels with
    // the undiminished 5.
    EXPECT_NEAR(n.knockZ, 5.0f * s.sx() * std::exp(-2.9957323f * DT), 1e-4f);
    EXPECT_NEAR(local(n).x, 3.5f, 1e-5f);
    EXPECT_NEAR(local(n).z, 2.5f + 5.0f * DT, 1e-4f);
    EXPECT_NEAR(local(n).y, FEET, 1e-4f);
    // A weak push dies out.
    n.knockZ = 0.05f;
    // Decay alone would only shrink 0.05 and never reach zero, so an exact zero shows that small
    // pushes are cut off.
    NPCManager::applyPhysics(n, DT, world);
    EXPECT_EQ(n.knockZ, 0.0f);
}

// Blows landed in one slow frame add up, and the tick after it is long: the
// knockback still stops at a one-block wall rather than passing through it.
TEST_P(Body, KnockbackOfALongTickStopsAtAOneBlockWall) {
    s.wall(5, -2, 5, 8, TOP, 3);
    // Half the width is taken off so that the goblin's front face stands at 4.9, a tenth of a
    // block short of the wall at 5.
    const float start = 4.9f - 0.5f * mobDesc(MobKind::Goblin).width;
    for (const float knock : {8.0f, 16.0f, 24.0f}) {
        // At knock 24 the extra 0.1 s alone is worth 2.4 blocks, more than the wall is thick, so
        // looking only at the end point of the move would find free space behind it.
        for (const float dt : {DT, 0.1f + DT}) {
            NPC n = body(MobKind::Goblin, start, FEET, 2.5f);
            n.onGround = true;
            n.knockX = knock * s.sx();
            NPCManager::applyPhysics(n, dt, world);
            // The expected place is the start itself: a blocked push does not even close the
            // remaining tenth of a block.
            EXPECT_NEAR(local(n).x, start, 1e-5f) << "knock " << knock << " dt " << dt;
            EXPECT_EQ(n.knockX, 0.0f) << "knock " << knock << " dt " << dt;
        }
    }
}

// Swamp water counts as the water blob's own liquid although it is another block, and one cell of
// it is enough. A blob that survives must also have come to rest within the 40 ticks.
TEST_P(Body, BlobsMeltIntoTheirOwnLiquidOnly) {
    s.pond(10, 10, 14, 14, TOP, 3, B_WATER);
    s.lavaPool(18, 10, 22, 14, TOP, 3);
    s.pond(24, 10, 28, 14, TOP, 1, B_SWAMP_WATER);
    struct Row {
        const char* what;
        MobKind kind;
        float x;
        bool dies;
    };
    const Row rows[] = {
        {"water blob into water", MobKind::WaterBlob, 12.5f, true},
        {"lava blob into water", MobKind::LavaBlob, 12.5f, false},
        {"lava blob into lava", MobKind::LavaBlob, 20.5f, true},
        {"water blob on stone", MobKind::WaterBlob, 3.5f, false},
        {"water blob onto swamp water", MobKind::WaterBlob, 26.5f, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The three pools share the z range 10 to 14, so z = 12.5 is the middle of each and x
        // alone picks the pool or the bare stone.
        NPC n = body(r.kind, r.x, FEET + 0.5f, 12.5f);
        for (int i = 0; i < 40 && !n.dead; ++i) NPCManager::applyPhysics(n, DT, world);
        EXPECT_EQ(n.dead, r.dies);
        if (!r.dies) EXPECT_TRUE(n.onGround);
    }
}

// The blob begins at its resting height, 0.05 above the ground, so the test looks for drift: 45
// ticks of gravity and landing may not move it by more than 1e-4.
TEST_P(Body, ABlobRestingAtTheSlowTickStaysOnTheGround) {
    NPC n = body(MobKind::LavaBlob, 3.5f, FEET + 0.05f, 3.5f);
    for (int i = 0; i < 45; ++i) NPCManager::applyPhysics(n, DT, world);
    EXPECT_NEAR(local(n).y, FEET + 0.05f, 1e-4f);
    EXPECT_TRUE(n.onGround);
    EXPECT_GT(n.blobSquash, -DT);  // squash counts down to about 0 and stays there
}

TEST_P(Body, AFishBobsBelowItsSurfaceFallsOutOfWaterAndStays) {
    s.pond(10, 10, 14, 14, TOP, 6);
    NPC fish = body(MobKind::Fish, 12.5f, TOP - 3.0f, 12.5f);
    for (int i = 0; i < 90; ++i) NPCManager::applyPhysics(fish, DT, world);
    EXPECT_TRUE(fish.inWater);
    // The surface is the top face of cell TOP, at TOP + 1, so the fish settles 1.5 blocks below it
    // after rising from TOP - 3.
    EXPECT_NEAR(local(fish).y, TOP - 0.5f, 0.01f);
    EXPECT_EQ(fish.velY, 0.0f);

    NPC dry = body(MobKind::Fish, 3.5f, FEET + 4.0f, 3.5f);
    for (int i = 0; i < 30; ++i) NPCManager::applyPhysics(dry, DT, world);
    EXPECT_FALSE(dry.inWater);
    EXPECT_TRUE(dry.onGround);
    EXPECT_NEAR(local(dry).y, FEET, 0.05f);
    // The raw position is kept instead of local(), because the later comparison is exact: a
    // stranded fish must not creep at all.
    const float landed = dry.pos.y;
    for (int i = 0; i < 30; ++i) NPCManager::applyPhysics(dry, DT, world);
    EXPECT_EQ(dry.pos.y, landed);
}

// A swimmer wandering toward a target on the shore stops at the water's
// edge: it never hops out onto the land (nor above its surface), and the
// blocked way tells the wanderer to pick again.
TEST_P(Body, SwimmersKeepToTheWater) {
    // The water fills cells TOP - 5 to TOP, which puts the sand floor at TOP - 6, the layer read
    // again at the end.
    s.pond(5, 5, 25, 25, TOP, 6);
    for (MobKind k : {MobKind::Fish, MobKind::Clownfish, MobKind::Shark, MobKind::MantaRay, MobKind::Stingray}) {
        SCOPED_TRACE(static_cast<int>(k));
        NPC f = body(k, 15.5f, TOP - 2.0f, 15.5f);
        bool refused = false;
        // 1500 ticks at 60 per target give 25 targets. With t = 130, t / 60 is 2, so the target is
        // x = 12, z = 16; over the run x goes from 2 to 32 and z from 2 to 30, past the pond's rim
        // at 5 and 25.
        for (int t = 0; t < 1500; ++t) {
            // Targets on the land around the pond, each for four seconds.
            f.target = s.pt(2.0f + static_cast<float>(t / 60 % 7) * 5.0f, TOP + 1.0f,
                            2.0f + static_cast<float>(t / 60 % 5) * 7.0f);
            // Set on every tick, so that no change of state during a move can end the wandering
            // early.
            f.state = Wander;
            // One refusal in any tick is enough, and |= still calls moveBody after the first one,
            // where || would skip it.
            refused |= NPCManager::moveBody(f, NPCManager::moveSpeed(f), DT, world, glm::vec3(1e6f)).failed;
            const glm::vec3 p = local(f);
            ASSERT_TRUE(f.inWater) << "tick " << t << " at " << p.x << ", " << p.y << ", " << p.z;
            ASSERT_LT(p.y, TOP + 1.0f) << "above the surface at tick " << t;
            ASSERT_FALSE(embedded(f));
        }
        EXPECT_TRUE(refused) << "the shore never blocked the way";
    }
    for (int x = 5; x <= 25; ++x)
        for (int z = 5; z <= 25; ++z) ASSERT_EQ(s.get(x, TOP - 6, z), B_SAND) << "a swimmer dug the pond's floor";
}

TEST_P(Body, AWalkerWadingInAShallowPondStandsOnItsFloor) {
    // Both cells are emptied first, then the pond puts water in the upper one and sand in the
    // lower, so the floor's face lies at y = TOP.
    s.fill(10, TOP - 1, 10, 14, TOP, 14, B_AIR);
    s.pond(10, 10, 14, 14, TOP, 1);  // water at the ground's top cell, sand under it
    NPC n = body(MobKind::Human, 12.5f, TOP + 0.0f, 12.5f);
    for (int i = 0; i < 45; ++i) NPCManager::applyPhysics(n, DT, world);
    EXPECT_TRUE(n.inWater);
    EXPECT_GE(local(n).y, TOP - 1e-3f);
    EXPECT_FALSE(embedded(n));
}

// Water is not ground to hover over: the sea bird has the surface 3 blocks below it and the pond's
// floor 28 below, and must keep its height exactly. Over stone the crow comes down from TOP + 12.
TEST_P(Body, ABirdOverDeepWaterKeepsItsHeightAndOverGroundHovers) {
    s.pond(10, 10, 14, 14, TOP, 25);
    NPC sea = body(MobKind::Bird, 12.5f, TOP + 4.0f, 12.5f);
    sea.animPhase = 1.0f;
    for (int i = 0; i < 150; ++i) NPCManager::applyPhysics(sea, DT, world);
    EXPECT_EQ(local(sea).y, TOP + 4.0f);
    EXPECT_FALSE(sea.onGround);

    NPC land = body(MobKind::Crow, 3.5f, TOP + 12.0f, 3.5f);
    land.animPhase = 1.0f;
    for (int i = 0; i < 150; ++i) NPCManager::applyPhysics(land, DT, world);
    // With animPhase held at 1 the bob is 0.4 * sin(0.5), about 0.19, on top of a hover height 2.5
    // above the ground's face, so the crow ends near TOP + 3.69.
    EXPECT_NEAR(local(land).y, TOP + 3.5f + 0.4f * std::sin(0.5f), 0.01f);
}

TEST_P(Body, ALongFallAtTheSlowTickLandsOnTheFloorNotInIt) {
    for (MobKind k : {MobKind::Bunny, MobKind::Human, MobKind::Ant, MobKind::Fish}) {
        SCOPED_TRACE(mobDesc(k).name);
        NPC n = body(k, 3.5f, FEET + 30.0f, 3.5f);
        // The loop ends on the very tick of landing, so a body left inside the floor is caught
        // before a later tick could push it out.
        for (int i = 0; i < 60 && !n.onGround; ++i) NPCManager::applyPhysics(n, DT, world);
        EXPECT_TRUE(n.onGround);
        EXPECT_NEAR(local(n).y, FEET, 0.05f);
        EXPECT_GE(local(n).y, FEET);
        EXPECT_FALSE(embedded(n));
    }
}

TEST_P(Body, CellsOfAnUnloadedChunkAreFreeAndLoadedOnesAreRead) {
    // A free unloaded cell would let a body fall through it. It is updateNPC that holds an NPC
    // back there, as AnNpcOverAColumnNotLoadedWaitsForItsGround in the brain tests checks.
    EXPECT_FALSE(NPCManager::collidesWithWorld(s.pt(1000.5f, 10.0f, 1000.5f), 0.3f, 1.8f, world));
    EXPECT_TRUE(NPCManager::collidesWithWorld(s.pt(3.5f, TOP - 0.5f, 3.5f), 0.3f, 1.8f, world));
    EXPECT_FALSE(NPCManager::collidesWithWorld(s.pt(3.5f, FEET, 3.5f), 0.3f, 1.8f, world));
    // A box reaching into the next cell finds it (below zero too: floor, not truncation).
    s.set(4, TOP + 1, 3, B_STONE);
    // 0.3 is half the box's width: 3.75 + 0.3 = 4.05 reaches into cell 4, while 3.5 + 0.3 = 3.8 in
    // the next check stays in cell 3.
    EXPECT_TRUE(NPCManager::collidesWithWorld(s.pt(3.75f, FEET, 3.5f), 0.3f, 1.8f, world));
    EXPECT_FALSE(NPCManager::collidesWithWorld(s.pt(3.5f, FEET, 3.5f), 0.3f, 1.8f, world));
    // Non-solid kinds are passed through; heights outside the world are free.
    s.set(4, TOP + 1, 3, B_WATER);
    EXPECT_FALSE(NPCManager::collidesWithWorld(s.pt(3.75f, FEET, 3.5f), 0.3f, 1.8f, world));
    EXPECT_FALSE(NPCManager::collidesWithWorld(s.pt(3.5f, 256.0f, 3.5f), 0.3f, 1.8f, world));
}

TEST_P(Body, HeldJumpClimbsAWallWhileEnergyAndHeadroomLast) {
    s.wall(4, -2, 4, 8, TOP, 2, B_BRICKS);  // nothing breaks bricks
    NPC n = body(MobKind::Goat, 3.5f, FEET + 0.5f, 2.5f);
    n.state = Chase;
    // Off the ground there is no ordinary jump to take, so the speed of 8.5 must come from the
    // held one.
    n.onGround = false;
    n.jumpEnergy = 1.0f;
    n.target = s.pt(9.5f, FEET, 2.5f);
    NPCManager::walkToward(n, NPCManager::moveSpeed(n), DT, world);
    EXPECT_TRUE(n.jumpHeld);
    EXPECT_EQ(n.velY, 8.5f);
    EXPECT_FLOAT_EQ(n.jumpHoldTimer, 0.15f);
    // With no energy left the held jump is not started.
    NPC tired = body(MobKind::Goat, 3.5f, FEET + 0.5f, 2.5f);
    tired.state = Chase;
    tired.jumpEnergy = 0.0f;
    tired.target = n.target;
    NPCManager::walkToward(tired, NPCManager::moveSpeed(tired), DT, world);
    EXPECT_FALSE(tired.jumpHeld);
}

// Both functions answer whether they took over the movement for this tick. They decline for a
// goblin outside the horde and for a captive dragon that is the player's companion.
TEST_P(Body, FarHordeMemberMarchesAndCaptiveDragonOnlyFalls) {
    NPC g = body(MobKind::Goblin, 3.5f, FEET, 3.5f);
    g.hordeMember = true;
    const glm::vec3 player = s.pt(3.5f, FEET, 63.5f);
    ASSERT_TRUE(NPCManager::moveFarHordeMember(g, DT, world, player));
    EXPECT_EQ(g.state, Chase);
    EXPECT_NEAR(local(g).y, FEET, 1e-5f) << "the ground cell holds it up";
    // The march goes at 0.7 of the walking speed, straight toward the player 60 blocks off in z.
    EXPECT_NEAR(local(g).z, 3.5f + 0.7f * mobDesc(MobKind::Goblin).walkSpeed * DT, 1e-4f);
    g.hordeMember = false;
    EXPECT_FALSE(NPCManager::moveFarHordeMember(g, DT, world, player));

    NPC d = body(MobKind::Dragon, 3.5f, FEET + 3.0f, 3.5f);
    d.captive = true;
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(NPCManager::moveCaptiveDragon(d, DT, world));
    EXPECT_TRUE(d.onGround);
    EXPECT_GE(local(d).y, FEET);
    NPC pet = body(MobKind::Dragon, 3.5f, FEET + 3.0f, 3.5f);
    pet.captive = true;
    pet.isCompanion = true;
    pet.owner = 0;
    pet.dragonTimer = 0.1f;
    EXPECT_FALSE(NPCManager::moveCaptiveDragon(pet, DT, world));
    // The second call takes the timer past its end: at 15 ticks a second 0.1 falls to about 0.033
    // and would then go negative, but it has to stop at exactly zero.
    EXPECT_FALSE(NPCManager::moveCaptiveDragon(pet, DT, world));
    EXPECT_EQ(pet.dragonTimer, 0.0f);
    EXPECT_EQ(local(pet).y, FEET + 3.0f);
}

TEST_P(Body, ABlobSlidesAtThePlayerWithinRange) {
    NPC b = body(MobKind::WaterBlob, 3.5f, FEET + 0.05f, 3.5f);
    const glm::vec3 x0 = local(b);
    NPCManager::moveBlob(b, DT, world, s.pt(13.5f, FEET, 3.5f));
    EXPECT_NEAR(local(b).x - x0.x, mobDesc(MobKind::WaterBlob).walkSpeed * DT, 1e-4f);
    const glm::vec3 x1 = local(b);
    NPCManager::moveBlob(b, DT, world, s.pt(63.5f, FEET, 3.5f));  // beyond 30 blocks
    // Out of range the blob's x must be untouched, hence the exact comparison.
    EXPECT_EQ(local(b).x, x1.x);
}

// A hop is given in the frame in which animPhase crosses its mark, so each phase starts just short
// of it: the bunny lacks about 0.042 and the kangaroo about 0.012.
TEST_P(Body, GaitsAndClocks) {
    NPC bunny = body(MobKind::Bunny, 3.5f, FEET, 3.5f);
    bunny.onGround = true;
    bunny.state = Flee;
    bunny.animPhase = 3.1f;  // just below pi: this frame crosses it
    NPCManager::gaitMoving(bunny, DT, glm::vec3(1e6f));
    EXPECT_EQ(bunny.velY, 5.8f);
    NPC roo = body(MobKind::Kangaroo, 3.5f, FEET, 3.5f);
    roo.onGround = true;
    roo.state = Wander;
    roo.animPhase = 4.7f;  // just below 3 pi / 2
    NPCManager::gaitMoving(roo, DT, glm::vec3(1e6f));
    EXPECT_EQ(roo.velY, 7.0f);
    NPC horse = body(MobKind::Horse, 3.5f, FEET, 3.5f);
    horse.animPhase = 1.0f;
    NPCManager::gaitIdle(horse, DT, glm::vec3(1e6f));
    EXPECT_FLOAT_EQ(horse.animPhase, 0.82f);

    NPC sheep = body(MobKind::Sheep, 3.5f, FEET, 3.5f);
    sheep.state = Idle;
    // The clocks run even while the sheep stands idle. They start at zero, so after one update
    // each shows its own rate times DT.
    NPCManager::moveBody(sheep, 2.0f, DT, world, glm::vec3(1e6f));
    EXPECT_FLOAT_EQ(sheep.idleClock, DT);
    EXPECT_FLOAT_EQ(sheep.tailPhase, 2.5f * DT);
    EXPECT_FLOAT_EQ(sheep.walkPhase, 3.0f * DT);
    EXPECT_FLOAT_EQ(sheep.legPhase[7], mobDesc(MobKind::Sheep).animRate * DT);
}

TEST_P(Body, AWandererArrivesWithinFourTenthsOfABlock) {
    NPC n = body(MobKind::Sheep, 3.5f, FEET, 3.5f);
    // The offset is 0.3 by 0.2, a distance of about 0.36, just inside the 0.4 that counts as
    // arrived, so no step is taken.
    n.target = s.pt(3.8f, FEET, 3.7f);
    n.state = Wander;
    const NPCManager::WalkStep r = NPCManager::moveBody(n, 2.0f, DT, world, glm::vec3(1e6f));
    EXPECT_TRUE(r.arrived);
    EXPECT_FALSE(r.failed);
    EXPECT_NEAR(local(n).x, 3.5f, 1e-5f);
}

// The cell of a coordinate is its floor, below zero too and at every size a
// float holds; beyond the int range, and for what is not a number, it lands
// far outside every loaded chunk.
TEST(CellOf, IsTheFloorEverywhereAndFarOutBeyondTheIntRange) {
    struct Case {
        float v;
        int cell;
    };
    // 8388607.5 is the largest float with a fraction, so past it the floor is the value itself. Up
    // to 2.0e9 the result is the floor; beyond that it is held at the bound, so 3.0e9 gives
    // 2000000000, and NaN goes to the low end.
    const Case cases[] = {
        {0.0f, 0},
        {-0.0f, 0},
        {1e-45f, 0},
        {-1e-45f, -1},
        {-1e-7f, -1},
        {0.999999f, 0},
        {-0.999999f, -1},
        {1.0f, 1},
        {-1.0f, -1},
        {-1.5f, -2},
        {255.99998f, 255},
        {-255.99998f, -256},
        {8388607.5f, 8388607},
        {-8388607.5f, -8388608},
        {16777216.0f, 16777216},
        {-16777218.0f, -16777218},
        {1.9e9f, 1900000000},
        {-1.9e9f, -1900000000},
        {2.0e9f, 2000000000},
        {-2.0e9f, -2000000000},
        {3.0e9f, 2000000000},
        {-3.0e9f, -2000000000},
        {std::numeric_limits<float>::infinity(), 2000000000},
        {-std::numeric_limits<float>::infinity(), -2000000000},
        {std::numeric_limits<float>::quiet_NaN(), -2000000000},
    };
    for (const Case& c : cases) EXPECT_EQ(cellOf(c.v), c.cell) << c.v;
    // Every step of a sixty-fourth across a few cells either side of zero, and
    // both neighbours of every whole number up to the float's last fraction.
    for (int k = -512; k <= 512; ++k) {
        // Sixty-fourths are exact in a float, so std::floor sees precisely the intended value; k
        // covers -8 to 8.
        const float v = static_cast<float>(k) / 64.0f;
        EXPECT_EQ(cellOf(v), static_cast<int>(std::floor(v))) << v;
    }
    // w doubles from 1 to 8388608. For that last one the neighbours are 8388607.5 and 8388609,
    // where the step between floats changes from a half to a whole.
    for (float w = 1.0f; w < 16777216.0f; w *= 2.0f)
        for (const float v : {w, -w, std::nextafter(w, 0.0f), std::nextafter(-w, 0.0f), std::nextafter(w, 2.0f * w),
                              std::nextafter(-w, -2.0f * w)})
            EXPECT_EQ(cellOf(v), static_cast<int>(std::floor(v))) << v;
}

// Each TEST_P above runs twice. A failure in the mirrored run alone points at a sign or at
// rounding below zero.
INSTANTIATE_TEST_SUITE_P(BothSides, Body, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "mirrored" : "positive"; });

}  // namespace
