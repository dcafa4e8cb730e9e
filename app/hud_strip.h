#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "circuitry/install_circuitry.h"
#include "ui/hud/hud_banners.h"

class PlayerInventory;

// The start of a normal frame's 2D layer: hotbar, bottom HUD, navigator
// banner, attribute-points notice, weather banner, the hats' read-outs and a shop purchase handed over by the
// bag screen. Window pixels, origin at the bottom-left.

// What a purchase asks of the shop chest, the game's own by default. Tests
// put their own here to watch each purchase without a circuitry, and restore
// them with `g_hudStripSteps = HudStripSteps{};`.
struct HudStripSteps {
    // The shop's answer to a purchase of one from a row ("" when all went well).
    std::function<std::string(const glm::ivec3& shop, int slot)> shopBuy = buyFromShopChest;
    // Refreshes the bag screen's copy of that shop's stock, prices and open flag.
    std::function<void(const glm::ivec3& shop)> refreshShopView = ::refreshShopView;
};
extern HudStripSteps g_hudStripSteps;

// Carries out the "BUY:" requests queued by the bag screen of a shop chest
// (not the merchant view) in order; each answer replaces the last in
// tradeMessage.
void handleShopPurchase(PlayerInventory& bag);

// The whole strip for a w x h framebuffer (GL context current).
void drawHudStrip(int w, int h);

// The player's own screens: the open character screen, then the level-20
// branch chooser of a waiting skill, and the cursor following that choice.
// The HUD pass draws them after the labels that hang in the world, so the
// labels lie under them as under every other screen.
void drawPlayerHudScreens(int w, int h);
