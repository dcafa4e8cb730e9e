#include "net/trade/trade_state.h"

#include "items/player_inventory.h"
#include "world/item_type.h"
#include "world/known_block.h"

ScreenFlag g_tradeOpen{ScreenId::Trade};
uint32_t g_tradePeer = 0;
std::array<TradeSlot, 8> g_tradeMySlots{};
std::array<int32_t, 8> g_tradeMyBagIdx{-1, -1, -1, -1, -1, -1, -1, -1};
std::array<TradeSlot, 8> g_tradeTheirSlots{};
bool g_tradeMyConfirmed = false;
bool g_tradeTheirConfirmed = false;
bool g_tradeExecuteSent = false;
ScreenFlag g_tradeAskOpen{ScreenId::TradeAsk};
uint32_t g_tradeAskFrom = 0;
std::string g_tradeAskName;

namespace {

bool validTradeId(uint16_t id) {
    if (id >= TRADE_BLOCK_BASE) {
        const uint32_t block = id - TRADE_BLOCK_BASE;
        return block != 0 && knownBlock(block) == block;
    }
    return id > 0 && id < ITEM_TYPE_COUNT;
}

// The offer id a bag slot stands for (an item wins over its block field).
uint16_t offerIdOf(const BagSlot& s) {
    if (s.item != IT_NONE) return static_cast<uint16_t>(s.item);
    return static_cast<uint16_t>(TRADE_BLOCK_BASE + s.block);
}

// Every offered bag slot still holds the offered goods, each slot offered once.
bool offerStillInBag(const PlayerInventory& bag) {
    for (int k = 0; k < 8; ++k) {
        const TradeSlot& s = g_tradeMySlots[k];
        if (s.count == 0) continue;
        const int idx = g_tradeMyBagIdx[k];
        if (idx < 0 || idx >= PlayerInventory::BAG_SLOTS) return false;
        for (int j = 0; j < k; ++j)
            if (g_tradeMySlots[j].count != 0 && g_tradeMyBagIdx[j] == idx) return false;
        const BagSlot& b = bag.bag[idx];
        if (b.count < static_cast<int32_t>(s.count) || (b.item == IT_NONE && b.block == B_AIR)) return false;
        if (offerIdOf(b) != s.item) return false;
    }
    return true;
}

// Takes the local offer out, then adds what arrives; all or nothing.
bool exchange(PlayerInventory& bag, const std::array<TradeSlot, 8>& received) {
    BagSlot before[PlayerInventory::BAG_SLOTS];
    for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i) before[i] = bag.bag[i];
    for (int k = 0; k < 8; ++k) {
        if (g_tradeMySlots[k].count == 0) continue;
        BagSlot& b = bag.bag[g_tradeMyBagIdx[k]];
        b.count -= g_tradeMySlots[k].count;
        if (b.count <= 0) b = BagSlot{};
    }
    bool fits = true;
    for (const TradeSlot& s : received) {
        if (s.count == 0) continue;
        if (s.item >= TRADE_BLOCK_BASE)
            fits = bag.addBlock(static_cast<BlockType>(s.item - TRADE_BLOCK_BASE), s.count) == 0;
        else
            fits = bag.addItemRemainder(static_cast<ItemType>(s.item), s.count) == 0;
        if (!fits) break;
    }
    if (!fits)
        for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i) bag.bag[i] = before[i];
    return fits;
}

}  // namespace

void openTradeWith(uint32_t from, const TradeContext& c) {
    g_tradeOpen = true;
    g_tradePeer = from;
    g_tradeMyConfirmed = g_tradeTheirConfirmed = g_tradeExecuteSent = false;
    g_tradeMySlots.fill({});
    g_tradeTheirSlots.fill({});
    g_tradeMyBagIdx.fill(-1);
    if (c.cursorChanged) c.cursorChanged();
}

void closeTrade(const TradeContext& c) {
    g_tradeOpen = false;
    if (c.cursorChanged) c.cursorChanged();
}

namespace {
PktTradeOffer offerPacket(const TradeContext& c, uint8_t state) {
    PktTradeOffer p;
    p.from = c.localId;
    p.to = g_tradePeer;
    p.mine = g_tradeMySlots;
    p.theirs = g_tradeTheirSlots;
    p.state = state;
    return p;
}
void tell(const TradeContext& c, uint8_t state) {
    if (c.send) c.send(offerPacket(c, state));
}
// A closing (state 4) to a player this side has no window with.
void refuseTo(const TradeContext& c, uint32_t to) {
    if (!c.send) return;
    PktTradeOffer p;
    p.from = c.localId;
    p.to = to;
    p.state = 4;
    c.send(p);
}
void closeAsk(const TradeContext& c) {
    g_tradeAskOpen = false;
    g_tradeAskName.clear();
    if (c.cursorChanged) c.cursorChanged();
}
}  // namespace

