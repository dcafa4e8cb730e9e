/*
 * Shows the running arcade game's strip and ends the game state when the cabinet no longer plays.
 * Each draw asks the use hooks for the cabinet at g_arcadePos, builds the strip from the answer,
 * and flushes the best score separately after the main line.
 */
#include "ui/readouts/arcade_readout.h"

#include <cstdio>
#include <optional>

#include "input/panel_state.h"
#include "input/use/use_hooks.h"
#include "kit/text_layout.h"

void buildArcadeReadout(int w, int, const char* cartridge, int score, int best, std::vector<float>& rects,
                        std::vector<float>& glyphs, std::vector<float>& bestGlyphs) {
    char text[128];
    std::snprintf(text, sizeof text, "PLAYING: %s  |  Score: %d  |  [E] Quit", cartridge, score);
    // Measured after snprintf has cut the line to its buffer, so the box fits what is really
    // shown, with 10 px on either side.
    const float bw = textWidth(text, 1.0f) + 20.0f;
    const float x = (static_cast<float>(w) - bw) / 2.0f;
    pm_pushRect(rects, x, 12.0f, bw, 26.0f, 0.05f, 0.05f, 0.15f, 0.88f);
    pm_pushRect(rects, x, 36.0f, bw, 2.0f, 0.2f, 1.0f, 0.5f, 1.0f);
    pm_pushText(glyphs, text, x + 10.0f, 20.0f, 1.0f, 0.2f, 1.0f, 0.5f, 1.0f);
    char line[32];
    std::snprintf(line, sizeof line, "Best: %d", best);
    // Above the strip's top line: on the strip's own row it would cover "[E] Quit".
    pm_pushText(bestGlyphs, line, x + bw - 80.0f, 42.0f, 1.0f, 1.0f, 0.8f, 0.2f, 0.85f);
}

void drawArcadeReadout(int w, int h, PmFlushFn flush) {
    const UseHooks& hooks = g_useHooks;
    const std::optional<UseHooks::ArcadeView> cabinet = hooks.arcade(g_arcadePos);
    // The optional is tested first, because a missing cabinet has no playing flag to read.
    if (!cabinet || !cabinet->playing) {
        g_arcadeActive = false;
        return;
    }
    std::vector<float> rects, glyphs, best;
    buildArcadeReadout(w, h, cabinet->cartridge.c_str(), cabinet->score, cabinet->best, rects, glyphs, best);
    flush(rects, glyphs, w, h);
    // A second flush with no rectangles puts the best score over the strip already drawn.
    flush({}, best, w, h);
}
