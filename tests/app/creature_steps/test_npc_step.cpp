// The NPC step: the 15 Hz tick, dragon fire, NPC portals and sightings.
#include <cmath>
#include <string>

#include "app/creatures/npc_step.h"
#include "core/portal_hooks.h"
#include "core/game_globals.h"
#include "items/player.h"
#include "npc/bestiary_seen.h"
#include "steps_fixture.h"

namespace {

struct NpcStep : StepsWorld {
    Player player;
    const glm::vec3 eye{0.5f, 41.6f, 0.5f};
    // The portal hooks are global and hold lambdas that capture a test's locals by reference, so
    // they are emptied before the next test can call them.
    void TearDown() override {
        g_portalHooks = PortalHooks{};
        StepsWorld::TearDown();
    }
    // A free Dragon d blocks along +x from the eye, at eye height, facing yawed.
    NpcId dragon(float d, float yaw, bool caged = false) {
        // A negative d puts the dragon west of the eye, where yaw 0, which faces +x, looks
        // straight at the player.
        NPC n;
        n.kind = MobKind::Dragon;
        n.pos = eye + glm::vec3(d, 0.0f, 0.0f);
        n.yaw = yaw;
        n.level = 5;
        n.captive = caged;
        return m.admit(n);
    }
};

TEST_F(NpcStep, UpdateRunsEveryFourthFrameAt60Hz) {
    std::vector<float> ticks;
    // This hook runs once in each update and is handed that update's time step, so recording dt
    // counts the updates and measures them together.
    g_npcTickSteps.companionGroupPlay = [&](NPCManager&, float dt) { ticks.push_back(dt); };
    for (int frame = 0; frame < 60; ++frame)
        runNpcStep(m, world, nullptr, eye, glm::vec3(1, 0, 0), 1.0f / 60.0f, false);
    // Sixty frames at one update in four give 15, and each update covers the time of its four
    // frames: 4 / 60 = 0.0667 s.
    ASSERT_EQ(ticks.size(), 15u);
    for (float dt : ticks) EXPECT_NEAR(dt, 0.0667f, 1e-3f);
    ticks.clear();
    // The last argument marks a joined client, which must run no update however much frame time
    // passes.
    for (int frame = 0; frame < 60; ++frame)
        runNpcStep(m, world, nullptr, eye, glm::vec3(1, 0, 0), 1.0f / 60.0f, true);
    EXPECT_TRUE(ticks.empty());
}

// The frame's whole NPC step: the update, then the frame's notices reach the
// mods, then the particles step (a ring expires only in the step after the
// update that saw it).
TEST_F(NpcStep, TheFrameStepUpdatesThenDeliversNoticesThenStepsParticles) {
    // Each hook appends its name and whether particles still exist at that moment, so one string
    // shows both the order of the stages and that the particle step had not yet run.
    std::string order;
    g_npcTickSteps.companionGroupPlay = [&](NPCManager& mm, float) {
        order += mm.particles.empty() ? "update(none) " : "update(some) ";
    };
    g_npcHooks.modSpawned = [&](const NpcNotice&) { order += m.particles.empty() ? "notice(none) " : "notice(some) "; };
    // The spawn hook is already set here, yet the expected string starts with the update. A notice
    // therefore has to wait in the manager until the frame step delivers it.
    ASSERT_NE(m.spawnMob(eye + glm::vec3(3.0f, 0.0f, 0.0f), MobKind::Pig, 1.0f, 1.0f, 1.0f), NO_NPC);
    m.spawnHowlRing({0, 0, 0});
    // One frame of 1.5 s is long enough for the ring to expire in a single particle step, so an
    // empty list afterwards shows that the step ran last.
    runFrameNpcStep(m, world, nullptr, eye, glm::vec3(1, 0, 0), 1.5f, false);
    EXPECT_EQ(order, "update(some) notice(some) ");
    EXPECT_TRUE(m.particles.empty());
    // A joined client runs no update of its own, but its notices and particles still go on.
    order.clear();
    m.spawnHowlRing({0, 0, 0});
    ASSERT_NE(m.spawnMob(eye + glm::vec3(4.0f, 0.0f, 0.0f), MobKind::Pig, 1.0f, 1.0f, 1.0f), NO_NPC);
    runFrameNpcStep(m, world, nullptr, eye, glm::vec3(1, 0, 0), 1.5f, true);
    EXPECT_EQ(order, "notice(some) ");
    EXPECT_TRUE(m.particles.empty());
}

TEST_F(NpcStep, AFacingDragonBreathesAtMostEvery4Seconds) {
    // The large health pool keeps the player alive through several breaths, so the count is not
    // cut short by a death.
    const float hp0 = player.hp = player.maxHp = 1000.0f;
    const NpcId id = dragon(-11.0f, 0.0f);  // west of the eye, facing +x: at the player
    int breaths = 0;
    float last = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        // Cleared every frame, so that protection left by one hit cannot block the next breath's
        // damage.
        player.invulnTimer = 0.0f;
        dragonBreath(m, player, eye, 1.0f / 60.0f);
        // The cooldown falls between breaths and jumps up when one is released, so a rise over the
        // previous frame counts as one breath. With last starting at 0, the breath in the first
        // frame counts too.
        const float cooldown = m.find(id)->dragonTimer;
        if (cooldown > last) ++breaths;
        last = cooldown;
    }
    // Ten seconds: at 0, about 4 and about 8.
    EXPECT_EQ(breaths, 3);
    EXPECT_LT(player.hp, hp0);
    EXPECT_FLOAT_EQ(player.hurtFlash, 0.3f);
}

