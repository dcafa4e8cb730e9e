/*
 * Runs weather and calendar together over a block world for many steps and checks what happens to
 * the blocks. The ClientMode tests pose as a joined game, where weather still blends and moves but
 * must leave blocks alone. The Soak tests simulate minutes of seasons and storms on generated
 * ground, taking a snapshot of the world before and after. Comparing the two shows whether guarded
 * cells, fluids or block records changed on the way.
 */
#include <map>

#include "core/game_globals.h"
#include "guilds/group_perms.h"
#include "net/network.h"
#include "weather_fixture.h"

namespace {

// A joined copy shows the host's weather and decides nothing.
struct ClientMode : WeatherTest {
    World world{WorldThreads::None};
    CountingAccess access{world};
    // Only its address is used: a non-null serverPeer is what marks this copy as joined to a host.
    int fakePeer = 0;
    void SetUp() override {
        WeatherTest::SetUp();
        flatGround(world, 2);
        Network::get().serverPeer = reinterpret_cast<ENetPeer*>(&fakePeer);
    }
    void TearDown() override {
        // Network is shared between tests, and the address of fakePeer is no longer valid once the
        // fixture is gone.
        Network::get().serverPeer = nullptr;
        WeatherTest::TearDown();
    }
};

TEST_F(ClientMode, NoChoiceNoOverrideNoHeatWaveButParticlesFall) {
    setDay(100);  // summer
    ws.forceWeather(WT_SNOWY);  // the host's Snowy would be overridden on a host
    ws.weatherTimer = 1000.0f;
    // Half a second short of the 600 dry seconds that start a heat wave on a host. The ten steps
    // below add one second, enough to cross it.
    ws.dryTime = 599.5f;
    ws.fillPools();
    ws.playerPos = glm::vec3(0.5f, 70.0f, 0.5f);
    const glm::vec3 before = ws.snowParticles[0].pos;
    for (int i = 0; i < 10; ++i) ws.updateOver(0.1f, &access, glm::vec3(0, 1, 0));
    EXPECT_EQ(ws.targetType, WT_SNOWY);
    EXPECT_EQ(ws.currentType, WT_SNOWY);
    EXPECT_EQ(ws.blend, 1.0f);
    EXPECT_FALSE(ws.heatWave);
    EXPECT_NE(ws.snowParticles[0].pos, before);
    EXPECT_GT(access.surfaceProbes, 0);
}

TEST_F(ClientMode, AHostsTargetStillBlendsIn) {
    ws.targetType = WT_RAINY;
    ws.blend = 0.0f;
    // 16 * 0.5 s is the full 8 s blend, so the rain ends at the whole Rainy value.
    for (int i = 0; i < 16; ++i) ws.updateOver(0.5f, &access, glm::vec3(0, 1, 0));
    EXPECT_EQ(ws.currentType, WT_RAINY);
    EXPECT_FLOAT_EQ(ws.rain, 0.6f);
}

TEST_F(ClientMode, TheCalendarChangesNoBlock) {
    setDay(300);
    ws.forceWeather(WT_SNOWY);
    cal.snowAccum = 200.0f;
    for (int i = 0; i < 40; ++i) cal.updateOver(0.25f, &access, &ws, 0.5f, 65.0f, 0.5f);
    EXPECT_TRUE(cal.placedSnow.empty());
    // Snow lying on ground at y 64 would show up in the layer at y 65.
    for (int x = -24; x <= 24; ++x)
        for (int z = -24; z <= 24; ++z) ASSERT_EQ(world.getBlock(x, 65, z), B_AIR);
}

TEST_F(ClientMode, StormsOnAJoinedCopyEndWithoutTouchingABlock) {
    for (int x = -32; x < 48; ++x)
        for (int z = -32; z < 48; ++z) poke(world, x, 64, z, B_GRASS);
    ws.forceWeather(WT_STORMY);
    ws.spawnTornado(glm::vec3(0.5f, 64.0f, 0.5f));
    ws.tornados[0].life = 20.0f;
    ws.tornados[0].speed = 1.0f;
    ws.spawnComet(glm::vec3(5.5f, 64.5f, 5.5f), 2.0f);
    ws.igniteBlockTimed(1, 64, 1, &world, 40.0f);
    // Up to 25 s, longer than the tornado's 20 s life. The loop stops early once both storms are
    // gone.
    for (int i = 0; i < 250 && !(ws.tornados.empty() && ws.comets.empty()); ++i)
        ws.updateOver(0.1f, &access, glm::vec3(0, 1, 0));
    EXPECT_TRUE(ws.comets.empty()) << "the comet landed and faded";
    EXPECT_TRUE(ws.tornados.empty()) << "the tornado ran its life out";
    EXPECT_TRUE(ws.fireCells.empty());
    EXPECT_EQ(ws.tornadoTaken, 0);
    int grass = 0;
    // Grass counts 1 at any height, and anything else at y 64 costs 1000. A block moved from 64 to
    // 70 would give 6399 + 1 - 1000 = 5400, so the grass put back elsewhere cannot hide the hole.
    // Only an untouched layer gives 6400.
    for (int x = -32; x < 48; ++x)
        for (int z = -32; z < 48; ++z)
            for (int y = 60; y <= 80; ++y) grass += world.getBlock(x, y, z) == B_GRASS ? 1 : y == 64 ? -1000 : 0;
    EXPECT_EQ(grass, 80 * 80);
}

// Nine by nine generated chunks with chests, a protected region, a claimed
// corner and a lake, from the last day of autumn through a snowy winter
// into spring.
struct Soak : WeatherTest {
    World world{WorldThreads::None};
    WorldBlockAccess access{world};
    Camera cam;
    glm::ivec3 regionLo{8, 0, 8}, regionHi{14, 255, 14};
    glm::ivec3 claimLo{-14, 0, -14}, claimHi{-8, 255, -8};
    // Both corners belong to the box, so 8 to 14 is seven cells wide.
    static bool inBox(glm::ivec3 c, glm::ivec3 lo, glm::ivec3 hi) {
        return c.x >= lo.x && c.x <= hi.x && c.z >= lo.z && c.z <= hi.z && c.y >= lo.y && c.y <= hi.y;
    }
    void SetUp() override {
        WeatherTest::SetUp();
        std::srand(3);
        for (int cx = -4; cx <= 4; ++cx)
            for (int cz = -4; cz <= 4; ++cz) {
                // The world runs without worker threads, so each chunk is generated here and its
                // ready flags are set by hand before it goes into the map.
                Chunk* c = new Chunk({cx, cz});
                world.generateChunk(*c);
                c->generated.store(true);
                c->genDone.store(true);
                std::lock_guard<std::mutex> lk(world.chunkMutex);
                world.chunks[{cx, cz}] = c;
            }
        // GroupPerms is shared by the whole program, so it is emptied here and again in TearDown.
        GroupPerms::get() = GroupPerms{};
        GroupPerms::get().createGroup("keep");
        GroupPerms::get().addRegion("keep", regionLo, regionHi, "keep");
        // The claim is refused through this hook and the region through GroupPerms, so the test
        // covers two separate ways of guarding a cell.
        g_blockEditHooks.claimRefuses = [this](glm::ivec3 c, const std::string&) { return inBox(c, claimLo, claimHi); };
        int h = 0;
        world.getSurfaceBlock(0, 0, &h);
        ASSERT_GT(h, 20) << "generated ground under the player";
        ws.fillPools();
        cam.walking = true;
        cam.position = glm::vec3(0.5f, h + 1.0f, 0.5f);
        g_camera = &cam;
        // Chests on the ground around the player, one in the region.
        for (glm::ivec3 p : {glm::ivec3{3, 0, 3}, glm::ivec3{-6, 0, 4}, glm::ivec3{10, 0, 10}, glm::ivec3{5, 0, -9}}) {
            int y = 0;
            world.getSurfaceBlock(p.x, p.z, &y);
            poke(world, p.x, y + 1, p.z, B_CHEST);
            world.getChest({p.x, y + 1, p.z});
        }
        // A lake: the top of a 6 x 6 patch becomes water.
        for (int x = -12; x < -6; ++x)
            for (int z = 4; z < 10; ++z) {
                int y = 0;
                world.getSurfaceBlock(x, z, &y);
                poke(world, x, y, z, B_WATER);
            }
    }
    void TearDown() override {
        GroupPerms::get() = GroupPerms{};
        WeatherTest::TearDown();
    }
    // One tick of the game. The player position is taken from the camera first, then weather runs
    // before the calendar, which is handed the weather and so sees this tick's values.
    void step(float dt) {
        ws.playerPos = cam.position;
        ws.updateOver(dt, &access, glm::vec3(0, 1, 0));
        cal.updateOver(dt, &access, &ws, cam.position.x, cam.position.y, cam.position.z);
    }
    struct Snapshot {
        std::map<std::tuple<int, int, int>, BlockType> guarded;
        int fluids = 0;
        std::map<std::tuple<int, int, int>, bool> recordKinds;
    };
    Snapshot snapshot() {
        Snapshot s;
        // Covers exactly the nine by nine chunks of 16 cells, from -64 to 79. That is 144 * 144 *
        // 256, over five million cells, so take snapshots only at the start and end of a test.
        for (int x = -64; x < 80; ++x)
            for (int z = -64; z < 80; ++z)
                for (int y = 0; y < 256; ++y) {
                    const BlockType b = world.getBlock(x, y, z);
                    if (b == B_WATER || b == B_LAVA || b == B_SWAMP_WATER) ++s.fluids;
                    const glm::ivec3 c(x, y, z);
                    if (inBox(c, regionLo, regionHi) || inBox(c, claimLo, claimHi)) s.guarded[{x, y, z}] = b;
                    // Stores for each block kind that carries a record whether its cell has one. A
                    // lost record, a lost block or a new one all make the maps differ.
                    if (kindCarriesRecord(b)) s.recordKinds[{x, y, z}] = cellHoldsRecord(world, c);
                }
        return s;
    }
};

TEST_F(Soak, FromAutumnThroughASnowyWinterIntoSpring) {
    const Snapshot before = snapshot();
    // Day 269 is the last of season 2, as 269 / 90 = 2, and day 270 starts season 3. The loop has
    // 400 s to get there.
    setDay(269);
    cal.dayTime = 700.0f;
    size_t mostSnow = 0;
    for (int i = 0; i < 400 * 4; ++i) {
        // Forced only when the target has drifted away, not on every step.
        if (cal.season == 3 && ws.targetType != WT_SNOWY) ws.forceWeather(WT_SNOWY);
        if (cal.season == 3) ws.weatherTimer = 0.0f;  // a snowy winter holds
        step(0.25f);
        mostSnow = std::max(mostSnow, cal.placedSnow.size());
    }
    ASSERT_EQ(cal.season, 3);
    // Without a good amount of snow on the ground, the melting checks below would pass without
    // testing anything.
    ASSERT_GT(mostSnow, 100u);
    // The console's day skip: the last day of winter.
    cal.day = 359;
    cal.dayTime = 700.0f;
    // Ends as soon as spring has come and the last placed snow is gone, or after 400 s at most.
    for (int i = 0; i < 400 * 4 && (cal.season == 3 || !cal.placedSnow.empty()); ++i) step(0.25f);
    EXPECT_EQ(cal.season, 0);
    EXPECT_TRUE(cal.placedSnow.empty());
    EXPECT_FALSE(cal.melting);

    const Snapshot after = snapshot();
    EXPECT_EQ(after.fluids, before.fluids) << "no fluid source was added";
    EXPECT_EQ(after.guarded, before.guarded) << "no protected or claimed cell changed";
    EXPECT_EQ(after.recordKinds, before.recordKinds) << "records and their blocks stay paired";
    // Looks from the other side: every chest record must still have a chest block in its cell.
    for (const auto& [pos, contents] : world.chests) EXPECT_EQ(world.getBlock(pos.x, pos.y, pos.z), B_CHEST);
}

}  // namespace

