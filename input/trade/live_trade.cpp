/*
 * Bundles the bag, the network id and the game's callbacks into the context that trade code works
 * through; g_tradeSendSeam is looked up at each send, so replacing its sender also redirects
 * contexts built earlier.
 */
#include "input/trade/live_trade.h"

#include "core/game_globals.h"
#include "input/cursor_mode.h"
#include "items/player.h"
#include "items/skills.h"
#include "net/network.h"

TradeSendSeam g_tradeSendSeam;

void sendTradeOfferOverNetwork(const PktTradeOffer& p) { Network::get().sendTradeOffer(p); }

TradeContext liveTradeContext() {
    TradeContext t;
    Network& net = Network::get();
    t.localId = net.localId;
    t.bag = g_playerInv;
    t.addTradingXp = [](float xp) {
        if (g_player) g_player->addXP(TRADING, xp);
    };
    t.cursorChanged = [] { updateCursorMode(); };
    t.send = [](const PktTradeOffer& p) { g_tradeSendSeam.send(p); };
    return t;
}
