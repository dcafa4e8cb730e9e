#include "ui/skin/skin_wiring.h"

#include "core/hud_pass_hooks.h"
#include "input/input_hooks.h"
#include "ui/skin/skin_editor.h"
#include "ui/skin/skin_image.h"

void installSkinEditor() {
    g_skinInitDefault = skinInitDefault;
    g_hudPassHooks.skinEditor = drawSkinEditor;
    g_inputHooks.skinPaintPixel = skinPaintPixel;  // paints or erases by the brush's mode
}
