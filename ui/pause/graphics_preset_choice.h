#pragma once

#include <optional>

#include "ui/pause/graphics_presets.h"

// A preset named in text, as a start-up setting gives it: "low", "medium" or
// "high" in any case. Anything else, the empty text included, names none.
std::optional<GraphicsPreset> parseGraphicsPreset(const char* text);

// The preset the environment variable `name` names. Unset or empty: none,
// silently. A value that names no preset: none, with a line on standard
// error saying so, and the game keeps its own settings.
std::optional<GraphicsPreset> graphicsPresetFromEnv(const char* name);

// "LOW", "MEDIUM" or "HIGH", as the graphics panel labels its buttons.
const char* graphicsPresetName(GraphicsPreset preset);
