#pragma once

#include <optional>

// The world view's render scale named by DM_RENDER_SCALE: a fraction from
// 0.25 to 1 of the window's width and height at which the scene (sky, world,
// creatures, screens) is drawn before it is stretched over the window; the
// HUD and panels stay at the window's size. Fewer pixels make each frame
// cheaper where the renderer is slow (a software rasteriser, a test run).

// A scale written as a number in text ("0.5", "1", ".75"); none for anything
// else: empty text, trailing characters, or a value outside 0.25..1.
std::optional<float> parseRenderScale(const char* text);

// Applied once at start-up: sets the game's render scale from DM_RENDER_SCALE
// and says so on standard output. Unset or empty: the full size, silently. A
// value that is no scale: a line on standard error, and the full size stays.
void applyStartupRenderScale();
