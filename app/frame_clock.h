#pragma once
#include <cstddef>
#include <cstdint>

#include "core/perf_snapshot.h"

class World;

// The frame's clock: the clamped raw step, the frame-time history and its
// statistics, the performance snapshot and slow motion.
constexpr int FRAME_HISTORY = 120;
constexpr float MAX_FRAME_STEP = 0.1f;
constexpr float PERF_SNAPSHOT_PERIOD = 0.25f;
// The longest frame the history keeps (a stall of minutes stays readable).
constexpr double MAX_RECORDED_FRAME = 60.0;

// Over the measured frames of the history: a slot of 0 (a clock that stepped
// back) measured nothing. All 0 when no frame was measured.
struct FrameHistoryStats {
    float avgMs = 0.0f;
    float bestMs = 0.0f;
    float worstMs = 0.0f;
    float fps = 0.0f;
    int measured = 0;
};

extern float g_frameHistory[FRAME_HISTORY];  // milliseconds, written cyclically
extern int g_frameHistIdx;                   // next slot to write
extern int g_frameHistFill;                  // valid slots, 0..120
extern float g_perfSnapTimer;
extern float g_slowMoTimer;                  // real seconds of slow motion left
extern float g_slowMoFactor;                 // 1.0 normally

// min(now - previous, 0.1) seconds; a clock that steps back gives 0.
float rawFrameStep(double now, double previous);
// The frame's real duration for the read-out: now - previous unclamped (the
// raw step's 0.1 s cap is for the simulation; a benchmark measuring that
// cap would show 10 frames a second however slow the game draws), at most
// MAX_RECORDED_FRAME; a clock that steps back gives 0.
float wallFrameTime(double now, double previous);
// Writes seconds * 1000 into the next history slot.
void recordFrameTime(float seconds);
// Over slots 0 .. g_frameHistFill - 1.
FrameHistoryStats frameHistoryStats();
// Counts the snapshot timer down by the raw step and takes a snapshot when it
// runs out (the first call takes one). Walks the chunk map under its mutex.
void tickPerfSnapshot(float rawStep, World* world);
PerfSnapshot takePerfSnapshot(World* world);
// Runs slow motion down in real time and returns the frame's dt.
float applySlowMotion(float rawStep);
// Back to the process-start values (history empty, no slow motion).
void resetFrameClock();
