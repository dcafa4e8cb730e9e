#pragma once
#include <array>
#include <functional>

#include <glm/glm.hpp>

// One row a shop chest sells: a block and how many.
struct ShopChestRow {
    int block = 0;
    int count = 0;
};

// What the bag screen's listing asks of the shop chests, which the circuitry
// keeps: the listing lives with the items (items/), the chests two floors up
// (circuitry/). This table is the one road from items/ up to circuitry/ for
// the shop chests, filled once at start-up by the circuitry's installer.
// Without them nothing can be listed.
struct ShopChestHooks {
    // The price of one row of the shop chest at a position.
    std::function<void(const glm::ivec3& shop, int row, int price)> setPrice = [](auto&&...) {};
    // All 27 rows of the shop chest at a position, as the owner's screen holds them.
    std::function<void(const glm::ivec3& shop, const std::array<ShopChestRow, 27>& rows)> syncInventory;
};
extern ShopChestHooks g_shopChestHooks;
