#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/overlay.h"

struct NPC;
struct ClickEvent;

// The NPC context menu: a column of bevelled rows in the middle of the
// screen, one per action of npcMenuItems, for g_npcMenuTarget.

// The menu's rectangles for n rows in a w x h framebuffer.
struct NpcMenuLayout {
    float x0 = 0, y0 = 0, top = 0;
    int rows = 0;
    PmBtn panel() const { return {x0, y0, 200.0f, top - y0}; }
    // Row i (1..rows): its button as drawn, and its hover band (the whole
    // panel width, the button's height).
    PmBtn button(int i) const { return {x0 + 2.0f, top - 32.0f * i - 24.0f, 196.0f, 30.0f}; }
    PmBtn band(int i) const { return {x0, top - 32.0f * i - 24.0f, 200.0f, 30.0f}; }
};
NpcMenuLayout npcMenuLayout(int w, int h, int rows);
// The row (1..rows) whose band holds (mx, my) (overlay pixels, y up), 0 none.
int npcMenuRowAt(const NpcMenuLayout& l, float mx, float my);

// The title the menu hands its frame: the NPC's name (a scholar's with
// " [Scholar]"), at most NPC_MENU_TITLE_MAX bytes; the frame cuts it further
// with "..." to the menu's width.
inline constexpr std::size_t NPC_MENU_TITLE_MAX = 127;
std::string npcMenuTitle(const NPC& npc);
// The menu for `npc` with the pointer at (mx, my), overlay pixels.
void buildNpcContextMenu(int w, int h, const NPC& npc, float mx, float my, std::vector<float>& rects,
                         std::vector<float>& glyphs);
// The menu of g_npcMenuTarget in one flush; nothing when the target is gone.
void drawNpcContextMenu(int w, int h, PmFlushFn flush = pm_flush);
// A left press while the menu is open: closes the menu and runs the row's
// action when it hit a row.
void npcContextMenuClick(const ClickEvent& ev);
