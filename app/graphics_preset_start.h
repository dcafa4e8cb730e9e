#pragma once

struct WorldConfig;

// The graphics settings the player chose in an earlier run, from the
// settings file in the per-user folder; a missing or bad file keeps the
// game's usual settings. Runs before applyStartupGraphicsPreset, so the
// variable wins over the file.
void restoreSavedGraphicsSettings();

// The graphics preset named by DM_GRAPHICS_PRESET (low, medium or high),
// applied once before the title screens, as if chosen in the graphics panel.
// Unset, or a value naming no preset: the game's usual settings. Lets a slow
// machine, or a test run that does not look at the detail, start cheap.
void applyStartupGraphicsPreset();

// The same preset's grass radius and fade, which belong to a world's own
// settings: set in each world as it is entered, as the panel's preset button
// would set them there. Without it every world draws its grass out to the
// creation screen's 80 blocks, which on a software renderer costs more than
// the whole rest of the view. Without the variable, the grass the player
// last chose in the graphics panel (kept in the settings file), if any.
void applyStartupGraphicsPresetGrass(WorldConfig& worldSettings);
