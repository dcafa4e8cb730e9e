#pragma once
// The exhibit diorama's panel: its snapshots, the replay bar, the caption its
// owner writes, and the ghost recorder's RECORD / STOP REC. Its state
// (g_dioramaOpen, g_dioramaIsOwner, g_dioramaCaptionBuf, g_dioramaPos) lives
// with the panels' and the use keys' globals; opening is the use key's.
#include <string>
#include <vector>

#include "kit/overlay.h"

class Circuitry;
struct ClickEvent;

// The panel's corner for a w x h framebuffer: 420 x 260, centred.
struct DioramaPanelLayout {
    float x0 = 0, y0 = 0;
    PmBtn save() const { return {x0 + 300, y0 + 8, 110, 28}; }
    PmBtn record() const { return {x0 + 300, y0 + 44, 110, 28}; }
    PmBtn close() const { return {x0 + 8, y0 + 8, 80, 28}; }
};
DioramaPanelLayout dioramaPanelLayout(int w, int h);

// "%d NPC snapshot%s stored" for n snapshots.
std::string dioramaSnapshotCount(size_t n);
// How much of the replay bar is filled at a replay clock of `seconds`.
float dioramaReplayFill(float seconds);

void buildDioramaPanel(int w, int h, const Circuitry& c, float mx, float my, std::vector<float>& rects,
                       std::vector<float>& glyphs);
void drawDioramaPanel(int w, int h, PmFlushFn flush = pm_flush);

void dioramaPanelClick(const ClickEvent& ev);
bool dioramaPanelKeys(int key, int action, int mods);
