// The circuitry views' rules without a window: the drone's flight and capture
// cadence, the clip folder, the placed camera's matrices and its end when the
// block goes, the drone's precedence, and the ghost figures on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "app/circuitry_views/camera_drone.h"
#include "app/circuitry_views/in_world_screens.h"
#include "app/circuitry_views/install_circuitry_views.h"
#include "app/circuitry_views/placed_camera_view.h"
#include "app/frame_loop.h"
#include "render/project_to_screen.h"
#include "app/render_passes.h"
#include "circuitry/circuitry.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/install_circuitry.h"
#include "app/creatures/creatures_pass_views.h"
#include "app/frame_step_table.h"
#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "input/block_edit.h"
#include "body/camera.h"
#include "items/inventory.h"
#include "body/input_seam.h"
#include "edit/interact_hooks.h"
#include "input/use/use_hooks.h"
#include "support/world_fixture.h"
#include "ui/circuitry/drone_readout.h"
#include "ui/circuitry/placed_camera_frame.h"
#include "ui/maps/overlay_text.h"
#include "views_wiring.h"

namespace {

// Steady speed after `seconds` at 60 frames per second from rest.
CineCamData flyFor(const DroneKeys& keys, float seconds, float feetY = 0.0f) {
    // The flight starts at height 100 with the feet at 0 by default, so a few seconds of sinking
    // (about 6 blocks in 5 s) end far above the lowest height allowed and no clamp disturbs the
    // speeds.
    CineCamData d;
    d.position = glm::vec3(0.0f, 100.0f, 0.0f);
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) droneFlightStep(d, keys, 1.0f / 60.0f, feetY);
    return d;
}

}  // namespace

// Each step adds thrust and then scales by the drag factor 1 - 4.5 dt, so the speed settles at a(1
// - 4.5 dt) / 4.5 for an acceleration a. Space pushes up with 14 against the sink of 6, a net 8: 8
// x 0.925 / 4.5 = 1.6444.
TEST(DroneFlight, SettlesAtTheSpeedsOfThrustSinkAndDrag) {
    DroneKeys w;
    w.forward = true;
    DroneKeys space;
    space.up = true;
    struct Case {
        const char* name;
        DroneKeys keys;
        float horizontal, vertical;
    } cases[] = {
        // 14 x (1 - 4.5/60) / 4.5 forward and the sink of 6 x 0.925 / 4.5 down.
        {"W", w, 2.8778f, -1.2333f},
        {"Space", space, 0.0f, 1.6444f},
        {"none", DroneKeys{}, 0.0f, -1.2333f},
    };
    for (const Case& c : cases) {
        // Five seconds are 300 steps. Each leaves 0.925 of the old difference from the steady
        // speed, so nothing measurable of the start from rest remains.
        const CineCamData d = flyFor(c.keys, 5.0f, 0.0f);
        EXPECT_NEAR(glm::length(glm::vec2(d.velocity.x, d.velocity.z)), c.horizontal, 0.01f) << c.name;
        EXPECT_NEAR(d.velocity.y, c.vertical, 0.01f) << c.name;
    }
    // W flies along the yaw: (sin yaw, 0, cos yaw).
    CineCamData d;
    d.yaw = 1.0f;
    // One step is enough here because just the direction is checked, not the speed. Feet at -100
    // put the lowest height at -130, out of the way.
    droneFlightStep(d, w, 1.0f / 60.0f, -100.0f);
    EXPECT_NEAR(std::atan2(d.velocity.x, d.velocity.z), 1.0f, 1e-4f);
}

TEST(DroneFlight, SinksNoFurtherThanThirtyBelowTheFeet) {
    // Sinking freely for 60 s at 1.2333 a second would take the drone from 100 to about 26. The
    // limit is 95 - 30 = 65, so it must stop there, with its downward speed cleared as well.
    CineCamData d = flyFor(DroneKeys{}, 60.0f, 95.0f);
    EXPECT_FLOAT_EQ(d.position.y, 65.0f);
    EXPECT_FLOAT_EQ(d.velocity.y, 0.0f);
    // A stalled frame (past 2/9 s) stops the drone instead of flinging it back.
    d.velocity = glm::vec3(3.0f, 1.0f, 3.0f);
    // At 0.25 s the drag factor would be 1 - 4.5 x 0.25 = -0.125, which would reverse the motion.
    // It has to be held at zero, and that gives an exact zero on all three axes.
    droneFlightStep(d, DroneKeys{}, 0.25f, 0.0f);
    EXPECT_EQ(d.velocity, glm::vec3(0.0f));
}

