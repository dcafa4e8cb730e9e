#pragma once
#include <functional>

#include "render/creatures/avatar/skin_image.h"

// The painting of the skin editor's drag, in a table tests replace: to record
// which canvas cells the pointer paints without a skin behind them. The
// member is the game's own (it paints or erases by the brush's mode), and the
// editor calls it as it stands; a test puts it back with
// `g_skinEditorSteps = SkinEditorSteps{};`.
struct SkinEditorSteps {
    std::function<void(int column, int row)> paintPixel = skinPaintPixel;  // row from the top
};

extern SkinEditorSteps g_skinEditorSteps;
