#pragma once

struct WorldConfig;

// The LOW, MEDIUM and HIGH presets of the graphics panel. Each sets the render
// distance, fog end, weather quality, water detail, distant LOD, shadows,
// reflections and clouds, and, when a world's settings are given, its grass
// radius and fade; every other setting keeps its value.
enum class GraphicsPreset { Low, Medium, High };
void applyGraphicsPreset(GraphicsPreset preset, WorldConfig* worldSettings);
// Only the preset's grass radius and fade, into a world's settings.
void applyPresetGrass(GraphicsPreset preset, WorldConfig& worldSettings);
