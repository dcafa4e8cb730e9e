// The weather and calendar as the frame drives them: announcements, islands,
// the climate under the player, a joined copy, and tornados through portals.
#include <map>

#include "env_step_fixture.h"

namespace {

// The tests advance the weather and calendar step frame by frame and compare what comes out:
// notices to the player, calls to mods and scripts, and the state left in the weather system and
// calendar. The recorder hooks itself into the global call table, and its lambdas keep its
// address, so it must stay in place while frames run. Most tests set up ground, weather or a
// calendar date, run frames, then check both the new state and that nothing was told twice. The
// zone, island and portal rules are also called directly, without a frame.
struct Recorded {
    std::vector<int> weather, seasons;
    std::vector<std::pair<std::string, std::unordered_map<std::string, std::string>>> events;
    void attach() {
        WeatherStepCalls& c = g_weatherStepCalls;
        c.modsWeatherChange = [this](int t) { weather.push_back(t); };
        c.modsSeasonChange = [this](int s) { seasons.push_back(s); };
        c.scriptEvent = [this](const std::string& e, const std::unordered_map<std::string, std::string>& v) {
            events.emplace_back(e, v);
        };
        c.scriptEventWanted = [](const std::string&) { return true; };  // a script listens to each
    }
};

struct WeatherStep : EnvStep {
    Recorded rec;
    void SetUp() override {
        EnvStep::SetUp();
        rec.attach();
    }
    // A blend to `to` that completes within the next frame or two.
    void almostThere(WeatherType to) {
        // Starting from clear makes the arrival a real change of type, and only the last hundredth
        // of the blend is left to run.
        ws.currentType = WT_CLEAR;
        ws.targetType = to;
        ws.blend = 0.99f;
    }
};

TEST_F(WeatherStep, ABlizzardArrivingIsAnnouncedOnceToModsScriptsAndThePlayer) {
    ground(B_TUNDRA_GRASS);  // the cold zone keeps a blizzard in any season
    almostThere(WT_BLIZZARD);
    // Forty frames are far more than the blend needs, so a notice repeated on each frame would
    // show up as extra entries below.
    frames(40);
    EXPECT_EQ(ws.currentType, WT_BLIZZARD);
    EXPECT_EQ(ws.climateZone, 2);
    EXPECT_EQ(rec.weather, std::vector<int>{5});
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0].first, "weatherChange");
    // Mods get the type as a number, while scripts get the same value as text under the key
    // ev_weather.
    EXPECT_EQ(rec.events[0].second, (std::unordered_map<std::string, std::string>{{"ev_weather", "5"}}));
    ASSERT_EQ(g_questNotifs.size(), 1u);
    expectNotice(g_questNotifs.back(), "Blizzard incoming! Seek shelter!", 6.0f, 0.7f, 0.88f, 1.0f);
}

