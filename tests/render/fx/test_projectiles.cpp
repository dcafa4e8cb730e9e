// Projectile spawning, refusals, caps and one frame of flight at a time.
#include <cmath>
#include <limits>

#include "fx_fixture.h"
#include "core/game_globals.h"
#include "npc/npc_manager.h"
#include "support/world_fixture.h"

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();
const glm::vec3 FORWARD(0.0f, 0.0f, 1.0f);

// Copies a fresh NPC into the manager and fails the test if admit refuses it. The reference is to
// the last element of m.npcs, so set fields through it before adding the next NPC, as the
// companion and dead cases below do.
NPC& addNpc(NPCManager& m, glm::vec3 pos, MobKind kind = MobKind::Sheep) {
    NPC n;
    n.kind = kind;
    n.pos = pos;
    EXPECT_NE(m.admit(n), NO_NPC);
    return m.npcs.back();
}

// A projectile already in flight, placed exactly.
Projectile flying(glm::vec3 pos, glm::vec3 vel, ProjType type = 1) {
    // Skips spawnProjectile, so the position is not pushed half a block along the direction and
    // the velocity may be zero, which lets a contact be tested with a shot at rest. Radius and
    // homing follow the type as spawning sets them; fields not set here, such as life and damage,
    // keep the struct's defaults.
    Projectile p;
    p.pos = pos;
    p.vel = vel;
    p.type = type;
    p.radius = type == 0 ? 0.15f : 0.35f;
    p.homing = type == 3;
    return p;
}

using Projectiles = FxTest;

// The first direction has length 2, yet the velocity must come out as the speed, 45, and the start
// as z 3 + 0.5 = 3.5; without normalising, both would be doubled.
TEST_F(Projectiles, SpawnStartsHalfABlockOutWithTheTypesRadius) {
    ASSERT_TRUE(spawnProjectile({1, 2, 3}, {0, 0, 2}, 0, 45.0f, 7.0f, 1.5f));  // dir is normalised
    ASSERT_TRUE(spawnProjectile({0, 0, 0}, FORWARD, 3, 20.0f, 5.0f, 1.0f));
    ASSERT_EQ(g_projectiles.size(), 2u);
    // Taken only after both spawns, since a growing list may move its elements.
    const Projectile& arrow = g_projectiles[0];
    EXPECT_EQ(arrow.pos, glm::vec3(1, 2, 3.5f));
    EXPECT_EQ(arrow.vel, glm::vec3(0, 0, 45));
    EXPECT_EQ(arrow.radius, 0.15f);
    EXPECT_EQ(arrow.life, 4.0f);
    EXPECT_EQ(arrow.damage, 7.0f);
    EXPECT_EQ(arrow.param, 1.5f);
    EXPECT_FALSE(arrow.homing);
    EXPECT_EQ(arrow.spareAxis, glm::vec3(0, 1, 0));
    EXPECT_EQ(g_projectiles[1].radius, 0.35f);
    EXPECT_TRUE(g_projectiles[1].homing);
}

