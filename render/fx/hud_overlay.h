#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

// The screen-space overlay of popups and the guide's readout: six floats a
// vertex {x, y, r, g, b, a}, in window pixels counted from the top-left
// corner, y downwards. Building lists makes no GL call.
constexpr int HUD_VERTEX_FLOATS = 6;
constexpr int HUD_RECT_FLOATS = 6 * HUD_VERTEX_FLOATS;

// One filled rectangle: (x, y), (x, y + h), (x + w, y + h), (x, y),
// (x + w, y + h), (x + w, y). Negative sizes mirror it (drawn unculled).
void hudRect(std::vector<float>& out, float x, float y, float w, float h, float r, float g, float b, float a);
// The seven-segment figure of a digit 0..9 in the cell with top-left (x, y);
// any other digit appends nothing.
void drawDigit(std::vector<float>& out, int digit, float x, float y, float w, float h, float r, float g, float b,
               float a);

// One character in the cell with top-left (x, y): digits as seven segments,
// '-' and '+' as bars, a space as nothing, other printable characters from
// the overlay font (one rectangle per run of set pixels), anything else as
// a faint block that holds its place.
void drawHudChar(std::vector<float>& out, unsigned char c, float x, float y, float cw, float ch, glm::vec3 color,
                 float a);
// A line of characters as drawHudChar draws them, cells of cw x ch from
// (left, top) advancing by `advance`; with heartMark a '<' stands for the
// heart popup's square.
void drawHudCells(std::vector<float>& out, const std::string& text, float left, float top, float cw, float ch,
                  float advance, glm::vec3 color, float a, bool heartMark = false);
// A framed text label centred on the screen point (sx, sy) at scale s:
// cells 9s x 13s with an advance of 11s, a background in `back` and a frame
// in `text` under the fade t (0..1), digits as seven segments, letters and
// punctuation from the overlay font, then faint scan lines. A scale that is
// not positive (or not finite) draws nothing; false then.
bool layoutHudLabel(std::vector<float>& out, const std::string& text, float sx, float sy, float s, glm::vec3 textColor,
                    glm::vec3 back, float t);

// The overlay program, made on first use with its vertex array and buffer
// and kept for the rest of the run (g_hudInit: creation has run).
extern bool g_hudInit;
extern unsigned g_hudShader, g_hudVAO, g_hudVBO;
extern int g_hudLoc_uScreen;
// Creates them once; false when the program did not build.
bool ensureHudProgram();
// Deletes them (context current) so that the next use makes them anew: the
// game's shutdown, and whatever closes its context and opens another (the
// snapshot tools, the GL tests' contexts).
void releaseHudProgram();
// Draws a list over the scene: no depth test, no culling, alpha blending;
// afterwards depth test and culling on, blending off. An empty list makes
// no GL call.
void drawHudList(const std::vector<float>& list, int screenW, int screenH);
