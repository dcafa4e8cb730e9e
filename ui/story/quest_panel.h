#pragma once
#include <map>
#include <string>
#include <vector>

#include "npc/quest_def.h"
#include "kit/overlay.h"
#include "kit/widgets/widget_panel.h"

struct NPC;
struct ClickEvent;

// The quest panel: the giver's quest as the player holds it (its title and
// status, the steps with the current one marked, the reward), ACCEPT while it
// is offered, TURN IN while it is ready, and CLOSE.

// The panel's corner for a w x h framebuffer: 460 x 340, centred.
struct QuestPanelLayout {
    float x0 = 0, y0 = 0;
    PmBtn panel() const { return {x0, y0, 460, 340}; }
    // The close box the panel's frame draws at its title bar's right end.
    PmBtn closeBox() const;
    PmBtn accept() const { return {x0 + 8, y0 + 10, 100, 28}; }
    PmBtn turnIn() const { return {x0 + 8, y0 + 10, 110, 28}; }
    PmBtn close() const { return {x0 + 370, y0 + 10, 80, 28}; }
    PmBtn list() const { return {x0 + 8, y0 + 66, 448, 210}; }
    PmBtn track() const { return {x0 + 446, y0 + 66, 10, 210}; }
};
QuestPanelLayout questPanelLayout(int w, int h);

// The status label and its colour; "NONE" for any value outside 1..4.
struct QuestStatusLabel {
    const char* text;
    float r, g, b;
};
QuestStatusLabel questStatusLabel(uint8_t status);

// Step i's line as the panel writes it, marker first ("v" done, ">" current,
// " " later), before wrapping.
std::string questStepText(const QuestStep& s, int i, int currentStep);
// "Reward: ..." with the reward item's label when there is one.
std::string questRewardLine(const QuestDef& q);

// Each step's wrapped lines (52 characters), in order.
std::vector<std::vector<std::string>> questStepBlocks(const QuestDef& q);
// The content height of the step list: the blocks and their 4-pixel gaps.
float questContentHeight(const std::vector<std::vector<std::string>>& blocks);
// A line as drawn: over 58 characters it is cut to 55 and "...".
std::string questShownLine(const std::string& line);
// The title as drawn in the title bar: over 36 characters (what fits before
// the status label at scale 1.1) it is cut to 34 and "..".
std::string questShownTitle(const std::string& title);

// What a press on the panel lands on, as laid out and drawn.
struct QuestPanelPress {
    bool closeBox = false, accept = false, turnIn = false, close = false;
    // The scroll a press on the step list's bar asks for, -1 none.
    float scroll = -1.0f;
};
// Lays out and draws the panel for quest q and answers the pointer; `time`
// is the clock of the pulsing generating text.
QuestPanelPress layQuestPanel(int w, int h, const QuestDef& q, const PointerState& pointer, bool generating,
                              float time, std::vector<float>& rects, std::vector<float>& glyphs);
// The panel for quest q; (mx, my) the pointer in overlay pixels, `time` the
// clock of the pulsing generating text.
void buildQuestPanel(int w, int h, const QuestDef& q, float mx, float my, bool generating, float time,
                     std::vector<float>& rects, std::vector<float>& glyphs);
// The panel of g_questPanelNPC, nothing while that is no live NPC.
void drawQuestPanel(int w, int h, PmFlushFn flush = pm_flush);

// The quest the panel shows for this giver: the player's copy (made on first
// sight), or, for a giver that holds no quest and was never asked, an empty
// quest of status None that nothing can accept.
QuestDef& questPanelQuest(const NPC& giver);
// Whether g_questPanelNPC names a live NPC.
bool questPanelHasNpc();
// A left press while the panel is open.
void questPanelClick(const ClickEvent& ev);
