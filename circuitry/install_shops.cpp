// The player shops as the running game reaches them: the Shop Chest's
// placement and removal, the bag screen's shop view, its prices, stock,
// purchases and open toggle, and the files kept beside a save.
#include "circuitry/circuitry.h"
#include "circuitry/install_circuitry.h"
#include "core/game_globals.h"
#include "core/shop_hooks.h"
#include "edit/interact_hooks.h"
#include "input/use/use_hooks.h"
#include "items/player_inventory.h"
#include "world/save_all.h"

namespace {
// The bag screen's copy of a shop: the rows (block and count, no item),
// prices, open flag, name and owner.
void showShop(const ShopChestData& s, PlayerInventory& bag) {
    for (int i = 0; i < PlayerInventory::SHOP_ROWS; ++i) {
        bag.shopStock[i] = ShopSlot{static_cast<uint16_t>(s.slots[i].block), 0, s.slots[i].count};
        bag.shopPrices[i] = s.prices[i];
    }
    bag.shopTrading = s.open;
    bag.shopTitle = s.name;
    bag.shopOwnerName = s.owner;
}
}  // namespace

// Set down here, the shop pays this machine's player.
void placeShopChestForPlayer(glm::ivec3 pos, BlockType) {
    Circuitry& c = Circuitry::get();
    c.placeShop(pos, c.activeAddress);
}

void removeShopChest(glm::ivec3 pos) { Circuitry::get().shops.erase(pos); }

std::string buyFromShopChest(const glm::ivec3& shop, int slot) {
    Circuitry& c = Circuitry::get();
    return c.shopBuy(shop, slot, 1, c.activeAddress, g_playerInv);
}

void refreshShopView(const glm::ivec3& shop) {
    const ShopChestData* s = Circuitry::get().getShopChest(shop);
    if (s && g_playerInv) showShop(*s, *g_playerInv);
}

void installPlayerShops() {
    g_interactHooks.placerAddress = [] { return Circuitry::get().activeAddress; };
    g_interactHooks.shopPlacedFor = [](glm::ivec3 pos, const std::string& wallet) {
        Circuitry::get().placeShop(pos, wallet);
    };

    UseHooks& u = g_useHooks;
    u.shopChestOwner = [](glm::ivec3 cell) -> std::optional<std::string> {
        const ShopChestData* s = Circuitry::get().getShopChest(cell);
        if (!s) return std::nullopt;
        return s->owner;
    };
    u.fillShopScreen = [](glm::ivec3 cell, PlayerInventory& bag) {
        if (const ShopChestData* s = Circuitry::get().getShopChest(cell)) showShop(*s, bag);
    };

    g_shopChestHooks.setPrice = [](const glm::ivec3& shop, int row, int price) {
        Circuitry::get().shopSetPrice(shop, row, price);
    };
    g_shopChestHooks.syncInventory = [](const glm::ivec3& shop, const std::array<ShopChestRow, 27>& rows) {
        std::array<ChestSlot, 27> slots{};
        for (int i = 0; i < 27; ++i)
            if (rows[i].block != 0 && rows[i].count > 0)
                slots[i] = ChestSlot{static_cast<BlockType>(rows[i].block), rows[i].count, IT_NONE};
        Circuitry::get().shopSyncInventory(shop, slots);
    };

    g_saveHooks.saveShops = [](const std::string& file) { return Circuitry::get().saveShops(file); };
    g_saveHooks.saveCircuits = [](const std::string& file) { return Circuitry::get().saveCircuits(file); };
}
