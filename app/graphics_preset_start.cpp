#include "app/graphics_preset_start.h"

#include <cstdio>
#include <cstdlib>

#include <GLFW/glfw3.h>

#include "core/graphics_settings.h"
#include "ui/pause/graphics_preset_choice.h"
#include "ui/pause/graphics_presets.h"
#include "ui/pause/graphics_settings_file.h"

void restoreSavedGraphicsSettings() {
    if (!loadGraphicsSettings(graphicsSettingsPath())) return;
    // The window was made with the default swap interval.
    if (glfwGetCurrentContext()) glfwSwapInterval(g_vsyncEnabled ? 1 : 0);
}

void applyStartupGraphicsPreset() {
    const std::optional<GraphicsPreset> preset = graphicsPresetFromEnv("DM_GRAPHICS_PRESET");
    if (!preset) return;
    applyGraphicsPreset(*preset, nullptr);
    std::printf("Graphics preset %s from DM_GRAPHICS_PRESET\n", graphicsPresetName(*preset));
    std::fflush(stdout);
}

void applyStartupGraphicsPresetGrass(WorldConfig& worldSettings) {
    // Read again rather than remembered: the variable is the one switch, and a
    // value naming no preset was already told about at start-up.
    if (const std::optional<GraphicsPreset> preset = parseGraphicsPreset(std::getenv("DM_GRAPHICS_PRESET")))
        applyPresetGrass(*preset, worldSettings);
    else
        applyChosenGrass(worldSettings);
}
