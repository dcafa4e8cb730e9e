#pragma once
// The action block's editor: its owner's language-model prompt template, and
// the last reply any action block got. Its state (g_actionBlockOpen,
// g_actionBlockBuf, g_actionBlockPos, g_actionBlockLastResponse) lives with
// the panels' and the use keys' globals; opening is the use key's.
#include <string>
#include <vector>

#include "kit/overlay.h"

struct ClickEvent;

constexpr size_t ACTION_BLOCK_ROW_CHARS = 55;

// The panel's corner for a w x h framebuffer: 500 x 300, centred.
struct ActionBlockPanelLayout {
    float x0 = 0, y0 = 0;
    PmBtn save() const { return {x0 + 390, y0 + 8, 100, 28}; }
    PmBtn close() const { return {x0 + 8, y0 + 8, 80, 28}; }
};
ActionBlockPanelLayout actionBlockPanelLayout(int w, int h);

// The template with its typing mark, cut into rows of 55.
std::vector<std::string> actionBlockTemplateRows(const std::string& buf);
// The reply as its one line shows it: whole up to 70 characters (what fits
// the panel), else 67 and "...".
std::string actionBlockResponseLine(const std::string& reply);

void buildActionBlockPanel(int w, int h, float mx, float my, std::vector<float>& rects, std::vector<float>& glyphs);
void drawActionBlockPanel(int w, int h, PmFlushFn flush = pm_flush);

// SAVE: the template goes into the record at g_actionBlockPos when it is
// still there; the panel closes.
void actionBlockSaveAndClose();
void closeActionBlockPanel();

void actionBlockPanelClick(const ClickEvent& ev);
bool actionBlockPanelKeys(int key, int action, int mods);
