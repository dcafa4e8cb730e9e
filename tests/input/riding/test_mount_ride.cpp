/*
 * Puts the player on a horse and checks walking, climbing, falling, jumping and the ways a ride
 * ends. The helper ride adds a saddled horse to the NPC list, stores its id in the mount state and
 * turns the camera to +z. A step then moves that horse by the held keys and gravity, and places
 * the camera on its seat.
 */
#include "riding_fixture.h"

// The ridden creature walks on the stone floor west of the pool (x, z < 0).
struct Mount : RidingGame {
    static constexpr float FEET = FLOOR_Y + 1.0f;

    NpcId addNpc(MobKind kind, glm::vec3 pos, bool saddled) {
        NPC n;
        n.kind = kind;
        n.pos = pos;
        n.saddled = saddled;
        n.isCompanion = true;
        return npcs.admit(n);
    }
    // Returns the entry in the NPC list itself, not a copy, so a test sees the horse move through
    // the reference.
    NPC& ride(glm::vec3 pos) {
        const NpcId id = addNpc(MobKind::Horse, pos, true);
        g_mount.riding = true;
        g_mount.npc = id;
        camera.yaw = 90.0f;  // facing +z
        camera.pitch = 0.0f;
        return *npcs.find(id);
    }
    // Height of the camera above the horse's feet. It is computed from the creature's description,
    // so a change of horse size does not break the tests.
    float seatLift() const {
        const MobDesc& d = mobDesc(MobKind::Horse);
        return 0.3f + d.height * d.scale;
    }
};

TEST_F(Mount, ItClimbsOneBlockButRefusesTwoAndStillTurns) {
    // A horse that is too slow would not reach the wall in 1.5 s, and the two-block case would
    // then pass without testing a refusal.
    ASSERT_GT(mobDesc(MobKind::Horse).walkSpeed, 0.5f);
    for (int height : {1, 2}) {
        SCOPED_TRACE(height);
        npcs.removeIf([](const NPC&) { return true; });
        // Both layers are rewritten in each pass, so height 1 gives stone under air and height 2
        // gives stone twice. The wall's face is at z = -7, 1.5 blocks in front of the horse.
        for (int x = -12; x <= -5; ++x)
            for (int z = -7; z <= 15; ++z)
                for (int y = FLOOR_Y + 1; y <= FLOOR_Y + 2; ++y)
                    world.setBlock(x, y, z, y - FLOOR_Y <= height ? B_STONE : B_AIR);
        NPC& n = ride({-8.5f, FEET, -8.5f});
        keys = {GLFW_KEY_W};
        run(1.5f, 0.02f);
        if (height == 1) {
            EXPECT_GT(n.pos.z, -7.0f);
            EXPECT_FLOAT_EQ(n.pos.y, FEET + 1.0f);
        } else {
            EXPECT_LT(n.pos.z, -7.0f);
            EXPECT_FLOAT_EQ(n.pos.y, FEET);
            // Pressing on against the wall, it still turns with the view.
            const glm::vec3 at = n.pos;
            keys = {GLFW_KEY_W, GLFW_KEY_D};
            step(0.1f);
            // D turns the view by 100 degrees per second, so 0.1 s takes it from 90 to 100.
            EXPECT_FLOAT_EQ(camera.yaw, 100.0f);
            // The camera's yaw is in degrees from +x and the creature's in radians from +z, so
            // they are compared through the view direction.
            EXPECT_NEAR(n.yaw, std::atan2(camera.front.x, camera.front.z), 1e-5f);
            EXPECT_FLOAT_EQ(n.pos.z, at.z);
        }
        EXPECT_NEAR(n.yaw, std::atan2(camera.front.x, camera.front.z), 1e-5f);
        EXPECT_EQ(camera.position, n.pos + glm::vec3(0.0f, seatLift(), 0.0f));
    }
}

TEST_F(Mount, OverAHoleItFallsWithGravity20AndTheRiderFollows) {
    world.setBlock(-4, FLOOR_Y, -4, B_AIR);
    // The top of this stone is 5 blocks below the floor's top, which is where the feet must land.
    world.setBlock(-4, FLOOR_Y - 5, -4, B_STONE);
    NPC& n = ride({-3.5f, FEET, -3.5f});
    // The keys are not the rider's with the bag open, yet it falls.
    bag.open = true;
    keys = {GLFW_KEY_W};
    step(0.1f);
    // Gravity acts before the move: 20 * 0.1 = 2 of speed, then 2 * 0.1 = 0.2 blocks down in the
    // same step.
    EXPECT_FLOAT_EQ(n.velY, -2.0f);
    EXPECT_FLOAT_EQ(n.pos.y, FEET - 0.2f);
    EXPECT_FALSE(n.onGround);
    // W is held, so an unchanged z shows that the open bag blocks the keys.
    EXPECT_FLOAT_EQ(n.pos.z, -3.5f);
    run(1.0f, 0.02f);
    EXPECT_FLOAT_EQ(n.pos.y, FEET - 5.0f);
    EXPECT_TRUE(n.onGround);
    EXPECT_FLOAT_EQ(n.velY, 0.0f);
    EXPECT_EQ(camera.position, n.pos + glm::vec3(0.0f, seatLift(), 0.0f));
    EXPECT_TRUE(camera.onGround);

    // Space jumps from the ground.
    bag.open = false;
    keys = {GLFW_KEY_SPACE};
    step(0.02f);
    EXPECT_FALSE(n.onGround);
    // The jump sets 10.2 and the same step already takes off 20 * 0.02 = 0.4.
    EXPECT_NEAR(n.velY, 10.2f - 0.4f, 1e-5f);
}

TEST_F(Mount, TheRideIsHeldByIdAndEndsOnlyWithItsOwnCreature) {
    const NpcId before = addNpc(MobKind::Sheep, {-10.5f, FEET, -10.5f}, false);
    const NpcId mountId = ride({-8.5f, FEET, -8.5f}).id;
    // The sheep was added before the horse. Removing it would upset a ride that remembered a place
    // in the list instead of an id.
    ASSERT_TRUE(npcs.remove(before));
    step(0.05f);
    EXPECT_TRUE(g_mount.riding);
    EXPECT_EQ(g_mount.npc, mountId);
    EXPECT_EQ(camera.position, npcs.find(mountId)->pos + glm::vec3(0.0f, seatLift(), 0.0f));
    EXPECT_TRUE(ridingAnything());

    for (int ending = 0; ending < 3; ++ending) {
        SCOPED_TRACE(ending);
        npcs.removeIf([](const NPC&) { return true; });
        NPC& n = ride({-8.5f, FEET, -8.5f});
        if (ending == 0) n.dead = true;
        if (ending == 1) n.saddled = false;
        if (ending == 2) npcs.remove(n.id);
        const glm::vec3 body = camera.position;
        step(0.05f);
        EXPECT_FALSE(g_mount.riding);
        EXPECT_EQ(g_mount.npc, NO_NPC);
        // Losing the creature leaves the camera where it was; the rider is not moved to a dismount
        // spot.
        EXPECT_EQ(camera.position, body);
        EXPECT_FALSE(ridingAnything());
    }
}
