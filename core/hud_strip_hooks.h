#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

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