TEST_F(WeatherStep, EachArrivingWeatherHasItsOwnNoticeOrNone) {
    struct Case {
        WeatherType to;
        BlockType ground;
        const char* text;  // empty: no notice
        float seconds, r, g, b;
    };
    // Rain and clouds still have to reach the mods; their empty text only means that the player is
    // shown nothing.
    const Case cases[] = {
        {WT_STORMY, B_STONE, "Thunderstorm approaching!", 5.0f, 0.6f, 0.5f, 0.9f},
        {WT_SANDSTORM, B_SAND, "Sandstorm rolling in!", 6.0f, 1.0f, 0.72f, 0.25f},
        {WT_RAINY, B_STONE, "", 0, 0, 0, 0},
        {WT_CLOUDY, B_RED_SAND, "", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        g_questNotifs.clear();
        // Assigning a fresh recorder empties its lists but keeps the object at the same address.
        rec = Recorded{};
        rec.attach();
        // A new weather system drops the blend, zone and tornados of the case before, which could
        // otherwise change this one.
        ws = WeatherSystem{};
        ground(c.ground);
        almostThere(c.to);
        frames(4);
        EXPECT_EQ(ws.currentType, c.to);
        EXPECT_EQ(rec.weather, std::vector<int>{c.to});
        // An empty text starts with the terminating zero, so this is true just for the cases
        // without a notice.
        if (!*c.text) {
            EXPECT_TRUE(g_questNotifs.empty());
            continue;
        }
        // A storm may bring a tornado too; its notice is its own.
        std::erase_if(g_questNotifs, [](const QuestNotif& n) { return n.text == "Tornado spotted!"; });
        ASSERT_EQ(g_questNotifs.size(), 1u);
        expectNotice(g_questNotifs[0], c.text, c.seconds, c.r, c.g, c.b);
    }
}

TEST_F(WeatherStep, TheClimateZoneComesFromTheSurfaceUnderThePlayer) {
    // Sand kinds give 1, snow and ice kinds give 2, and the rest give 0. The ice shard and air
    // belong to the rest, so an icy name alone does not make a block cold.
    const std::map<BlockType, int> zones = {
        {B_SAND, 1}, {B_RED_SAND, 1}, {B_SANDSTONE, 1}, {B_TROPICAL_SAND, 1}, {B_SNOW, 2},  {B_TUNDRA_GRASS, 2},
        {B_MOUNTAIN_SNOW, 2}, {B_ICE, 2}, {B_GRASS, 0}, {B_STONE, 0}, {B_ICE_SHARD, 0}, {B_AIR, 0}};
    for (const auto& [block, zone] : zones) {
        SCOPED_TRACE(block);
        EXPECT_EQ(climateZoneOf(block), zone);
    }
    ground(B_TROPICAL_SAND);
    frames(1);
    EXPECT_EQ(ws.climateZone, 1);
    // Snow lying on the ground makes it cold, whatever lies under it.
    for (BlockType under : {B_GRASS, B_TROPICAL_SAND, B_STONE}) {
        SCOPED_TRACE(under);
        ground(under);
        // The snow goes one layer above the ground block, over 48 by 48 columns, so the player's
        // own column is covered.
        for (int x = -16; x < 32; ++x)
            for (int z = -16; z < 32; ++z) poke(world, x, 65, z, B_SNOW);
        frames(1);
        EXPECT_EQ(ws.climateZone, 2);
        for (int x = -16; x < 32; ++x)
            for (int z = -16; z < 32; ++z) poke(world, x, 65, z, B_AIR);
        frames(1);
        // The zone is worked out anew and not latched: tropical sand goes from 2 under snow back
        // to 1 one frame after the snow is gone.
        EXPECT_EQ(ws.climateZone, climateZoneOf(under));
    }
    ground(B_TROPICAL_SAND);
    // Truncated toward zero: x = -0.5 reads column 0, not -1.
    poke(world, -1, 64, 0, B_ICE);
    // Column -1 now holds ice, so rounding down would give zone 2 here instead of 1.
    camera.position.x = -0.5f;
    frames(1);
    EXPECT_EQ(ws.climateZone, 1);
}

TEST_F(WeatherStep, AnIslandsOwnWeatherIsImposedSilentlyAndLaterChangesAreAnnounced) {
    setDay(100);  // summer: outside an island snow would turn to clouds
    // With radius 12 the island reaches a little under 16 blocks sideways, and the player starts
    // beneath its centre.
    world.addSkyIsland(SkyIsland{{0.5f, 90.0f, 0.5f}, 12.0f, true, {}, WT_SNOWY});
    ws.forceWeather(WT_RAINY);
    frames(20);
    EXPECT_EQ(ws.currentType, WT_SNOWY);
    EXPECT_EQ(ws.targetType, WT_SNOWY);
    // The switch from rain to snow came from the island, so neither mods, scripts nor the player
    // may hear of it.
    EXPECT_TRUE(rec.weather.empty());
    EXPECT_TRUE(rec.events.empty());
    EXPECT_TRUE(g_questNotifs.empty());

    // Off the island the weather stays until it changes by itself, and that is told.
    camera.position = {60.5f, 65.0f, 0.5f};
    flatGround(world, 4, 64);
    frames(1);
    // One frame off the island is enough to drop the flag. Until then the summer rule may not
    // touch the target.
    EXPECT_FALSE(ws.islandImposed);
    EXPECT_EQ(ws.targetType, WT_CLOUDY);  // the summer override, now free to act
    frames(200);
    // The target turned to clouds at once, but mods are told only when the blend has finished, and
    // then a single time.
    EXPECT_EQ(rec.weather, std::vector<int>{WT_CLOUDY});
    EXPECT_EQ(rec.events.size(), 1u);
}

TEST_F(WeatherStep, TheFirstIslandThatReachesTheEyeDecides) {
    // The order of the list matters. For an eye at the origin column the first entry has no
    // weather, the second is 50 blocks away against a reach of 14, and the third wins; the
    // blizzard after it fits as well but comes too late.
    const std::vector<SkyIsland> islands = {
        {{0, 100, 0}, 10, true, {}, -1},          // no weather of its own: skipped
        {{50, 100, 0}, 10, true, {}, WT_STORMY},  // too far sideways
        {{0, 100, 0}, 10, true, {}, WT_SNOWY},
        {{0, 100, 0}, 10, true, {}, WT_BLIZZARD},
    };
    EXPECT_EQ(islandWeatherAt(islands, {0, 100, 0}), WT_SNOWY);
    EXPECT_EQ(islandWeatherAt(islands, {13.9f, 61, 0}), WT_SNOWY);    // radius + 4, 39 below
    EXPECT_EQ(islandWeatherAt(islands, {14.0f, 100, 0}), -1);         // the reach is open at radius + 4
    EXPECT_EQ(islandWeatherAt(islands, {0, 140, 0}), -1);             // 40 above is out
    // Here the eye is 5 blocks sideways and 30 below the second island, inside both limits.
    EXPECT_EQ(islandWeatherAt(islands, {50, 70, 5}), WT_STORMY);
    EXPECT_EQ(islandWeatherAt({}, {0, 100, 0}), -1);
}

TEST_F(WeatherStep, ASeasonChangeIsToldToModsAndScripts) {
    cal.day = 89;
    cal.season = 0;
    // Only 0.02 seconds of day 89 remain, so a single frame crosses midnight, and the new day is
    // the first of season 1.
    cal.dayTime = SeasonSystem::DAY_SECONDS - 0.02f;
    frames(1);
    EXPECT_EQ(cal.season, 1);
    EXPECT_EQ(rec.seasons, std::vector<int>{1});
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0].first, "seasonChange");
    EXPECT_EQ(rec.events[0].second.at("ev_season"), "1");
    // Ten more frames inside the new season must not repeat the call.
    frames(10);
    EXPECT_EQ(rec.seasons.size(), 1u);
}

