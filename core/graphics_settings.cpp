/*
 * Holds the starting value of each graphics setting.
 */
#include "core/graphics_settings.h"

int g_renderDist = 16;
// At render distance 16, fog ends at 16 * 16 * 1.0 = 256 blocks and starts at 153.6.
float g_fogEndFrac = 1.0f;
float g_fogStartFrac = 0.6f;
float g_weatherQuality = 1.0f;
int g_waterDetail = 1;
bool g_lessWaves = true;
bool g_reflEnabled = true;
bool g_cloudsEnabled = true;
bool g_grassEnabled = true;
bool g_lodEnabled = false;
bool g_shadowsEnabled = false;
int g_shadowRes = 512;
bool g_fogEnabled = true;
bool g_frustumEnabled = false;
bool g_parallax = false;
float g_parallaxStrength = 0.02f;
bool g_normalMap = false;
// effectiveNormalStrength gives 0 while g_normalMap is off, whatever this holds.
float g_normalStrength = 1.0f;
bool g_specularMap = false;
float g_specularStrength = 0.5f;
bool g_vsyncEnabled = true;
float g_shadowIntensity = 0.85f;
float g_shadowSharpness = 0.5f;
bool g_vulkanShaders = false;
float g_renderScale = 1.0f;