// Each case spoils one argument of an otherwise valid call, so a refusal can be traced to that
// argument. The direction of length 5e-5 is not zero but still too short to normalise, and 12 is
// the first type past the valid 0 to 11.
TEST_F(Projectiles, RefusedArgumentsCreateNothingAndLeaveHealthFinite) {
    const struct {
        const char* what;
        glm::vec3 pos, dir;
        ProjType type;
        float speed, damage, param;
    } cases[] = {
        {"zero direction", {0, 1, 0}, {0, 0, 0}, 1, 20, 5, 1},
        {"direction too short", {0, 1, 0}, {0, 0, 5e-5f}, 1, 20, 5, 1},
        {"type 200", {0, 1, 0}, FORWARD, 200, 20, 5, 1},
        {"type -1", {0, 1, 0}, FORWARD, -1, 20, 5, 1},
        {"type 12", {0, 1, 0}, FORWARD, 12, 20, 5, 1},
        {"NaN damage", {0, 1, 0}, FORWARD, 1, 20, NaN, 1},
        {"infinite damage", {0, 1, 0}, FORWARD, 1, 20, INF, 1},
        {"-infinite damage", {0, 1, 0}, FORWARD, 1, 20, -INF, 1},
        {"NaN speed", {0, 1, 0}, FORWARD, 1, NaN, 5, 1},
        {"infinite speed", {0, 1, 0}, FORWARD, 1, INF, 5, 1},
        {"NaN charge", {0, 1, 0}, FORWARD, 1, 20, 5, NaN},
        {"NaN position", {NaN, 1, 0}, FORWARD, 1, 20, 5, 1},
        {"infinite position", {0, INF, 0}, FORWARD, 1, 20, 5, 1},
        {"NaN direction", {0, 1, 0}, {0, NaN, 1}, 1, 20, 5, 1},
        {"infinite direction", {0, 1, 0}, {0, 0, INF}, 1, 20, 5, 1},
    };
    NPCManager m;
    // The creatures stand at z 0.5 to 1.7 with their chest points, one block above pos, at the
    // shots' height of 1. A shot wrongly let in at speed 20 covers about 3.3 blocks in the ten
    // frames below, so it would meet them and carry a bad damage into hp.
    for (int i = 0; i < 5; ++i) addNpc(m, {0, 0, 0.5f + 0.3f * i});
    // A hit does what the combat rules do first: take the damage from health.
    g_projectileHooks.hitCreature = [](Projectile& p, NPC& n, size_t) { n.hp -= p.damage; };
    for (const auto& c : cases) {
        EXPECT_FALSE(spawnProjectile(c.pos, c.dir, c.type, c.speed, c.damage, c.param)) << c.what;
        EXPECT_TRUE(g_projectiles.empty()) << c.what;
        for (int frame = 0; frame < 10; ++frame) stepProjectiles(g_projectiles, 1.0f / 60.0f, nullptr, &m);
    }
    // A ready-made projectile goes in through addProjectile, which has to refuse bad values by
    // itself because spawnProjectile's arguments are not involved.
    Projectile bad = flying({0, 0, 0}, FORWARD);
    bad.damage = NaN;
    EXPECT_FALSE(addProjectile(bad));
    EXPECT_TRUE(g_projectiles.empty());
    for (const NPC& n : m.npcs) EXPECT_TRUE(std::isfinite(n.hp));
}

// Damage doubles as a serial number. Five shots over the cap push out numbers 0 to 4, so the front
// is 5 and the back MAX_PROJECTILES + 4; a spawn at the cap still reports success.
TEST_F(Projectiles, AtTheCapTheOldestGo) {
    for (size_t i = 0; i < MAX_PROJECTILES + 5; ++i)
        ASSERT_TRUE(spawnProjectile({0, 0, 0}, FORWARD, 1, 10.0f, static_cast<float>(i), 1.0f));
    ASSERT_EQ(g_projectiles.size(), MAX_PROJECTILES);
    EXPECT_EQ(g_projectiles.front().damage, 5.0f);
    EXPECT_EQ(g_projectiles.back().damage, static_cast<float>(MAX_PROJECTILES + 4));
}

TEST_F(Projectiles, GravityByType) {
    const struct {
        ProjType type;
        float gravity;
    } cases[] = {{0, 9.8f}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0},
                 {7, 0},    {8, 4}, {9, 12}, {10, 0}, {11, 0}};
    for (const auto& c : cases) {
        std::vector<Projectile> list{flying({0, 100, 0}, {0, 0, 30}, c.type)};
        // With no world and no NPCs there is nothing to hit, so only flight is measured. Vertical
        // speed starts at 0, so one step leaves it at -gravity * 0.1: -0.4 for type 8, -1.2 for
        // type 9.
        stepProjectiles(list, 0.1f, nullptr, nullptr);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_NEAR(list[0].vel.y, -c.gravity * 0.1f, 1e-5f) << "type " << c.type;
    }
}

TEST_F(Projectiles, ALevelArrowFallsUnderGravityAndLivesFourSeconds) {
    ASSERT_TRUE(spawnProjectile({0, 200, 0}, FORWARD, 0, 45.0f, 5.0f, 1.0f));
    for (int frame = 0; frame < 60; ++frame) stepProjectiles(g_projectiles, 1.0f / 60.0f, nullptr, nullptr);
    ASSERT_EQ(g_projectiles.size(), 1u);
    const Projectile& a = g_projectiles[0];
    EXPECT_NEAR(a.vel.y, -9.8f, 1e-3f);
    // Summing sixty steps gives 4.98 if speed is updated before position and 4.82 if after; the
    // tolerance of 0.1 admits both.
    EXPECT_NEAR(200.0f - a.pos.y, 4.9f, 0.1f);  // about half g t^2
    EXPECT_NEAR(a.pos.z, 0.5f + 45.0f, 1e-3f);
    // This brings the total to 239 frames, 3.98 s, just short of the 4 s life. The double frame
    // after it ends at 4.02 s, so rounding in the summed time cannot decide either check.
    for (int frame = 60; frame < 239; ++frame) stepProjectiles(g_projectiles, 1.0f / 60.0f, nullptr, nullptr);
    EXPECT_EQ(g_projectiles.size(), 1u);
    stepProjectiles(g_projectiles, 2.0f / 60.0f, nullptr, nullptr);
    EXPECT_TRUE(g_projectiles.empty());
}