TEST_F(WeatherStep, TheWeatherFollowsTheViewpointTheWorldStreamsAround) {
    frames(1);
    EXPECT_EQ(ws.playerPos, camera.eye());
    EXPECT_FLOAT_EQ(cal.playerY, camera.eye().y);
    // A hook that returns true replaces the camera's eye with its own point. The point is far from
    // the player, so a step that still used the camera would fail both checks.
    g_frameSteps.droneViewer = [](glm::vec3& p) {
        p = {100.0f, 120.0f, -40.0f};
        return true;
    };
    frames(1);
    EXPECT_EQ(ws.playerPos, glm::vec3(100.0f, 120.0f, -40.0f));
    EXPECT_FLOAT_EQ(cal.playerX, 100.0f);
}

TEST_F(WeatherStep, ANewTornadoIsSpottedOnce) {
    ws.tornados.push_back(Tornado{});
    ws.tornados.back().pos = {8.0f, 65.0f, 8.0f};
    // The long life keeps the tornado from expiring during the frames, which would alter the count
    // being watched.
    ws.tornados.back().life = 60.0f;
    frames(3);
    ASSERT_EQ(g_questNotifs.size(), 1u);
    expectNotice(g_questNotifs[0], "Tornado spotted!", 5.0f, 0.85f, 0.6f, 0.2f);
    ws.tornados.clear();
    // This frame with an empty list is needed: the step has to see the count at zero. If the new
    // tornado were added right after the clear, the count would read 1 before and after, and no
    // notice would come.
    frames(1);
    ws.tornados.push_back(Tornado{});
    ws.tornados.back().pos = {8.0f, 65.0f, 8.0f};
    ws.tornados.back().life = 60.0f;
    frames(1);
    EXPECT_EQ(g_questNotifs.size(), 2u);  // the count shrank and grew again
}

