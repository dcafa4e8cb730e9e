// The joystick's pointer: a pure function of the stick, the dead zone, dt
// and the framebuffer, and the frame's step through the input seam.
#include <gtest/gtest.h>

#include "body/input_seam.h"
#include "input/joystick_pointer.h"
#include "input/panel_state.h"

namespace {

JoystickFrame freeFrame(float ax, float ay, float dt = 0.1f) {
    JoystickFrame f;
    f.captured = false;
    f.stick = true;
    f.ax = ax;
    f.ay = ay;
    f.mouseX = 400.0;
    f.mouseY = 300.0;
    f.width = 800;
    f.height = 600;
    f.dt = dt;
    return f;
}

}  // namespace

TEST(JoystickPointer, InsideTheDeadZoneThePointerIsTheMouses) {
    for (float a : {0.0f, 0.119f, -0.119f}) {
        JoystickPointer p;
        p.x = 10.0f, p.y = 20.0f;
        EXPECT_FALSE(stepJoystickPointer(p, freeFrame(a, -a)));
        EXPECT_EQ(p.x, 400.0f) << a;
        EXPECT_EQ(p.y, 300.0f) << a;
        EXPECT_EQ(p.vx, 0.0f);
    }
    // Just outside it the stick drives: 0.12 shaped is 0.0144 of full.
    JoystickPointer p;
    EXPECT_TRUE(stepJoystickPointer(p, freeFrame(0.12f, 0.0f)));
    EXPECT_NEAR(p.vx, 1800.0f * 0.1f * 0.0144f, 1e-3f);
    EXPECT_NEAR(p.x, 400.0f + p.vx * 0.1f, 1e-3f);
}

TEST(JoystickPointer, AFullStickCapsAtNineHundredPixelsASecond) {
    JoystickPointer p;
    for (int i = 0; i < 50; ++i) stepJoystickPointer(p, freeFrame(1.0f, 1.0f, 0.016f));
    EXPECT_NEAR(std::hypot(p.vx, p.vy), 900.0f, 1e-2f);
    EXPECT_NEAR(p.vx, p.vy, 1e-3f);
    // One axis released decays by e^-8dt while the other keeps pushing.
    const float vy = p.vy;
    stepJoystickPointer(p, freeFrame(1.0f, 0.0f, 0.016f));
    EXPECT_NEAR(p.vy, vy * std::exp(-8.0f * 0.016f), 1e-2f);
}

TEST(JoystickPointer, ThePointerStopsAtTheFramebufferEdges) {
    struct Case {
        float ax, ay, x, y;
    };
    for (const Case& c : {Case{1.0f, 1.0f, 799.0f, 599.0f}, Case{-1.0f, -1.0f, 0.0f, 0.0f}}) {
        JoystickPointer p;
        for (int i = 0; i < 200; ++i) stepJoystickPointer(p, freeFrame(c.ax, c.ay, 0.05f));
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

TEST(JoystickPointer, WhileCapturedTheVelocityIsResetAndNothingMoves) {
    JoystickPointer p;
    stepJoystickPointer(p, freeFrame(1.0f, 0.5f));
    ASSERT_GT(p.vx, 0.0f);
    const float x = p.x;
    JoystickFrame f = freeFrame(1.0f, 0.5f);
    f.captured = true;
    EXPECT_FALSE(stepJoystickPointer(p, f));
    EXPECT_EQ(p.vx, 0.0f);
    EXPECT_EQ(p.vy, 0.0f);
    EXPECT_EQ(p.x, x);
    EXPECT_FALSE(p.wasFree);
    // The next free frame starts from the mouse, not from where it was.
    JoystickFrame still = freeFrame(0.0f, 0.0f);
    still.mouseX = 50.0;
    still.mouseY = 60.0;
    stepJoystickPointer(p, still);
    EXPECT_EQ(p.x, 50.0f);
    EXPECT_EQ(p.y, 60.0f);
}

TEST(JoystickPointer, TheFrameStepMovesTheWindowsPointerThroughTheSeam) {
    InputSeam& s = inputSeam();
    double setX = -1, setY = -1;
    s.cursorCaptured = [] { return false; };
    s.framebufferSize = [](int& w, int& h) { w = 800, h = 600; };
    s.joystickAxes = [](float a[4]) {
        a[0] = a[1] = 0.0f;
        a[2] = 1.0f;
        a[3] = 0.0f;
        return true;
    };
    s.setCursorPos = [&](double x, double y) { setX = x, setY = y; };
    g_joystickPointer = {};
    g_mouseX = 100.0;
    g_mouseY = 200.0;
    joystickCursor(0.1f);
    EXPECT_NEAR(setX, 100.0 + 180.0 * 0.1, 1e-3);
    EXPECT_EQ(setY, 200.0);
    EXPECT_EQ(g_mouseX, setX);
    // No joystick: the pointer is the mouse and the cursor is left alone.
    s.joystickAxes = [](float*) { return false; };
    setX = -1;
    g_mouseX = 33.0;
    joystickCursor(0.1f);
    EXPECT_EQ(setX, -1);
    EXPECT_EQ(g_joystickPointer.x, 33.0f);
    resetInputSeam();
}
