/*
 * Applies single steps of tornado wind to the player or to creatures and compares lift and
 * sideways sweep with the distance from the axis. SetUp makes one tornado of strength 1 over the
 * origin, which the tests then weaken or switch off.
 */
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "environment/storm/tornado.h"
#include "environment/storm/tornado_pull.h"

namespace {

constexpr int TORNADO_PULL_Y = InteractGame::FLOOR_Y;
constexpr float DT = 0.05f;

struct Pull : CombatGame {
    std::vector<Tornado> tornados;
    void SetUp() override {
        CombatGame::SetUp();
        Tornado t;
        t.pos = glm::vec3(0.0f, TORNADO_PULL_Y + 1.0f, 0.0f);
        t.intensity = 1.0f;
        tornados.push_back(t);
    }
};

TEST_F(Pull, ThePlayerIsLiftedAndSweptOnlyWithinReach) {
    // The numbers fit a reach of 6 x strength and a lift of 18 x strength x (1 - distance / reach)
    // x DT. In the last case the reach is 3, so 1.5 away gives 0.5 x 0.5 x 18 x 0.05 = 0.225.
    // Strength 0 makes the reach 0 as well, where distance over reach would be 0 / 0.
    struct Case {
        float strength, distance, lift;
    } cases[] = {{1.0f, 3.0f, 9.0f * DT}, {1.0f, 6.0f, 0.0f}, {1.0f, 7.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
                 {0.5f, 1.5f, 0.5f * 0.5f * 18.0f * DT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        tornados[0].intensity = c.strength;
        camera.position = glm::vec3(c.distance, TORNADO_PULL_Y + 1.0f, 0.0f);
        camera.verticalVelocity = camera.momentumX = camera.momentumZ = 0.0f;
        // Set before each pull, so the check below shows that a lift clears it and that no lift
        // leaves it alone.
        camera.onGround = true;
        pullTowardTornados(tornados, &camera, &npcs, DT);
        EXPECT_NEAR(camera.verticalVelocity, c.lift, 1e-5f);
        EXPECT_EQ(camera.onGround, c.lift == 0.0f);
        // East of the axis the sweep points along +z, at right angles to the axis line.
        EXPECT_FLOAT_EQ(camera.momentumX, 0.0f);
        EXPECT_NEAR(camera.momentumZ, c.lift * 5.0f / 18.0f, 1e-5f);
    }
}

TEST_F(Pull, CreaturesOnTheAxisRiseWithoutDriftingAndInactiveTornadosRest) {
    // This close to the axis no sweep is expected, only lift, so x and z must stay exactly as
    // placed.
    const NpcId onAxis = add(MobKind::Sheep, glm::vec3(0.05f, TORNADO_PULL_Y + 1.0f, 0.0f)).id;
    NPC& pet = add(MobKind::Wolf, glm::vec3(0.0f, TORNADO_PULL_Y + 1.0f, 3.0f));
    pet.isCompanion = true;
    const NpcId petId = pet.id;
    pullTowardTornados(tornados, nullptr, &npcs, DT);
    EXPECT_GT(byId(onAxis).velY, 0.0f);
    EXPECT_FLOAT_EQ(byId(onAxis).pos.x, 0.05f);
    EXPECT_FLOAT_EQ(byId(onAxis).pos.z, 0.0f);
    // Companions are taken by the wind as well: north of the axis the sweep is toward -x.
    EXPECT_NEAR(byId(petId).velY, 9.0f * DT, 1e-5f);
    // A creature is shifted at once, by 0.5 x 5 x 0.05 = 0.125 blocks, where the player gains
    // momentum instead.
    EXPECT_NEAR(byId(petId).pos.x, -0.5f * 5.0f * DT, 1e-5f);

    tornados[0].active = false;
    const float before = byId(onAxis).velY;
    pullTowardTornados(tornados, nullptr, &npcs, DT);
    EXPECT_FLOAT_EQ(byId(onAxis).velY, before);
}

}  // namespace
