/*
 * Carries out purchases and sales between a player's bag and one merchant. answerMerchantRequests
 * picks the trade requests from the bag's queue, and runMerchantCommand parses each and passes it
 * to buy or sell. Both work out the new bag on a copy and write it back only once payment and
 * space are settled, so a refused trade changes nothing. Afterwards the touched row of the
 * merchant's shop is copied into the bag's shopStock, which has to stay in step with it.
 */
#include "npc/jobs/merchant_trade.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "guilds/market.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "items/shop/shop_rules.h"
#include "items/shop/trade_requests.h"
#include "npc/npc.h"

namespace {

constexpr int BAG = PlayerInventory::BAG_SLOTS;
constexpr int MERCHANT_ROWS = PlayerInventory::SHOP_ROWS;

using BagCopy = std::array<BagSlot, BAG>;

BagCopy copyOf(const PlayerInventory& bag) {
    BagCopy c;
    std::copy(bag.bag, bag.bag + BAG, c.begin());
    return c;
}

// A block takes precedence: with a nonzero block the item is forced to IT_NONE. Coins are
// therefore built with block 0.
BagSlot stackOf(uint16_t block, uint8_t item, int count) {
    BagSlot s;
    s.block = static_cast<BlockType>(block);
    s.item = block != 0 ? IT_NONE : static_cast<ItemType>(item);
    s.count = count;
    return s;
}

// Takes `price` coins from the COIN slots in order; a slot that reaches 0 is emptied.
void payCoins(BagCopy& bag, int64_t price) {
    for (BagSlot& s : bag) {
        if (price <= 0) break;
        if (s.empty() || s.block != B_AIR || s.item != IT_COIN) continue;
        // A price of 7 over slots of 5 and 10 empties the first and leaves 8 in the second. The
        // caller must have checked the total, since a shortfall is not reported.
        const int64_t take = std::min<int64_t>(price, s.count);
        s.count -= static_cast<int32_t>(take);
        price -= take;
        if (s.count < 1) s.clear();
    }
}

std::string buy(int n, PlayerInventory& bag, NPC& m, Player* player) {
    ShopSlot& row = m.shop[n];
    if (!shopRowOffered(row)) return "Out of stock.";
    const int price = merchantPrice(m.shopPrices[n], player ? player->shopPriceMult() : 1.0f);
    if (bag.countItem(IT_COIN) < price) return "Need " + std::to_string(price) + " coins!";
    BagCopy after = copyOf(bag);
    payCoins(after, price);
    // Refusing here also undoes the payment, as it was only taken from the copy.
    if (placeStack(after.data(), BAG, stackOf(row.block, row.item, 1), true) != 0) return "No space in bag!";
    std::copy(after.begin(), after.end(), bag.bag);
    // A line of 100 or more never runs out.
    if (row.count <= 99 && --row.count <= 0) row = ShopSlot{};
    if (row.block == 0 && row.item != 0) MarketManager::get().recordPurchase(row.item);
    if (player) player->addXP(TRADING, 0.5f * static_cast<float>(price));
    bag.shopStock[n] = row;
    // The text cuts the fraction that addXP still receives: a price of 7 gives 3.5 XP and shows 3.
    return "Bought for " + std::to_string(price) + "g! (+" + std::to_string(static_cast<int>(0.5 * price)) + " XP)";
}

// Blocks are compared by block alone; an item matches only a row that holds no block.
bool sameGoods(const ShopSlot& row, const BagSlot& goods) {
    if (!shopRowOffered(row)) return false;
    if (goods.block != B_AIR) return row.block == goods.block;
    return row.block == 0 && row.item == goods.item;
}

std::string sell(int s, PlayerInventory& bag, NPC& m, Player* player) {
    const BagSlot goods = bag.bag[s];
    if (goods.empty()) return "Slot is empty.";
    // A coin is money, not goods: it is worth one coin and goes into the
    // purse, so selling coins never makes coins.
    const bool coin = goods.block == B_AIR && goods.item == IT_COIN;
    // A row with the same goods is sought through the whole shop before any free row is taken, so
    // goods do not end up on two rows. If both searches fail, row stays -1 and the merchant buys
    // without stocking the unit.
    int row = -1;
    bool fresh = false;
    for (int k = 0; k < MERCHANT_ROWS && row < 0 && !coin; ++k)
        if (sameGoods(m.shop[k], goods)) row = k;
    for (int k = 0; k < MERCHANT_ROWS && row < 0 && !coin; ++k)
        if (!shopRowOffered(m.shop[k])) row = k, fresh = true;
    // Half the shop price from 6 up, otherwise 2: a price of 9 pays 4, while a price of 5, a fresh
    // row or no row pays 2.
    const int sale = coin ? 1 : row >= 0 && !fresh && m.shopPrices[row] >= 6 ? m.shopPrices[row] / 2 : 2;
    if (m.coins < sale) return "Merchant is out of coins!";
    // The unit leaves first, so the last one of a slot makes room for the coins.
    BagCopy after = copyOf(bag);
    if (--after[s].count < 1) after[s].clear();
    if (placeStack(after.data(), BAG, stackOf(0, IT_COIN, sale), true) != 0) return "No space for coins in bag!";
    std::copy(after.begin(), after.end(), bag.bag);
    m.coins -= sale;
    // The purse gets back the 1 it just paid, so trading a coin leaves it unchanged.
    if (coin) ++m.coins;
    if (row >= 0) {
        ShopSlot& r = m.shop[row];
        if (fresh) {
            r = ShopSlot{static_cast<uint16_t>(goods.block), static_cast<uint8_t>(goods.block != B_AIR ? 0 : goods.item), 1};
            // A fresh row was bought for 2, so it is offered at 4.
            m.shopPrices[row] = 2 * sale;
        } else if (r.count < std::numeric_limits<int32_t>::max()) {
            // The count stops at the largest int32 value instead of overflowing.
            ++r.count;
        }
        bag.shopStock[row] = r;
        bag.shopPrices[row] = m.shopPrices[row];
    }
    if (player) player->addXP(TRADING, 0.25f * static_cast<float>(sale));
    return "Sold for " + std::to_string(sale) + "g! (+" + std::to_string(static_cast<int>(0.25 * sale)) + " XP)";
}

}  // namespace

std::string runMerchantCommand(const std::string& request, PlayerInventory& bag, NPC* merchant, Player* player) {
    int n = 0;
    if (parseBuyCommand(request, n)) return merchant ? buy(n, bag, *merchant, player) : std::string();
    if (parseTradeCommand(request, "SELL:", BAG, n)) return merchant ? sell(n, bag, *merchant, player) : std::string();
    return {};
}

void answerMerchantRequests(PlayerInventory& bag, NPC* merchant, Player* player) {
    const auto isTrade = [](const std::string& r) { return requestIs(r, "BUY:") || requestIs(r, "SELL:"); };
    // The request string is overwritten with its own answer.
    answerRequests(bag, isTrade, [&](std::string& message) { message = runMerchantCommand(message, bag, merchant, player); });
}
