#pragma once
#include <vector>

#include "kit/overlay.h"

// The frame the pause menu's read-out panels share: a background, a 2-pixel
// border around it, a 30-pixel title bar along its top with the title, and a
// 24-pixel red close button at the bar's right end.
struct TitledPanelLook {
    float bg[4], border[3], bar[3], title[3];
    float closeTextX;  // the "X" from the button's left edge
};
// The close button of a panel whose background is `panel`.
PmBtn titledPanelClose(const PmBtn& panel);
void pushTitledPanel(std::vector<float>& rects, std::vector<float>& glyphs, const PmBtn& panel, const char* title,
                     const TitledPanelLook& look);
