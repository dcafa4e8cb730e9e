#pragma once
#include <string>
#include <vector>

#include "core/npc_types.h"
#include "kit/overlay.h"
#include "kit/widgets/widget_panel.h"

struct NPC;
struct ClickEvent;

// The dialogue panel: who the NPC is, its recent lines, the question field,
// NEXT, TRADE and CLOSE, and the column of nine order buttons ("CHOICES").

// One order button: label, the role-play prompt ({PLAYER}, {NPC}), colour.
struct NpcOrder {
    const char* label;
    const char* prompt;
    float r, g, b;
};
constexpr int NPC_ORDER_COUNT = 9;
extern const NpcOrder NPC_ACTION_BTNS[NPC_ORDER_COUNT];

// The panel's corner for a w x h framebuffer: 480 x 300, centred.
struct DialogueLayout {
    float x0 = 0, y0 = 0;
    PmBtn panel() const { return {x0, y0, 480, 300}; }
    // The close box the panel's frame draws at its title bar's right end.
    PmBtn closeBox() const;
    PmBtn field() const { return {x0 + 8, y0 + 48, 464, 34}; }
    PmBtn historyTrack() const { return {x0 + 462, y0 + 90, 10, 150}; }
    PmBtn next() const { return {x0 + 8, y0 + 12, 80, 26}; }
    PmBtn trade() const { return {x0 + 96, y0 + 12, 90, 26}; }
    PmBtn close() const { return {x0 + 390, y0 + 12, 80, 26}; }
    // Order button i (0..8).
    PmBtn order(int i) const { return {x0 + 490, y0 + 272 - 33.0f * i, 110, 28}; }
};
DialogueLayout dialogueLayout(int w, int h);
// The order button under (mx, my), -1 none; "Follow" only for a Human.
int dialogueOrderAt(const DialogueLayout& l, const NPC& npc, float mx, float my);

// The history box's rows, bottom to top as drawn: the last shown line is the
// newest (g_dialogueLine), on top; each line wrapped at 52 characters, its
// rows reading down within its place.
std::vector<std::string> dialogueHistoryRows(const NPC& npc, int line);
// The scroll thumb's height for m history rows.
float dialogueThumb(size_t rows);
// Draws the history box, its rows and its scroll bar; returns the scroll a
// press on the bar asks for (-1 none).
float dialogueHistory(WidgetPanel& panel, const DialogueLayout& l, const NPC& npc);

// The description box of a hovered order button with the pointer at height my.
struct OrderDescription {
    std::vector<std::string> rows;  // as drawn from the box's bottom upwards
    const char* hint = nullptr;
    float content = 0, box = 0, bottom = 0;
};
OrderDescription orderDescription(int order, float my);
// The description's rows in its box, its first line on top at scroll 0 and
// its last at 1, and beside them its bar while they do not all fit; returns
// the scroll a press on the bar asks for, or -1.
float orderDescriptionList(WidgetPanel& panel, const DialogueLayout& l, const OrderDescription& d, float scroll);
// The box's bottom in the last drawn frame.
extern float g_npcActionBoxBottom;

// The panel for `npc`; `hover` is the hovered order button (-1 none), `time`
// the clock of the caret.
void buildNpcDialoguePanel(int w, int h, const NPC& npc, float mx, float my, int hover, double time,
                           std::vector<float>& rects, std::vector<float>& glyphs);
// The panel of g_dialogueNPC: hover bookkeeping, then one flush.
void drawNpcDialoguePanel(int w, int h, PmFlushFn flush = pm_flush);

// Input (npc_dialogue_input.cpp).
void npcDialogueClick(const ClickEvent& ev);
// The panel's keys: Escape always, the rest while the question is typed.
bool npcDialogueKey(int key, int action, int mods);
// The question prompt as the model receives it.
std::string npcQuestionPrompt(const NPC& npc, const std::string& player, const std::string& question);
// Enter in the field: the question goes into the history and to the model.
void askDialogueQuestion();
// NEXT: the shown line goes to the keyword prompt; the history moves on.
void dialogueNext();

// Order button i pressed on the NPC (npc_orders.cpp).
void runNpcOrder(int order, NpcId npc);
