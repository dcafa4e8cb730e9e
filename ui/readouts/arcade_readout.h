#pragma once
#include <vector>

#include "kit/overlay.h"

// The strip at the bottom of the screen while the player plays an arcade
// cabinet: cartridge, score, how to quit, and the cabinet's best score.

// The strip for a running game (cartridge name, score, best) in a w x h window.
// The main line goes into rects/glyphs and the best score into bestGlyphs:
// the two are flushed apart, the best on top.
void buildArcadeReadout(int w, int h, const char* cartridge, int score, int best, std::vector<float>& rects,
                        std::vector<float>& glyphs, std::vector<float>& bestGlyphs);

// Draws the strip for the cabinet at g_arcadePos. A cabinet that is gone or
// no longer playing ends the game instead (g_arcadeActive cleared) and
// nothing is drawn.
void drawArcadeReadout(int w, int h, PmFlushFn flush = pm_flush);
