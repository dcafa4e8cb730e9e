// Player shops: the Shop Chest's record, its prices and stock, purchases
// that move money and goods together, and the ".shops" file beside a save.
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "circuitry/circuitry.h"
#include "circuitry/state_reader.h"
#include "items/player_inventory.h"
#include "world/whole_file.h"

namespace {
// A shops file of a real world is a few kilobytes a shop.
constexpr size_t MAX_SHOPS_FILE_BYTES = 64u << 20;

int balanceShown(double b) {
    if (!(b > INT_MIN)) return INT_MIN;  // also NaN
    if (b >= INT_MAX) return INT_MAX;
    return static_cast<int>(b);  // toward zero
}
}  // namespace

ShopChestData* Circuitry::getShopChest(glm::ivec3 pos) {
    auto it = shops.find(pos);
    return it == shops.end() ? nullptr : &it->second;
}

void Circuitry::placeShop(glm::ivec3 pos, const std::string& owner) {
    if (shops.count(pos)) return;
    ShopChestData s = state_text::freshShop(pos);
    s.name = "Shop-" + std::to_string(pos.x) + "_" + std::to_string(pos.z);
    s.owner = owner;
    shops.emplace(pos, std::move(s));
}

void Circuitry::shopSetPrice(glm::ivec3 pos, int slot, int price) {
    ShopChestData* s = getShopChest(pos);
    if (!s || slot < 0 || slot >= 27) return;
    s->prices[slot] = price < 0 ? 0 : price;
}

void Circuitry::shopSyncInventory(glm::ivec3 pos, const std::array<ChestSlot, 27>& slots) {
    if (ShopChestData* s = getShopChest(pos)) s->slots = slots;
}

std::string Circuitry::shopBuy(glm::ivec3 pos, int slot, int quantity, const std::string& buyer,
                               PlayerInventory* bag) {
    ShopChestData* s = getShopChest(pos);
    if (!s) return "No shop at that location.";
    if (!s->open) return "This shop is closed.";
    if (slot < 0 || slot >= 27) return "Invalid slot.";
    if (quantity <= 0) return "Invalid quantity.";
    ChestSlot& stock = s->slots[slot];
    if (stock.block == B_AIR || stock.count <= 0) return "That slot is empty.";
    if (stock.count < quantity) return "Not enough stock (only " + std::to_string(stock.count) + " available).";
    const int64_t total = int64_t{quantity} * s->prices[slot];
    if (total < 1) return "This item has no price set.";
    if (total > INT32_MAX) return "That purchase costs more than any wallet can hold.";
    auto have = balances.find(buyer);
    const double balance = have == balances.end() ? 0.0 : have->second;
    if (balance < static_cast<double>(total))
        return "Insufficient Gold (need " + std::to_string(total) + ", have " +
               std::to_string(balanceShown(balance)) + ").";
    // The shop record is the only store of its goods: they leave it for the
    // buyer's bag, never into a chest of the world, so no unit exists twice.
    if (!bag) return "Buy at the shop chest.";
    BagSlot goods;
    goods.block = stock.block;
    goods.count = quantity;
    if (!bag->canTake(goods)) return "No room in your bag.";
    if (!btcDeduct(buyer, static_cast<double>(total))) return "Payment failed.";
    balances[s->owner] += static_cast<double>(total);
    stock.count -= quantity;
    if (stock.count <= 0) stock = ChestSlot{};
    bag->addStack(goods);
    return "";
}

bool Circuitry::saveShops(const std::string& path) {
    std::vector<uint8_t> text;
    state_text::writeShops(shops, text);
    const WholeFileResult r =
        writeWholeFile(path, {std::string_view(reinterpret_cast<const char*>(text.data()), text.size())});
    if (!r.ok()) return reportWholeFileFailure("[Circuitry::saveShops]", path, r);
    std::printf("[Circuitry::saveShops] %zu shops \xE2\x86\x92 %s\n", shops.size(), path.c_str());
    return true;
}

void Circuitry::loadShops(const std::string& path) {
    // The shops belong to the world being entered: none of the last one's
    // may stay, also when this one has no file.
    shops.clear();
    std::string text;
    if (!readWholeFile(path, MAX_SHOPS_FILE_BYTES, text)) return;
    StateReader r(text);
    const auto first = r.line();
    size_t count = 0;
    if (!first || !state_text::header(*first, "SHOPS:", r, state_text::MAX_SHOPS, count)) return;
    state_text::readShops(r, count, shops);
    std::printf("[Circuitry::loadShops] loaded %zu shops from %s\n", shops.size(), path.c_str());
}
