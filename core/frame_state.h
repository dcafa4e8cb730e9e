#pragma once
#include "core/screen_stack.h"

// One frame of the running game: its clock values and the framebuffer size.
struct FrameContext {
    double now = 0.0;      // wall clock at the frame head, seconds
    float rawStep = 0.0f;  // min(time since the previous frame, 0.1)
    float dt = 0.0f;       // the raw step, slowed while slow motion runs
    int width = 0;         // framebuffer size
    int height = 0;
};

// Shared clocks of the running game.
extern float g_gameTime;   // animation clock, seconds of game time
extern float g_runClock;   // the run's render clock, read by terminal screens; 0 when play begins

// The full map (open flag set by the key handler, dirty flag by anything
// that changes what it shows) and its refresh timer.
extern ScreenFlag g_mapOpen;
extern bool g_mapDirty;
extern float g_mapZoom;
extern float g_mapRebuildTimer;
