/*
 * Moves the freed pointer with the right stick. Once a frame joystickCursor gathers the input,
 * stepJoystickPointer works out velocity and position, and the result goes back to the window only
 * when the stick drives. The velocity lives in g_joystickPointer between frames, which lets the
 * pointer glide on after the stick is released.
 */
#include "input/joystick_pointer.h"

#include <algorithm>
#include <cmath>

#include "body/input_seam.h"
#include "input/panel_state.h"

JoystickPointer g_joystickPointer;

namespace {

float deadZone(float a) { return std::fabs(a) < JOYSTICK_DEAD_ZONE ? 0.0f : a; }

void followMouse(JoystickPointer& p, const JoystickFrame& f) {
    p.x = static_cast<float>(f.mouseX);
    p.y = static_cast<float>(f.mouseY);
}

}  // namespace

bool stepJoystickPointer(JoystickPointer& p, const JoystickFrame& f) {
    if (f.captured) {
        // Nothing left to drift when a panel next frees the pointer.
        p.wasFree = false;
        p.vx = p.vy = 0.0f;
        return false;
    }
    // The first free frame starts from the mouse's place, not from where the stick last left the
    // pointer.
    if (!p.wasFree) {
        p.wasFree = true;
        followMouse(p, f);
    }
    if (!f.stick) {
        followMouse(p, f);
        return false;
    }
    const float ax = deadZone(f.ax), ay = deadZone(f.ay);
    // Quadratic shaping: fine control near the centre, speed at the rim.
    const float sx = ax * std::fabs(ax), sy = ay * std::fabs(ay);
    // Half stick gives 0.5 * 0.5 = 0.25, so 450 pixels per second squared, a quarter of full.
    p.vx += JOYSTICK_ACCEL * f.dt * sx;
    p.vy += JOYSTICK_ACCEL * f.dt * sy;
    // The exponential makes the slowing independent of the frame rate: two frames of 8 ms damp as
    // much as one of 16 ms.
    const float damp = std::exp(-8.0f * f.dt);
    if (sx == 0.0f) p.vx *= damp;
    if (sy == 0.0f) p.vy *= damp;
    const float speed2 = p.vx * p.vx + p.vy * p.vy;
    if (speed2 > JOYSTICK_MAX_SPEED * JOYSTICK_MAX_SPEED) {
        // Scales both parts alike, so the direction holds: (900, 900) becomes about (636, 636).
        const float k = JOYSTICK_MAX_SPEED / std::sqrt(speed2);
        p.vx *= k;
        p.vy *= k;
    }
    // The lower bound is applied last, so a framebuffer of width 0 gives 0, not -1.
    p.x = std::max(std::min(p.x + p.vx * f.dt, static_cast<float>(f.width - 1)), 0.0f);
    p.y = std::max(std::min(p.y + p.vy * f.dt, static_cast<float>(f.height - 1)), 0.0f);
    if (std::fabs(sx) > 0.0f || std::fabs(sy) > 0.0f || std::fabs(p.vx) > 1.0f || std::fabs(p.vy) > 1.0f) return true;
    // At rest: the real mouse takes over again.
    followMouse(p, f);
    return false;
}

void joystickCursor(float dt) {
    const InputSeam& seam = inputSeam();
    JoystickFrame f;
    f.dt = dt;
    f.captured = seam.cursorCaptured();
    seam.framebufferSize(f.width, f.height);
    f.mouseX = g_mouseX;
    f.mouseY = g_mouseY;
    float axes[4] = {};
    if (!f.captured && seam.joystickAxes(axes)) {
        f.stick = true;
        f.ax = axes[2];
        f.ay = axes[3];
    }
    if (!stepJoystickPointer(g_joystickPointer, f)) return;
    g_mouseX = g_joystickPointer.x;
    g_mouseY = g_joystickPointer.y;
    seam.setCursorPos(g_mouseX, g_mouseY);
}
