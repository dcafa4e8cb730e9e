#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/pause/graphics_presets.h"

struct WorldConfig;

// The graphics settings the player chooses in the graphics panel are kept in
// a settings file in the per-user folder and restored at the next start.

// HOME + "/.config/Brackenhold/settings.json", or "settings.json" in the
// working folder when HOME is unset or empty.
std::string graphicsSettingsPath();

// The preset last pressed in the panel, and the grass radius and fade last
// chosen there (by a preset or the sliders). The grass belongs to each
// world's own settings: the choice is set in each world as it is entered.
struct GraphicsChoice {
    std::optional<GraphicsPreset> preset;
    std::optional<float> grassRadius, grassFade;
};
extern GraphicsChoice g_graphicsChoice;

// The settings as the file holds them: the process-wide graphics settings
// and the choice above.
nlohmann::json graphicsSettingsJson();
// Takes every value of `doc` that has the right type and lies in the
// panel's range; any other value, and anything missing, keeps what it was.
// False when `doc` is no object (nothing taken).
bool applyGraphicsSettingsJson(const nlohmann::json& doc);

// Written whole (a temporary file, then a rename), creating the folder;
// false when that failed (the old file stays).
bool saveGraphicsSettings(const std::string& path);
// False when the file is missing, too large or no settings file; the
// settings then keep their values.
bool loadGraphicsSettings(const std::string& path);

// The chosen grass into a world's settings; nothing when none was chosen.
void applyChosenGrass(WorldConfig& worldSettings);
