#pragma once
#include <string>
#include <vector>

#include "kit/overlay.h"

// The pause menu's "PLAYER STATS & ACHIEVEMENTS" sub-panel: the lifetime
// counters, ores mined and the achievements, as one list scrolled by the wheel.

struct StatsLine {
    std::string text;   // empty: a spacer that takes a line and draws nothing
    float r, g, b;
    bool heading;       // headings draw at scale 1.0, other lines at 0.9
};

// The list as it stands, rebuilt from the counters and the achievement table.
std::vector<StatsLine> statsLines();

// Where the panel and its parts lie in a w x h window (y from the bottom).
struct StatsPanelLayout {
    float X, Y;          // the centred origin every part is placed from
    PmBtn panel;         // the background
    PmBtn close;
    float listBottom, listTop;  // lines are drawn only between these
};
StatsPanelLayout statsPanelLayout(int w, int h);

constexpr float STATS_LINE_PITCH = 18.0f;
// The largest scroll for a list of n lines (0 when they all fit).
float statsMaxScroll(int lineCount);

// Clamps g_statsScrollY to the list, stores g_statsClose and appends the
// panel to the two lists.
void buildStatsPanel(int w, int h, std::vector<float>& rects, std::vector<float>& glyphs);
void drawStatsPanel(int w, int h);
