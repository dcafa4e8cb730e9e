/*
 * Runs the mine cart over rails laid by hand and checks its heading, speed, height and what
 * happens where there is no rail. A test lays rails in the world, writes the global cart state
 * through placeCart and lets step move it. Headings are radians with direction (sin, cos) in x and
 * z, so 0 points to +z and EAST to +x. Stretches of rail must outlast the run, because a cart
 * without a rail is taken off the world.
 */
#include <cmath>

#include "input/riding/mine_cart.h"
#include "riding_fixture.h"

// Rails lie on the stone floor north of the pool (z >= 13); a cart on a rail
// at height r rides at r + 1.1.
struct Cart : RidingGame {
    static constexpr int RAIL_Y = FLOOR_Y + 1;

    // The default byte 255 leaves a straight rail running along z; passing 1 makes it run along x.
    void rail(int x, int z, BlockType b = B_RAIL, int y = RAIL_Y, uint8_t meta = 255) {
        world.setBlock(x, y, z, b, meta);
    }
    // The whole state is replaced, so riding and everything else from an earlier cart return to
    // their defaults. The bend table needs this, as its cases reuse one cell.
    void placeCart(glm::vec3 pos, float heading, float speed = 0.0f) {
        g_cart = MinecartState{};
        g_cart.placed = true;
        g_cart.position = pos;
        g_cart.heading = heading;
        g_cart.speed = speed;
    }
    glm::vec2 dir() const { return {std::sin(g_cart.heading), std::cos(g_cart.heading)}; }
};

namespace {
constexpr float RIDE_Y = Cart::RAIL_Y + 1.1f;
constexpr float EAST = 1.5707964f;
}  // namespace

TEST_F(Cart, BendsTurnByTheWayInAndSnapOncePerVisit) {
    // out is the expected direction after the bend, with world z in its y. A cart entering the NE
    // bend towards +z leaves towards +x; entering towards +x, it leaves towards +z.
    struct Case {
        BlockType bend;
        float heading;
        glm::vec2 out;
    };
    const Case cases[] = {
        {B_RAIL_BEND_NE, 0.0f, {1, 0}},   {B_RAIL_BEND_NW, 0.0f, {-1, 0}}, {B_RAIL_BEND_SE, 3.14159f, {1, 0}},
        {B_RAIL_BEND_SW, 0.0f, {-1, 0}},  {B_RAIL_BEND_NE, EAST, {0, 1}},  {B_RAIL_BEND_NW, -EAST, {0, 1}},
        {B_RAIL_BEND_SE, EAST, {0, -1}},  {B_RAIL_BEND_SW, -EAST, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bend) * 10 + static_cast<int>(c.heading));
        rail(5, 20, c.bend);
        // The cart starts off centre and at rest, so reaching 5.5 and 20.5 is the work of the snap
        // and not of its own motion.
        placeCart({5.3f, RIDE_Y, 20.6f}, c.heading);
        step(0.01f);
        EXPECT_NEAR(dir().x, c.out.x, 1e-5f);
        EXPECT_NEAR(dir().y, c.out.y, 1e-5f);
        EXPECT_FLOAT_EQ(g_cart.position.x, 5.5f);
        EXPECT_FLOAT_EQ(g_cart.position.z, 20.5f);
        // Still centred in the same cell: no second snap or turn.
        g_cart.position.x = 5.7f;
        // Position and heading now both differ from what the first step set, so a second snap or
        // turn would show.
        g_cart.heading = c.heading;
        step(0.01f);
        EXPECT_FLOAT_EQ(g_cart.position.x, 5.7f);
        EXPECT_FLOAT_EQ(g_cart.heading, c.heading);
    }
}

TEST_F(Cart, AStraightRailRunsAlongZUnlessItsByteIsSet) {
    rail(5, 20);
    EXPECT_FALSE(railRunsAlongX(world, 5, RAIL_Y, 20));
    placeCart({5.5f, RIDE_Y, 20.5f}, EAST);  // came along x
    step(0.01f);
    // A cart that came in across the rail may be sent either way along z, so the sign is left
    // open.
    EXPECT_NEAR(std::abs(dir().y), 1.0f, 1e-5f);
    EXPECT_NEAR(dir().x, 0.0f, 1e-5f);

    rail(5, 20, B_RAIL, RAIL_Y, 1);
    EXPECT_TRUE(railRunsAlongX(world, 5, RAIL_Y, 20));
    placeCart({5.5f, RIDE_Y, 20.5f}, -EAST);
    step(0.01f);
    EXPECT_NEAR(dir().x, -1.0f, 1e-5f);
    EXPECT_FALSE(railRunsAlongX(world, 5, 300, 20));
}

