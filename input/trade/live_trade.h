#pragma once
// The trade as the running game drives it.
#include <functional>

#include "net/trade/trade_state.h"

// Sends a trade packet to the other side over the network.
void sendTradeOfferOverNetwork(const PktTradeOffer& p);

// Where the live trade's packets go: the network, as the game stands. A test
// records them instead by assigning the member, and puts it back with
// `g_tradeSendSeam = TradeSendSeam{};`.
struct TradeSendSeam {
    std::function<void(const PktTradeOffer&)> send = sendTradeOfferOverNetwork;
};
extern TradeSendSeam g_tradeSendSeam;

// The live trade: this machine's network id and endpoint, the bag, the
// player's TRADING experience and the cursor.
TradeContext liveTradeContext();
