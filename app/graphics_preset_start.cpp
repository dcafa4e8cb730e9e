#include "app/graphics_preset_start.h"

#include <cstdio>

#include "ui/graphics_preset_choice.h"
#include "ui/graphics_presets.h"

void applyStartupGraphicsPreset() {
    const std::optional<GraphicsPreset> preset = graphicsPresetFromEnv("DM_GRAPHICS_PRESET");
    if (!preset) return;
    applyGraphicsPreset(*preset, nullptr);
    std::printf("Graphics preset %s from DM_GRAPHICS_PRESET\n", graphicsPresetName(*preset));
    std::fflush(stdout);
}