void askTrade(uint32_t from, const std::string& name, const TradeContext& c) {
    if (g_tradeAskOpen && g_tradeAskFrom == from) return;
    if (g_tradeAskOpen || (g_tradeOpen && g_tradePeer != from)) {
        refuseTo(c, from);
        return;
    }
    if (g_tradeOpen) return;  // already trading with the one asking
    g_tradeAskOpen = true;
    g_tradeAskFrom = from;
    g_tradeAskName = name;
    if (c.cursorChanged) c.cursorChanged();
}

void acceptTradeAsk(const TradeContext& c) {
    if (!g_tradeAskOpen) return;
    const uint32_t from = g_tradeAskFrom;
    g_tradeAskOpen = false;
    g_tradeAskName.clear();
    openTradeWith(from, c);
}

void declineTradeAsk(const TradeContext& c) {
    if (!g_tradeAskOpen) return;
    refuseTo(c, g_tradeAskFrom);
    closeAsk(c);
}

void dropTradeWithAbsent(const std::function<bool(uint32_t)>& present, const TradeContext& c) {
    if (g_tradeAskOpen && !present(g_tradeAskFrom)) closeAsk(c);
    if ((g_tradeOpen || g_tradeExecuteSent) && !present(g_tradePeer)) {
        g_tradeExecuteSent = false;
        if (g_tradeOpen) closeTrade(c);
    }
}

void confirmTrade(const TradeContext& c) {
    if (!g_tradeOpen || g_tradeExecuteSent) return;
    if (g_tradeMyConfirmed) {
        tradeOfferChanged(c);
        return;
    }
    g_tradeMyConfirmed = true;
    if (!g_tradeTheirConfirmed) {
        tell(c, 1);
        return;
    }
    g_tradeExecuteSent = true;
    tell(c, 2);
    if (c.addTradingXp) c.addTradingXp(3.0f);
    // Nothing is left to do here: the partner's answer moves the goods.
    closeTrade(c);
}

void tradeOfferChanged(const TradeContext& c) {
    if (!g_tradeOpen || g_tradeExecuteSent) return;
    // The partner always knows that this side's confirmation is gone, even
    // when none stood: an older confirmation may still be on its way.
    g_tradeMyConfirmed = false;
    tell(c, 3);
}

void closeTradeAndTell(const TradeContext& c) {
    if (!g_tradeOpen) return;
    tell(c, 4);
    closeTrade(c);
}

bool applyTradeOffer(const PktTradeOffer& p, const TradeContext& c) {
    // The host stamps the sender: a packet naming this player as its sender
    // is its own copy coming back, which changes nothing.
    if (p.to != c.localId || p.from == c.localId) return false;
    // The one asking gave up before this player answered.
    if (p.state == 4 && g_tradeAskOpen && p.from == g_tradeAskFrom) {
        closeAsk(c);
        return false;
    }
    // Only the partner of the open window speaks in this trade: anyone
    // else's packet, an execute included, neither moves goods nor closes
    // the window (which would leave the partner waiting on it). Once this
    // side's execute is out, the partner's answer still counts after the
    // window was closed here: the partner may already have moved its goods.
    const bool partner = (g_tradeOpen || g_tradeExecuteSent) && p.from == g_tradePeer;
    if (!partner) return false;
    switch (p.state) {
        case 1:
            g_tradeTheirConfirmed = true;
            g_tradeTheirSlots = p.mine;
            return false;
        case 3: {
            // The partner's offer as it stands now; a deal this side
            // confirmed is gone when that offer changed, and the partner
            // hears so before it could execute the old one.
            g_tradeTheirConfirmed = false;
            const bool changed = p.mine != g_tradeTheirSlots;
            g_tradeTheirSlots = p.mine;
            if (changed && g_tradeMyConfirmed && !g_tradeExecuteSent) {
                g_tradeMyConfirmed = false;
                tell(c, 3);
            }
            return false;
        }
        case 4:
            closeTrade(c);
            return false;
        case 2:
            break;
        default:
            return false;
    }
    // The execute: the sender's offer, and this side's offer as the sender
    // saw it. The answer to this side's own execute must also carry the
    // offer this side confirmed against.
    const bool answer = g_tradeExecuteSent;
    bool ok = c.bag != nullptr && g_tradeMyConfirmed && p.theirs == g_tradeMySlots &&
              (!answer || (g_tradeTheirConfirmed && p.mine == g_tradeTheirSlots));
    for (const TradeSlot& s : p.mine)
        if (ok && s.count != 0 && !validTradeId(s.item)) ok = false;
    if (ok) ok = offerStillInBag(*c.bag);
    if (ok) ok = exchange(*c.bag, p.mine);
    if (ok) {
        if (!answer) {
            // The partner moves its goods when this answer arrives.
            g_tradeTheirSlots = p.mine;
            tell(c, 2);
        }
        if (c.addTradingXp) c.addTradingXp(5.0f);
    } else {
        tell(c, 4);
    }
    g_tradeExecuteSent = false;
    closeTrade(c);
    return ok;
}

void applyTradeResponse(const PktTradeResponse& p, const TradeContext& c) {
    if (p.accepted == 0 && g_tradeOpen) closeTrade(c);
}
