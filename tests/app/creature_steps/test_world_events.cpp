// Dusk and dawn for the night horde, and the timed world events.
#include <cmath>

#include "npc/spawn/world_events.h"
#include "steps_fixture.h"

namespace {

struct WorldEvents : StepsWorld {
    void SetUp() override {
        StepsWorld::SetUp();
        // The last seen time of day and the event records live outside the manager, so a new
        // manager alone would not give each test a fresh start.
        resetHordeTransitions();
        resetDynEvents();
        // With the floor's top blocks at 39, NPCs on the ground stand at y 40, the same height as
        // feet.
        floor(39);
    }
    void TearDown() override {
        resetDynEvents();
        StepsWorld::TearDown();
    }
    // Counts exact matches, because noticeShown alone could not tell a notice given once from one
    // repeated on every step.
    int count(const std::string& text) const {
        int c = 0;
        for (const QuestNotif& q : g_questNotifs) c += q.text == text;
        return c;
    }
    const glm::vec3 feet{0.5f, 40.0f, 0.5f};
};

// Times are fractions of a day; 0.9, used below, also falls in the night.
constexpr float NOON = 0.25f, MIDNIGHT = 0.75f;

TEST_F(WorldEvents, LoadingAtNightStartsTheHordeWithItsNotice) {
    // The first step after a reset has no earlier time to compare with, so finding night already
    // there has to count as dusk.
    stepHordeTransitions(m, MIDNIGHT);
    EXPECT_TRUE(m.hordeActive);
    EXPECT_TRUE(noticeShown("The night horde approaches!"));
}

TEST_F(WorldEvents, DuskAndDawnEachActOnce) {
    NPC member;
    member.kind = MobKind::Skeleton;
    member.hordeMember = true;
    // Starting at noon makes the next step a real dusk. This first step must give no dawn notice,
    // or the count of one further down would be two.
    stepHordeTransitions(m, NOON);
    stepHordeTransitions(m, MIDNIGHT);
    // Admitted after dusk so the repeated night steps can show that they leave members alone; the
    // dawn must then remove it.
    m.admit(member);
    for (int i = 0; i < 5; ++i) stepHordeTransitions(m, MIDNIGHT);
    EXPECT_EQ(count("The night horde approaches!"), 1);
    EXPECT_EQ(m.npcs.size(), 1u);
    for (int i = 0; i < 5; ++i) stepHordeTransitions(m, NOON);
    EXPECT_EQ(count("Dawn breaks \xE2\x80\x94 the horde retreats."), 1);
    EXPECT_FALSE(m.hordeActive);
    EXPECT_TRUE(m.npcs.empty());
    // Dawn without a horde still says so.
    stepHordeTransitions(m, 0.9f);
    // The night step has just begun another horde, so the flag is cleared by hand to reach dawn
    // without one.
    m.hordeActive = false;
    stepHordeTransitions(m, NOON);
    EXPECT_EQ(count("Dawn breaks \xE2\x80\x94 the horde retreats."), 2);
}

TEST_F(WorldEvents, BloodMoonWaitsForTheNight) {
    DynEvent& moon = g_dynEvents[2];
    ASSERT_EQ(moon.kind, 3);
    // Keeps the other events from starting during the steps below, which add up to 661 seconds.
    for (DynEvent& e : g_dynEvents) e.cooldown = 1e6f;
    // The half second runs out during the 1 second step, but at noon the event may not start, so
    // it is put off by 60 seconds instead.
    moon.cooldown = 0.5f;
    stepTimedEvents(m, world, feet, NOON, 1.0f);
    EXPECT_FLOAT_EQ(moon.cooldown, 60.0f);
    EXPECT_FALSE(moon.active);
    EXPECT_TRUE(m.npcs.empty());
    // A step of 60 seconds uses up exactly that delay, this time at night.
    stepTimedEvents(m, world, feet, MIDNIGHT, 60.0f);
    EXPECT_TRUE(moon.active);
    EXPECT_TRUE(g_bloodMoonActive);
    EXPECT_TRUE(m.hordeActive);
    int raiders = 0;  // humanoids may bring an animal along
    for (const NPC& n : m.npcs) raiders += n.kind == MobKind::Skeleton || n.kind == MobKind::Goblin;
    EXPECT_EQ(raiders, 10);
    // The event switches the horde on by itself, so the dusk notice must not appear beside its
    // own.
    EXPECT_FALSE(noticeShown("The night horde approaches!"));
    EXPECT_TRUE(noticeShown("BLOOD MOON RISES \xE2\x80\x94 hordes grow restless!"));
    stepTimedEvents(m, world, feet, NOON, 600.0f);
    EXPECT_FALSE(g_bloodMoonActive);
    EXPECT_TRUE(noticeShown("The Blood Moon fades..."));
}

TEST_F(WorldEvents, RaidSizeSetsTheOffsets) {
    // The size is 6 + r % 5, so 6 and 10 are the smallest and largest raids.
    for (const int n : {6, 10}) {
        // Clears the previous round's goblins, which would otherwise be counted among this round's
        // angles.
        m.removeIf([](const NPC&) { return true; });
        for (DynEvent& e : g_dynEvents) e.cooldown = 1e6f;
        g_dynEvents[0] = DynEvent{1, 0.0f, 0.0f, false};
        // rand() % 100 for k, n - 6 for the size, then angle 0 and distance 40.
        int call = 0;
        // The answers depend on the order of the calls, so a random call added or moved ahead of
        // these four in the raid code shifts them all.
        scriptNpcRand([&call, n]() -> int {
            const int c = call++;
            if (c == 0) return 0;      // k
            if (c == 1) return n - 6;  // n = 6 + r % 5
            if (c == 2) return 0;      // base angle
            if (c == 3) return 0;      // distance 40
            return 7;
        });
        stepTimedEvents(m, world, feet, NOON, 0.1f);
        // The script refers to call, which ends with this round of the loop, so it has to be
        // removed before then.
        scriptNpcRand(nullptr);
        std::vector<float> angles;
        const NPC* first = nullptr;
        for (const NPC& g : m.npcs) {
            if (g.kind != MobKind::Goblin) continue;
            if (!first) first = &g;
            angles.push_back(std::atan2(g.pos.z - feet.z, g.pos.x - feet.x));
        }
        ASSERT_EQ(angles.size(), static_cast<size_t>(n));
        // Goblins stand 0.25 radians apart around the base angle of 0, starting at offset -(n /
        // 2). Six run from -3 to 2, which is -0.75 to 0.5 radians; ten run from -5 to 4, which is
        // -1.25 to 1.
        EXPECT_NEAR(angles.front(), 0.25f * static_cast<float>(-(n / 2)), 1e-3f);
        EXPECT_NEAR(angles.back(), 0.25f * static_cast<float>(n - n / 2 - 1), 1e-3f);
        EXPECT_EQ(first->pos.y, 40.0f);  // on the ground
        EXPECT_EQ(first->state, Chase);
        EXPECT_EQ(first->target, feet);
    }
    EXPECT_EQ(raidFirstOffset(6), -3);
    EXPECT_EQ(raidFirstOffset(10), -5);
}

TEST_F(WorldEvents, GiantWithoutGroundStandsAtThePlayersHeight) {
    World empty{WorldThreads::None};
    // With no ground in the column the answer is the height passed in. The next line gets the same
    // 40 from real ground, one above the floor.
    EXPECT_EQ(groundNear(empty, 80, 0, 40, 12), 40);
    EXPECT_EQ(groundNear(world, 80, 0, 40, 12), 40);  // floor at 39
}

TEST_F(WorldEvents, RivalsAtOnePointShareAName) {
    const glm::vec3 p(12.0f, 40.0f, -7.0f);
    const NPC& a = only(spawnRivalAdventurer(m, p));
    // Copied, because a is only a reference into the manager's NPCs and the second spawn changes
    // that list.
    const std::string first = a.name;
    const NPC& b = only(spawnRivalAdventurer(m, p));
    EXPECT_EQ(b.name, first);
    // The name comes from x and z alone, so it can be worked out again from the position without
    // storing it.
    EXPECT_EQ(first, rivalNameAt(p.x, p.z));
    EXPECT_EQ(b.role, 23);
    EXPECT_TRUE(b.persistent);
    EXPECT_EQ(b.armorBlocks[0], 129);
    EXPECT_EQ(b.memories.back(), "Arrived as a rival adventurer");
}

}  // namespace
