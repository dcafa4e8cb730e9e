/*
 * Floats the surfboard and the rowboat on the fixture's pool and checks buoyancy, drift, steering,
 * stamina and packing up on land. Both crafts are global states with placed, riding, position and
 * velocity, which the tests write before a step and read after it. Keys and view steer a craft
 * that is ridden while no screen is open; drift and damping go on without them. Packing up tries
 * the hotbar, then the bag, and leaves the craft in the world if both are full.
 */
#include <cmath>

#include "riding_fixture.h"

using Craft = RidingGame;

namespace {
constexpr float SURFACE = RidingGame::FLOOR_Y + 1.0f;  // one above the water cells
}

TEST_F(Craft, BothCraftsFloatUpToTheWaterSurface) {
    // One craft starts above the surface and the other below it, so the pull is tested from both
    // sides.
    g_surf.placed = g_rowboat.placed = true;
    g_surf.position = {3.5f, SURFACE + 0.9f, 3.5f};
    g_rowboat.position = {8.5f, SURFACE - 0.8f, 8.5f};
    run(3.0f);
    EXPECT_NEAR(g_surf.position.y, SURFACE, 1e-3f);
    EXPECT_NEAR(g_rowboat.position.y, SURFACE, 1e-3f);
    // A long frame snaps the craft to the surface at once.
    g_surf.position.y = SURFACE + 0.9f;
    step(0.2f);
    EXPECT_FLOAT_EQ(g_surf.position.y, SURFACE);
}

// A ridden craft drifting east onto the beach past the pool is packed up the
// frame neither its cell nor the one below holds water.
TEST_F(Craft, DriftingOntoTheBeachPacksUpAndSetsTheRiderDown) {
    // landLift is how far above the craft its rider is set down, which differs between the two.
    struct Case {
        bool surf;
        float landLift;
        ItemType item;
    };
    for (const Case c : {Case{true, 1.5f, IT_AUTO_SURFBOARD}, Case{false, 1.3f, IT_ROWBOAT}}) {
        SCOPED_TRACE(c.surf ? "surfboard" : "rowboat");
        // The first case leaves an item in the hotbar, so it is emptied for the second to find its
        // own item in slot 0.
        hotbar = Inventory{};
        g_surf = SurfboardState{};
        g_rowboat = RowboatState{};
        // References to the chosen craft's fields let one body of checks serve both crafts.
        bool& placed = c.surf ? g_surf.placed : g_rowboat.placed;
        bool& riding = c.surf ? g_surf.riding : g_rowboat.riding;
        glm::vec3& pos = c.surf ? g_surf.position : g_rowboat.position;
        glm::vec3& vel = c.surf ? g_surf.velocity : g_rowboat.velocity;
        placed = riding = true;
        // The craft starts 0.6 blocks before the pool's edge. At 30 blocks per second one 0.05 s
        // step covers at most 1.5, enough to cross the edge even after damping. The check for
        // water comes before the move, so packing up waits for the next step.
        pos = {POOL - 0.6f, SURFACE, 5.5f};
        vel = {30.0f, 0.0f, 0.0f};
        step(0.05f);  // still over the water: it moves on
        ASSERT_TRUE(placed);
        EXPECT_GT(pos.x, static_cast<float>(POOL));
        const glm::vec3 at = pos;
        step(0.05f);
        EXPECT_FALSE(placed);
        EXPECT_FALSE(riding);
        EXPECT_FLOAT_EQ(camera.position.x, at.x);
        EXPECT_FLOAT_EQ(camera.position.y, at.y + c.landLift);
        EXPECT_FLOAT_EQ(camera.verticalVelocity, 0.0f);
        EXPECT_EQ(hotbar.slots[0].item, c.item);
        EXPECT_EQ(hotbar.slots[0].count, 1);
    }
}

TEST_F(Craft, APackedUpBoardGoesToTheBagWhenTheHotbarIsFullElseItStays) {
    fillHotbar();
    g_surf.placed = g_surf.riding = true;
    g_surf.position = {POOL + 2.5f, SURFACE, 5.5f};  // on the stone beach
    step(0.05f);
    EXPECT_FALSE(g_surf.placed);
    EXPECT_EQ(bag.countItem(IT_AUTO_SURFBOARD), 1);

    fillBag();
    g_surf = SurfboardState{};
    g_surf.placed = g_surf.riding = true;
    g_surf.position = {POOL + 2.5f, SURFACE, 5.5f};
    step(0.05f);
    // With no slot free the board stays in the world, so the item is not lost, but the rider is
    // still put off.
    EXPECT_TRUE(g_surf.placed);
    EXPECT_FALSE(g_surf.riding);
    EXPECT_FLOAT_EQ(camera.position.y, SURFACE + 1.5f);
    // rfind with start 0 can match just at the beginning, so this tests the prefix and leaves the
    // craft's name open.
    EXPECT_EQ(firstNotice().rfind("No room for the ", 0), 0u);
    // Once there is room again, it is packed up.
    bag.bag[0] = BagSlot{};
    // Nobody rides the board any more, yet the step tries again to pack it up.
    step(0.05f);
    EXPECT_FALSE(g_surf.placed);
    // fillBag overwrote the board stored earlier, so the count is 1 and not 2.
    EXPECT_EQ(bag.countItem(IT_AUTO_SURFBOARD), 1);
}

