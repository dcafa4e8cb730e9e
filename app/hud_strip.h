#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/hud_strip_hooks.h"

struct Camera;
class PlayerInventory;

// The start of a normal frame's 2D layer: hotbar, bottom HUD, character
// screen, navigator banner, attribute-points notice, skill-branch chooser,
// weather banner, the hats' read-outs and a shop purchase handed over by the
// bag screen. Window pixels, origin at the bottom-left.

// The banner of navigator mode at time t, body `distance` blocks away.
void buildNaviBanner(int w, int h, float t, float distance, std::vector<float>& rects, std::vector<float>& glyphs);
// The weather's name at the top; nothing while it is Clear or too faint.
bool buildWeatherBanner(int w, int h, const WeatherBannerState& s, std::vector<float>& rects,
                        std::vector<float>& glyphs);
// The runner hat's speed bar and dash state, or the power hat's gem power,
// each under its label; nothing without a hat.
void buildHatReadout(int w, int h, const Camera& cam, std::vector<float>& rects, std::vector<float>& glyphs);

// Carries out the "BUY:" requests queued by the bag screen of a shop chest
// (not the merchant view) in order; each answer replaces the last in
// tradeMessage.
void handleShopPurchase(PlayerInventory& bag);

// A left click on the branch chooser counts once, on the frame it goes down.
struct ClickEdge {
    bool previous = false;
    bool press(bool down) {
        const bool fresh = down && !previous;
        previous = down;
        return fresh;
    }
};

// The whole strip for a w x h framebuffer (GL context current).
void drawHudStrip(int w, int h);