TEST_F(WeatherStep, AJoinedCopyAgesCometAndTornadoChangesNoBlockAndKeepsTheHostsWeather) {
    Joined joined;
    setDay(100);  // in summer a host would turn a temperate blizzard into clouds
    // The second byte carries the weather type that the copy has to keep.
    const uint8_t weatherPacket[2] = {15, WT_BLIZZARD};
    applyHostWeather(weatherPacket, 2);
    ws.spawnComet({4.0f, 64.0f, 4.0f}, 2.0f);
    Tornado t;
    t.pos = {10.5f, 65.0f, 10.5f};
    t.life = 3.0f;
    t.intensity = 1.0f;
    t.radius = 3.0f;
    ws.tornados.push_back(t);
    // The snapshot covers 48 by 48 columns from y = 60 to 79, around the comet's target and the
    // tornado, so a crater or torn-out block there would show.
    std::vector<BlockType> before;
    for (int x = -16; x < 32; ++x)
        for (int z = -16; z < 32; ++z)
            for (int y = 60; y < 80; ++y) before.push_back(world.getBlock(x, y, z));
    camera.position.x = 2000.0f;  // tier 1

    int n = 0;
    // The loop stops as soon as both are gone. The cap of 2000 steps is 100 seconds of game time,
    // and ending below it proves that they aged out by themselves.
    for (; n < 2000 && (!ws.comets.empty() || !ws.tornados.empty()); ++n) weatherAndSeasonStep(0.05f);
    EXPECT_TRUE(ws.comets.empty());
    EXPECT_TRUE(ws.tornados.empty());
    EXPECT_LT(n, 2000);

    std::vector<BlockType> after;
    for (int x = -16; x < 32; ++x)
        for (int z = -16; z < 32; ++z)
            for (int y = 60; y < 80; ++y) after.push_back(world.getBlock(x, y, z));
    EXPECT_EQ(after, before);
    EXPECT_EQ(ws.currentType, WT_BLIZZARD);
    EXPECT_EQ(ws.targetType, WT_BLIZZARD);
    EXPECT_FLOAT_EQ(cal.dayTime, 0.0f);  // the calendar comes from the host too
    EXPECT_TRUE(rec.weather.empty());
    // The move to x = 2000 brings the only notice; the tornado, which a host would announce,
    // brings none here.
    EXPECT_EQ(noticeTexts(), std::vector<std::string>{"Entering: Borderlands"});
}

