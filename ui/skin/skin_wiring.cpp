/*
 * Connects the skin editor to the input and interaction hooks. On pointer movement it refreshes
 * the hovered swatch and, while the button is held, paints the cell below through the replaceable
 * step table.
 */
#include "ui/skin/skin_wiring.h"

#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "ui/skin/skin_clicks.h"
#include "ui/skin/skin_editor.h"
#include "ui/skin/skin_editor_steps.h"
#include "ui/skin/skin_layout.h"
#include "render/creatures/avatar/skin_image.h"

namespace {

void pointerOverEditor(double x, double y, int W, int H) {
    const SkinEditorLayout l = skinEditorLayout(W, H, g_skinCanvasZoom);
    // The pointer's y counts from the top, the layout's from the bottom.
    const double my = H - y;
    g_skinHovSwatch = skinSwatchAt(l, x, my);
    int c = 0, r = 0;
    // Truncation, as the canvas clicks do; the range test rejects the rest.
    if (g_skinMouseDown && skinCanvasCell(l, x, my, c, r)) g_skinEditorSteps.paintPixel(c, r);
}

}  // namespace

void installSkinEditor() {
    g_skinInitDefault = skinInitDefault;
    g_inputHooks.skinEditorPointer = pointerOverEditor;
    g_interactHooks.skinEditorClick = [](const ClickEvent& ev) { skinEditorClick(ev, SKIN_PATH); };
}
