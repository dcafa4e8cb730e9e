/*
 * Draws a framed panel with a title bar and close button into the caller's lists; the button's
 * place comes from titledPanelClose, which callers can use for their hit test.
 */
#include "ui/titled_panel.h"

// Leaves 4 pixels to the panel's top and right edges.
PmBtn titledPanelClose(const PmBtn& p) { return PmBtn{p.x + p.w - 28, p.y + p.h - 28, 24, 24}; }

void pushTitledPanel(std::vector<float>& rects, std::vector<float>& glyphs, const PmBtn& p, const char* title,
                     const TitledPanelLook& l) {
    pm_pushRect(rects, p.x, p.y, p.w, p.h, l.bg[0], l.bg[1], l.bg[2], l.bg[3]);
    const float r = l.border[0], g = l.border[1], b = l.border[2];
    // The border lies outside the panel: 300 x 200 covers 304 x 204.
    pm_pushRect(rects, p.x - 2, p.y - 2, p.w + 4, 2, r, g, b, 1);
    pm_pushRect(rects, p.x - 2, p.y + p.h, p.w + 4, 2, r, g, b, 1);
    pm_pushRect(rects, p.x - 2, p.y, 2, p.h, r, g, b, 1);
    pm_pushRect(rects, p.x + p.w, p.y, 2, p.h, r, g, b, 1);
    pm_pushRect(rects, p.x, p.y + p.h - 30, p.w, 30, l.bar[0], l.bar[1], l.bar[2], 1);
    pm_pushText(glyphs, title, p.x + 10, p.y + p.h - 23, 1.3f, l.title[0], l.title[1], l.title[2], 1);
    const PmBtn c = titledPanelClose(p);
    pm_pushRect(rects, c.x, c.y, c.w, c.h, 0.65f, 0.15f, 0.15f, 0.9f);
    pm_pushText(glyphs, "X", c.x + l.closeTextX, c.y + 5, 1.2f, 1, 1, 1, 1);
}