// Two warp portals and the cooldown a traveller's key gets when it passes.
struct PortalPair {
    glm::ivec3 a{10, 64, 10}, b{40, 64, 40};
    std::map<std::string, float> cooldowns;
    std::vector<std::string> offered;
    // Stands in for the warp hook: it refuses a key that is still cooling down or a block that is
    // neither portal, and otherwise gives the other portal's exit and starts the cooldown.
    bool pass(glm::ivec3 block, const std::string& key, glm::vec3 vel, glm::vec3& outPos, glm::vec3& outVel) {
        // The key is noted before any refusal, so the list shows what was offered and not just
        // what passed.
        offered.push_back(key);
        if (cooldowns.count(key)) return false;
        const glm::ivec3 to = block == a ? b : (block == b ? a : glm::ivec3(-1));
        if (to == glm::ivec3(-1)) return false;
        // The exit is the middle of the block, one and a half up: from block (40, 64, 40) it is
        // (40.5, 65.5, 40.5).
        outPos = glm::vec3(to) + glm::vec3(0.5f, 1.5f, 0.5f);
        outVel = vel;
        cooldowns[key] = 2.0f;
        return true;
    }
    void tick(float dt) {
        // Erasing returns the next entry, so the walk stays valid. A cooldown of 2.0 has 0.1 left
        // after 1.9 seconds and is removed by a further 0.2.
        for (auto it = cooldowns.begin(); it != cooldowns.end();)
            it = (it->second -= dt) <= 0.0f ? cooldowns.erase(it) : std::next(it);
    }
};

TEST_F(WeatherStep, ATornadoInAWarpPortalTravelsWithItsDebrisOncePerCooldown) {
    flatGround(world, 3, 64);
    PortalPair portals;
    poke(world, 10, 64, 10, B_WARP_PORTAL_A);
    poke(world, 40, 64, 40, B_WARP_PORTAL_B);
    // The hook refers to the local portal pair, so it must not be called once this test has
    // returned.
    g_portalHooks.warpPortal = [&](glm::ivec3 b, const std::string& k, glm::vec3 v, glm::vec3& p, glm::vec3& o) {
        return portals.pass(b, k, v, p, o);
    };
    Tornado t;
    t.pos = {10.3f, 64.6f, 10.8f};
    t.vel = {1.0f, 0.0f, -2.0f};
    TornadoDebris d;
    d.pos = {11.0f, 70.0f, 9.0f};
    t.debris = {d, d};
    t.debris[1].pos = {8.0f, 66.0f, 12.0f};
    ws.tornados.push_back(t);
    Tornado idle = t;  // inactive: never offered
    idle.active = false;
    ws.tornados.push_back(idle);
    Tornado away = t;  // on plain stone
    away.pos = {20.5f, 64.5f, 20.5f};
    ws.tornados.push_back(away);

    warpTornados(ws, world);
    // The key is built from the block column, here 10 and 10. A single entry also proves that the
    // inactive tornado and the one on stone were passed over.
    EXPECT_EQ(portals.offered, std::vector<std::string>{"tornado_10_10"});
    const Tornado& moved = ws.tornados[0];
    EXPECT_EQ(moved.pos, glm::vec3(40.5f, 65.5f, 40.5f));
    EXPECT_EQ(moved.vel, glm::vec3(1.0f, 0.0f, -2.0f));
    // Debris keeps its place relative to the funnel. The shift is (30.2, 0.9, 29.7), so the first
    // piece goes from (11, 70, 9) to (41.2, 70.9, 38.7).
    const glm::vec3 shift = glm::vec3(40.5f, 65.5f, 40.5f) - glm::vec3(10.3f, 64.6f, 10.8f);
    EXPECT_NEAR(glm::length(moved.debris[0].pos - (glm::vec3(11, 70, 9) + shift)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(moved.debris[1].pos - (glm::vec3(8, 66, 12) + shift)), 0.0f, 1e-4f);
    EXPECT_EQ(ws.tornados[1].pos, t.pos);

    // Back in portal A within the cooldown of its key: it stays.
    ws.tornados[0].pos = {10.5f, 64.5f, 10.5f};
    portals.tick(1.9f);
    warpTornados(ws, world);
    EXPECT_EQ(ws.tornados[0].pos, glm::vec3(10.5f, 64.5f, 10.5f));
    portals.tick(0.2f);
    warpTornados(ws, world);
    EXPECT_EQ(ws.tornados[0].pos, glm::vec3(40.5f, 65.5f, 40.5f));
}

}  // namespace
