/*
 * Sends the 2D lists through one replaceable function.
 */
#include "app/overlay_flush.h"

#include "kit/overlay.h"

OverlayFlush g_overlayFlush = pm_flush;

void flushOverlay(const std::vector<float>& rects, const std::vector<float>& glyphs, int width, int height) {
    if (rects.empty() && glyphs.empty()) return;
    // Calling an empty std::function throws, so a cleared slot drops the lists instead.
    if (g_overlayFlush) g_overlayFlush(rects, glyphs, width, height);
}
