#pragma once
#include <string>
#include <vector>

// The console window for a framebuffer of width x height: a 600 x 300 panel
// in the middle, the history's newest 14 rows and the line being typed. The
// build fills the overlay's two lists (and sets the pointer glyph); the draw
// builds and flushes them once.
void buildAdminConsole(int width, int height, std::vector<float>& shapes, std::vector<float>& glyphs);
void drawAdminConsole(int width, int height);

// The rows the window shows for this history scrolled back `scroll` rows,
// top to bottom: each line's rows (consoleLineRows), the newest lowest, at
// most CONSOLE_ROWS of them; a line cut by the window's top edge shows only
// its rows inside.
std::vector<std::string> consoleShownRows(const std::vector<std::string>& history, int scroll);