TEST(DroneFlight, CapturesEverySixthFrameAtSixtyAndEveryFrameBelowTen) {
    struct Case {
        float dt;
        int frames, captures;
    } cases[] = {{1.0f / 60.0f, 60, 10}, {1.0f / 60.0f, 6, 1}, {1.0f / 8.0f, 16, 16}, {0.1f, 7, 7}};
    // The timer belongs to the caller and carries over between calls, so each case starts its own
    // at zero. Captures are 0.1 s apart: six frames of 1/60 s make one, while a frame of 1/8 s is
    // already longer than that. A call reports one capture at most, so slow frames are not made up
    // for with extra ones.
    for (const Case& c : cases) {
        float timer = 0.0f;
        int captured = 0;
        std::vector<int> at;
        for (int i = 0; i < c.frames; ++i)
            if (droneCaptureDue(timer, c.dt)) ++captured, at.push_back(i);
        EXPECT_EQ(captured, c.captures) << c.dt;
        if (c.dt < 0.02f) {
            EXPECT_EQ(at.front(), 5) << "the sixth frame";
        }
    }
}

// The flight readout's box stands centred on the window, its two lines
// inside it with 6 px at least either side (it once stood 4 px right of the
// middle).
TEST(DroneReadout, TheBoxIsCentredAndHoldsBothLines) {
    struct Case {
        int w;
        int64_t ms;
        float speed;
    };
    // The odd width 1121 has its middle at 560.5, so a box snapped to whole pixels would miss the
    // tolerance. The second case also gives the lines a long time, 59 min 59 s, and a two-digit
    // speed to fit.
    for (const Case c : {Case{1280, 0, 0.0f}, Case{1121, 3599000, 99.9f}}) {
        SCOPED_TRACE(c.w);
        std::vector<float> rects, glyphs;
        buildDroneReadout(c.w, 720, c.ms, c.speed, rects, glyphs);
        const std::vector<OverlayQuad> q = overlayQuadsOf(rects);
        const std::vector<OverlayText> t = overlayTextsOf(glyphs);
        ASSERT_EQ(q.size(), 1u);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_NEAR(q[0].x + q[0].w / 2, c.w / 2.0f, 1e-3f);
        for (const OverlayText& line : t) {
            EXPECT_GE(line.x - q[0].x, 6.0f - 1e-3f) << line.s;
            // A glyph advances 8 pixels times the line's scale, so the text's right edge is worked
            // out from its length and compared with the box's right edge.
            EXPECT_GE(q[0].x + q[0].w - (line.x + 8.0f * line.scale * static_cast<float>(line.s.size())), 6.0f) << line.s;
        }
    }
}

// Digits and dots alone are not enough: ".." has no other character, yet it would name the parent
// folder and so becomes "unlinked". A trailing space is refused too, not trimmed.
TEST(ClipFolder, AddressesOnlyAsDigitsAndDots) {
    struct Case {
        const char* address;
        const char* folder;
    } cases[] = {{"", "unlinked"},          {"192.168.1.1", "192.168.1.1"}, {"../../x", "unlinked"},
                 {"$(touch pwned)", "unlinked"}, {"..", "unlinked"},          {"1.2/../3", "unlinked"},
                 {"10.0.0.7 ", "unlinked"}};
    for (const Case& c : cases) EXPECT_EQ(clipAddressFolder(c.address), c.folder) << c.address;
}

