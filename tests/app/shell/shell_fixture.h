#pragma once
#include <string>
#include <vector>

#include "app/autosave.h"
#include "app/frame_clock.h"
#include "app/frame_loop.h"
#include "app/notices.h"
#include "app/frame_step_table.h"
#include "core/game_globals.h"
#include "support/quiet_frame_views.h"

// A frame loop driven by a fake clock, with no window and no GL: the render
// steps draw nothing or record, so nothing reaches the driver.
struct FakeFrames {
    double clock = 100.0;
    double previous = 100.0;
    std::vector<std::string> events;

    // Installs the fake platform and the render recorders (after any reset).
    void install() {
        FramePlatform& platform = g_framePlatform;
        platform.now = [this] { return clock; };
        platform.shouldClose = [] { return false; };
        platform.pollEvents = [this] { events.push_back("pollEvents"); };
        platform.framebufferSize = [](int& w, int& h) {
            w = 1280;
            h = 720;
        };
        platform.swapBuffers = [this] { events.push_back("swap"); };
        quietFrameViews();
        g_frameSteps.hudPass = [this](FrameContext&) { events.push_back("hudPass"); };
        g_frameSteps.worldPass = [this](FrameContext&) { events.push_back("worldPass"); };
    }
    // One frame `seconds` of wall time after the previous one.
    void frame(double seconds, std::vector<std::string>* trace = nullptr) {
        clock += seconds;
        runFrame(previous, trace);
    }
};

// Every process-wide value the frame touches, back to its start.
inline void resetShellState() {
    g_frameSteps = FrameStepTable{};
    g_framePlatform = FramePlatform{};
    resetFrameClock();
    resetFrameStepTimers();
    g_questNotifs.clear();
    g_savePath = nullptr;
    g_editSaveClock = EditSaveClock{};
    g_mapOpen = false;
    g_mapDirty = true;
}
