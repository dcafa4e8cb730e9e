#pragma once
#include <string>

struct ClickEvent;

// A mouse button while the skin editor is open: a release ends the stroke;
// a right press starts erasing at the cell under it; a left press picks a
// swatch, sets a slider, saves to savePath, resets to the default skin, or
// starts painting on the canvas, first hit wins. Swatches, sliders and the
// buttons end the stroke, so a drag from them onto the canvas paints nothing.
void skinEditorClick(const ClickEvent& ev, const std::string& savePath);
