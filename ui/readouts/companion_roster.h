#pragma once
#include <string>
#include <vector>

#include "npc/npc_manager.h"
#include "kit/overlay.h"

// The companion roster at the right edge of the screen: the local player's
// companions in the world first, then the stored ones, at most eight rows;
// and the rename box while a name is being typed.

constexpr int ROSTER_ROWS = 8;

// What row r of the roster shows: an NPC list index or a stored companion's.
struct RosterEntry {
    bool stored = false;
    int index = 0;
};

// The roster's rows, in order: companions of the local player in NPC list
// order, then the stored list, at most ROSTER_ROWS.
std::vector<RosterEntry> companionRosterEntries(const NpcList& npcs,
                                                const std::vector<NPCManager::StoredCompanion>& stored);

// The name a live companion's row and rename box show: the given name (the
// one a stored companion keeps), else its display name, else its kind's.
std::string companionShownName(const NPC& n);

// The x the rows stand against: the window's right edge, or, in a window too
// low for a full roster to stay under the minimap, the minimap's left edge
// (less a gap), so the lowest rows no longer lie under it.
float companionRosterRight(int w, int h);
// Row r's box for a w x h window; the roster's clicks use the same boxes.
PmBtn companionRosterRow(int w, int h, int r);

// The rows' shapes and texts; returns how many rows were built.
int buildCompanionRoster(int w, int h, const NpcList& npcs, const std::vector<NPCManager::StoredCompanion>& stored,
                         std::vector<float>& rects, std::vector<float>& glyphs);

// The rename box in the middle of a w x h window with the name typed so far;
// the caret shows while the whole part of clock x 2 is even.
void buildRenameBox(int w, int h, const std::string& name, double clock, std::vector<float>& rects,
                    std::vector<float>& glyphs);

// The roster of g_npcs (one flush when a row was built), then the rename box
// while g_renameCompanionOpen (one flush).
void drawCompanionRoster(int w, int h, PmFlushFn flush = pm_flush);
