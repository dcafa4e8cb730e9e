#pragma once
#include <functional>
#include <vector>

#include "kit/overlay.h"

// The in-game "GRAPHICS & PERFORMANCE" sub-panel of the pause menu: presets,
// sliders and toggle buttons over the graphics settings.

extern PmBtn g_gfxClose;
extern PmBtn g_gfxBtnLow, g_gfxBtnMed, g_gfxBtnHigh;
extern PmBtn g_gfxSliderRenderDist, g_gfxSliderGrass, g_gfxSliderGrassFog, g_gfxSliderFogDist,
    g_gfxSliderFogDensity, g_gfxSliderWeatherQ, g_gfxSliderParallax, g_gfxSliderNormal, g_gfxSliderSpec;
extern PmBtn g_gfxBtnWaterOff, g_gfxBtnWaterHalf, g_gfxBtnWaterOn, g_gfxBtnCloudsOn, g_gfxBtnCloudsOff,
    g_gfxBtnReflOn, g_gfxBtnReflOff, g_gfxBtnWavesHigh, g_gfxBtnWavesLow, g_gfxBtnGrassOn, g_gfxBtnGrassOff,
    g_gfxBtnLODOn, g_gfxBtnLODOff, g_gfxBtnShadowOn, g_gfxBtnShadowOff, g_gfxBtnShadRes512, g_gfxBtnShadRes1024,
    g_gfxBtnShadRes2048, g_gfxBtnShadRes4096, g_gfxBtnFogOn, g_gfxBtnFogOff, g_gfxBtnFrustOn, g_gfxBtnFrustOff,
    g_gfxBtnParallaxOn, g_gfxBtnParallaxOff, g_gfxBtnNormalOn, g_gfxBtnNormalOff, g_gfxBtnSpecOn, g_gfxBtnSpecOff,
    g_gfxBtnVSyncOn, g_gfxBtnVSyncOff;

// Recreates the world's shadow map at g_shadowRes (deleting the old texture
// and framebuffer first): the depth texture is made at one size, so a new
// resolution needs a new one, or the shadows are sampled at the wrong scale
// and vanish. Nothing while no world renderer exists.
void rebuildWorldShadowMap();

// What the panel calls when the shadow resolution changes, the game's own by
// default. Tests put their own here to count the rebuilds, and restore it
// with `g_graphicsPanelSteps = GraphicsPanelSteps{};`.
struct GraphicsPanelSteps {
    std::function<void()> rebuildShadowMap = rebuildWorldShadowMap;
};
extern GraphicsPanelSteps g_graphicsPanelSteps;

void buildGraphicsMenu(int w, int h, std::vector<float>& rects, std::vector<float>& glyphs);
void drawGraphicsMenu(int w, int h);
// A left press at (x, y), y from the bottom: the first control hit acts.
void handleGraphicsMenuClick(float x, float y);
