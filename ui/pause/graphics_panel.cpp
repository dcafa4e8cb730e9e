/*
 * Lays out the graphics and performance window, draws it, and applies presses to the live
 * settings. buildGraphicsMenu works out each control's rectangle, stores it in a g_gfx global and
 * pushes its vertices. The click path tests those same rectangles, so a build for the current
 * framebuffer size has to come before a press can land where the control is seen. Settings are
 * read afresh at each build, so a change shows at the next one. handleGraphicsMenuClick compares
 * the settings before and after a press and saves the file only when they differ.
 */
#include "ui/pause/graphics_panel.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>

#include "core/graphics_settings.h"
#include "kit/widgets/button.h"
#include "kit/widgets/framed_window.h"
#include "ui/pause/graphics_presets.h"
#include "ui/pause/graphics_settings_file.h"
#include "ui/pause/pause_menu.h"
#include "render/world_renderer.h"
#include "world/world.h"
#include "ui/clamp_unit.h"

// The rectangles hold absolute framebuffer positions from the last build, not offsets from the
// window's corner, so they go stale when the framebuffer is resized until the next build.
PmBtn g_gfxClose;
PmBtn g_gfxBtnLow, g_gfxBtnMed, g_gfxBtnHigh;
PmBtn g_gfxSliderRenderDist, g_gfxSliderGrass, g_gfxSliderGrassFog, g_gfxSliderFogDist, g_gfxSliderFogDensity,
    g_gfxSliderWeatherQ, g_gfxSliderParallax, g_gfxSliderNormal, g_gfxSliderSpec;
PmBtn g_gfxBtnWaterOff, g_gfxBtnWaterHalf, g_gfxBtnWaterOn, g_gfxBtnCloudsOn, g_gfxBtnCloudsOff, g_gfxBtnReflOn,
    g_gfxBtnReflOff, g_gfxBtnWavesHigh, g_gfxBtnWavesLow, g_gfxBtnGrassOn, g_gfxBtnGrassOff, g_gfxBtnLODOn,
    g_gfxBtnLODOff, g_gfxBtnShadowOn, g_gfxBtnShadowOff, g_gfxBtnShadRes512, g_gfxBtnShadRes1024,
    g_gfxBtnShadRes2048, g_gfxBtnShadRes4096, g_gfxBtnFogOn, g_gfxBtnFogOff, g_gfxBtnFrustOn, g_gfxBtnFrustOff,
    g_gfxBtnParallaxOn, g_gfxBtnParallaxOff, g_gfxBtnNormalOn, g_gfxBtnNormalOff, g_gfxBtnSpecOn, g_gfxBtnSpecOff,
    g_gfxBtnVSyncOn, g_gfxBtnVSyncOff;

// setShadowRes calls through this object instead of calling rebuildWorldShadowMap directly, so a
// step put in its place takes effect at once.
GraphicsPanelSteps g_graphicsPanelSteps;

void rebuildWorldShadowMap() {
    if (g_worldRenderer) g_worldRenderer->initShadowMap();
}

namespace {

// A flat choice button, lit when it is the current choice, its label
// (textDx, 4) from its corner.
ButtonFace choiceFace(const float c[3], float alpha, float textDx, float textScale, const float text[3]) {
    // hoverText repeats text, so the label keeps its colour under the pointer and the current
    // choice is told apart by alpha alone. With centring off, each caller picks textDx to suit its
    // label's length.
    return ButtonFace{.fill = {c[0], c[1], c[2], alpha},
                      .bevel = false,
                      .textScale = textScale,
                      .text = {text[0], text[1], text[2]},
                      .hoverText = {text[0], text[1], text[2]},
                      .centred = false,
                      .textDx = textDx,
                      .textDy = 4};
}

// Pushes the panel's repeated control shapes. X and Y are the window's lower-left corner. label,
// slider and choice take absolute positions, while toggle adds X itself and expects an absolute
// labelY.
struct Painter {
    WidgetPanel panel;
    float X, Y;

