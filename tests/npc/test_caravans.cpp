// Merchant caravans: the spawn and its members, the shop, the alarm, the
// flight, the road and its detours, the spawn clock, members held by id and
// the NPC cap.
#include <cmath>
#include <deque>
#include <random>

#include "npc/society/society.h"
#include "npc_fixture.h"
#include "support/world_fixture.h"
#include "world/block_type.h"
#include "world/item_type.h"

namespace {

struct Caravans : NpcGame {
    World world{WorldThreads::None};
    glm::vec3 player{3.0f, 70.0f, -4.0f};

    // The given rolls first, then a fixed stream of others.
    static void rollsStartWith(std::vector<int> first) {
        auto queue = std::make_shared<std::deque<int>>(first.begin(), first.end());
        auto rest = std::make_shared<std::minstd_rand>(3);
        scriptNpcRand([queue, rest] {
            if (queue->empty()) return static_cast<int>((*rest)() & 0x7FFFFFFF);
            const int v = queue->front();
            queue->pop_front();
            return v;
        });
    }
    // Stone ground with its top at y over the cells [x0..x1] x [z0..z1].
    void ground(int x0, int z0, int x1, int z1, int y) {
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) poke(world, x, y, z, B_STONE);
    }
    // The scene of the worked example: theta 0 and d 110 put the merchant
    // 110 blocks east of the player, over ground whose top is at 64.
    Caravan& spawnExample() {
        ground(100, -12, 127, 4, 64);
        rollsStartWith({0, 10});
        m.tickCaravans(30.0f, world, player);
        scriptNpcRand(nullptr);
        EXPECT_EQ(m.caravans.size(), 1u);
        return m.caravans.at(0);
    }
    NPC& merchant() { return *m.find(m.caravans.at(0).merchant); }
    NPC& member(NpcId id) { return *m.find(id); }
    NpcId hostile(glm::vec3 at, const std::string& tag = "") {
        NPC n;
        n.kind = MobKind::Goblin;
        n.pos = at;
        n.disposition = Hostile;
        n.groupTag = tag;
        return m.admit(n);
    }
    NpcId bystander(MobKind kind, glm::vec3 at) {
        NPC n;
        n.kind = kind;
        n.pos = at;
        n.disposition = Neutral;
        return m.admit(n);
    }
    void tick(float dt) { m.tickCaravans(dt, world, player); }
};