// Most targets have y -1, which puts their chest points at the shot's own height, so the pull is
// purely sideways and the sign of v.x tells which one was chosen. The swapped pair shows that a
// tie goes to list order, not to a side.
TEST_F(Projectiles, HomingTurnsTowardTheNearestWithoutChangingSpeed) {
    const struct {
        const char* what;
        std::vector<glm::vec3> npcs;
        float expectTurn;  // sign of the sideways velocity after one step, 0 straight
    } cases[] = {
        {"one to the right", {{10, -1, 0}}, 1},
        {"nearer wins", {{-20, -1, 0}, {10, -1, 0}}, 1},
        {"equal distance: the earlier", {{-10, -1, 0}, {10, -1, 0}}, -1},
        {"equal distance, swapped", {{10, -1, 0}, {-10, -1, 0}}, 1},
        {"none within 30", {{31, 0, 0}, {0, 0, -30.5f}}, 0},
        {"exactly 30 is out", {{30, 0, 0}}, 0},
    };
    for (const auto& c : cases) {
        NPCManager m;
        for (const glm::vec3& p : c.npcs) addNpc(m, p);
        std::vector<Projectile> list{flying({0, 0, 0}, {0, 0, 20}, 3)};
        list[0].pos = {0, 0, 0};
        const float dt = 0.05f;
        stepProjectiles(list, dt, nullptr, &m);
        ASSERT_EQ(list.size(), 1u) << c.what;
        const glm::vec3 v = list[0].vel;
        EXPECT_NEAR(glm::length(v), 20.0f, 1e-3f) << c.what;
        if (c.expectTurn == 0.0f) {
            // Compared exactly: with no target the velocity must be left alone, not blended or
            // normalised again.
            EXPECT_EQ(v, glm::vec3(0, 0, 20)) << c.what;
        } else {
            EXPECT_GT(v.x * c.expectTurn, 0.0f) << c.what;
            // Rate 3: the blend weight is 3 dt toward the target.
            const glm::vec3 toward = glm::normalize(c.expectTurn * glm::vec3(10, 0, 0) - glm::vec3(0, 0, 0));
            // The weight is 3 * 0.05 = 0.15, so the mix (0.15, 0, 0.85) scaled back to speed 20
            // gives about (3.48, 0, 19.70) for a target on the right. The target direction is
            // taken from the origin, so steering has to come before the move in a step.
            const glm::vec3 expect = glm::normalize(glm::vec3(0, 0, 1) * (1 - 3 * dt) + toward * (3 * dt)) * 20.0f;
            if (std::string(c.what) != "nearer wins") {
                EXPECT_NEAR(v.x, expect.x, 1e-3f) << c.what;
                EXPECT_NEAR(v.z, expect.z, 1e-3f) << c.what;
            }
        }
    }
}

// One shot rests inside the stone and the other on the creature's chest point, so both would hit
// at once. With 0.01 s of life and a step of 0.02 s they must expire before contacts are looked
// at.
TEST_F(Projectiles, ALifeEndingInTheFrameOfAHitHasNoEffect) {
    World w(WorldThreads::None);
    poke(w, 0, 10, 0, B_STONE);
    NPCManager m;
    addNpc(m, {5, 9, 5});
    int blocks = 0, creatures = 0;
    g_projectileHooks.blockEffect = [&](Projectile&, glm::ivec3) { ++blocks; };
    g_projectileHooks.hitCreature = [&](Projectile&, NPC&, size_t) { ++creatures; };
    std::vector<Projectile> list{flying({0.5f, 10.5f, 0.5f}, {0, 0, 0}), flying({5, 10, 5}, {0, 0, 0})};
    for (Projectile& p : list) p.life = 0.01f;
    stepProjectiles(list, 0.02f, &w, &m);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(blocks, 0);
    EXPECT_EQ(creatures, 0);
    // The same two with life to spare do hit.
    list = {flying({0.5f, 10.5f, 0.5f}, {0, 0, 0}), flying({5, 10, 5}, {0, 0, 0})};
    stepProjectiles(list, 0.02f, &w, &m);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(creatures, 1);
}