    void label(float x, float y, const char* text) {
        pm_pushText(panel.glyphs, text, x, y, 1.1f, 0.9f, 0.9f, 0.9f, 1);
    }
    // Track, fill and value text; the control's rectangle is the track.
    void slider(PmBtn& r, float x, float y, float textX, float f, const char* value, const float fill[3],
                const float text[3]) {
        // Storing the track here keeps the press area equal to what is drawn; sliderT later
        // divides by this same width.
        r = PmBtn{x, y, 130, 16};
        pm_pushRect(panel.rects, x, y, 130, 16, 0.2f, 0.2f, 0.2f, 0.8f);
        // The clamp keeps the fill inside the track when a setting lies outside the slider's
        // range. With f = 0.5 the fill is 65 of the 130 pixels.
        pm_pushRect(panel.rects, x, y, 130.0f * clamp01(f), 16, fill[0], fill[1], fill[2], 1);
        // A null value leaves the track without text, as the grass sliders need when no world is
        // loaded.
        if (value) pm_pushText(panel.glyphs, value, textX, y, 1, text[0], text[1], text[2], 1);
    }
    // A choice button 18 high with its label 4 above its bottom edge.
    void choice(PmBtn& r, float x, float y, float w, const float c[3], bool current, const char* name, float textDx,
                const float text[3], float textScale = 1.0f) {
        r = PmBtn{x, y, w, 18};
        // The choice that is not current is dimmed but keeps its rectangle, so it can be pressed;
        // pressing the lit one sets the value it already has.
        button(panel, r, name, choiceFace(c, current ? 1.0f : 0.45f, textDx, textScale, text));
    }
    // An ON / OFF pair on the right column, its rectangles 4 pixels below the label.
    void toggle(float labelY, const char* name, bool value, PmBtn& on, PmBtn& off,
                const float onColour[3] = nullptr, const float onText[3] = nullptr) {
        static const float kOn[3] = {0.2f, 0.5f, 0.8f}, kOnText[3] = {0.6f, 0.9f, 1.0f},
                           kOff[3] = {0.5f, 0.15f, 0.15f}, kOffText[3] = {1, 0.6f, 0.6f};
        // Null colours mean the standard blue ON button. The OFF colours are the same for every
        // pair.
        const float* oc = onColour ? onColour : kOn;
        const float* ot = onText ? onText : kOnText;
        label(X + 338, labelY, name);
        // The two buttons get value and !value, so exactly one is lit. ON ends at X + 506, which
        // leaves 4 pixels before OFF.
        choice(on, X + 458, labelY - 4, 48, oc, value, "ON", 12, ot);
        choice(off, X + 510, labelY - 4, 48, kOff, !value, "OFF", 10, kOffText);
    }
};
}  // namespace

