#pragma once

// The graphics preset named by DM_GRAPHICS_PRESET (low, medium or high),
// applied once before the title screens, as if chosen in the graphics panel;
// the world's own grass settings are left alone. Unset, or a value naming no
// preset: the game's usual settings. Lets a slow machine, or a test run that
// does not look at the detail, start cheap.
void applyStartupGraphicsPreset();