TEST_F(Caravans, TheWorkedExampleStandsTheMembersAroundTheStart) {
    const Caravan& c = spawnExample();
    const NPC& mer = merchant();
    EXPECT_EQ(mer.pos, glm::vec3(113.0f, 65.0f, -4.0f));
    EXPECT_EQ(member(c.guard1).pos, glm::vec3(111.0f, 65.0f, -5.0f));
    EXPECT_EQ(member(c.guard2).pos, glm::vec3(115.0f, 65.0f, -5.0f));
    EXPECT_EQ(member(c.horse).pos, glm::vec3(113.0f, 65.0f, -2.0f));
    ASSERT_EQ(m.holograms.size(), 1u);
    EXPECT_EQ(m.holograms[0].pos, glm::vec3(113.0f, 68.0f, -4.0f));
    EXPECT_EQ(m.holograms[0].text, "Merchant Caravan approaching!");
    EXPECT_EQ(glm::vec3(m.holograms[0].r, m.holograms[0].g, m.holograms[0].b), glm::vec3(1.0f, 0.85f, 0.3f));

    EXPECT_EQ(mer.kind, MobKind::Human);
    EXPECT_EQ(mer.name, "Travelling Merchant");
    EXPECT_EQ(mer.role, 11);
    EXPECT_EQ(mer.groupTag, "caravan");
    EXPECT_TRUE(mer.persistent);
    EXPECT_TRUE(mer.hasShop);
    EXPECT_FALSE(mer.shopOpen);  // the player is 110 blocks away
    EXPECT_EQ(mer.dialogueLines.size(), 4u);
    EXPECT_EQ(mer.dialogueLines[3], "Dangerous roads, friend \xE2\x80\x94 but worth it.");
    EXPECT_EQ(mer.shop[0].block, B_TORCH);
    EXPECT_EQ(mer.shop[9].item, IT_ENCHANT_SCROLL);
    EXPECT_EQ(mer.shop[9].count, 99);
    EXPECT_EQ(mer.schedule[7], 4);
    EXPECT_EQ(mer.schedule[8], 1);
    EXPECT_EQ(mer.schedule[12], 3);
    EXPECT_EQ(mer.schedule[20], 4);
    for (NpcId g : {c.guard1, c.guard2}) {
        const NPC& guard = member(g);
        EXPECT_EQ(guard.name, "Caravan Guard");
        EXPECT_EQ(guard.role, 12);
        EXPECT_EQ(guard.groupTag, "caravan");
        EXPECT_TRUE(guard.persistent);
        EXPECT_FALSE(guard.hasShop);
        EXPECT_EQ(guard.damage, 8.0f);
        EXPECT_EQ(guard.hp, 60.0f);
        EXPECT_EQ(guard.maxHp, 60.0f);
        EXPECT_EQ(guard.dialogueLines,
                  (std::vector<std::string>{"Move along, nothing to see here.", "I keep an eye out for bandits.",
                                            "The merchant pays well for safe roads."}));
    }
    const NPC& horse = member(c.horse);
    EXPECT_EQ(horse.kind, MobKind::Horse);
    EXPECT_EQ(horse.groupTag, "caravan");
    EXPECT_TRUE(horse.persistent);
    // Already on the road: the merchant walks to the first waypoint.
    EXPECT_EQ(mer.state, Wander);
    EXPECT_EQ(mer.target, c.waypoints[0]);
}

TEST_F(Caravans, GroundHeightsComeFromTheFlooredColumnLoadedOrNot) {
    // theta 3.14 and d 110 from (3.5, -0.5): the start lies at about
    // (-106.5, -0.32), in column (-107, -1); truncation would give (-106, 0).
    player = glm::vec3(3.5f, 70.0f, -0.5f);
    ground(-109, -3, -104, 2, 70);
    ground(-107, -1, -107, -1, 64);
    poke(world, -107, 70, -1, B_AIR);
    rollsStartWith({314, 10});
    tick(30.0f);
    ASSERT_EQ(m.caravans.size(), 1u);
    EXPECT_EQ(merchant().pos.y, 65.0f);
    EXPECT_EQ(std::floor(merchant().pos.x), -107.0f);

    // Far out, where no chunk is loaded, the terrain's own height is used.
    NPCManager far;
    far.clock = [] { return 0.0; };
    const glm::vec3 p(5000.0f, 90.0f, 7000.0f);
    rollsStartWith({0, 10});
    far.tickCaravans(30.0f, world, p);
    ASSERT_EQ(far.caravans.size(), 1u);
    int h = -1;
    world.sampleSurfaceFast(5110, 7000, &h);
    EXPECT_GT(h, 0);
    EXPECT_EQ(far.find(far.caravans[0].merchant)->pos, glm::vec3(5110.0f, static_cast<float>(h + 1), 7000.0f));
}

TEST_F(Caravans, WaypointsCircleTheStartAtTheirDrawnDistancesAndAngles) {
    // Distance rolls 0 and 69 give 80 and 149; angle rolls 30 and 0 give
    // offsets 0 and -0.51 rad.
    rollsStartWith({0, 30, 69, 0, 0, 30, 69, 30, 0, 0});
    const glm::vec3 start(0.5f, 65.0f, 0.5f);
    const auto route = NPCManager::makeCaravanWaypoints(start, world);
    scriptNpcRand(nullptr);
    const float r[5] = {80, 149, 80, 149, 80};
    const float a[5] = {0.0f, 1.26f - 0.51f, 2.51f, 3.77f, 5.03f - 0.51f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(route[i].x, start.x + r[i] * std::cos(a[i]), 1e-3f) << i;
        EXPECT_NEAR(route[i].z, start.z + r[i] * std::sin(a[i]), 1e-3f) << i;
        int h = 0;
        world.sampleSurfaceFast(static_cast<int>(std::floor(route[i].x)), static_cast<int>(std::floor(route[i].z)), &h);
        EXPECT_EQ(route[i].y, static_cast<float>(h + 1)) << i;
    }
}

