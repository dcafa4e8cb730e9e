#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/frame_steps.h"

// The game's own window system for the frame loop: GLFW on g_window.
double windowClockNow();           // seconds
bool windowShouldCloseOrLeave();   // the window closes, or the game goes back to the title screens
void pollWindowEvents();           // input callbacks run here
void windowFramebufferSize(int& w, int& h);
void swapWindowBuffers();

// What the frame loop needs from the window system, the game's own by
// default. Tests put fakes here to run frames without a window, and restore
// them with `g_framePlatform = FramePlatform{};`.
struct FramePlatform {
    std::function<double()> now = windowClockNow;  // seconds
    std::function<bool()> shouldClose = windowShouldCloseOrLeave;
    std::function<void()> pollEvents = pollWindowEvents;  // input callbacks run here
    std::function<void(int& w, int& h)> framebufferSize = windowFramebufferSize;
    std::function<void()> swapBuffers = swapWindowBuffers;
};
extern FramePlatform g_framePlatform;

struct NamedStep {
    const char* name;
    void (*fn)(FrameContext&);
};

// The update steps in the order every frame runs them.
extern const NamedStep FRAME_UPDATE_ORDER[28];
// The normal view's steps in the order they draw.
extern const NamedStep NORMAL_VIEW_ORDER[8];

// The frame's head and its update steps, without the render steps: every
// rule of the game for one frame, no GL. `previous` is the time read by the
// previous frame's head; the context returned carries this frame's.
FrameContext runFrameUpdate(double previous, std::vector<std::string>* trace = nullptr);

// Runs one frame whose head reads the clock; `previous` is the time read by
// the previous frame's head and becomes this frame's. When trace is given,
// the names of the update steps and of the render path taken are appended.
void runFrame(double& previous, std::vector<std::string>* trace = nullptr);

// Frames until the window should close. `previous` is the time taken just
// before the first frame.
void runFrameLoop(double previous);
