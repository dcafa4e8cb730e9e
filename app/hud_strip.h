#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct Camera;
class PlayerInventory;

// The start of a normal frame's 2D layer: hotbar, bottom HUD, character
// screen, navigator banner, attribute-points notice, skill-branch chooser,
// weather banner, the hats' read-outs and a shop purchase handed over by the
// bag screen. Window pixels, origin at the bottom-left.

// What the weather shows this frame.
struct WeatherBannerState {
    int current = 0;              // 0 Clear
    float intensitySum = 0.0f;    // rain + snow + fog + blizzard + sandstorm
    std::string description;      // the target weather's name ("Rainy")
    glm::vec3 skyTint{1.0f};
};

// Parts drawn by subsystems that do not exist yet; empty slots are skipped.
struct HudStripHooks {
    std::function<void(int w, int h)> bottomHud;
    std::function<bool()> characterScreenOpen;
    std::function<void(int w, int h)> characterScreen;
    // The level-20 branch chooser of the waiting skill (cursor y from the bottom).
    std::function<void(int w, int h, int skill, int mx, int my, bool clicked)> branchChooser;
    std::function<bool(WeatherBannerState& out)> weather;  // false while there is no weather
    // A purchase from the shop chest at a position: the shop's answer ("" when all went well).
    std::function<std::string(const glm::ivec3& shop, int slot)> shopBuy;
    // Refreshes the bag screen's copy of that shop's stock, prices and open flag.
    std::function<void(const glm::ivec3& shop)> refreshShopView;
};
extern HudStripHooks g_hudStripHooks;

// The banner of navigator mode at time t, body `distance` blocks away.
void buildNaviBanner(int w, int h, float t, float distance, std::vector<float>& rects, std::vector<float>& glyphs);
// The weather's name at the top; nothing while it is Clear or too faint.
bool buildWeatherBanner(int w, int h, const WeatherBannerState& s, std::vector<float>& rects,
                        std::vector<float>& glyphs);
// The runner hat's speed bar and dash state, or the power hat's gem power,
// each under its label; nothing without a hat.
void buildHatReadout(int w, int h, const Camera& cam, std::vector<float>& rects, std::vector<float>& glyphs);

constexpr int SHOP_SLOTS = 27;
// "BUY:" + a slot of the shop: the slot when the rest is a whole decimal
// number inside the shop's 27 slots; false for anything else.
bool parseBuyCommand(const std::string& message, int& slot);
// Carries out a "BUY:" command left in the bag screen's message (shop mode,
// not the merchant view) and leaves the answer there.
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
