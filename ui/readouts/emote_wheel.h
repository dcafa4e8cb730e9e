#pragma once
#include <vector>

#include "kit/overlay.h"

// The emote wheel: ten coloured sectors around a dark disc, each with its
// emote's label; the sector under the cursor stands out and its label shows
// in the middle.

// The sector under the cursor (overlay pixels, y up) of the wheel centred in
// a w x h window: 0..9 between radius 55 and 200 (both excluded), else -1.
int emoteWheelSector(int w, int h, float mx, float my);

// The shade, sectors, disc and labels with `hovered` (-1 none) standing out.
void buildEmoteWheel(int w, int h, int hovered, std::vector<float>& rects, std::vector<float>& glyphs);

// Records the sector under the cursor in g_emoteHovered, then draws the
// wheel. Only while the wheel is open.
void drawEmoteWheel(int w, int h, PmFlushFn flush = pm_flush);
