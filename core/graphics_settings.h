#pragma once

// Process-wide graphics settings, main thread only. They start from these
// initial values every run; those the player chose in the graphics panel
// then come back from the settings file (ui/pause/graphics_settings_file.h).
extern int g_renderDist;          // chunks, 4..40
extern float g_fogEndFrac;        // fog end = 16 * g_renderDist * this
extern float g_fogStartFrac;      // fog start = 16 * g_renderDist * this
extern float g_weatherQuality;    // scales rain and snow particles
extern int g_waterDetail;         // 0 flat, 1 one wave, 2 three waves
extern bool g_lessWaves;          // cheap water; also turns the reflection pass off
extern bool g_reflEnabled;
extern bool g_cloudsEnabled;
extern bool g_grassEnabled;
extern bool g_lodEnabled;         // far-distance meshes beyond the render distance
extern bool g_shadowsEnabled;
extern int g_shadowRes;           // 512, 1024, 2048 or 4096
extern bool g_fogEnabled;
extern bool g_frustumEnabled;
extern bool g_parallax;
extern float g_parallaxStrength;
extern bool g_normalMap;
extern float g_normalStrength;
extern bool g_specularMap;
extern float g_specularStrength;
extern bool g_vsyncEnabled;
extern float g_shadowIntensity;
extern float g_shadowSharpness;
extern bool g_vulkanShaders;
extern float g_renderScale;       // the world view's share of each window side, 0.25..1 (1: full size)

// Fog distances in blocks, derived from the render distance.
inline float fogEndBlocks() { return 16.0f * static_cast<float>(g_renderDist) * g_fogEndFrac; }
inline float fogStartBlocks() { return 16.0f * static_cast<float>(g_renderDist) * g_fogStartFrac; }
// What the block program receives: 0 while the feature is switched off.
inline float effectiveShadowIntensity() { return g_shadowsEnabled ? g_shadowIntensity : 0.0f; }
inline float effectiveNormalStrength() { return g_normalMap ? g_normalStrength : 0.0f; }
inline float effectiveSpecularStrength() { return g_specularMap ? g_specularStrength : 0.0f; }