TEST_F(Caravans, TheStallOpensWithinTwentyBlocksOfThePlayer) {
    spawnExample();
    struct Case {
        float dx;
        bool open;
    };
    for (const Case c : {Case{19.9f, true}, Case{20.0f, false}, Case{0.0f, true}, Case{-19.9f, true}}) {
        player = merchant().pos + glm::vec3(c.dx, 9.0f, 0.0f);  // height does not count
        tick(0.05f);
        EXPECT_EQ(merchant().shopOpen, c.open) << c.dx;
    }
}

TEST_F(Caravans, AHostileStrangerCloseToTheMerchantRaisesTheGuardsAtTheNextLook) {
    struct Case {
        float d;
        const char* tag;
        bool alarm;
    };
    for (const Case c : {Case{11.0f, "", true}, Case{12.0f, "", false}, Case{11.0f, "caravan", false},
                         Case{11.0f, "bandits", true}}) {
        SCOPED_TRACE(testing::Message() << c.d << " " << c.tag);
        m.removeIf([](const NPC&) { return true; });
        m.caravans.clear();
        m.caravanSpawnTimer = 30.0f;
        m.holograms.clear();
        const Caravan& cv = spawnExample();
        const NpcId g1 = cv.guard1, g2 = cv.guard2;
        hostile(merchant().pos + glm::vec3(0.0f, 0.0f, c.d), c.tag);
        tick(1.0f);  // the last look was 1 s ago
        EXPECT_NE(member(g1).disposition, Hostile);
        tick(1.0f);
        EXPECT_EQ(member(g1).disposition == Hostile, c.alarm);
        EXPECT_EQ(member(g2).disposition == Hostile, c.alarm);
        EXPECT_EQ(merchant().mood, c.alarm ? 2 : 0);
        if (c.alarm) {
            EXPECT_EQ(merchant().emote, 6);
            EXPECT_EQ(merchant().emoteTimer, 3.0f);
            EXPECT_EQ(merchant().moodTimer, 20.0f);
            // A raised guard leaves its post at the merchant's side.
            const glm::vec3 post = member(g1).target;
            tick(0.5f);
            EXPECT_EQ(member(g1).target, post);
        }
    }
}

TEST_F(Caravans, TheMerchantFleesOnlyWhenBothGuardsAreGone) {
    struct Case {
        const char* what;
        bool removeSecond;  // the second guard leaves the list instead of dying
    };
    for (const Case c : {Case{"killed", false}, Case{"gone from the list", true}}) {
        SCOPED_TRACE(c.what);
        m.removeIf([](const NPC&) { return true; });
        m.caravans.clear();
        m.caravanSpawnTimer = 30.0f;
        const Caravan& cv = spawnExample();
        const NpcId g2 = cv.guard2;
        member(cv.guard1).dead = true;
        tick(0.1f);
        EXPECT_FALSE(m.caravans[0].fled);
        EXPECT_EQ(merchant().state, Wander);
        if (c.removeSecond) m.remove(g2);
        else member(g2).dead = true;
        tick(0.1f);
        ASSERT_TRUE(m.caravans[0].fled);
        const NPC& mer = merchant();
        EXPECT_EQ(mer.state, Flee);
        EXPECT_EQ(mer.fleeTimer, 20.0f);
        EXPECT_EQ(mer.mood, 2);
        EXPECT_EQ(mer.moodTimer, 60.0f);
        EXPECT_EQ(mer.emote, 6);
        // 50 blocks on, away from the player (who stands 5 blocks higher).
        const glm::vec3 u = glm::normalize(mer.pos - player);
        EXPECT_NEAR(mer.target.x, mer.pos.x + 50.0f * u.x, 1e-3f);
        EXPECT_NEAR(mer.target.z, mer.pos.z + 50.0f * u.z, 1e-3f);
        EXPECT_EQ(mer.target.y, mer.pos.y);
        // It travels no more, even standing on its waypoint.
        Caravan& fled = m.caravans[0];
        fled.waypoints[fled.nextWaypoint] = mer.pos;
        const int next = fled.nextWaypoint;
        merchant().target = glm::vec3(0.0f);
        tick(0.1f);
        EXPECT_EQ(m.caravans[0].nextWaypoint, next);
        EXPECT_EQ(merchant().target, glm::vec3(0.0f));
    }
}

