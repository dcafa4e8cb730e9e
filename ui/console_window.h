#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The console window for a framebuffer of width x height: a 600 x 300 panel
// in the middle, the history's newest 14 rows and the line being typed. The
// build fills the overlay's two lists (and sets the pointer glyph); the draw
// builds and flushes them once.
void buildAdminConsole(int width, int height, std::vector<float>& shapes, std::vector<float>& glyphs);
void drawAdminConsole(int width, int height);

// How many characters a row of the history holds.
size_t consoleRowChars();
// The rows the window shows for this history scrolled back `scroll` lines,
// top to bottom: each line wrapped to consoleRowChars (at blanks where it
// can, blanks inside a line kept), the newest line shown lowest, at most
// CONSOLE_ROWS rows; when the oldest line shown does not fit whole, its
// last rows are the ones shown.
std::vector<std::string> consoleShownRows(const std::vector<std::string>& history, int scroll);