void buildGraphicsMenu(int w, int h, std::vector<float>& rects, std::vector<float>& glyphs) {
    // Centres the 640 x 540 window: at 1280 x 720 its corner is (320, 90). A smaller framebuffer
    // gives a negative corner, and the window then runs off both sides equally.
    const float X = (static_cast<float>(w) - 640.0f) / 2.0f, Y = (static_cast<float>(h) - 540.0f) / 2.0f;
    Painter p{WidgetPanel{rects, glyphs}, X, Y};
    // Grass radius and fade live in the world's config. Without a world cfg is null, and every use
    // of it below has to check for that.
    WorldConfig* cfg = g_world ? &g_world->config : nullptr;
    // One buffer serves all the value texts because each is pushed before the next snprintf
    // overwrites it. "40 chunks" needs 10 of the 16 bytes with its terminator.
    char buf[16];

    static const FramedWindowLook look{.edge = FramedWindowLook::Edge::Bevel,
                                       .ground = {0.1f, 0.1f, 0.14f, 0.96f},
                                       .edgeColour = {0.4f, 0.7f, 0.4f},
                                       .cornerArm = 6,
                                       .barHeight = 28,
                                       .bar = {0.14f, 0.18f, 0.14f},
                                       .titleScale = 1.3f,
                                       .titleDx = 8,
                                       .titleDrop = 22,
                                       .title = {0.6f, 1, 0.6f},
                                       .closeSize = 22,
                                       .closeRight = 26,
                                       .closeDrop = 26,
                                       .close = closeBoxFace(0.6f, 6, true)};
    // framedWindow places the close box itself, so its rectangle is taken from the result for the
    // click code to test.
    g_gfxClose = framedWindow(p.panel, PmBtn{X, Y, 640, 540}, "GRAPHICS & PERFORMANCE", look).close;

    // Presets.
    pm_pushText(glyphs, "Preset", X + 18, Y + 490, 1.1f, 0.7f, 0.9f, 0.7f, 1);
    {
        const float low[3] = {0.55f, 0.15f, 0.15f}, lowText[3] = {1, 0.7f, 0.7f};
        const float med[3] = {0.55f, 0.45f, 0.1f}, medText[3] = {1, 0.85f, 0.5f};
        const float high[3] = {0.12f, 0.45f, 0.18f}, highText[3] = {0.6f, 1, 0.6f};
        g_gfxBtnLow = PmBtn{X + 138, Y + 486, 62, 18};
        g_gfxBtnMed = PmBtn{X + 204, Y + 486, 62, 18};
        g_gfxBtnHigh = PmBtn{X + 270, Y + 486, 62, 18};
        // All three presets are drawn at the same alpha, so none appears as current: moving a
        // slider afterwards changes the settings without clearing the stored preset.
        button(p.panel, g_gfxBtnLow, "LOW", choiceFace(low, 0.9f, 12, 1, lowText));
        button(p.panel, g_gfxBtnMed, "MEDIUM", choiceFace(med, 0.9f, 5, 0.9f, medText));
        button(p.panel, g_gfxBtnHigh, "HIGH", choiceFace(high, 0.9f, 12, 1, highText));
    }

    // Left column sliders.
    {
        const float fill[3] = {0.4f, 0.8f, 1}, text[3] = {0.5f, 0.85f, 1};
        p.label(X + 18, Y + 460, "Render Dist");
        std::snprintf(buf, sizeof buf, "%d chunks", g_renderDist);
        // Maps 4..40 chunks to 0..1, the inverse of the click code's formula, so the two must
        // change together. A distance of 13 gives 9 / 36 = 0.25, a fill of 32.5 pixels.
        p.slider(g_gfxSliderRenderDist, X + 138, Y + 460, X + 274, (static_cast<float>(g_renderDist) - 4.0f) / 36.0f,
                 buf, fill, text);
    }
    {
        const float fill[3] = {0.3f, 0.8f, 0.4f}, text[3] = {0.7f, 1, 0.7f};
        p.label(X + 18, Y + 432, "Grass Radius");
        if (cfg) std::snprintf(buf, sizeof buf, "%.0f blk", cfg->grassRadius);
        // The track spans a radius of 10 to 80 blocks, so 45 fills half of it. The click code uses
        // the same 10 and 70.
        p.slider(g_gfxSliderGrass, X + 138, Y + 432, X + 274, cfg ? (cfg->grassRadius - 10.0f) / 70.0f : 0.0f,
                 cfg ? buf : nullptr, fill, text);
    }
    {
        const float fill[3] = {0.4f, 0.7f, 0.9f}, text[3] = {0.5f, 0.85f, 1};
        p.label(X + 18, Y + 404, "Grass Fade");
        if (cfg) std::snprintf(buf, sizeof buf, "%.0f blk", cfg->grassFade);
        // The track spans a fade of 5 to 75 blocks, so 40 fills half of it.
        p.slider(g_gfxSliderGrassFog, X + 138, Y + 404, X + 274, cfg ? (cfg->grassFade - 5.0f) / 70.0f : 0.0f,
                 cfg ? buf : nullptr, fill, text);
    }
    {
        const float fill[3] = {0.6f, 0.7f, 1}, text[3] = {0.7f, 0.8f, 1};
        p.label(X + 18, Y + 376, "Fog Distance");
        // The comparisons are strict, so 0.55 already reads "Mid" and 0.75 reads "Far".
        const char* word = g_fogEndFrac < 0.55f ? "Near" : (g_fogEndFrac < 0.75f ? "Mid" : "Far");
        p.slider(g_gfxSliderFogDist, X + 138, Y + 376, X + 274, (g_fogEndFrac - 0.3f) / 0.7f, word, fill, text);
    }
    {
        const float fill[3] = {0.5f, 0.7f, 0.9f}, text[3] = {0.6f, 0.8f, 1};
        p.label(X + 18, Y + 348, "Fog Start");
        std::snprintf(buf, sizeof buf, "%.0f%%", 100.0f * g_fogStartFrac);
        // Despite the rectangle's name this slider carries the fog's start fraction, here and in
        // the click code alike.
        p.slider(g_gfxSliderFogDensity, X + 138, Y + 348, X + 274, g_fogStartFrac, buf, fill, text);
    }
    {
        const float fill[3] = {0.7f, 0.5f, 1}, text[3] = {0.8f, 0.7f, 1};
        p.label(X + 18, Y + 320, "Weather FX");
        // The cast cuts the fraction instead of rounding: a quality of 0.559 shows as 55%.
        std::snprintf(buf, sizeof buf, "%d%%", static_cast<int>(100.0f * g_weatherQuality));
        p.slider(g_gfxSliderWeatherQ, X + 138, Y + 320, X + 274, g_weatherQuality, buf, fill, text);
    }

    // Right column.
    {
        // "40 chunks" on the left runs to X + 346; a gap after it, and the
        // label still ends before the OFF button at X + 458. (A smaller value
        // text would lose pixel rows in the 8 x 8 font.)
        p.label(X + 350, Y + 460, "Water Detail");
        const float off[3] = {0.5f, 0.1f, 0.1f}, half[3] = {0.2f, 0.4f, 0.6f}, on[3] = {0.1f, 0.5f, 0.9f};
        const float offText[3] = {1, 0.7f, 0.7f}, halfText[3] = {0.7f, 0.9f, 1}, onText[3] = {0.5f, 0.9f, 1};
        // Water detail has three levels, 0 to 2, so it needs three separate choices and cannot use
        // toggle.
        p.choice(g_gfxBtnWaterOff, X + 458, Y + 456, 50, off, g_waterDetail == 0, "OFF", 10, offText, 0.9f);
        p.choice(g_gfxBtnWaterHalf, X + 512, Y + 456, 50, half, g_waterDetail == 1, "HALF", 5, halfText, 0.9f);
        p.choice(g_gfxBtnWaterOn, X + 566, Y + 456, 50, on, g_waterDetail == 2, "ON", 12, onText, 0.9f);
    }
    p.toggle(Y + 432, "Clouds", g_cloudsEnabled, g_gfxBtnCloudsOn, g_gfxBtnCloudsOff);
    p.toggle(Y + 404, "Reflections", g_reflEnabled, g_gfxBtnReflOn, g_gfxBtnReflOff);
    {
        p.label(X + 338, Y + 376, "Wave Quality");
        const float high[3] = {0.2f, 0.5f, 0.8f}, low[3] = {0.4f, 0.35f, 0.1f};
        const float highText[3] = {0.6f, 0.9f, 1}, lowText[3] = {1, 0.85f, 0.5f};
        // g_lessWaves runs against the label: HIGH is lit while it is false.
        p.choice(g_gfxBtnWavesHigh, X + 458, Y + 372, 48, high, !g_lessWaves, "HIGH", 8, highText);
        p.choice(g_gfxBtnWavesLow, X + 510, Y + 372, 48, low, g_lessWaves, "LOW", 10, lowText);
    }
    {
        const float grassOn[3] = {0.2f, 0.6f, 0.2f}, grassText[3] = {0.5f, 1, 0.5f};
        p.toggle(Y + 348, "Grass Shaders", g_grassEnabled, g_gfxBtnGrassOn, g_gfxBtnGrassOff, grassOn, grassText);
    }
    p.toggle(Y + 320, "Distant LOD", g_lodEnabled, g_gfxBtnLODOn, g_gfxBtnLODOff);
    p.toggle(Y + 292, "Shadows", g_shadowsEnabled, g_gfxBtnShadowOn, g_gfxBtnShadowOff);
    {
        p.label(X + 338, Y + 264, "Shadow Res");
        // The pointers let one loop fill the four named rectangles that the click code tests.
        // btns, res and names share an index and must stay in the same order. The last button ends
        // at X + 630, inside the 640-pixel window.
        PmBtn* btns[4] = {&g_gfxBtnShadRes512, &g_gfxBtnShadRes1024, &g_gfxBtnShadRes2048, &g_gfxBtnShadRes4096};
        const int res[4] = {512, 1024, 2048, 4096};
        const char* names[4] = {"512", "1024", "2048", "4096"};
        const float blue[3] = {0.2f, 0.5f, 0.8f}, white[3] = {1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            const float bx = X + 458 + 44.0f * static_cast<float>(i);
            *btns[i] = PmBtn{bx, Y + 260, 40, 18};
            // The lit button is found by comparing values, so a resolution outside these four
            // would light none.
            button(p.panel, *btns[i], names[i],
                   choiceFace(blue, g_shadowRes == res[i] ? 1.0f : 0.4f, i == 0 ? 6.0f : 4.0f, 0.9f, white));
        }
    }
    p.toggle(Y + 236, "Atmos. Fog", g_fogEnabled, g_gfxBtnFogOn, g_gfxBtnFogOff);
    p.toggle(Y + 208, "Frustum Cull", g_frustumEnabled, g_gfxBtnFrustOn, g_gfxBtnFrustOff);
    p.toggle(Y + 180, "Parallax", g_parallax, g_gfxBtnParallaxOn, g_gfxBtnParallaxOff);
    {
        const float fill[3] = {0.7f, 0.5f, 1}, text[3] = {0.8f, 0.7f, 1};
        // The longer slider labels start left of the column so that they end
        // before the track at X + 458 (the left column is empty at this height).
        p.label(X + 334, Y + 152, "Parallax Depth");
        std::snprintf(buf, sizeof buf, "%.3f", g_parallaxStrength);
        // 0.06 is the depth at the track's right end, so 0.03 fills half. The click code and the
        // settings file's range use the same limit.
        p.slider(g_gfxSliderParallax, X + 458, Y + 152, X + 594, g_parallaxStrength / 0.06f, buf, fill, text);
    }
    p.toggle(Y + 124, "Normal Map", g_normalMap, g_gfxBtnNormalOn, g_gfxBtnNormalOff);
    {
        const float fill[3] = {0.4f, 0.7f, 1}, text[3] = {0.6f, 0.8f, 1};
        p.label(X + 326, Y + 96, "Normal Strength");
        std::snprintf(buf, sizeof buf, "%.2f", g_normalStrength);
        p.slider(g_gfxSliderNormal, X + 458, Y + 96, X + 594, g_normalStrength, buf, fill, text);
    }
    p.toggle(Y + 68, "Specular Map", g_specularMap, g_gfxBtnSpecOn, g_gfxBtnSpecOff);
    {
        const float fill[3] = {1, 0.8f, 0.3f}, text[3] = {1, 0.8f, 0.4f};
        p.label(X + 308, Y + 40, "Specular Strength");
        std::snprintf(buf, sizeof buf, "%.2f", g_specularStrength);
        p.slider(g_gfxSliderSpec, X + 458, Y + 40, X + 594, g_specularStrength, buf, fill, text);
    }
    p.toggle(Y + 12, "VSync", g_vsyncEnabled, g_gfxBtnVSyncOn, g_gfxBtnVSyncOff);
}

