// The HUD strip's read-outs and the shop purchase hand-over.
#include <gtest/gtest.h>

#include "app/hud_strip.h"
#include "body/camera.h"
#include "items/player_inventory.h"
#include "items/shop/trade_requests.h"
#include "overlay_lists.h"

namespace {
constexpr int W = 1280, H = 720;
}

TEST(HatReadout, RunnerHatSpeedBarCanRunPastItsTrough) {
    Camera cam;
    cam.runnerHat = true;
    cam.runnerSpeed = 33.0f;
    cam.dashCooldown = 0.0f;
    cam.doubleJumpUsed = false;
    std::vector<float> rects, glyphs;
    buildHatReadout(W, H, cam, rects, glyphs);
    const auto q = quadsOf(rects);
    ASSERT_EQ(q.size(), 4u);  // frame, trough, bar, label box
    // The bar is not cut to the trough: at speed 33 it is 180 wide, 60 more than the trough's 120.
    EXPECT_FLOAT_EQ(q[2].x, 12);
    EXPECT_FLOAT_EQ(q[2].y, H - 160);
    EXPECT_FLOAT_EQ(q[2].w, 180);  // 120 * 33 / 22
    EXPECT_FLOAT_EQ(q[1].w, 120);
    const auto label = q[3];
    EXPECT_FLOAT_EQ(label.x, 10);
    EXPECT_FLOAT_EQ(label.y, H - 127);  // above the dash line, clear of "SPEED" (H - 147 to H - 139.8)
    // "SPEED", "[SHIFT] Air Dash", "Double Jump Ready", "RUNNER HAT"
    EXPECT_EQ(quadsOf(glyphs).size(), 5u + 16u + 17u + 10u);

    cam.runnerSpeed = 0.0f;
    cam.dashCooldown = 1.25f;
    cam.doubleJumpUsed = true;
    // Emptied so that the counts below can come only from the second call.
    rects.clear(), glyphs.clear();
    buildHatReadout(W, H, cam, rects, glyphs);
    EXPECT_EQ(quadsOf(rects).size(), 3u);                  // no bar at zero speed
    // The double jump line is gone once the jump is used. Either rounding of 1.25 has 13
    // characters, so the count does not depend on it.
    EXPECT_EQ(quadsOf(glyphs).size(), 5u + 13u + 10u);     // "Dash CD: 1.2s" or "1.3s"
}

TEST(HatReadout, PowerHatShowsTheGemsPowerOrAsksForOne) {
    struct Case {
        int gem;
        size_t rects, glyphs;
    };
    // Glyph counts are the power text plus the 9 of "POWER HAT". The hint for gem 0 has no box of
    // its own, which leaves one rectangle.
    const Case cases[] = {
        {99, 2, 21 + 9},   // "SAPPHIRE: Double Jump" in its box, label
        {97, 2, 19 + 9},   // "FIRE AURA: 2x Melee"
        {0, 1, 20 + 9},    // "Hold a gem for power"
        {102, 1, 9},       // the comet gem has no power: only "POWER HAT"
    };
    for (const Case& c : cases) {
        Camera cam;
        cam.powerHat = true;
        cam.powerGem = c.gem;
        std::vector<float> rects, glyphs;
        buildHatReadout(W, H, cam, rects, glyphs);
        EXPECT_EQ(quadsOf(rects).size(), c.rects) << c.gem;
        EXPECT_EQ(quadsOf(glyphs).size(), c.glyphs) << c.gem;
    }
    Camera bare;
    std::vector<float> rects, glyphs;
    buildHatReadout(W, H, bare, rects, glyphs);
    EXPECT_TRUE(rects.empty() && glyphs.empty());
}

TEST(WeatherBanner, NamesTheTargetWeatherUnlessClearOrFaint) {
    WeatherBannerState s;
    s.current = 1;
    s.intensitySum = 0.6f;
    s.description = "Rainy";
    s.skyTint = {0.5f, 0.5f, 0.5f};
    std::vector<float> rects, glyphs;
    ASSERT_TRUE(buildWeatherBanner(W, H, s, rects, glyphs));
    const auto box = quadsOf(rects).at(0);
    // The five letters of "Rainy" are 44 wide, so the centred text starts at 618 and the box, with
    // 8 to spare on each side, at 610 with a width of 60.
    const float tw = 5 * 8.8f;
    EXPECT_FLOAT_EQ(box.x, (W - tw) / 2 - 8);
    EXPECT_FLOAT_EQ(box.w, tw + 16);
    EXPECT_FLOAT_EQ(box.y, H - 52);
    EXPECT_FLOAT_EQ(box.h, 18);
    const auto first = quadsOf(glyphs).at(0);
    EXPECT_FLOAT_EQ(first.x, (W - tw) / 2);
    EXPECT_FLOAT_EQ(first.y, H - 48);
    EXPECT_FLOAT_EQ(first.r, 0.7f);
    EXPECT_FLOAT_EQ(first.b, 0.8f);

    // Each case fails on one condition only: weather 0 at a strong 3.0, then weather 2 at a faint
    // 0.05.
    for (const auto& [current, sum] : {std::pair{0, 3.0f}, std::pair{2, 0.05f}}) {
        WeatherBannerState t = s;
        t.current = current;
        t.intensitySum = sum;
        std::vector<float> r, g;
        EXPECT_FALSE(buildWeatherBanner(W, H, t, r, g));
        EXPECT_TRUE(r.empty() && g.empty());
    }
}

