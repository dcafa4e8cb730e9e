/*
 * Holds the three presets as one table and copies a row into the global settings, plus the grass
 * values into a world's config when there is one.
 */
#include "ui/pause/graphics_presets.h"

#include "core/graphics_settings.h"
#include "world/world_config.h"

namespace {
struct PresetValues {
    int renderDist;
    float fogEndFrac, weatherQuality, grassRadius, grassFade;
    int waterDetail;
    bool lod, shadows, reflections, clouds;
};
// Rows are indexed by the enumeration's value, so they must stay in the order Low, Medium, High.
constexpr PresetValues kPresets[3] = {
    {4, 0.5f, 0.25f, 20.0f, 15.0f, 0, false, false, false, false},
    {8, 0.8f, 0.55f, 40.0f, 30.0f, 1, true, false, false, true},
    {13, 1.0f, 1.0f, 70.0f, 55.0f, 2, true, true, true, true},
};
}  // namespace

void applyGraphicsPreset(GraphicsPreset preset, WorldConfig* worldSettings) {
    const PresetValues& p = kPresets[static_cast<int>(preset)];
    g_renderDist = p.renderDist;
    g_fogEndFrac = p.fogEndFrac;
    g_weatherQuality = p.weatherQuality;
    g_waterDetail = p.waterDetail;
    g_lodEnabled = p.lod;
    g_shadowsEnabled = p.shadows;
    g_reflEnabled = p.reflections;
    g_cloudsEnabled = p.clouds;
    // The grass belongs to a world, so a null pointer skips it and the global settings above still
    // change.
    if (worldSettings) applyPresetGrass(preset, *worldSettings);
}

void applyPresetGrass(GraphicsPreset preset, WorldConfig& worldSettings) {
    const PresetValues& p = kPresets[static_cast<int>(preset)];
    worldSettings.grassRadius = p.grassRadius;
    worldSettings.grassFade = p.grassFade;
}
