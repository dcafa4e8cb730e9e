#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "ui/skin/skin_layout.h"

// The skin editor panel. Its lists are built apart from drawing, so what it
// would draw can be read without a GL context.

// Panel, title, palette, sliders, paint colour, section names, SAVE and RESET,
// and the last save's message.
void skinEditorPanelLists(const SkinEditorLayout& l, std::vector<float>& rects, std::vector<float>& glyphs);
// The canvas cells (checker, then the pixel), part outlines and guides when
// the zoom is above 2, the canvas frame, the zoom read-out and part labels.
void skinEditorCanvasLists(const SkinEditorLayout& l, std::vector<float>& rects, std::vector<float>& glyphs);
// The preview box's captions.
void skinEditorPreviewLabels(const SkinEditorLayout& l, std::vector<float>& glyphs);


// Draws the editor for one frame in a w x h window.
void drawSkinEditor(int w, int h);