TEST(ShopPurchase, BuyCommandsNameASlotOfTheShop) {
    struct Case {
        const char* message;
        bool ok;
        int slot;
    };
    // Slots run from 0 to 26, and everything after the colon must be the number: "3x" is refused,
    // and so is a number too large for an int.
    const Case cases[] = {
        {"BUY:3", true, 3},       {"BUY:0", true, 0},        {"BUY:26", true, 26},
        {"BUY:27", false, 0},     {"BUY:-1", false, 0},      {"BUY:abc", false, 0},
        {"BUY:", false, 0},       {"BUY:3x", false, 0},      {"BUY:99999999999", false, 0},
        {"SELL:3", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that no row expects, so an accepted command that failed to write the
        // slot would show.
        int slot = -7;
        EXPECT_EQ(parseBuyCommand(c.message, slot), c.ok) << c.message;
        if (c.ok) {
            EXPECT_EQ(slot, c.slot) << c.message;
        }
    }
}

TEST(ShopPurchase, EachQueuedBuyIsItsOwnPurchase) {
    std::vector<std::pair<glm::ivec3, int>> bought;
    int refreshed = 0;
    std::vector<std::string> answers;
    g_hudStripSteps.shopBuy = [&](const glm::ivec3& pos, int slot) {
        bought.emplace_back(pos, slot);
        // An empty answer means the purchase succeeded; it is also what comes back once the
        // prepared answers run out.
        if (answers.empty()) return std::string();
        std::string a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    g_hudStripSteps.refreshShopView = [&](const glm::ivec3&) { ++refreshed; };
    PlayerInventory bag;
    bag.shopOpen = true;
    bag.shopPos = {4, 70, -2};

    // Two clicks in one poll: two purchases, the last answer stays.
    answers = {"", "Not enough BTC!"};
    bag.tradeRequests = {"BUY:3", "BUY:26"};
    handleShopPurchase(bag);
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought[0], std::make_pair(glm::ivec3(4, 70, -2), 3));
    EXPECT_EQ(bought[1].second, 26);
    EXPECT_EQ(bag.tradeMessage, "Not enough BTC!");
    // The view is refreshed after the refused purchase as well as after the good one.
    EXPECT_EQ(refreshed, 2);
    EXPECT_TRUE(bag.tradeRequests.empty());

    bag.tradeRequests = {"BUY:5"};
    handleShopPurchase(bag);
    EXPECT_EQ(bag.tradeMessage, "Purchase complete!");

    // A bad slot never reaches the shop, but it does clear the "Purchase complete!" left from
    // before.
    for (const char* bad : {"BUY:letters", "BUY:-4", "BUY:30"}) {
        bag.tradeRequests = {bad};
        handleShopPurchase(bag);
        EXPECT_EQ(bag.tradeMessage, "") << bad;
    }
    EXPECT_EQ(bought.size(), 3u);

    // Other requests stay for their own steps; the merchant's view and a
    // closed shop leave the queue alone.
    bag.tradeMessage = "kept";
    bag.tradeRequests = {"COLLECT_BTC:1", "SELL:2"};
    handleShopPurchase(bag);
    EXPECT_EQ(bag.tradeRequests, (std::vector<std::string>{"COLLECT_BTC:1", "SELL:2"}));
    bag.merchantShopOpen = true;
    bag.tradeRequests = {"BUY:1"};
    handleShopPurchase(bag);
    EXPECT_EQ(bag.tradeRequests.size(), 1u);
    bag.merchantShopOpen = false;
    bag.shopOpen = false;
    handleShopPurchase(bag);
    EXPECT_EQ(bag.tradeRequests.size(), 1u);
    EXPECT_EQ(bag.tradeMessage, "kept");
    EXPECT_EQ(bought.size(), 3u);
    // The steps are global and hold references to this test's locals, so they must be dropped
    // before those go away.
    g_hudStripSteps = HudStripSteps{};
}

TEST(NaviBanner, TellsHowFarTheBodyIs) {
    std::vector<float> rects, glyphs;
    buildNaviBanner(W, H, 0.0f, 12.4f, rects, glyphs);
    const auto q = quadsOf(rects);
    ASSERT_EQ(q.size(), 2u);
    // The strip is centred: 364 is half of its width of 728. The distance of 12.4 is shown as 12.
    EXPECT_FLOAT_EQ(q[0].x, W / 2 - 364);
    EXPECT_FLOAT_EQ(q[0].y, H - 54);
    EXPECT_FLOAT_EQ(q[0].w, 728);
    const size_t title = std::string("[ NAVIGATOR MODE ]  Tab = return to body  |  WASD = fly  |  Space/Shift = up/down").size();
    EXPECT_EQ(quadsOf(glyphs).size(), title + std::string("Body: 12 blocks away").size());
}
