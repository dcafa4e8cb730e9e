#pragma once
#include <vector>

// The console window for a framebuffer of width x height: the newest 14
// lines and the line being typed in a 600 x 300 panel in the middle. The
// build fills the overlay's two lists (and sets the pointer glyph); the draw
// builds and flushes them once.
void buildAdminConsole(int width, int height, std::vector<float>& shapes, std::vector<float>& glyphs);
void drawAdminConsole(int width, int height);