TEST_F(Projectiles, TrailPointsAtMostOnePerIntervalAndOnePerFrame) {
    std::vector<Projectile> list{flying({0, 100, 0}, {0, 0, 10}, 5)};
    stepProjectiles(list, 0.01f, nullptr, nullptr);
    ASSERT_EQ(list[0].trail.size(), 1u);  // at once
    // Valid only until the next step, which may add a point and move the trail's storage; the
    // checks through it therefore come first.
    const TrailPoint& first = list[0].trail[0];
    EXPECT_EQ(first.size, 0.12f);  // type 5's fixed size
    EXPECT_FLOAT_EQ(first.life, 0.34f);  // laid, then aged with the rest
    EXPECT_EQ(glm::vec3(first.r, first.g, first.b), glm::vec3(0.9f, 0.95f, 1.0f));
    for (int i = 0; i < 3; ++i) {
        EXPECT_LE(std::fabs(list[0].trail[0].vel[i]), 0.25f);
    }
    stepProjectiles(list, 0.01f, nullptr, nullptr);
    stepProjectiles(list, 0.01f, nullptr, nullptr);
    EXPECT_EQ(list[0].trail.size(), 1u);  // 0.025 s not yet passed
    // The first point was laid in frame 1. Frames 2 and 3 bring the wait to 0.02 s, under the
    // 0.025 s interval, and this fourth frame brings it to 0.03 s.
    stepProjectiles(list, 0.01f, nullptr, nullptr);
    EXPECT_EQ(list[0].trail.size(), 2u);
    // Long frames: one point each, and a point lives 0.35 s.
    std::vector<Projectile> slow{flying({0, 100, 0}, {0, 0, 10}, 1)};
    // Four intervals fit in each 0.1 s frame, yet one point is laid, so a slow frame does not drop
    // a cluster at one spot.
    for (int frame = 1; frame <= 3; ++frame) {
        stepProjectiles(slow, 0.1f, nullptr, nullptr);
        EXPECT_EQ(slow[0].trail.size(), static_cast<size_t>(frame));
        EXPECT_GE(slow[0].trail.back().size, 0.08f);
        EXPECT_LT(slow[0].trail.back().size, 0.14f);
    }
    // The fourth frame lays a new point and drops the first, so the count stays at 3.
    stepProjectiles(slow, 0.1f, nullptr, nullptr);
    EXPECT_EQ(slow[0].trail.size(), 3u);  // the first, 0.4 s old, is gone
}

// The floor of -0.5 is -1, while cutting off the fraction would give 0 and look in the empty cell
// (0, 10, 0). The second shot stands in that cell and guards against the opposite mistake.
TEST_F(Projectiles, BlockContactUsesTheFloorOfEachCoordinate) {
    World w(WorldThreads::None);
    poke(w, -1, 10, -1, B_STONE);
    std::vector<glm::ivec3> hits;
    g_projectileHooks.blockEffect = [&](Projectile& p, glm::ivec3 cell) {
        hits.push_back(cell);
        // The shot is already marked dead when the hook runs, so a hook cannot count on it being
        // alive.
        EXPECT_FALSE(p.alive);
    };
    std::vector<Projectile> list{flying({-0.5f, 10.5f, -0.5f}, {0, 0, 0}), flying({0.5f, 10.5f, 0.5f}, {0, 0, 0})};
    stepProjectiles(list, 0.01f, &w, nullptr);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], glm::ivec3(-1, 10, -1));
    ASSERT_EQ(list.size(), 1u);  // the one at x = 0.5 flies on
    EXPECT_EQ(list[0].pos.x, 0.5f);
}