TEST_F(Caravans, AMerchantFleeingFromUnderThePlayerGetsAFiniteTarget) {
    const Caravan& cv = spawnExample();
    member(cv.guard1).dead = member(cv.guard2).dead = true;
    player = merchant().pos;
    tick(0.1f);
    const NPC& mer = merchant();
    ASSERT_TRUE(std::isfinite(mer.target.x) && std::isfinite(mer.target.z));
    EXPECT_FLOAT_EQ(std::hypot(mer.target.x - mer.pos.x, mer.target.z - mer.pos.z), 50.0f);
}

TEST_F(Caravans, TheMerchantLeadsToItsWaypointWithTheHorseBehindAndGuardsBeside) {
    spawnExample();
    struct Case {
        int next;
        float d;
        int after;
    };
    for (const Case c : {Case{1, 5.9f, 2}, Case{1, 6.0f, 1}, Case{4, 5.9f, 0}, Case{4, 6.0f, 4}}) {
        Caravan& cv = m.caravans[0];
        cv.nextWaypoint = c.next;
        cv.waypoints[c.next] = merchant().pos + glm::vec3(0.0f, 3.0f, c.d);
        tick(0.05f);
        EXPECT_EQ(m.caravans[0].nextWaypoint, c.after) << c.next << " at " << c.d;
    }
    // Walking north-east: n = (0.6, 0.8).
    Caravan& cv = m.caravans[0];
    const glm::vec3 p = merchant().pos;
    cv.nextWaypoint = 2;
    cv.waypoints[2] = p + glm::vec3(30.0f, 1.0f, 40.0f);
    tick(0.05f);
    EXPECT_EQ(merchant().target, cv.waypoints[2]);
    EXPECT_EQ(merchant().state, Wander);
    EXPECT_EQ(merchant().stateTimer, 3.0f);
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(member(cv.horse).target, p + glm::vec3(-1.2f, 0.0f, -1.6f)));
    EXPECT_TRUE(near(member(cv.guard1).target, p + glm::vec3(-1.6f, 0.0f, 1.2f)));
    EXPECT_TRUE(near(member(cv.guard2).target, p + glm::vec3(1.6f, 0.0f, -1.2f)));
    for (NpcId id : {cv.horse, cv.guard1, cv.guard2}) {
        EXPECT_EQ(member(id).state, Wander);
        EXPECT_EQ(member(id).stateTimer, 3.0f);
    }
}

