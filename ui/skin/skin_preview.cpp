#include "ui/skin/skin_preview.h"

#include "input/panel_state.h"
#include "render/creatures/avatar/avatar_hooks.h"
#include "render/creatures/avatar/skin_image.h"

// The skin editor's preview turns while it is open; an edited skin reaches
// its texture every frame, open or not.
void stepSkinPreview(float dt) {
    if (g_skinEditorOpen) g_skinPreviewAngle += 0.8f * dt;
    skinUploadIfDirty();
}
