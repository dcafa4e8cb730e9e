// The lamp scan's cache and the frame's point-light list.
#include <gtest/gtest.h>

#include "app/scene_lights.h"

namespace {

// A collector that hands out `count` lights along x, nearest first, and
// counts how often it was asked.
struct FakeCollector {
    int calls = 0;
    int count = 3;
    // The function holds a pointer to this object, so the object must outlive it, and a later
    // change of count still takes effect.
    CollectLights fn() {
        return [this](const glm::vec3& eye, std::vector<glm::vec3>& p, std::vector<glm::vec3>& c) {
            ++calls;
            for (int i = 0; i < count; ++i) {
                // Light i sits i + 1 blocks from the eye. The collector only appends, so clearing
                // old lights is left to its caller.
                p.push_back(eye + glm::vec3(float(i + 1), 0, 0));
                c.push_back({1.0f, 0.82f, 0.35f});
            }
        };
    }
};

void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(LampScan, ScansOnFirstUseThenOnAMoveOfSeventeenOrAfterTwoSeconds) {
    FakeCollector col;
    LampScan scan;
    const glm::vec3 start(3.7f, 70.2f, -5.9f);
    EXPECT_TRUE(updateLampScan(scan, start, 0.016f, col.fn()));  // nothing cached yet, even near the origin
    EXPECT_EQ(scan.lastScanPos, glm::ivec3(3, 70, -5));          // truncated, not floored
    struct Step {
        glm::vec3 eye;
        float dt;
        bool rescans;
    };
    // The second step moves 16 down and 16 along z, about 22 blocks in all, yet needs no scan: the
    // limit holds per axis. A scan restarts both measures, so the fourth step is compared with the
    // third's position and its 1.9 s count from there. The last step passes no time at all, so the
    // move alone triggers it.
    const Step steps[] = {
        {start + glm::vec3(16, 0, 0), 0.5f, false},
        {start + glm::vec3(0, -16, 16), 0.5f, false},
        {start + glm::vec3(17, 0, 0), 0.1f, true},
        {start + glm::vec3(17, 0, 0), 1.9f, false},
        {start + glm::vec3(17, 0, 0), 0.1f, true},  // 2.0 s have passed
        {start + glm::vec3(17, 0, -17), 0.0f, true},
    };
    // Starts at 1 for the scan above. Comparing the count as well as the return value shows that
    // the collector really ran exactly when the function said so.
    int expectedCalls = 1;
    for (const Step& s : steps) {
        EXPECT_EQ(updateLampScan(scan, s.eye, s.dt, col.fn()), s.rescans);
        expectedCalls += s.rescans;
        EXPECT_EQ(col.calls, expectedCalls);
    }
}

TEST(LampScan, KeepsTheNearestSixtyFourBlockLights) {
    FakeCollector col;
    col.count = 70;
    LampScan scan;
    updateLampScan(scan, {0, 64, 0}, 0.0f, col.fn());
    // The collector offers 70 lights at x = 1 to 70, and those past 64 are dropped. Colours must
    // be cut to the same length, since the lists are paired by index.
    ASSERT_EQ(scan.positions.size(), 64u);
    ASSERT_EQ(scan.colors.size(), 64u);
    EXPECT_EQ(scan.positions.front(), glm::vec3(1, 64, 0));
    EXPECT_EQ(scan.positions.back(), glm::vec3(64, 64, 0));
}

TEST(PointLights, HeldBlocksThatGiveLight) {
    struct Case {
        BlockType block;
        bool lit;
        glm::vec3 colour;
    };
    // B_COPPER_LAMP_LIT gives no light in the hand, despite its name.
    const Case cases[] = {
        {B_TORCH, true, {1.0f, 0.82f, 0.35f}},         {B_COPPER_TORCH, true, {1.0f, 0.82f, 0.35f}},
        {B_TORCH_UNIQUE, true, {1.0f, 0.82f, 0.35f}},  {B_CAMPFIRE, true, {1.0f, 0.5f, 0.1f}},
        {B_LAMP, true, {1.0f, 0.9f, 0.7f}},            {B_AMETHYST_CLUSTER, true, {0.55f, 0.1f, 0.8f}},
        {B_STRONTIUM_ALUMINATE, true, {0.85f, 1.0f, 0.75f}},
        {B_STONE, false, {}},                          {B_COPPER_LAMP_LIT, false, {}},
    };
    for (const Case& c : cases) {
        // The colour means something only when the function returns true, so unlit cases leave it
        // unchecked.
        glm::vec3 got(-1);
        EXPECT_EQ(heldLightColor(c.block, got), c.lit) << int(c.block);
        if (c.lit) expectNear(got, c.colour);
    }
}

TEST(PointLights, RadiantGearGlowsWarmerAndWhiterWithItsLevel) {
    // Red rises from 0.5525 at level 1 to 0.9775 at level 3; by level 10 all three channels have
    // reached 1.0.
    expectNear(radiantColor(1, 0.85f), {0.5525f, 0.4862f, 0.2486f});
    expectNear(radiantColor(3, 0.85f), {0.9775f, 0.9775f, 0.7331f});
    expectNear(radiantColor(10, 0.85f), {1.0f, 1.0f, 1.0f});
    EXPECT_NEAR(radiantFlicker(0.0f), 0.92f, 1e-6f);  // sin 0 = 0, cos 0 = 1
    expectNear(weaponGlowColor(0.0f), {0.21f, 0.06f, 0.48f});
}

TEST(PointLights, BlockLightsFirstThenLanternsHeldLightWeaponAndRadiant) {
    LampScan scan;
    scan.positions = {{1, 2, 3}, {4, 5, 6}};
    scan.colors = {{1, 0, 0}, {0, 1, 0}};
    const std::vector<Lantern> lanterns = {{{7, 8, 9}, 8.0f, {0.95f, 0.7f, 0.25f}}};
    CarriedLight carried;
    // The held block goes with the hotbar flag, and the weapon and radiant levels go with the
    // equipment flag.
    carried.hasHotbar = true;
    carried.heldBlock = B_TORCH;
    carried.hasEquipment = true;
    carried.weaponUpgrade = 1;
    carried.radiantLevel = 2;
    const glm::vec3 eye(10, 71.6f, 10);
    PointLightList out;
    buildPointLights(scan, lanterns, carried, eye, out);
    // Two block lights, one lantern and three carried lights. The order matters because a full
    // list refuses whatever comes later.
    ASSERT_EQ(out.positions.size(), 6u);
    ASSERT_EQ(out.colors.size(), 6u);
    EXPECT_EQ(out.positions[0], glm::vec3(1, 2, 3));
    EXPECT_EQ(out.positions[2], glm::vec3(7, 8, 9));
    // Carried lights sit exactly at the eye, with no offset.
    for (int i = 3; i < 6; ++i) EXPECT_EQ(out.positions[i], eye);
    expectNear(out.colors[3], {1.0f, 0.82f, 0.35f});
    expectNear(out.colors[4], weaponGlowColor(0.0f));
    expectNear(out.colors[5], radiantColor(2, radiantFlicker(0.0f)));

    // Nothing held, no equipment: only the block lights and lanterns.
    buildPointLights(scan, lanterns, CarriedLight{}, eye, out);
    // The list is reused: 3 and not 9 shows that it is emptied before it is filled.
    EXPECT_EQ(out.positions.size(), 3u);
}

TEST(PointLights, AFullListTakesNothingMore) {
    FakeCollector col;
    col.count = 64;
    LampScan scan;
    updateLampScan(scan, {0, 64, 0}, 0.0f, col.fn());
    CarriedLight carried;
    carried.hasHotbar = true;
    carried.heldBlock = B_TORCH;
    PointLightList out;
    // The 64 block lights use up the list, so the lantern and the torch are both left out and the
    // last entry is still a block light.
    buildPointLights(scan, {{{7, 8, 9}, 8.0f, {1, 1, 1}}}, carried, {0, 64, 0}, out);
    EXPECT_EQ(out.positions.size(), 64u);
    EXPECT_EQ(out.positions.back(), glm::vec3(64, 64, 0));
}

TEST(Lanterns, AtMostEightFromLiveCreaturesWithALitLantern) {
    std::vector<LanternBearer> creatures;
    creatures.push_back({{0, 60, 0}, false, true});  // dead
    creatures.push_back({{1, 60, 0}, true, false});  // no lantern tonight
    // Ten bearers qualify, at x = 10 to 19. The first eight in list order are taken, so the last
    // lantern is at x = 17.
    for (int i = 0; i < 10; ++i) creatures.push_back({{float(10 + i), 60, 0}, true, true});
    // Starts with a stale entry, which must be gone afterwards.
    std::vector<Lantern> out = {{{99, 99, 99}, 1.0f, {0, 0, 0}}};
    collectLanterns(creatures, out);
    ASSERT_EQ(out.size(), 8u);
    // The lantern hangs 0.9 above the creature's position.
    EXPECT_EQ(out.front().position, glm::vec3(10, 60.9f, 0));
    EXPECT_EQ(out.back().position, glm::vec3(17, 60.9f, 0));
    EXPECT_FLOAT_EQ(out.front().radius, 8.0f);
    expectNear(out.front().color, {0.95f, 0.7f, 0.25f});
}
