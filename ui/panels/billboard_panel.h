#pragma once
// The billboard block's parchment panel: its owner writes the text, every
// other player reads it. Its state (g_billboardOpen, g_billboardIsOwner,
// g_billboardEditBuf, g_billboardPos, g_billboardText) lives with the panels'
// and the use keys' globals; opening is the use key's, typing the text entry's.
#include <string>
#include <vector>

#include "kit/overlay.h"

struct ClickEvent;

constexpr size_t BILLBOARD_TEXT_MAX = 256;
constexpr size_t BILLBOARD_ROW_CHARS = 50;

// The panel's corner for a w x h framebuffer: 440 x 320, centred.
struct BillboardPanelLayout {
    float x0 = 0, y0 = 0;
    PmBtn save() const { return {x0 + 340, y0 + 8, 90, 28}; }
    PmBtn close() const { return {x0 + 8, y0 + 8, 80, 28}; }
};
BillboardPanelLayout billboardPanelLayout(int w, int h);

// The rows the panel draws of `text`: each line cut into rows of 50, and no
// further line begun once more than 13 rows are used (a long line is finished).
std::vector<std::string> billboardRows(const std::string& text);

// The panel's vertex lists with the pointer at (mx, my) in overlay pixels.
void buildBillboardPanel(int w, int h, float mx, float my, std::vector<float>& rects, std::vector<float>& glyphs);
void drawBillboardPanel(int w, int h, PmFlushFn flush = pm_flush);

// SAVE: the owner's text goes into the record, which keeps its owner (a
// record gone with its block is not made again); the panel closes.
void billboardSaveAndClose();
void closeBillboardPanel();

// The panel's left presses and keys (its slots).
void billboardPanelClick(const ClickEvent& ev);
bool billboardPanelKeys(int key, int action, int mods);
