// The frame's projection, eye and view choice.
#include <gtest/gtest.h>

#include <cmath>

#include "app/frame_steps.h"
#include "app/frame_view.h"
#include "app/render_passes.h"
#include "body/camera.h"
#include "support/world_fixture.h"

// Feeds computeFrameView and chooseViewPath with small case tables and compares the results with
// fixed numbers, so no window or renderer is set up here. Camera and world are passed as pointers,
// and the cases leave out whichever one the result should not need. The last test drives
// placedCameraFrame through the callbacks in the global g_placedCameraCalls, which it has to put
// back to their defaults before it ends.
TEST(FrameView, ProjectionOfEightyDegreesFromATenthToTwelveHundred) {
    struct Case {
        int w, h;
        float aspect;
    };
    // A height of 0 must give aspect 1 instead of a division by zero, whatever the width.
    for (const Case c : {Case{1280, 720, 1280.0f / 720.0f}, Case{720, 1280, 0.5625f}, Case{800, 0, 1.0f}, Case{0, 0, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const FrameView f = computeFrameView(c.w, c.h, nullptr, nullptr);
        EXPECT_FLOAT_EQ(f.aspect, c.aspect);
        // 1.1917536 is 1 / tan(40°), half of the eighty degrees; at 1280x720 the x scale becomes
        // about 0.670.
        EXPECT_NEAR(f.proj[0][0], 1.1917536f / c.aspect, 1e-5f);
        EXPECT_NEAR(f.proj[1][1], 1.1917536f, 1e-5f);
        // Depth terms for near 0.1 and far 1200: -(1200.1 / 1199.9) here, and -(2 * 1200 * 0.1 /
        // 1199.9) in proj[3][2].
        EXPECT_NEAR(f.proj[2][2], -1.0001667f, 1e-6f);
        EXPECT_FLOAT_EQ(f.proj[2][3], -1.0f);
        EXPECT_NEAR(f.proj[3][2], -0.20001666f, 1e-6f);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(f.viewProj[i][j]));
    }
}

TEST(FrameView, ViewProjectionIsProjectionTimesTheCamerasView) {
    Camera cam;
    cam.position = {10.5f, 80.0f, -3.25f};
    // Not walking, the eye is the position itself, which the last check relies on.
    cam.walking = false;
    const FrameView f = computeFrameView(1280, 720, &cam, nullptr);
    const glm::mat4 pv = f.proj * cam.viewMatrix();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(f.viewProj[i][j], pv[i][j]);
    EXPECT_EQ(f.eye, cam.position);
}

TEST(FrameView, UnderwaterWhenTheEyeIsInWaterWhateverTheFeet) {
    World world{WorldThreads::None};
    // Column at x 2, z 3: feet cell 70, eye cell 71 for a walking body (1.8 high).
    struct Case {
        BlockType feet, eye;
        bool walking;
        bool underwater;
    };
    // Only the eye's cell decides: water at the feet alone does not count, swamp water does, lava
    // does not.
    const Case cases[] = {
        {B_AIR, B_WATER, true, true},
        {B_WATER, B_AIR, true, false},
        {B_AIR, B_SWAMP_WATER, true, true},
        {B_LAVA, B_LAVA, true, false},
        {B_WATER, B_AIR, false, true},  // flying: the position is the eye
    };
    for (const Case& c : cases) {
        poke(world, 2, 70, 3, c.feet);
        poke(world, 2, 71, 3, c.eye);
        Camera cam;
        cam.walking = c.walking;
        cam.position = {2.5f, 70.0f, 3.5f};
        const FrameView f = computeFrameView(640, 480, &cam, &world);
        EXPECT_EQ(f.underwater, c.underwater) << int(c.feet) << " / " << int(c.eye) << " walking " << c.walking;
        EXPECT_EQ(f.eyeBlock, c.walking ? c.eye : c.feet);
    }
}

TEST(FrameView, ViewChoiceDroneFirstThenPlacedCameraThenNormal) {
    struct Case {
        bool drone, placedOn, placedFound;
        ViewPath path;
        bool drop;
    };
    // dropPlacedCamera is set only when the placed view is on, its camera is not found and no
    // drone has the frame.
    const Case cases[] = {
        {true, true, true, ViewPath::Drone, false},
        {true, true, false, ViewPath::Drone, false},  // the drone's frames leave the placed camera alone
        {false, true, true, ViewPath::PlacedCamera, false},
        {false, true, false, ViewPath::Normal, true},  // its camera is gone: back to the normal view
        {false, false, true, ViewPath::Normal, false},
        {false, false, false, ViewPath::Normal, false},
    };
    for (const Case& c : cases) {
        const ViewChoice v = chooseViewPath(c.drone, c.placedOn, c.placedFound);
        EXPECT_EQ(v.path, c.path);
        EXPECT_EQ(v.dropPlacedCamera, c.drop);
    }
}

TEST(FrameView, APlacedCameraThatIsGoneSwitchesItsViewOff) {
    bool on = true, found = true;
    int rendered = 0, switchedOff = 0;
    g_placedCameraCalls.on = [&] { return on; };
    g_placedCameraCalls.found = [&] { return found; };
    // Clearing on, as well as counting, lets the later call see the view as off, so switchedOff
    // stays at 1.
    g_placedCameraCalls.switchOff = [&] {
        ++switchedOff;
        on = false;
    };
    g_placedCameraCalls.render = [&](FrameContext&) { ++rendered; };
    FrameContext f;
    EXPECT_TRUE(placedCameraFrame(f));
    EXPECT_EQ(rendered, 1);
    found = false;
    EXPECT_FALSE(placedCameraFrame(f));  // the normal view renders this frame
    EXPECT_EQ(switchedOff, 1);
    EXPECT_FALSE(placedCameraFrame(f));
    EXPECT_EQ(switchedOff, 1);
    EXPECT_EQ(rendered, 1);
    // The callbacks hold references to this test's locals, so they must go before those do; with
    // the defaults no placed camera takes the frame.
    g_placedCameraCalls = PlacedCameraCalls{};
    EXPECT_FALSE(placedCameraFrame(f));
}
