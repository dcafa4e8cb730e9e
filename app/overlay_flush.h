#pragma once
#include <functional>
#include <vector>

// How the frame's 2D elements put their shape and glyph lists on screen: the
// overlay toolkit's flush in the game; tests put a recorder here.
using OverlayFlush =
    std::function<void(const std::vector<float>& rects, const std::vector<float>& glyphs, int width, int height)>;
extern OverlayFlush g_overlayFlush;

// Flushes through g_overlayFlush; nothing when both lists are empty.
void flushOverlay(const std::vector<float>& rects, const std::vector<float>& glyphs, int width, int height);
