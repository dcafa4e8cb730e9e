#pragma once
#include <vector>

#include "kit/overlay.h"

struct NPC;
class NpcList;
struct ClickEvent;

// The read-only sheet about one NPC (g_npcInspectTarget), with a second
// sheet beside it for the NPC's own companion animal when it has a live one.

extern const char* const INSPECT_POWER_NAMES[8];
// The label of a power in the sheet: the short table for 0..7, the battle
// move's name for the rest.
const char* inspectPowerName(int power);
// The job an NPC's role number names, as the sheet shows it ("Wanderer"
// for a role without a job of its own).
const char* npcRoleLabel(int role);
// The relationship label of an affinity, married or not.
const char* affinityLabel(int affinity, bool married);

// The main sheet's X box.
PmBtn inspectCloseBox(int w, int h);
void buildNpcInspectPanel(int w, int h, const NPC& npc, const NpcList& npcs, std::vector<float>& rects,
                          std::vector<float>& glyphs);
void drawNpcInspectPanel(int w, int h);
// A left press while the sheet is open: only the X box does anything.
void npcInspectClick(const ClickEvent& ev);
