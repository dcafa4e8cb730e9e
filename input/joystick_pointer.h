#pragma once

// The joystick's pointer: while a panel has freed the mouse pointer, the
// right stick moves it, so every panel can be used from a game pad.

constexpr float JOYSTICK_DEAD_ZONE = 0.12f;  // |axis| below this counts as 0
constexpr float JOYSTICK_ACCEL = 1800.0f;     // pixels per second squared at full stick
constexpr float JOYSTICK_MAX_SPEED = 900.0f;  // pixels per second

// The pointer: window pixels, y from the top, and its velocity.
struct JoystickPointer {
    float x = 0.0f, y = 0.0f;
    float vx = 0.0f, vy = 0.0f;
    bool wasFree = false;  // the pointer was free in the previous frame
};
extern JoystickPointer g_joystickPointer;

// What one frame of the pointer reads.
struct JoystickFrame {
    bool captured = true;   // the pointer is captured for play
    bool stick = false;     // a joystick with at least four axes
    float ax = 0.0f, ay = 0.0f;  // the right stick (axes 2 and 3)
    double mouseX = 0.0, mouseY = 0.0;
    int width = 0, height = 0;  // framebuffer
    float dt = 0.0f;
};

// One frame: a pure function of the stick, the dead zone, dt and the
// framebuffer. True when the pointer moves itself to (p.x, p.y); otherwise
// it follows the mouse (captured pointers only reset the velocity).
bool stepJoystickPointer(JoystickPointer& p, const JoystickFrame& f);

// The frame's step through the input seam: reads the cursor mode, the
// framebuffer and the stick, and moves the window's pointer (and g_mouseX,
// g_mouseY) when the stick drives it.
void joystickCursor(float dt);
