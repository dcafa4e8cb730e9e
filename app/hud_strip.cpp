/*
 * Draws the hotbar, the lower HUD and the banners over them, then settles purchases at a shop no
 * merchant keeps. The character screen and branch chooser are separate, called by the 2D pass that
 * follows the strip. That pass empties the request queue, so purchases must be answered here
 * first.
 */
#include "app/hud_strip.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <GLFW/glfw3.h>

#include "ui/hud/quest_notices.h"
#include "app/overlay_flush.h"
#include "app/weather_wiring.h"
#include "items/shop/trade_requests.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "kit/overlay.h"
#include "ui/hud/hud_strip_parts.h"
#include "ui/hud/player_hud.h"
#include "ui/items_gl.h"


HudStripSteps g_hudStripSteps;

// Merchant shops are left out because answerOpenMerchantTrade handles their "BUY:" requests.
void handleShopPurchase(PlayerInventory& bag) {
    if (!bag.shopOpen || bag.merchantShopOpen) return;
    const auto isBuy = [](const std::string& r) { return requestIs(r, "BUY:"); };
    answerRequests(bag, isBuy, [&bag](std::string& message) {
        int slot = 0;
        if (!parseBuyCommand(message, slot)) {
            message.clear();
            return;
        }
        // An empty answer means the purchase went through; any other text becomes the message. The
        // view is refreshed in both cases.
        const std::string answer = g_hudStripSteps.shopBuy(bag.shopPos, slot);
        message = answer.empty() ? "Purchase complete!" : answer;
        g_hudStripSteps.refreshShopView(bag.shopPos);
    });
}

void drawPlayerHudScreens(int w, int h) {
    if (g_playerHud && g_playerHud->open) drawCharacterScreen(*g_playerHud, w, h);
    // The chooser shows the pointer where every screen reads it; its press
    // reaches it through the click routing, under the screens drawn over it.
    if (g_player && g_player->branchChoicePending() && g_playerHud)
        drawBranchChooser(*g_playerHud, w, h, static_cast<int>(g_mouseX), h - static_cast<int>(g_mouseY));
    // Runs on every call, whether or not the chooser was drawn.
    followBranchChoice();
}

void drawHudStrip(int w, int h) {
    if (g_inventory) g_itemScreensGL.hotbar.drawHotbar(*g_inventory, w, h);
    if (g_playerHud) drawBottomHud(*g_playerHud, w, h);
    std::vector<float> rects, glyphs;
    if (g_naviMode && g_camera) {
        buildNaviBanner(w, h, static_cast<float>(glfwGetTime()), glm::length(g_camera->position - g_naviBodyPos), rects,
                        glyphs);
        flushOverlay(rects, glyphs, w, h);
        rects.clear();
        glyphs.clear();
    }
    if (g_player && g_player->newPointsFlag) {
        // Lowered before the notice is raised, so one award gives one notice and not one per
        // frame.
        g_player->newPointsFlag = 0;
        notifyFront("+3 Attribute Points  (Press C to spend)", 4.5f, 0.4f, 1.0f, 0.5f);
    }
    WeatherBannerState weather;
    // The banners share both lists, so each one drawn is flushed and cleared before the next is
    // built.
    if (weatherBannerNow(weather) && buildWeatherBanner(w, h, weather, rects, glyphs)) {
        flushOverlay(rects, glyphs, w, h);
        rects.clear();
        glyphs.clear();
    }
    if (g_camera && g_camera->walking) {
        buildHatReadout(w, h, *g_camera, rects, glyphs);
        flushOverlay(rects, glyphs, w, h);
    }
    if (g_playerInv) handleShopPurchase(*g_playerInv);
}