// Turning while thrusting keeps the board circling inside the pool.
TEST_F(Craft, StaminaLasts25SecondsOfThrustAndRefillsIn100) {
    g_surf.placed = g_surf.riding = true;
    g_surf.position = {6.0f, SURFACE, 6.0f};
    camera.pitch = -45.0f;
    keys = {GLFW_KEY_W, GLFW_KEY_A};
    // Thrust uses 1/25 of the stamina per second, so 24.5 s take 0.98 and leave 0.02. The next
    // second passes the 25 s mark and must stop at zero.
    run(24.5f);
    EXPECT_TRUE(g_surf.placed);
    EXPECT_NEAR(g_surf.stamina, 0.02f, 1e-3f);
    // The view was set to -45 before the run; riding the board holds it at -20 at the lowest.
    EXPECT_FLOAT_EQ(camera.pitch, -20.0f);
    EXPECT_NEAR(camera.position.y, g_surf.position.y + 0.3f, 1e-5f);
    run(1.0f);
    EXPECT_TRUE(g_surf.placed) << g_surf.position.x << " " << g_surf.position.z;
    EXPECT_FLOAT_EQ(g_surf.stamina, 0.0f);

    // Empty, W does nothing: the board coasts down with its damping, and
    // nothing refills while W is held.
    g_surf.velocity = {1.0f, 0.0f, 0.5f};
    for (int i = 0; i < 30; ++i) {
        // A is still held, so the length of the velocity is compared and not its components.
        const float speed = glm::length(g_surf.velocity);
        step(1.0f / 60.0f);
        ASSERT_NEAR(glm::length(g_surf.velocity), speed * 0.85f, 1e-4f);
        ASSERT_EQ(g_surf.stamina, 0.0f);
    }
    keys.clear();
    // Refilling takes 100 s, so 99 s give 0.99; the two seconds after that would overshoot and are
    // capped at 1.
    run(99.0f, 0.1f);
    EXPECT_NEAR(g_surf.stamina, 0.99f, 2e-3f);
    run(2.0f, 0.1f);
    EXPECT_FLOAT_EQ(g_surf.stamina, 1.0f);
}

TEST_F(Craft, ScreensStopTheControlsButNotTheDrift) {
    g_surf.placed = g_surf.riding = true;
    g_surf.position = {2.0f, SURFACE, 6.0f};
    g_surf.velocity = {1.0f, 0.0f, 0.0f};
    keys = {GLFW_KEY_W, GLFW_KEY_D};
    const float yaw = camera.yaw;
    for (int screen = 0; screen < 3; ++screen) {
        SCOPED_TRACE(screen);
        // Each pass opens one screen and closes the other two, so each must block the controls by
        // itself.
        hotbar.creativeOpen = screen == 0;
        bag.open = screen == 1;
        g_pauseMenuOpen = screen == 2;
        const float x = g_surf.position.x, vx = g_surf.velocity.x;
        step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(camera.yaw, yaw);
        EXPECT_FLOAT_EQ(g_surf.stamina, 1.0f);
        // One frame of 1/60 s keeps 0.85 of the speed. Any thrust from the held W would add to
        // that.
        EXPECT_NEAR(g_surf.velocity.x, vx * 0.85f, 1e-5f);
        EXPECT_GT(g_surf.position.x, x);
    }
    hotbar.creativeOpen = bag.open = g_pauseMenuOpen = false;
    step(1.0f / 60.0f);
    // With the screens closed the same keys work again: D turns 90 degrees per second, 1.5 in this
    // frame.
    EXPECT_FLOAT_EQ(camera.yaw, yaw + 1.5f);
    EXPECT_LT(g_surf.stamina, 1.0f);
}

TEST_F(Craft, TheRowboatRowsAlongTheViewAndSBeatsW) {
    g_rowboat.placed = g_rowboat.riding = true;
    g_rowboat.position = {2.0f, SURFACE, 6.0f};
    camera.yaw = 0.0f;  // facing +x
    camera.pitch = 0.0f;
    keys = {GLFW_KEY_W};
    step(0.1f);
    // Thrust adds 5 * 0.1 = 0.5, then damping of 0.8 per 1/60 s is applied for six such units: 0.5
    // * 0.262 = 0.131.
    EXPECT_NEAR(g_rowboat.velocity.x, 5.0f * 0.1f * std::pow(0.8f, 6.0f), 1e-5f);
    EXPECT_NEAR(g_rowboat.velocity.z, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(camera.position.y, g_rowboat.position.y + 0.5f);
    EXPECT_TRUE(camera.onGround);
    keys = {GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_A};
    g_rowboat.velocity = glm::vec3(0.0f);
    step(0.1f);
    // A turns the rowboat's view by 70 degrees per second. At -7 degrees it still faces mostly +x,
    // so a negative x velocity means that S won over W.
    EXPECT_FLOAT_EQ(camera.yaw, -7.0f);
    EXPECT_LT(g_rowboat.velocity.x, 0.0f);
    // Nobody aboard: it drifts and damps alone, and the body is its own.
    g_rowboat.riding = false;
    EXPECT_FALSE(ridingAnything());
    const glm::vec3 body = camera.position;
    step(0.1f);
    EXPECT_EQ(camera.position, body);
}

TEST_F(Craft, RidingAWaterCraftTakesTheBodysControls) {
    EXPECT_FALSE(ridingAnything());
    g_surf.placed = g_surf.riding = true;
    EXPECT_TRUE(ridingAnything());
    // The board stays placed but is no longer ridden, so the next true answer has to come from the
    // rowboat.
    g_surf.riding = false;
    g_rowboat.placed = g_rowboat.riding = true;
    EXPECT_TRUE(ridingAnything());
}
