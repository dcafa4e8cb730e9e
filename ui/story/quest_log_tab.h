#pragma once
#include <set>
#include <string>
#include <vector>

class NPCManager;
class PlayerHUD;

// The QUESTS tab of the character screen: one collapsible entry per
// quest-giving NPC with its steps and the player's progress through them.

struct QuestLogLine {
    std::string text;
    bool highlighted = false;
};
struct QuestLogEntry {
    std::string title;
    std::vector<QuestLogLine> lines;
    bool done = false;
};

// A text cut into pieces of at most 84 characters (at the last blank, else
// at 84), each with its prefix: "> " or two blanks first, three blanks after.
std::vector<QuestLogLine> questLogWrap(const std::string& text, bool highlighted);
// The entries in NPC order. Each giver's entry shows the player's copy of its
// quest when the player holds one, the quest it offers otherwise.
std::vector<QuestLogEntry> questLogEntries(const NPCManager& npcs);

// The tab's list geometry in the content box (left x, bottom y, height h).
struct QuestLogView {
    float top, bottom, height;  // the list runs from top down to bottom
    float total, overflow, offset;
    int scroll;  // the stored position, clamped
};
// Clamps `scroll` into its range and lays the list out.
QuestLogView questLogView(const std::vector<QuestLogEntry>& entries, const std::set<int>& expanded, float y,
                          float h, int scroll);
float questLogEntryHeight(const QuestLogEntry& e, bool expanded);

// Draws the tab; `scroll` is stored back clamped. Without an NPC manager
// only the header and "No quests found.".
void buildQuestLogTab(std::vector<float>& shapes, std::vector<float>& glyphs, float x, float y, float h,
                      const NPCManager* npcs, int& scroll, const std::set<int>& expanded);
// A left press at (mx, my) in the content box: a title band toggles its entry.
void questLogPress(float mx, float my, float x, float y, float h, const NPCManager* npcs, int scroll,
                   std::set<int>& expanded);
// A left press at (mx, my) on the character screen's QUESTS tab (framebuffer
// W x H), on the HUD's own list position and open entries.
void pressQuestLogTab(PlayerHUD& hud, float mx, float my, int W, int H);
// The wheel: +1 a row down, -1 up; never below 0.
void scrollQuestLogRows(int& scroll, int rows);
