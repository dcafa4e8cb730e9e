// What the bag screen hands over: the Grand Exchange's proceeds and the open
// merchant's trade.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/hud_pass.h"
#include "app/hud_pass_steps.h"
#include "app/panel_targets.h"
#include "items/shop/trade_requests.h"
#include "circuitry/pass_screens.h"
#include "core/game_globals.h"
#include "items/player_inventory.h"
#include "npc/jobs/merchant_trade.h"
#include "npc/npc_manager.h"

void handleExchangeProceeds(std::string& message) {
    static const std::string PREFIX = "COLLECT_BTC:";
    if (message.rfind(PREFIX, 0) != 0) return;
    const char* text = message.c_str() + PREFIX.size();
    char* end = nullptr;
    errno = 0;
    const double amount = std::strtod(text, &end);
    // Only a whole, finite, positive number is money; "nan", "inf" or an
    // overflow would poison the wallet for good.
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(amount) || amount <= 0.0) {
        message.clear();
        return;
    }
    g_hudPassSteps.creditWallet(amount);
    char line[96];
    std::snprintf(line, sizeof line, "Collected %.0f coins!", std::floor(amount * 1000.0));
    message = line;
}

void answerTradeRequests(PlayerInventory& bag) {
    // Each collect of the frame is its own request, so none overwrites another.
    const auto isCollect = [](const std::string& r) { return requestIs(r, "COLLECT_BTC:"); };
    answerRequests(bag, isCollect, handleExchangeProceeds);
    if (bag.exchangeOpen) handleExchangeProceeds(bag.tradeMessage);
}

void answerOpenMerchantTrade() {
    if (!g_playerInv || !g_playerInv->merchantShopOpen) return;
    NPC* merchant = g_npcs ? g_npcs->find(g_npcShopTarget) : nullptr;
    answerMerchantRequests(*g_playerInv, merchant, g_player);
}
