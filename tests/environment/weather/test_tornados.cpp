/*
 * Steps tornados through their life and checks what they do to the ground and how they are drawn.
 * updateTornados ages and moves them and, given a world, tears blocks loose, carries them as
 * debris and sets some down again. Running totals in ws record blocks taken, placed and lost;
 * together with the debris still in the air they must balance. Tests spawn a tornado, overwrite
 * its age, life or speed to reach the moment they need, and step from there.
 */
#include <cmath>

#include "environment/storm/storm_batches.h"
#include "storm_fixture.h"

namespace {

struct Tornados : StormTest {
    // Taken = placed + lost + still carried, at every moment.
    void expectBalanced() {
        int64_t carried = 0;
        for (const Tornado& t : ws.tornados) carried += static_cast<int64_t>(t.debris.size());
        EXPECT_EQ(ws.tornadoTaken, ws.tornadoPlaced + ws.tornadoLost + carried);
    }
    // A tornado at full strength over the origin.
    Tornado& strong(glm::vec3 pos) {
        // The reference points into ws.tornados, so count on it only until a tornado is added or
        // removed. Age 30 of 100 is 0.3 of the life, well before the fade that follows 0.8.
        ws.spawnTornado(pos);
        Tornado& t = ws.tornados.back();
        t.life = 100.0f;
        t.age = 30.0f;
        return t;
    }
};

TEST_F(Tornados, AtMostThreeAndForcingDropsTheOldest) {
    for (int i = 0; i < 4; ++i) ws.spawnTornado(glm::vec3(10.0f * i, 0, 0));
    ASSERT_EQ(ws.tornados.size(), 3u);
    EXPECT_EQ(ws.tornados[2].pos.x, 20.0f) << "the fourth was ignored";
    // Five blocks are put in the air by hand, with the total raised to match; when the oldest
    // tornado is dropped they must be booked as lost.
    ws.tornados[0].debris.resize(5);
    ws.tornadoTaken = 5;
    ws.forceSpawnTornado(glm::vec3(99, 0, 0));
    ASSERT_EQ(ws.tornados.size(), 3u);
    EXPECT_EQ(ws.tornados[0].pos.x, 10.0f);
    EXPECT_EQ(ws.tornados[2].pos.x, 99.0f);
    EXPECT_EQ(ws.tornadoLost, 5);
    const Tornado& t = ws.tornados[2];
    EXPECT_EQ(t.intensity, 0.0f);
    EXPECT_EQ(t.radius, 1.0f);
    EXPECT_TRUE(t.active);
    EXPECT_GE(t.life, 45.0f);
    EXPECT_LT(t.life, 120.0f);
    EXPECT_GE(t.speed, 8.0f);
    EXPECT_LT(t.speed, 14.0f);
    EXPECT_EQ(t.headingAngle, t.baseHeading);
}

TEST_F(Tornados, NaturalFormationOnlyInTemperateStormsWithAWorld) {
    plain(1, B_GRASS, 60);
    struct Row {
        WeatherType type;
        int zone;
        bool world;
        bool forms;
    } rows[] = {{WT_STORMY, 0, true, true},   {WT_STORMY, 1, true, false}, {WT_STORMY, 2, true, false},
                {WT_STORMY, 0, false, false}, {WT_RAINY, 0, true, false},  {WT_CLEAR, 0, true, false},
                {WT_BLIZZARD, 0, true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.type << " zone " << r.zone << " world " << r.world);
        // ws is shared by the rows, so the old tornado goes and the timer is set to 0, which makes
        // a new one due.
        ws.tornados.clear();
        ws.tornadoTimer = 0.0f;
        ws.currentType = r.type;
        ws.climateZone = r.zone;
        ws.updateTornados(0.1f, r.world ? &access : nullptr);
        EXPECT_EQ(ws.tornados.size(), r.forms ? 1u : 0u);
        if (!r.forms) continue;
        EXPECT_GE(ws.tornadoTimer, 50.0f);
        EXPECT_LT(ws.tornadoTimer, 130.0f);
    }
}

TEST_F(Tornados, CourseStaysWithinFiftyDegreesAndTheLifeCurveHolds) {
    ws.spawnTornado(glm::vec3(0.0f));
    ws.tornados[0].life = 1e9f;
    for (int i = 0; i < 10000; ++i) {
        ws.updateTornados(0.1f, nullptr);
        const Tornado& t = ws.tornados[0];
        ASSERT_LE(std::abs(t.headingAngle - t.baseHeading), 0.872f + 1e-5f) << i;
    }
    // The argument is age over life: full strength still at 0.8, half of it midway to the end,
    // none at 1.
    EXPECT_EQ(tornadoStrength(0.8f), 1.0f);
    EXPECT_NEAR(tornadoStrength(0.9f), 0.5f, 1e-5f);
    EXPECT_EQ(tornadoStrength(0.0f), 0.0f);
    EXPECT_NEAR(tornadoStrength(1.0f), 0.0f, 1e-6f);
    ws.tornados.clear();
    ws.spawnTornado(glm::vec3(0.0f));
    ws.tornados[0].life = 100.0f;
    // 89.5 + 0.5 gives age 90, or 0.9 of the life, where the strength is 0.5. Later 99.9 + 0.2
    // passes 100, and the tornado must be gone after that same call.
    ws.tornados[0].age = 89.5f;
    ws.updateTornados(0.5f, nullptr);
    EXPECT_NEAR(ws.tornados[0].intensity, 0.5f, 1e-5f);
    EXPECT_NEAR(ws.tornados[0].radius, 7.0f, 1e-4f);
    ws.tornados[0].age = 99.9f;
    ws.updateTornados(0.2f, nullptr);
    EXPECT_TRUE(ws.tornados.empty()) << "removed in the update its life ends";
}

TEST_F(Tornados, OnGrassEveryBlockTakenIsPlacedOrCountedLost) {
    plain(3, B_GRASS, 60);
    const int before = count(B_GRASS, {-48, 55, -48}, {63, 90, 63});
    Tornado& t = strong(glm::vec3(0.5f, 60.0f, 0.5f));
    t.speed = 0.5f;  // stays on the loaded ground
    for (int i = 0; i < 600; ++i) {
        ws.updateTornados(0.05f, &access);
        expectBalanced();
        if (ws.tornados.empty()) break;
    }
    EXPECT_GT(ws.tornadoTaken, 200);
    EXPECT_GT(ws.tornadoPlaced, 50);
    int64_t carried = 0;
    for (const Tornado& tt : ws.tornados) carried += static_cast<int64_t>(tt.debris.size());
    const int after = count(B_GRASS, {-48, 55, -48}, {63, 90, 63});
    // Checks the totals against the world itself: grass put back is counted again, so what is
    // absent is lost or still in the air.
    EXPECT_EQ(before - after, ws.tornadoLost + carried);
}

TEST_F(Tornados, StoneAndCobblestoneStayPut) {
    for (BlockType ground : {B_STONE, B_COBBLESTONE}) {
        SCOPED_TRACE(static_cast<int>(ground));
        // The framework has already called SetUp once; it is called again for each ground so that
        // the second does not follow on from the first.
        SetUp();
        plain(2, ground, 60);
        strong(glm::vec3(0.5f, 60.0f, 0.5f)).speed = 2.0f;
        for (int i = 0; i < 200; ++i) ws.updateTornados(0.05f, &access);
        EXPECT_EQ(ws.tornadoTaken, 0);
        EXPECT_EQ(count(ground, {-32, 58, -32}, {47, 60, 47}), 80 * 80 * 3);
    }
}

TEST_F(Tornados, ChestsFurnacesClaimsAndFluidsInThePathAreUntouched) {
    plain(2, B_GRASS, 60);
    // A claimed plank hut, a chest with contents and a furnace, a water and a lava pool, all near the base.
    const glm::ivec3 chest{2, 61, 0}, furnace{-2, 61, 1};
    poke(world, chest.x, chest.y, chest.z, B_CHEST);
    world.getChest(chest)[3] = ChestSlot{B_DIRT, 12, IT_NONE};
    poke(world, furnace.x, furnace.y, furnace.z, B_FURNACE);
    world.getFurnace(furnace).fuelLeft = 7.0f;
    for (int x = 3; x <= 5; ++x)
        for (int z = 3; z <= 5; ++z)
            for (int y = 61; y <= 63; ++y) poke(world, x, y, z, B_OAK_PLANKS);
    // Refuses by x and z alone, so the claim covers the hut's columns at any height.
    g_blockEditHooks.claimRefuses = [](glm::ivec3 c, const std::string&) {
        return c.x >= 3 && c.x <= 5 && c.z >= 3 && c.z <= 5;
    };
    for (int x = -5; x <= -3; ++x)
        for (int z = -5; z <= -3; ++z) {
            // The fluids lie level with the ground; adding 8 to x puts the lava at 3 to 5, across
            // the base from the water at -5 to -3.
            poke(world, x, 60, z, B_WATER);
            poke(world, x + 8, 60, z, B_LAVA);
        }
    const int waterBefore = count(B_WATER, {-32, 1, -32}, {47, 120, 47});
    const int lavaBefore = count(B_LAVA, {-32, 1, -32}, {47, 120, 47});
    strong(glm::vec3(0.5f, 60.0f, 0.5f)).speed = 0.0f;  // sits on them
    for (int i = 0; i < 200; ++i) ws.updateTornados(0.05f, &access);
    // Without this, a tornado that did nothing would pass the checks below.
    EXPECT_GT(ws.tornadoTaken, 50);
    EXPECT_EQ(at(chest.x, chest.y, chest.z), B_CHEST);
    EXPECT_EQ(world.getChest(chest)[3].count, 12);
    EXPECT_EQ(at(furnace.x, furnace.y, furnace.z), B_FURNACE);
    EXPECT_EQ(world.furnaces.count(furnace), 1u);
    EXPECT_EQ(count(B_OAK_PLANKS, {3, 61, 3}, {5, 63, 5}), 27);
    EXPECT_EQ(count(B_WATER, {-32, 1, -32}, {47, 120, 47}), waterBefore);
    EXPECT_EQ(count(B_LAVA, {-32, 1, -32}, {47, 120, 47}), lavaBefore);
    expectBalanced();
}

TEST_F(Tornados, ADrawnTornadoIs640QuadsFromIntensityOneHundredth) {
    const CameraAxes cam;
    std::vector<float> out;
    for (float intensity : {0.0f, 0.009f, 0.01f, 0.5f, 1.0f}) {
        SCOPED_TRACE(intensity);
        ws.tornados.clear();
        ws.spawnTornado(glm::vec3(0.0f));
        ws.spawnTornado(glm::vec3(30.0f, 0, 0));
        for (Tornado& t : ws.tornados) t.intensity = intensity;
        buildTornadoBatch(ws, cam, out);
        // A quad is two triangles, 6 vertices of PRECIP_FLOATS floats. Two tornados give 1280
        // quads at intensity 0.01 and none at 0.009.
        const size_t quads = out.size() / (6 * PRECIP_FLOATS);
        EXPECT_EQ(quads, intensity >= 0.01f ? 2u * TORNADO_QUADS : 0u);
    }
    EXPECT_EQ(TORNADO_QUADS, 640);
    // Carried blocks add one square each while aloft; an inactive tornado draws nothing.
    ws.tornados[0].debris.resize(3);
    for (TornadoDebris& d : ws.tornados[0].debris) d.life = 2.0f;
    // A life of -9999 stands for a block that is no longer aloft, so two of the three are drawn.
    ws.tornados[0].debris[2].life = -9999.0f;
    ws.tornados[1].active = false;
    buildTornadoBatch(ws, cam, out);
    EXPECT_EQ(out.size() / (6 * PRECIP_FLOATS), TORNADO_QUADS + 2u);
    // The same tornado draws the same funnel frame after frame.
    std::vector<float> again;
    buildTornadoBatch(ws, cam, again);
    // 6 vertices x 7 floats = 42 per quad. The funnel comes first in the batch, so the debris
    // after it is left out of the comparison.
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + TORNADO_QUADS * 42, again.begin()));
}

}  // namespace