TEST(ClipFolder, UnderHomeOrRoot) {
    const char* old = std::getenv("HOME");
    // The value is copied before HOME is changed, since the pointer from getenv may not survive
    // setenv or unsetenv. Afterwards the pointer is used just to tell an unset HOME from an empty
    // one, so the right state is put back.
    const std::string keep = old ? old : "";
    CineCamData d;
    d.launchTime = 1234567890123;
    unsetenv("HOME");
    EXPECT_EQ(cinemaClipDir(d), "/root/.config/Brackenhold/cinema/unlinked/1234567890123");
    setenv("HOME", "/home/ann", 1);
    d.linkedAddress = "192.168.1.4";
    EXPECT_EQ(cinemaClipDir(d), "/home/ann/.config/Brackenhold/cinema/192.168.1.4/1234567890123");
    // The folder builder applies the same address rule itself, so a bad address cannot move the
    // clip out of the cinema folder.
    d.linkedAddress = "../../x";
    EXPECT_EQ(cinemaClipDir(d), "/home/ann/.config/Brackenhold/cinema/unlinked/1234567890123");
    // The number is padded to four digits, which is the form the encoder's frame_%04d.ppm input
    // pattern looks for.
    EXPECT_EQ(clipFramePath("/c", 7), "/c/frame_0007.ppm");
    if (old)
        setenv("HOME", keep.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST(PlacedCameraMatrices, FieldOfViewAspectAndEye) {
    CameraData cam;
    cam.worldPos = glm::vec3(10.0f, 70.0f, -4.0f);
    cam.lookDir = glm::vec3(0.0f, 0.0f, 3.0f);  // not unit: normalised
    for (float fov : {170.0f, 75.0f, 30.0f}) {
        cam.fov = fov;
        const PlacedCameraMatrices m = placedCameraMatrices(cam, 2.0f);
        // This entry of a perspective matrix is the cotangent of half the vertical angle. For 75
        // degrees it is 1 / tan(37.5) = 1.303, and the horizontal entry is half of that, 0.652, at
        // an aspect of 2.
        EXPECT_NEAR(m.proj[1][1], 1.0f / std::tan(glm::radians(fov) * 0.5f), 1e-4f) << fov;
        EXPECT_NEAR(m.proj[0][0], m.proj[1][1] / 2.0f, 1e-4f) << "the aspect follows the window";
        EXPECT_NEAR(glm::length(m.eye - cam.worldPos), 0.0f, 1e-3f);
        // A point straight ahead lands in the middle of the picture.
        const glm::vec4 c = m.viewProj * glm::vec4(cam.worldPos + glm::vec3(0.0f, 0.0f, 5.0f), 1.0f);
        EXPECT_NEAR(c.x / c.w, 0.0f, 1e-4f);
        EXPECT_NEAR(c.y / c.w, 0.0f, 1e-4f);
        // A point straight behind the eye would also divide to (0, 0). The positive w is what
        // shows that the camera looks along lookDir and not away from it.
        EXPECT_GT(c.w, 0.0f);
    }
    EXPECT_EQ(placedCameraLabel("CAM-003"), "CAM: CAM-003  [ESC] EXIT");
}

TEST(ProjectToScreen, WindowPixelsFromTheTopAndNothingBehind) {
    const glm::mat4 proj = glm::perspective(glm::radians(80.0f), 2.0f, 0.1f, 1200.0f);
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const ScreenProjection s{proj * view, 800, 400};
    float x = 0, y = 0;
    ASSERT_TRUE(projectToScreen(s, glm::vec3(0.0f, 0.0f, -5.0f), x, y));
    EXPECT_NEAR(x, 400.0f, 1e-3f);
    EXPECT_NEAR(y, 200.0f, 1e-3f);
    // One unit up at depth 5 gives 1 / (5 x tan 40) = 0.238 of the half height, so y is about 200
    // - 48 = 152. Window y grows downward, hence the smaller number.
    ASSERT_TRUE(projectToScreen(s, glm::vec3(0.0f, 1.0f, -5.0f), x, y));
    EXPECT_LT(y, 200.0f) << "up is toward the top edge";
    EXPECT_FALSE(projectToScreen(s, glm::vec3(0.0f, 0.0f, 5.0f), x, y)) << "behind the eye";
    EXPECT_FALSE(projectToScreen(s, glm::vec3(0.0f, 0.0f, -1300.0f), x, y)) << "past the far plane";
}

struct GhostFigures : ::testing::Test {
    Circuitry c;
    GhostFigures() {
        const glm::mat4 proj = glm::perspective(glm::radians(80.0f), 2.0f, 0.1f, 1200.0f);
        const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        // The projection is kept outside the fixture, where screenProjector() picks it up, so it
        // must be set before a batch is built.
        setProjectToScreen(proj * view, 800, 400);
    }
    // The position is the replay's key in the map. Where the figure appears comes from the frames:
    // a replay keyed at z = 1, behind the eye, still draws for a frame at z = -5.
    void replay(glm::ivec3 at, std::vector<GhostFrame> frames, bool playing = true) {
        GhostReplay& g = c.ghostReplays[at];
        g.pos = at;
        g.frames = std::move(frames);
        g.playing = playing;
    }
};

TEST_F(GhostFigures, BehindTheEyeAndWithoutFramesNothingIsDrawn) {
    GhostFrame behind;
    behind.z = 6.0f;
    replay({0, 0, 1}, {behind});
    replay({0, 0, 2}, {});
    Circuitry::TermBatch out;
    c.buildGhostBatch(screenProjector(), out);
    EXPECT_TRUE(out.empty());
}

TEST_F(GhostFigures, FourRectanglesAtTheirOffsets) {
    GhostFrame f;
    f.z = -5.0f;
    f.phase = 1.0f;
    replay({0, 0, 1}, {f});
    Circuitry::TermBatch out;
    c.buildGhostBatch(screenProjector(), out);
    // Four rectangles of two triangles each, so 6 vertices, with 8 floats a vertex: 192 floats.
    ASSERT_EQ(out.size(), 4u * 6u * 8u);
    // The frame lies on the view axis and so lands in the middle of the 800 x 400 window. The
    // phase moves just the last two rectangles, here by 2 sin(1) = 1.68 pixels.
    const float sx = 400.0f, sy = 200.0f, a = sy + 2.0f * std::sin(1.0f);
    const float want[4][4] = {{sx - 4, sy - 12, sx + 4, sy - 4},
                              {sx - 2.4f, sy - 4, sx + 2.4f, sy + 4},
                              {sx - 8, a - 3, sx - 2.4f, a - 1},
                              {sx + 2.4f, a - 3, sx + 8, a - 1}};
    for (int r = 0; r < 4; ++r) {
        const float* q = &out[static_cast<size_t>(r) * 48];
        // (x0, y0), (x1, y0), (x1, y1): the first three corners.
        EXPECT_NEAR(q[0], want[r][0], 1e-3f) << r;
        EXPECT_NEAR(q[1], want[r][1], 1e-3f) << r;
        // With 8 floats a vertex, index 8 is the second corner's x and index 17 the third corner's
        // y. Floats 4 to 7 of a vertex hold its colour and alpha.
        EXPECT_NEAR(q[8], want[r][2], 1e-3f) << r;
        EXPECT_NEAR(q[17], want[r][3], 1e-3f) << r;
        EXPECT_NEAR(q[4], 0.3f, 1e-6f);
        EXPECT_NEAR(q[5], 0.9f, 1e-6f);
        EXPECT_NEAR(q[6], 1.0f, 1e-6f);
        EXPECT_NEAR(q[7], 0.6f, 1e-6f);
    }
}

// The wiring as start-up installs it, on a small world of Air over a floor.
struct ViewsWired : ::testing::Test {
    // This is the shared instance, not one of the fixture's own, so the destructor has to unwire
    // it before another test uses it.
    Circuitry& c = Circuitry::get();
    World w{WorldThreads::None};
    Scene s{w};
    bool captured = false;
    std::vector<std::string> trace;
    Camera camera;
    Inventory hotbar;

    ViewsWired() {
        // The cursor's mode is kept only with a window, a hotbar and a camera.
        g_window = reinterpret_cast<GLFWwindow*>(this);  // never dereferenced: the seam is faked
        g_inventory = &hotbar;
        g_camera = &camera;
        wireCircuitryViews(s, w);
        fakeCursorSeam(captured);
        // These slots are set after the wiring so that the recording versions are the ones left in
        // place. The placed camera keeps its real frame step and has just its drawing replaced,
        // while the drone's whole step is replaced.
        g_frameSteps.placedCameraView = placedCameraFrame;
        // The views' drawing needs a GL context: recorded here instead.
        g_placedCameraCalls.render = [this](FrameContext&) { trace.push_back("placedCameraRender"); };
        g_frameSteps.droneView = [this](FrameContext&) { trace.push_back("droneRender"); };
    }
    ~ViewsWired() override { unwireCircuitryViews(c); }
    void frame() {
        FramePlatform& p = g_framePlatform;
        double t = 1.0;
        // The clock moves on 16 ms at each reading and refers to a local variable, so the platform
        // must be reset before this function returns.
        p.now = [&t] { return t += 0.016; };
        p.shouldClose = [] { return false; };
        p.pollEvents = [] {};
        p.framebufferSize = [](int& fw, int& fh) { fw = 640, fh = 360; };
        p.swapBuffers = [] {};
        double previous = 1.0;
        std::vector<std::string> steps;
        runFrame(previous, &steps);
        g_framePlatform = FramePlatform{};
        // Step names are added after the frame has run, so a drawing call recorded during it comes
        // before its step's name in the trace.
        for (const std::string& n : steps)
            if (n == "droneView" || n == "placedCameraView") trace.push_back(n);
    }
    std::string placeCamera(glm::ivec3 at) {
        EXPECT_EQ(playerEdit(w, at, B_CAMERA), EditResult::Done);
        const auto it = c.cameras.find(at);
        return it == c.cameras.end() ? std::string() : it->second.name;
    }
};

TEST_F(ViewsWired, BreakingTheWatchedCameraEndsTheViewOnTheNextFrame) {
    const glm::ivec3 at{2, 61, 2};
    const std::string name = placeCamera(at);
    ASSERT_FALSE(name.empty());
    c.cameraViewOpen = true;
    c.cameraViewName = name;
    EXPECT_TRUE(g_inputHooks.placedCameraView());
    frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"placedCameraRender", "placedCameraView"}));

    ASSERT_EQ(playerEdit(w, at, B_AIR), EditResult::Done);
    trace.clear();
    FrameContext f;
    f.width = 640;
    f.height = 360;
    // Cleared first, so that finding it set afterwards proves that ending the view did it.
    camera.firstMouse = false;
    // The step is called directly: with its camera gone it must return false and draw nothing,
    // which the empty trace confirms.
    EXPECT_FALSE(placedCameraFrame(f));
    EXPECT_FALSE(c.cameraViewOpen);
    EXPECT_TRUE(camera.firstMouse) << "the next pointer event does not turn the view";
    EXPECT_TRUE(captured) << "the cursor goes back to mouse look";
    EXPECT_TRUE(trace.empty());
}