TEST_F(Projectiles, ALongFrameMeetsTheFirstBlockOnItsPathNotOneBehindIt) {
    // A bolt of 16 blocks a second moves 1.6 blocks in a frame of a game at
    // ten frames a second: it must stop at what it passes, as at sixty.
    struct Case {
        const char* what;
        glm::vec3 from, vel;
        std::vector<glm::ivec3> solid;
        glm::ivec3 hit;
        float dt;
    };
    // In the first case the shot goes from y 103.6 to 102.0 to 100.4, so its end point lies in the
    // stone at 100 with the grass at 101 already passed. In the corner case z reaches 1 after 0.1
    // of travel and x only after 0.8, so cell (0, 10, 1) comes before (1, 10, 1). The two-wall
    // case lists the farther wall first, so the order of placing cannot help.
    const Case cases[] = {
        {"straight down onto the grass, not the stone under it", {0.5f, 103.6f, 0.5f}, {0, -16, 0},
         {{0, 101, 0}, {0, 100, 0}}, {0, 101, 0}, 0.1f},
        {"through a wall one block thick", {0.5f, 10.5f, 3.9f}, {0, 0, 30}, {{0, 10, 5}}, {0, 10, 5}, 0.1f},
        {"the nearer of two walls", {0.5f, 10.5f, 0.5f}, {0, 0, 60}, {{0, 10, 4}, {0, 10, 2}}, {0, 10, 2}, 0.1f},
        {"across a corner, the cell it enters first", {0.2f, 10.5f, 0.9f}, {20, 0, 20}, {{1, 10, 1}, {0, 10, 1}},
         {0, 10, 1}, 0.1f},
        {"falling on a frame of sixty, as before", {0.5f, 103.6f, 0.5f}, {0, -16, 0}, {{0, 101, 0}}, {0, 101, 0},
         1.0f / 60.0f},
    };
    for (const Case& c : cases) {
        World w(WorldThreads::None);
        for (glm::ivec3 b : c.solid) poke(w, b.x, b.y, b.z, B_STONE);
        std::vector<glm::ivec3> hits;
        glm::vec3 at(0.0f);
        g_projectileHooks.blockEffect = [&](Projectile& p, glm::ivec3 cell) {
            hits.push_back(cell);
            // Copied inside the hook because the shot is gone from the list once the step ends.
            at = p.pos;
        };
        std::vector<Projectile> list{flying(c.from, c.vel, 1)};
        for (int frame = 0; frame < 40 && !list.empty(); ++frame) stepProjectiles(list, c.dt, &w, nullptr);
        ASSERT_EQ(hits.size(), 1u) << c.what;
        EXPECT_EQ(hits[0], c.hit) << c.what;
        // The shot stops where it met the block, on its face.
        const glm::vec3 centre = glm::vec3(c.hit) + glm::vec3(0.5f);
        // Bounds the stop to the block's cube, faces included, with 1e-4 for rounding. A shot left
        // at its end-of-frame position would fail: in the first case y 100.4 is 1.1 from the
        // centre at 101.5.
        for (int i = 0; i < 3; ++i) EXPECT_LE(std::fabs(at[i] - centre[i]), 0.5f + 1e-4f) << c.what;
    }
}

TEST_F(Projectiles, ALongFrameHitsACreatureItPassesAndAShotLeavingABlockFliesOn) {
    NPCManager m;
    addNpc(m, {0.5f, 9.5f, 5.5f});
    int creatures = 0;
    g_projectileHooks.hitCreature = [&](Projectile&, NPC&, size_t) { ++creatures; };
    // The chest point is at z 5.5 and the reach is 0.35 + 0.5 = 0.85. The shot starts 2.5 away and
    // ends 1.5 away, so only a test along the path finds the hit.
    std::vector<Projectile> list{flying({0.5f, 10.5f, 3.0f}, {0, 0, 40}, 1)};
    stepProjectiles(list, 0.1f, nullptr, &m);  // from z 3 to 7, past the creature at 5.5
    EXPECT_EQ(creatures, 1);
    EXPECT_TRUE(list.empty());
    // Made inside a block and leaving it this frame: it flies on, as it did
    // when only the end of the frame was looked at; one that stays meets it.
    World w(WorldThreads::None);
    poke(w, 0, 10, 0, B_STONE);
    int blocks = 0;
    g_projectileHooks.blockEffect = [&](Projectile&, glm::ivec3) { ++blocks; };
    // Ends at z 1.5, outside the block's cell, whereas the staying shot below moves only from z
    // 0.1 to 0.2 and so still meets it.
    std::vector<Projectile> leaving{flying({0.5f, 10.5f, 0.5f}, {0, 0, 10}, 1)};
    stepProjectiles(leaving, 0.1f, &w, nullptr);
    EXPECT_EQ(blocks, 0);
    EXPECT_EQ(leaving.size(), 1u);
    std::vector<Projectile> staying{flying({0.5f, 10.5f, 0.1f}, {0, 0, 1}, 1)};
    stepProjectiles(staying, 0.1f, &w, nullptr);
    EXPECT_EQ(blocks, 1);
}