namespace {

TEST_F(Soak, TenMinutesOfStormThenASandstormAndABlizzard) {
    const Snapshot before = snapshot();
    std::srand(11);
    auto surface = [&](int x, int z) {
        int y = 0;
        world.getSurfaceBlock(x, z, &y);
        return y;
    };
    ws.forceWeather(WT_STORMY);
    ws.climateZone = 0;
    size_t mostFire = 0, mostDebris = 0;
    int comets = 0;
    // Chests, the region, the claim and the lake are all aimed at now and then.
    const glm::ivec2 aims[] = {{3, 3}, {10, 10}, {-10, -10}, {-9, 6}, {5, -9}, {0, 0}};
    // 6000 steps of 0.1 s are the ten minutes. Resetting the timer each step keeps a new weather
    // from being chosen.
    for (int i = 0; i < 6000; ++i) {
        ws.weatherTimer = 0.0f;
        // Tornados that have died are replaced, so three are active at the start of every step.
        while (ws.tornados.size() < 3) {
            const int x = std::rand() % 60 - 30, z = std::rand() % 60 - 30;
            ws.forceSpawnTornado(glm::vec3(x + 0.5f, static_cast<float>(surface(x, z)), z + 0.5f));
        }
        if (i % 70 == 0) {
            // Every second comet goes to the next fixed aim: i = 70 takes aims[0], i = 210 takes
            // aims[1], and after six it starts over. The others land at random.
            const glm::ivec2 a = (i / 70) % 2 ? aims[(i / 140) % 6]
                                              : glm::ivec2(std::rand() % 60 - 30, std::rand() % 60 - 30);
            ws.spawnComet(glm::vec3(a.x + 0.5f, surface(a.x, a.y) + 0.5f, a.y + 0.5f), static_cast<float>(std::rand() % 4));
            ++comets;
        }
        if (i % 50 == 0) {
            ws.lightningTimer = 0.0f;
            const int x = std::rand() % 40 - 20, z = std::rand() % 40 - 20;
            ws.igniteBlockTimed(x, surface(x, z), z, &world, 40.0f);
        }
        step(0.1f);
        mostFire = std::max(mostFire, ws.fireCells.size());
        for (const Tornado& tn : ws.tornados) mostDebris = std::max(mostDebris, tn.debris.size());
        // The limits are checked after every step, so even a short overshoot fails.
        ASSERT_LE(ws.tornados.size(), 3u);
        ASSERT_LE(ws.bolts.size(), 2u);
        ASSERT_LE(ws.fireCells.size(), WeatherSystem::MAX_FIRE_CELLS);
        ASSERT_LE(ws.embers.size(), WeatherSystem::MAX_EMBERS);
        ASSERT_LE(ws.rainRipples.size(), WeatherSystem::MAX_RIPPLES);
        ASSERT_LE(ws.rainSplashes.size(), WeatherSystem::MAX_SPLASHES);
        for (const Comet& c : ws.comets) ASSERT_LE(c.trail.size(), 60u);
    }
    EXPECT_GT(ws.tornadoTaken, 1000);
    EXPECT_GT(mostFire, 0u);
    EXPECT_GT(comets, 50);
    int64_t carried = 0;
    for (const Tornado& tn : ws.tornados) carried += static_cast<int64_t>(tn.debris.size());
    // Every block a tornado took has been placed, lost or is still carried. For example, 1200
    // taken could be 1100 placed, 70 lost and 30 carried.
    EXPECT_EQ(ws.tornadoTaken, ws.tornadoPlaced + ws.tornadoLost + carried);

    // A minute of sandstorm over the desert, then a minute of blizzard in the snow zone.
    ws.climateZone = 1;
    ws.forceWeather(WT_SANDSTORM);
    for (int i = 0; i < 600; ++i) step(0.1f);
    ws.climateZone = 2;
    ws.forceWeather(WT_BLIZZARD);
    for (int i = 0; i < 600; ++i) step(0.1f);
    EXPECT_GT(ws.whiteout, 0.9f);

    const Snapshot after = snapshot();
    // Less fluid is allowed here, unlike in the winter test, since comets and tornados are aimed
    // at the lake.
    EXPECT_LE(after.fluids, before.fluids) << "no fluid source was added";
    EXPECT_EQ(after.guarded, before.guarded) << "no protected or claimed cell changed";
    EXPECT_EQ(after.recordKinds, before.recordKinds) << "records and their blocks stay paired";
    for (const auto& [pos, contents] : world.chests) EXPECT_EQ(world.getBlock(pos.x, pos.y, pos.z), B_CHEST);
    EXPECT_LE(ws.fireCells.size(), WeatherSystem::MAX_FIRE_CELLS);
    EXPECT_LE(ws.snowPiles.size(), WeatherSystem::MAX_PILES);
}

}  // namespace