TEST_F(ViewsWired, WhileTheDroneFliesTheCameraFlagWaits) {
    const std::string name = placeCamera({2, 61, 2});
    c.cameraViewOpen = true;
    c.cameraViewName = name;
    g_cineCam.active = true;
    g_cineCam.position = glm::vec3(1.0f, 70.0f, 1.0f);
    frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"droneRender", "droneView"}));
    EXPECT_TRUE(c.cameraViewOpen) << "the flag stays for after the landing";
    glm::vec3 p;
    ASSERT_TRUE(droneViewpoint(p));
    EXPECT_EQ(p, g_cineCam.position);
    DroneView v;
    ASSERT_TRUE(flyingDroneView(v));
    // The view's position is 0.15 below the drone's own, 70 - 0.15 = 69.85, whereas droneViewpoint
    // gives the position unchanged.
    EXPECT_FLOAT_EQ(v.pos.y, 69.85f);

    g_cineCam.active = false;
    trace.clear();
    // The flag was never cleared, so the camera view returns in the first frame after the flight
    // without being opened again.
    frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"placedCameraRender", "placedCameraView"}));
    EXPECT_FALSE(flyingDroneView(v));
    g_inputHooks.closePlacedCameraView();
    EXPECT_FALSE(c.cameraViewOpen);
}
