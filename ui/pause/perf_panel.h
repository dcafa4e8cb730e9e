#pragma once
#include <string>
#include <vector>

#include "core/perf_snapshot.h"
#include "kit/overlay.h"

struct WorldConfig;

// The pause menu's "BENCHMARK & PERFORMANCE" sub-panel: the frame loop's
// performance snapshot, the main graphics settings and one tip.

// The frame-rate band: red below 30, yellow below 60, green from 60.
enum class FpsBand { Red, Yellow, Green };
FpsBand fpsBand(float fpsAvg);
struct PerfColour {
    float r, g, b;
};
PerfColour fpsTextColour(FpsBand band);
PerfColour fpsBarColour(FpsBand band);
// Width of the bar's fill on a track of trackWidth: full from 120 frames a second.
float fpsBarFill(float fpsAvg, float trackWidth);
// The tip for a frame rate (thresholds 30 and 50) and its colour.
struct PerfTip {
    const char* text;
    PerfColour colour;
};
PerfTip perfTip(float fpsAvg);
// The pending-mesh figure turns red above 20.
PerfColour pendingMeshColour(int pendingMesh);

struct PerfPanelLayout {
    float X, Y;
    float xa, xb;   // the two columns
    PmBtn panel, close;
};
PerfPanelLayout perfPanelLayout(int w, int h);

// Stores g_perfClose and appends the panel for the snapshot; world is the
// running world's settings (null without a world: no grass line).
void buildPerfMenu(int w, int h, const PerfSnapshot& s, const WorldConfig* world, std::vector<float>& rects,
                   std::vector<float>& glyphs);
// With g_perfSnap and the running world.
void drawPerfMenu(int w, int h);
