#pragma once
// The local side's offer as the trade window's presses change it.
#include <functional>

#include "net/trade/trade_state.h"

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
