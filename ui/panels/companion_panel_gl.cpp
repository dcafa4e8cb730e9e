#include <GL/glew.h>

#include "kit/gl_program.h"
#include "ui/panels/companion_panel.h"

// The icons go over the panel's texts, after its flush, in one pass per atlas.
// An atlas not loaded yet leaves its icons out rather than drawing them as
// untextured squares.
void renderCompanionIcons(const CompanionPanelFrame& f, int w, int h, unsigned blockAtlas, unsigned itemAtlas) {
    if (!pm_shader || (f.blockIcons.empty() && f.itemIcons.empty())) return;
    const UiPanelPass pass = uiBeginPanelPass(pm_shader, w, h);
    if (blockAtlas)
        uiDrawPanelVertices(pass, pm_vao, pm_vbo, f.blockIcons.data(), f.blockIcons.size(), blockAtlas, false);
    if (itemAtlas)
        uiDrawPanelVertices(pass, pm_vao, pm_vbo, f.itemIcons.data(), f.itemIcons.size(), itemAtlas, false);
    uiEndPanelPass(pass);
}