TEST_F(Caravans, ThreeWarBandsAtTheNextWaypointMakeTheCaravanSkipItOnce) {
    struct Band {
        const char* tag;
        float d;
    };
    struct Case {
        const char* what;
        std::vector<Band> bands;
        bool skips;
    };
    const Case cases[] = {
        {"three tagged bands", {{"orcs", 10}, {"orcs", 20}, {"rival_guild", 39.9f}}, true},
        {"two tagged bands", {{"orcs", 10}, {"orcs", 20}}, false},
        {"three untagged", {{"", 10}, {"", 20}, {"", 30}}, false},
        {"three of a caravan", {{"caravan", 10}, {"caravan", 20}, {"caravan", 30}}, false},
        {"one exactly 40 away", {{"orcs", 10}, {"orcs", 20}, {"orcs", 40}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.removeIf([](const NPC&) { return true; });
        m.caravans.clear();
        m.caravanSpawnTimer = 30.0f;
        spawnExample();
        Caravan& cv = m.caravans[0];
        // Every waypoint far from the merchant, so the bands alarm nobody.
        for (int i = 0; i < 5; ++i) cv.waypoints[i] = merchant().pos + glm::vec3(100.0f, 0.0f, 30.0f * i);
        cv.nextWaypoint = 1;
        for (const Band& b : c.bands) hostile(cv.waypoints[1] + glm::vec3(0.0f, 5.0f, b.d), b.tag);
        // The same bands also stand around waypoint 2 (30 blocks on).
        tick(0.05f);
        EXPECT_EQ(m.caravans[0].nextWaypoint, c.skips ? 2 : 1);
        EXPECT_EQ(m.caravans[0].rerouted, c.skips);
        const auto& mem = merchant().memories;
        EXPECT_EQ(std::count(mem.begin(), mem.end(), "Rerouted to avoid war zone"), c.skips ? 1 : 0);
        if (!c.skips) continue;
        tick(0.05f);  // no look this time
        EXPECT_EQ(m.caravans[0].nextWaypoint, 2);
        EXPECT_FALSE(m.caravans[0].rerouted);
        tick(0.05f);  // and the next look skips waypoint 2 as well
        EXPECT_EQ(m.caravans[0].nextWaypoint, 3);
        EXPECT_EQ(std::count(merchant().memories.begin(), merchant().memories.end(), "Rerouted to avoid war zone"), 2);
    }
}

TEST_F(Caravans, ACaravanEndsTheCallAfterItsMerchantDiesAndItsPeopleStay) {
    const Caravan& cv = spawnExample();
    const NpcId mer = cv.merchant, g1 = cv.guard1, horse = cv.horse;
    merchant().dead = true;
    EXPECT_EQ(m.caravans.size(), 1u);
    m.caravanSpawnTimer = 100.0f;
    tick(0.05f);
    EXPECT_TRUE(m.caravans.empty());
    for (NpcId id : {mer, g1, horse}) EXPECT_NE(m.find(id), nullptr);
}

TEST_F(Caravans, OneArrivesAfter30SecondsThenEvery600WhileFewerThanTwo) {
    tick(29.5f);
    EXPECT_TRUE(m.caravans.empty());
    tick(0.5f);
    EXPECT_EQ(m.caravans.size(), 1u);
    tick(599.0f);
    EXPECT_EQ(m.caravans.size(), 1u);
    tick(1.0f);
    EXPECT_EQ(m.caravans.size(), 2u);
    // With two on the road the timer runs on below zero...
    tick(700.0f);
    EXPECT_EQ(m.caravans.size(), 2u);
    EXPECT_LT(m.caravanSpawnTimer, 0.0f);
    // ...and the call that drops one brings the next at once.
    const NpcId gone = m.caravans[0].merchant;
    m.find(gone)->dead = true;
    tick(0.05f);
    ASSERT_EQ(m.caravans.size(), 2u);
    EXPECT_NE(m.caravans[0].merchant, gone);
    EXPECT_NE(m.caravans[1].merchant, gone);
    EXPECT_EQ(m.caravanSpawnTimer, 600.0f);
    EXPECT_EQ(m.holograms.size(), 3u);
}

TEST_F(Caravans, MembersStayThemselvesWhenNPCsListedBeforeThemLeave) {
    // Bystanders listed before the caravan: a stored companion, one removed
    // by a sweep, one that wanders out of range and despawns, one killed.
    const NpcId stored = bystander(MobKind::Wolf, player + glm::vec3(2, 0, 0));
    const NpcId swept = bystander(MobKind::Sheep, player + glm::vec3(3, 0, 0));
    const NpcId strayed = bystander(MobKind::Pig, player + glm::vec3(4, 0, 0));
    const NpcId killed = bystander(MobKind::Sheep, player + glm::vec3(5, 0, 0));
    const Caravan& cv0 = spawnExample();
    const Caravan before = cv0;
    // Villagers listed after the caravan, standing right by it (kept, as
    // the village's own are, while the player is far).
    NPC keeper;
    keeper.kind = MobKind::Human;
    keeper.hasShop = true;
    keeper.persistent = true;
    keeper.pos = merchant().pos + glm::vec3(1, 0, 1);
    m.refillShop(keeper);
    const NpcId shopkeeper = m.admit(keeper);
    const NpcId sheep = bystander(MobKind::Sheep, merchant().pos + glm::vec3(-1, 0, 1));
    m.find(sheep)->persistent = true;

    // The tick's despawn and death sweeps go through removeIf as well; they
    // are spelt out here so that this binary links without the NPC brain
    // (whose way-clearer edits blocks through the network-aware edit code,
    // not part of the thread sanitizer's build).
    m.remove(stored);
    m.removeIf([swept](const NPC& n) { return n.id == swept; });
    m.find(strayed)->pos = glm::vec3(-500.0f, 64.0f, 0.0f);
    m.find(killed)->dead = true;
    m.removeIf([this](const NPC& n) {
        const float dx = n.pos.x - player.x, dz = n.pos.z - player.z;
        return !n.persistent && !n.isCompanion && (n.dead || dx * dx + dz * dz > 6400.0f);
    });
    for (NpcId id : {stored, swept, strayed, killed}) ASSERT_EQ(m.find(id), nullptr);

    // A goblin comes up to the merchant; the clock moves into set 1.
    hostile(merchant().pos + glm::vec3(0, 0, 5));
    m.caravanTime = 299.0f;
    tick(2.0f);
    const Caravan& cv = m.caravans.at(0);
    EXPECT_EQ(cv.merchant, before.merchant);
    EXPECT_EQ(merchant().name, "Travelling Merchant");
    EXPECT_EQ(member(cv.guard1).disposition, Hostile);
    EXPECT_EQ(member(cv.guard2).disposition, Hostile);
    EXPECT_EQ(member(cv.guard1).name, "Caravan Guard");
    EXPECT_EQ(member(shopkeeper).disposition, Neutral);
    EXPECT_EQ(member(sheep).disposition, Neutral);
    EXPECT_EQ(member(cv.horse).kind, MobKind::Horse);
    // Steered: the merchant walks its own route.
    EXPECT_EQ(merchant().target, cv.waypoints[cv.nextWaypoint]);
    // Stocked: at its restock the merchant, and no one else, gets set 1.
    tick(300.0f - 32.0f);
    EXPECT_EQ(merchant().shop[0].block, B_BOOKSHELF);
    EXPECT_EQ(member(shopkeeper).shop[0].block, keeper.shop[0].block);
    EXPECT_EQ(member(shopkeeper).shopPrices[0], keeper.shopPrices[0]);
}

TEST_F(Caravans, ANearlyFullListGetsNoCaravanAndNoHalfOfOne) {
    struct Case {
        size_t alive;
        int roll;  // every roll; 0 also gives every Human a companion animal
    };
    for (const Case c : {Case{998, 5}, Case{996, 0}, Case{995, 0}}) {
        SCOPED_TRACE(c.alive);
        m.removeIf([](const NPC&) { return true; });
        m.caravans.clear();
        m.holograms.clear();
        m.deliverNotices();
        fill(c.alive);
        rollsGive(c.roll);
        tick(30.0f);
        scriptNpcRand(nullptr);
        EXPECT_TRUE(m.caravans.empty());
        EXPECT_EQ(m.npcs.size(), c.alive);
        EXPECT_TRUE(std::none_of(m.npcs.begin(), m.npcs.end(), [](const NPC& n) { return n.kind != MobKind::Sheep; }));
        EXPECT_TRUE(m.holograms.empty());
        EXPECT_EQ(m.pendingNotices(), 0u) << "the mods would hear of NPCs that are gone";
        EXPECT_EQ(m.caravanSpawnTimer, 600.0f);
        m.caravanSpawnTimer = 30.0f;
    }
}

}  // namespace
