#pragma once
// The trade as the running game drives it.
#include <functional>

#include "net/trade/trade_state.h"

// Test seam: trade packets go here instead of the network when set (a test
// records them); the running game leaves it empty.
extern std::function<void(const PktTradeOffer&)> g_tradeSendSeam;

// The live trade: this machine's network id and endpoint, the bag, the
// player's TRADING experience and the cursor.
TradeContext liveTradeContext();