TEST_F(NpcStep, ADragonsBreathIsNamedAndSparesACreativePlayer) {
    player.hp = player.maxHp = 1000.0f;
    dragon(-11.0f, 0.0f);
    // The game mode is a global shared with other tests, so the old value is kept and put back
    // before the second breath, which must hurt.
    const std::string mode = g_gameMode;
    g_gameMode = "creative";
    dragonBreath(m, player, eye, 1.0f / 60.0f);
    g_gameMode = mode;
    EXPECT_EQ(player.hp, 1000.0f);
    EXPECT_EQ(player.hurtFlash, 0.0f);
    // Clears any cooldown left by the first call, so the next call can breathe at once.
    m.npcs[0].dragonTimer = 0.0f;
    dragonBreath(m, player, eye, 1.0f / 60.0f);
    EXPECT_LT(player.hp, 1000.0f);
    EXPECT_EQ(deathCauseText(player.lastHurtBy), "Slain by a Dragon");
}

TEST_F(NpcStep, CagedOrAvertedDragonsNeverBreathe) {
    // Each of the three dragons fails a single condition, so a hit would mean that one of the
    // checks is not applied. The 13 blocks of the last one compare with the 11 from which a breath
    // does land in the tests above.
    player.hp = player.maxHp = 1000.0f;
    dragon(-11.0f, 0.0f, true);                // caged
    dragon(-11.0f, std::acos(0.5f));           // facing away: dot 0.5
    dragon(-13.0f, 0.0f);                      // out of reach
    // 300 frames are 5 seconds, longer than the 4 second cooldown, so a breath that was merely
    // delayed would still show up.
    for (int frame = 0; frame < 300; ++frame) dragonBreath(m, player, eye, 1.0f / 60.0f);
    EXPECT_EQ(player.hp, 1000.0f);
}

TEST_F(NpcStep, NpcsInPortalsArriveAtTheExit) {
    // The first portal fills the cell at a's feet. The second is one cell above b's feet, which
    // stand in cell 40, so b is found only if the head is tested as well. c touches neither.
    poke(world, 3, 40, 3, B_WARP_PORTAL_A);
    poke(world, 6, 41, 6, B_PORTAL_B);
    NPC a, b, c;
    a.pos = glm::vec3(3.5f, 40.0f, 3.5f);
    b.pos = glm::vec3(6.5f, 40.2f, 6.5f);  // the portal at its head height
    c.pos = glm::vec3(9.5f, 40.0f, 9.5f);
    const NpcId ia = m.admit(a), ib = m.admit(b), ic = m.admit(c);
    std::vector<std::string> keys;
    g_portalHooks.warpPortal = [&](glm::ivec3 blk, const std::string& key, glm::vec3, glm::vec3& out,
                                        glm::vec3& vel) {
        EXPECT_EQ(blk, glm::ivec3(3, 40, 3));
        keys.push_back(key);
        out = glm::vec3(100.5f, 60.0f, 100.5f);
        vel = glm::vec3(0.0f, 2.5f, 0.0f);
        return true;
    };
    g_portalHooks.portal = [&](glm::ivec3 blk, const std::string& key, glm::vec3, glm::vec3& out, glm::vec3& vel) {
        EXPECT_EQ(blk, glm::ivec3(6, 41, 6));
        keys.push_back(key);
        out = glm::vec3(-50.5f, 70.0f, 8.5f);
        vel = glm::vec3(0.0f, 9.0f, 0.0f);
        return true;
    };
    // The fall speed starts at -3 and the hook offers 9, so the expected 0 shows that this kind of
    // portal stops the NPC. The warp portal above passes on its exit speed of 2.5 instead.
    m.find(ib)->velY = -3.0f;
    npcPortals(m, world);
    EXPECT_EQ(m.find(ia)->pos, glm::vec3(100.5f, 60.0f, 100.5f));
    EXPECT_EQ(m.find(ia)->velY, 2.5f);
    EXPECT_EQ(m.find(ib)->pos, glm::vec3(-50.5f, 70.0f, 8.5f));
    EXPECT_EQ(m.find(ib)->velY, 0.0f);
    EXPECT_EQ(m.find(ic)->pos, glm::vec3(9.5f, 40.0f, 9.5f));
    // Keys name the NPC by its stable id.
    EXPECT_EQ(keys, (std::vector<std::string>{"npc_" + std::to_string(ia), "npc_" + std::to_string(ib)}));
}

TEST_F(NpcStep, SightingsMarkLivingKindsWithin20Blocks) {
    // The sightings are global, so they are cleared before the test and again at its end to keep
    // other tests independent.
    for (bool& seen : g_mobSeen) seen = false;
    NPC near, dead, far;
    near.kind = MobKind::Skeleton;
    // 19 and 21 blocks lie on either side of the 20 block limit.
    near.pos = eye + glm::vec3(19.0f, 0.0f, 0.0f);
    dead.kind = MobKind::Goblin;
    // The goblin stands right at the eye, so only its death can keep it from being marked.
    dead.pos = eye;
    dead.dead = true;
    far.kind = MobKind::Bear;
    far.pos = eye + glm::vec3(21.0f, 0.0f, 0.0f);
    m.admit(near);
    m.admit(dead);
    m.admit(far);
    markSightings(m.npcs, eye);
    EXPECT_TRUE(g_mobSeen[static_cast<int>(MobKind::Skeleton)]);
    EXPECT_FALSE(g_mobSeen[static_cast<int>(MobKind::Goblin)]);
    EXPECT_FALSE(g_mobSeen[static_cast<int>(MobKind::Bear)]);
    for (bool& seen : g_mobSeen) seen = false;
}

}  // namespace