// The companion and the dead NPC are closer than the expected target and come earlier in the list,
// so index 2 is hit only if both are passed over. Index 3 is nearer than index 2, which shows that
// list order decides and not distance.
TEST_F(Projectiles, TheFirstTouchableNpcInListOrderIsHit) {
    NPCManager m;
    NPC& companion = addNpc(m, {0, -1, 0.1f});
    companion.isCompanion = true;
    NPC& dead = addNpc(m, {0, -1, 0});
    dead.dead = true;
    addNpc(m, {0, -1, 0.8f});   // 0.8 from the chest point: inside 0.35 + 0.5
    addNpc(m, {0, -1, 0.05f});  // nearer, but later in the list
    addNpc(m, {0, -1, 0.86f});
    std::vector<size_t> hit;
    g_projectileHooks.hitCreature = [&](Projectile& p, NPC& n, size_t index) {
        hit.push_back(index);
        // The hook must get the manager's own NPC, not a copy, or changes such as lost health
        // would not last.
        EXPECT_EQ(&n, &m.npcs[index]);
        EXPECT_EQ(p.damage, 3.0f);
    };
    Projectile p = flying({0, 0, 0}, {0, 0, 0});
    p.damage = 3.0f;
    std::vector<Projectile> list{p};
    stepProjectiles(list, 0.01f, nullptr, &m);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0], 2u);
    EXPECT_TRUE(list.empty());
    // Out of reach (0.86 > 0.85): it flies on.
    std::vector<Projectile> far{flying({0, 0, 0}, {0, 0, 0})};
    // Moving both reachable NPCs away leaves the one at 0.86 as the only candidate; the companion
    // and the dead one are still in place and must still be ignored.
    m.npcs[2].pos = m.npcs[3].pos = {0, -1, 5};
    stepProjectiles(far, 0.01f, nullptr, &m);
    EXPECT_EQ(far.size(), 1u);
    EXPECT_EQ(hit.size(), 1u);
}

TEST_F(Projectiles, AHookThatSpawnsDoesNotDisturbTheStep) {
    NPCManager m;
    addNpc(m, {0, -1, 0});
    g_projectileHooks.hitCreature = [](Projectile& p, NPC&, size_t) {
        // Adds to the global list while that list is being stepped. p.pos is read again on every
        // pass, so p has to stay valid even when 64 additions would make the list's storage grow.
        for (int i = 0; i < 64; ++i) spawnProjectile(p.pos + glm::vec3(0, 50, 0), FORWARD, 2, 5.0f, 1.0f, 1.0f);
    };
    ASSERT_TRUE(addProjectile(flying({0, 0, 0}, {0, 0, 0})));
    // Second in the list, so it is still waiting for its step when the first shot's hook spawns.
    ASSERT_TRUE(addProjectile(flying({0, 100, 0}, {0, 0, 1})));
    g_npcs = &m;
    updateProjectiles(0.01f);  // through the globals, no world
    // Cleared before m goes out of scope, so the global never points at a destroyed manager.
    g_npcs = nullptr;
    // Two shots, less the one that hit, plus 64 spawned. The survivor keeps its place at the
    // front, and the new ones follow it.
    ASSERT_EQ(g_projectiles.size(), 65u);
    EXPECT_EQ(g_projectiles[0].pos.y, 100.0f);
    EXPECT_EQ(g_projectiles[1].trail.size(), 0u);  // the new ones wait for the next frame
}

TEST_F(Projectiles, FlightOutOfEveryWorldEndsIt) {
    // Two steps cover about 6e37, still a finite float, so removal cannot wait for the position to
    // become infinite. Only 0.2 s pass, less than the shots in the trail test live, so age is not
    // the cause, and the limit holds even with no world given.
    std::vector<Projectile> list{flying({0, 0, 0}, {3.0e38f, 0, 0})};
    stepProjectiles(list, 0.1f, nullptr, nullptr);
    stepProjectiles(list, 0.1f, nullptr, nullptr);
    EXPECT_TRUE(list.empty());
}

}  // namespace