// Building afresh on each call also refreshes the click rectangles for this w and h.
void drawGraphicsMenu(int w, int h) {
    std::vector<float> rects, glyphs;
    buildGraphicsMenu(w, h, rects, glyphs);
    pm_flush(rects, glyphs, w, h);
}

namespace {
// The press position as a fraction of the track: with the track at x = 100, a press at 165 gives
// 65 / 130 = 0.5. A track without width gives 0 instead of dividing by zero. The result is not
// clamped, so callers limit it themselves.
float sliderT(const PmBtn& r, float x) { return r.w > 0 ? (x - r.x) / r.w : 0.0f; }

void setShadowRes(int res) {
    // Pressing the resolution already in use stops here, which spares recreating the shadow map.
    if (g_shadowRes == res) return;
    // Must be stored before the rebuild, which makes the map at g_shadowRes. Without a world only
    // the number changes.
    g_shadowRes = res;
    if (g_world) g_graphicsPanelSteps.rebuildShadowMap();
}

void setVSync(bool on) {
    g_vsyncEnabled = on;
    // GLFW reports an error when the swap interval is set with no current context, so the call is
    // skipped then; the flag is kept either way. An interval of 1 makes each buffer swap wait for
    // a screen refresh, and 0 does not wait.
    if (glfwGetCurrentContext()) glfwSwapInterval(on ? 1 : 0);
}

// A preset press: the settings, and the choice the settings file keeps.
void choosePreset(GraphicsPreset preset, WorldConfig* cfg) {
    // Has to run first: the grass values are read back from cfg below, where the preset has just
    // written them. With a world loaded they replace any grass choice made earlier with the
    // sliders.
    applyGraphicsPreset(preset, cfg);
    g_graphicsChoice.preset = preset;
    if (cfg) g_graphicsChoice.grassRadius = cfg->grassRadius, g_graphicsChoice.grassFade = cfg->grassFade;
}

// Tests the rectangles in turn and returns at the first hit, so one press works at most one
// control. A press that hits none reaches the end and changes nothing.
void applyGraphicsMenuClick(float x, float y) {
    WorldConfig* cfg = g_world ? &g_world->config : nullptr;
    auto hit = [&](const PmBtn& r) { return r.contains(x, y); };
    if (hit(g_gfxClose)) { g_graphicsMenuOpen = false; return; }
    if (hit(g_gfxBtnLow)) { choosePreset(GraphicsPreset::Low, cfg); return; }
    if (hit(g_gfxBtnMed)) { choosePreset(GraphicsPreset::Medium, cfg); return; }
    if (hit(g_gfxBtnHigh)) { choosePreset(GraphicsPreset::High, cfg); return; }
    if (hit(g_gfxSliderRenderDist)) {
        const float t = sliderT(g_gfxSliderRenderDist, x);
        // Adding 4.5 before the cast rounds 36 * t + 4 to the nearest whole chunk: t = 0.1 gives
        // 8.1, hence 8. The two outer cases hold the result within 4..40.
        g_renderDist = t >= 1.0f ? 40 : (t <= 0.0f ? 4 : static_cast<int>(36.0f * t + 4.5f));
        return;
    }
    if (cfg && hit(g_gfxSliderGrass)) {
        cfg->grassRadius = 10.0f + 70.0f * clamp01(sliderT(g_gfxSliderGrass, x));
        // cfg serves the running world, while graphicsSettingsJson reads only g_graphicsChoice.
        // Without this line the comparison after the click would see no change and the radius
        // would not be saved.
        g_graphicsChoice.grassRadius = cfg->grassRadius;
        return;
    }
    if (cfg && hit(g_gfxSliderGrassFog)) {
        cfg->grassFade = 5.0f + 70.0f * clamp01(sliderT(g_gfxSliderGrassFog, x));
        g_graphicsChoice.grassFade = cfg->grassFade;
        return;
    }
    if (hit(g_gfxSliderFogDist)) {
        const float t = sliderT(g_gfxSliderFogDist, x);
        // The ends are assigned as constants, the same ones the settings file checks against when
        // loading. In between, t = 0.5 gives 0.65.
        g_fogEndFrac = t >= 1.0f ? 1.0f : (t <= 0.0f ? 0.3f : 0.3f + 0.7f * t);
        return;
    }
    if (hit(g_gfxSliderWeatherQ)) { g_weatherQuality = clamp01(sliderT(g_gfxSliderWeatherQ, x)); return; }
    if (hit(g_gfxBtnWaterOff)) { g_waterDetail = 0; return; }
    if (hit(g_gfxBtnWaterHalf)) { g_waterDetail = 1; return; }
    if (hit(g_gfxBtnWaterOn)) { g_waterDetail = 2; return; }
    // value refers to the setting itself, so writing through a const Pair still changes the
    // global. onValue is what the first button stores and the second stores its opposite: HIGH
    // waves writes false to g_lessWaves, LOW writes true.
    struct Pair { const PmBtn& on; const PmBtn& off; bool& value; bool onValue; };
    const Pair firstPairs[] = {
        {g_gfxBtnCloudsOn, g_gfxBtnCloudsOff, g_cloudsEnabled, true},
        {g_gfxBtnReflOn, g_gfxBtnReflOff, g_reflEnabled, true},
        {g_gfxBtnWavesHigh, g_gfxBtnWavesLow, g_lessWaves, false},  // HIGH means full waves
        {g_gfxBtnGrassOn, g_gfxBtnGrassOff, g_grassEnabled, true},
        {g_gfxBtnLODOn, g_gfxBtnLODOff, g_lodEnabled, true},
        {g_gfxBtnShadowOn, g_gfxBtnShadowOff, g_shadowsEnabled, true},
    };
    for (const Pair& p : firstPairs) {
        if (hit(p.on)) { p.value = p.onValue; return; }
        if (hit(p.off)) { p.value = !p.onValue; return; }
    }
    // These go through setShadowRes instead of a plain assignment because a new resolution also
    // needs a new shadow map.
    if (hit(g_gfxBtnShadRes512)) { setShadowRes(512); return; }
    if (hit(g_gfxBtnShadRes1024)) { setShadowRes(1024); return; }
    if (hit(g_gfxBtnShadRes2048)) { setShadowRes(2048); return; }
    if (hit(g_gfxBtnShadRes4096)) { setShadowRes(4096); return; }
    const Pair fogPairs[] = {
        {g_gfxBtnFogOn, g_gfxBtnFogOff, g_fogEnabled, true},
        {g_gfxBtnFrustOn, g_gfxBtnFrustOff, g_frustumEnabled, true},
        {g_gfxBtnParallaxOn, g_gfxBtnParallaxOff, g_parallax, true},
    };
    for (const Pair& p : fogPairs) {
        if (hit(p.on)) { p.value = p.onValue; return; }
        if (hit(p.off)) { p.value = !p.onValue; return; }
    }
    if (hit(g_gfxSliderParallax)) {
        const float t = sliderT(g_gfxSliderParallax, x);
        // A quarter of the way along gives 0.015; a press at or past either end gives exactly 0 or
        // 0.06.
        g_parallaxStrength = t >= 1.0f ? 0.06f : (t <= 0.0f ? 0.0f : 0.06f * t);
        return;
    }
    if (hit(g_gfxBtnNormalOn)) { g_normalMap = true; return; }
    if (hit(g_gfxBtnNormalOff)) { g_normalMap = false; return; }
    if (hit(g_gfxSliderNormal)) { g_normalStrength = clamp01(sliderT(g_gfxSliderNormal, x)); return; }
    if (hit(g_gfxBtnSpecOn)) { g_specularMap = true; return; }
    if (hit(g_gfxBtnSpecOff)) { g_specularMap = false; return; }
    if (hit(g_gfxSliderSpec)) { g_specularStrength = clamp01(sliderT(g_gfxSliderSpec, x)); return; }
    if (hit(g_gfxSliderFogDensity)) { g_fogStartFrac = clamp01(sliderT(g_gfxSliderFogDensity, x)); return; }
    // VSync stays out of the pair tables because setVSync must also pass the change on to GLFW.
    if (hit(g_gfxBtnVSyncOn)) { setVSync(true); return; }
    if (hit(g_gfxBtnVSyncOff)) { setVSync(false); return; }
}
}  // namespace

void handleGraphicsMenuClick(float x, float y) {
    // What the player chooses is kept for the next start: written each time
    // a click changes something.
    const nlohmann::json before = graphicsSettingsJson();
    applyGraphicsMenuClick(x, y);
    // Comparing the JSON means that a press on empty space, on the close box or on a lit choice
    // writes no file. A setting missing from graphicsSettingsJson would change here without being
    // saved.
    if (graphicsSettingsJson() != before) saveGraphicsSettings(graphicsSettingsPath());
}
