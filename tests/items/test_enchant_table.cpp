// The enchanting table: gems become enchantments that stay on the item.
#include <gtest/gtest.h>

#include "items/stations/enchant_table.h"
#include "items_helpers.h"

namespace {

// The mouse button values that enchantItemClick takes: left moves the item, right removes an
// enchantment.
constexpr int ENCHANT_TABLE_LEFT = 0, ENCHANT_TABLE_RIGHT = 1;

// An open enchanting table. Both helpers overwrite the cursor before they click, so a stack left
// there by a refusal is lost at the next call.
struct Table {
    Inventory hotbar;
    PlayerInventory inv;
    Table() {
        inv.hotbar = &hotbar;
        inv.openSpellForge();
    }
    void item(ItemStack s) {
        inv.cursor = s;
        enchantItemClick(inv, ENCHANT_TABLE_LEFT);
    }
    void gem(int socket, ItemType g) {
        inv.cursor = items(g, 1);
        enchantSocketClick(inv, socket);
    }
};

}  // namespace

TEST(EnchantTable, RubyAndDiamondThenDisenchant) {
    Table t;
    t.item(items(IT_IRON_SWORD, 1));
    t.gem(0, IT_RUBY);
    // The socket number does not choose the enchantment's place: gems in sockets 0 and 3 fill
    // places 0 and 1. A ruby starts Sharp at level 1, a diamond Radiant at level 2.
    t.gem(3, IT_DIAMOND);
    enchantApply(t.inv);
    EXPECT_EQ(t.inv.forgeStatus, "2 enchantments applied!");
    EXPECT_EQ(t.inv.enchantItem.enchants[0], (Enchant{ENCHANT_SHARP, 1}));
    EXPECT_EQ(t.inv.enchantItem.enchants[1], (Enchant{ENCHANT_RADIANT, 2}));
    EXPECT_FALSE(t.inv.enchantGems[0].filled());

    // The sword already has Sharp, so another ruby raises its level and takes no new place.
    t.gem(1, IT_RUBY);
    enchantApply(t.inv);
    EXPECT_EQ(t.inv.forgeStatus, "1 enchantment upgraded!");
    EXPECT_EQ(t.inv.enchantItem.enchants[0].level, 2);

    // Takes off the last enchantment, not the first, and puts its gem on the empty cursor.
    enchantItemClick(t.inv, ENCHANT_TABLE_RIGHT);
    EXPECT_EQ(t.inv.cursor.item, IT_DIAMOND);
    EXPECT_EQ(t.inv.enchantItem.enchants[1].type, ENCHANT_NONE);
    EXPECT_EQ(t.inv.forgeStatus, "Enchantment removed \xE2\x80\x94 gem returned.");
}

TEST(EnchantTable, MaxTierFullItemAndRefusals) {
    Table t;
    t.item(items(IT_IRON_SWORD, 1));
    t.inv.enchantItem.enchants[0] = {ENCHANT_VENOM, 2};
    t.gem(0, IT_AMETHYST);
    t.gem(1, IT_AMETHYST);
    // Both amethysts want to raise Venom from 2. The first reaches the top level 3, the second has
    // no effect and is not used up, so the message counts one.
    enchantApply(t.inv);
    EXPECT_EQ(t.inv.enchantItem.enchants[0].level, 3);
    EXPECT_EQ(t.inv.forgeStatus, "1 enchantment upgraded!");
    EXPECT_TRUE(t.inv.enchantGems[1].filled());  // met the top tier and stayed

    t.inv.enchantItem.enchants[1] = {ENCHANT_SWIFT, 1};
    t.inv.enchantItem.enchants[2] = {ENCHANT_FORTIFY, 1};
    // Removes the leftover amethyst, so the ruby is the only gem tried. Sharp is not among the
    // three enchantments now on the sword and would need a fourth place.
    t.inv.enchantGems[1] = ItemInstance{};
    t.gem(2, IT_RUBY);
    enchantApply(t.inv);
    EXPECT_EQ(t.inv.forgeStatus, "Item full (max 3 enchantments)!");
    EXPECT_TRUE(t.inv.enchantGems[2].filled());

    Table p;
    p.item(items(IT_IRON_PICKAXE, 1));
    EXPECT_EQ(p.inv.forgeStatus, "Place a weapon or armour here!");
    EXPECT_EQ(p.inv.cursor.item, IT_IRON_PICKAXE);
    p.inv.cursor = items(IT_COAL_LUMP, 1);
    enchantSocketClick(p.inv, 0);
    EXPECT_EQ(p.inv.forgeStatus, "Need a gem here!");
}

TEST(EnchantTable, StackedCursorCannotExchange) {
    Table t;
    t.gem(0, IT_EMERALD);
    t.inv.cursor = items(IT_RUBY, 5);
    // Exchanging would leave the emerald no place on a cursor that still holds rubies, so nothing
    // moves.
    enchantSocketClick(t.inv, 0);
    EXPECT_EQ(t.inv.forgeStatus, "Place a single item");
    EXPECT_EQ(t.inv.enchantGems[0].item, IT_EMERALD);
    EXPECT_EQ(t.inv.cursor.count, 5);
}

TEST(EnchantTable, EnchantmentsLeaveWithTheItemAndClosingReturnsEverything) {
    Table t;
    t.item(items(IT_IRON_SWORD, 1));
    t.gem(0, IT_RUBY);
    enchantApply(t.inv);
    enchantItemClick(t.inv, ENCHANT_TABLE_LEFT);
    EXPECT_EQ(t.inv.cursor.enchants[0], (Enchant{ENCHANT_SHARP, 1}));
    // Puts the sword back, so closing has both an item and an unused gem to return.
    enchantItemClick(t.inv, ENCHANT_TABLE_LEFT);
    t.gem(4, IT_AMETHYST);
    EXPECT_TRUE(t.inv.closeScreen());
    EXPECT_FALSE(t.inv.enchantItem.filled());
    EXPECT_FALSE(t.inv.enchantGems[4].filled());
    EXPECT_EQ(t.inv.countItem(IT_AMETHYST), 1);
    int swords = 0;
    for (const BagSlot& s : t.inv.bag)
        if (s.item == IT_IRON_SWORD) {
            ++swords;
            EXPECT_EQ(s.enchants[0], (Enchant{ENCHANT_SHARP, 1}));
        }
    // Exactly one sword: neither lost nor doubled by the trip to the cursor and back.
    EXPECT_EQ(swords, 1);
}
