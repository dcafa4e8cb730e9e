#include "ui/frontend/front_end_pacing.h"

#include <GLFW/glfw3.h>

#include <algorithm>

namespace {
// A wait that ends this much before its time was ended by an event, not by
// the clock (the platform's timer wakes a little late, never early by more).
constexpr double EARLY_WAKE_SECONDS = 0.002;
}  // namespace

int frontEndFrameRate(int displayRefreshHz) {
    if (displayRefreshHz < FRONT_END_LOWEST_RATE || displayRefreshHz > FRONT_END_HIGHEST_RATE)
        return FRONT_END_FALLBACK_RATE;
    return displayRefreshHz;
}

int displayRefreshRate(GLFWwindow* window) {
    GLFWmonitor* monitor = window ? glfwGetWindowMonitor(window) : nullptr;
    if (!monitor) monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    return mode ? mode->refreshRate : 0;
}

FrontEndPacer::FrontEndPacer(int framesPerSecond, bool slowWhenIdle)
    : share_(1.0 / static_cast<double>(frontEndFrameRate(framesPerSecond))), slowWhenIdle_(slowWhenIdle) {}

void FrontEndPacer::beginFrame(double now) {
    began_ = now;
    if (!started_) lastInput_ = now;
    started_ = true;
}

bool FrontEndPacer::idle(double now) const {
    // A clock set back counts as lively: the full rate, never a stall.
    return slowWhenIdle_ && now - lastInput_ >= FRONT_END_LIVELY_SECONDS;
}

double FrontEndPacer::waitAfterFrame(double now) const {
    const double share = idle(now) ? std::max(share_, FRONT_END_IDLE_FRAME_SECONDS) : share_;
    const double spent = now - began_;
    if (!(spent >= 0.0)) return share;  // the clock went back (or is not a number)
    return std::clamp(share - spent, 0.0, share);
}

void FrontEndPacer::pace(double now, const std::function<double(double seconds)>& waitForInput) {
    const double wait = waitAfterFrame(now);
    if (wait <= 0.0) return;
    const double woke = waitForInput(wait);
    if (woke < now + wait - EARLY_WAKE_SECONDS) lastInput_ = woke;
}