TEST_F(Cart, AFlatRailCoastsToAStopAndAPoweredOneBoostsTo8) {
    // Coasting from 8 covers about 13 blocks, from z 13.5 to about 26.6, so the rails up to z 31
    // are long enough for the cart to stop on them.
    for (int z = 13; z < 32; ++z) rail(5, z);
    placeCart({5.5f, RIDE_Y, 13.5f}, 0.0f, 8.0f);
    float t = 0.0f;
    // The 20 s bound ends the loop if the cart fails to stop. Drag of 0.97 to the power 20t leaves
    // about 0.05 after 8.3 s, and from such a crawl the speed drops to zero.
    while (g_cart.speed > 0.0f && t < 20.0f) {
        step(0.01f);
        t += 0.01f;
    }
    EXPECT_NEAR(t, 8.3f, 0.1f);
    EXPECT_TRUE(g_cart.placed);
    EXPECT_FLOAT_EQ(g_cart.position.y, RIDE_Y);

    for (int z = 13; z < 32; ++z) rail(5, z, B_POWERED_RAIL_ON);
    placeCart({5.5f, RIDE_Y, 13.5f}, 0.0f);
    run(0.5f, 0.01f);
    // The boost is 10 per second: 5 after half a second, and the 10 due after a full second is cut
    // to 8.
    EXPECT_NEAR(g_cart.speed, 5.0f, 1e-3f);
    run(0.5f, 0.01f);
    EXPECT_FLOAT_EQ(g_cart.speed, 8.0f);
    run(0.2f, 0.01f);
    EXPECT_FLOAT_EQ(g_cart.speed, 8.0f);
}

TEST_F(Cart, UphillCosts7AndDownhillGives5) {
    // With a 0.05 s frame the exponent is 1 and friction is 0.97. Uphill gives (3 - 0.35) * 0.97 =
    // 2.5705, downhill (3 + 0.25) * 0.97 = 3.1525.
    const float dt = 0.05f, friction = std::pow(0.97f, 20.0f * dt);
    // Up: the cart rides on the rail below its cell, the next rail is one up.
    rail(5, 20);
    rail(5, 21, B_RAIL, RAIL_Y + 1);
    placeCart({5.5f, RIDE_Y, 20.5f}, 0.0f, 3.0f);
    step(dt);
    EXPECT_NEAR(g_cart.speed, (3.0f - 7.0f * dt) * friction, 1e-5f);
    // Down: the cart sits in its rail's cell, the next rail is one lower.
    rail(5, 21, B_AIR, RAIL_Y + 1);
    rail(5, 21, B_RAIL, RAIL_Y - 1);
    placeCart({5.5f, RAIL_Y + 0.1f, 20.5f}, 0.0f, 3.0f);
    step(dt);
    EXPECT_NEAR(g_cart.speed, (3.0f + 5.0f * dt) * friction, 1e-5f);
}

TEST_F(Cart, WPushesOffForwardAndSNeverReverses) {
    for (int z = 13; z < 32; ++z) rail(5, z);
    placeCart({5.5f, RIDE_Y, 15.5f}, 0.0f);
    g_cart.riding = true;
    keys = {GLFW_KEY_W};
    step(0.05f);
    // W adds 4 per second, so a 0.05 s step gives 0.2.
    EXPECT_FLOAT_EQ(g_cart.speed, 0.2f);
    EXPECT_GT(g_cart.position.z, 15.5f);
    EXPECT_EQ(camera.position, g_cart.position + glm::vec3(0.0f, 1.2f, 0.0f));
    keys = {GLFW_KEY_S};
    run(1.0f, 0.05f);
    EXPECT_FLOAT_EQ(g_cart.speed, 0.0f);
    EXPECT_TRUE(ridingAnything());
}

// No rail is laid here, so the first step ends the ride: the speed is cleared, the item goes to
// the hotbar and the rider is put 1.3 above the cart's height.
TEST_F(Cart, OffTheRailsItIsTakenOffAndItsItemReturned) {
    placeCart({5.5f, RIDE_Y, 20.5f}, 0.0f, 4.0f);
    g_cart.riding = true;
    step(0.05f);
    EXPECT_FALSE(g_cart.placed);
    EXPECT_FALSE(g_cart.riding);
    EXPECT_FLOAT_EQ(g_cart.speed, 0.0f);
    EXPECT_EQ(hotbar.slots[0].item, IT_MINECART);
    EXPECT_FLOAT_EQ(camera.position.y, RIDE_Y + 1.3f);
}
