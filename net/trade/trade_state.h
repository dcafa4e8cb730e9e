#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/screen_stack.h"
#include "net/packets.h"

class PlayerInventory;

// The player-to-player trade between this player and one partner. The window
// is shown while g_tradeOpen is set.
extern ScreenFlag g_tradeOpen;
extern uint32_t g_tradePeer;                      // the partner's network id
extern std::array<TradeSlot, 8> g_tradeMySlots;   // the local offer; count 0 empty
extern std::array<int32_t, 8> g_tradeMyBagIdx;    // bag slot of each offer slot, -1 none
extern std::array<TradeSlot, 8> g_tradeTheirSlots;  // the partner's offer with its confirmation
extern bool g_tradeMyConfirmed;
extern bool g_tradeTheirConfirmed;
// This player sent the execute and waits for the partner's answer.
extern bool g_tradeExecuteSent;

// Offer ids: below 50000 an ItemType, 50000 + BlockType a block.
constexpr uint32_t TRADE_BLOCK_BASE = 50000;

// What the trade packets act on; a test builds its own.
struct TradeContext {
    uint32_t localId = 0;
    PlayerInventory* bag = nullptr;
    // TRADING experience for the local player (nothing when empty).
    std::function<void(float xp)> addTradingXp;
    // The pointer is freed or caught again as the window opens or closes.
    std::function<void()> cursorChanged;
    // Sends a trade offer packet towards the partner (through the host).
    std::function<void(const PktTradeOffer&)> send;
};

// A trade request from `from`: the window opens towards it, empty.
void openTradeWith(uint32_t from, const TradeContext& c);

// Another player's trade request waits for this player's word: "NAME wants
// to trade" with ACCEPT and DECLINE. Nothing opens before ACCEPT.
extern ScreenFlag g_tradeAskOpen;
extern uint32_t g_tradeAskFrom;
extern std::string g_tradeAskName;
// A request from `from` (named `name`). While a window or another question
// is open, it is declined at once; a repeated request from the one asking
// changes nothing.
void askTrade(uint32_t from, const std::string& name, const TradeContext& c);
// ACCEPT: the window opens towards the one who asked.
void acceptTradeAsk(const TradeContext& c);
// DECLINE: the question closes and the one who asked is told (its window
// closes, state 4).
void declineTradeAsk(const TradeContext& c);
// The partner of the open window, or the one asking, is no longer among the
// players (`present` says who is): the window or the question closes.
void dropTradeWithAbsent(const std::function<bool(uint32_t)>& present, const TradeContext& c);
// The window closes (the partner is not told).
void closeTrade(const TradeContext& c);
// The local CONFIRM: with the partner's confirmation standing, the execute
// (state 2) goes out and the window closes (the partner's answer moves the
// goods); otherwise
// a confirmation (state 1) with the local offer.
void confirmTrade(const TradeContext& c);
// The local offer changed or the confirmation was taken back: the local
// confirmation is cleared and the partner told (state 3).
void tradeOfferChanged(const TradeContext& c);
// The window closes and the partner is told (state 4). After this side's
// execute went out, the partner's answer still moves the goods.
void closeTradeAndTell(const TradeContext& c);
// Packet 20 addressed to this player. A withdrawal (3) carries the partner's
// offer as it stands; when it changed, a standing local confirmation is
// withdrawn too (and the partner told). Confirmations, withdrawals and
// closings (4) and executes count only from the partner of the open window. An execute is
// answered in two steps so that goods are never made or lost: the first
// confirmer, receiving the partner's execute, moves goods and sends its own
// execute back, which moves the partner's. Goods move only on the open,
// confirmed, unchanged trade with that partner, with valid ids, every offered
// bag slot still holding its goods and room for what arrives; otherwise
// nothing moves, the window closes and the partner is told (state 4). True
// when goods moved.
bool applyTradeOffer(const PktTradeOffer& p, const TradeContext& c);
// Packet 21: a refusal closes the window.
void applyTradeResponse(const PktTradeResponse& p, const TradeContext& c);
