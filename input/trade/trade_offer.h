#pragma once
// The local side's offer as the trade window's presses change it, and the
// trade as the running game drives it.
#include <functional>

#include "input/trade/trade_state.h"

// Test seam: trade packets go here instead of the network when set (a test
// records them); the running game leaves it empty.
extern std::function<void(const PktTradeOffer&)> g_tradeSendSeam;

// The live trade: this machine's network id and endpoint, the bag, the
// player's TRADING experience and the cursor.
TradeContext liveTradeContext();

enum class OfferAdd { Added, Empty, AlreadyOffered, Full, TooLarge };
// Bag slot k (0..35) goes into the first empty offer slot with the slot's
// whole count. A stack too large for the packet's 16-bit count is refused
// with a notice. An added stack clears the local confirmation and tells the
// partner (state 3).
OfferAdd offerBagSlot(int k, const TradeContext& c);
// Offer slot i (0..7) is emptied. The local confirmation is cleared and the
// partner told (state 3), also for a slot that was already empty.
void takeBackOfferSlot(int i, const TradeContext& c);
// Whether bag slot k is in the local offer.
bool bagSlotOffered(int k);
