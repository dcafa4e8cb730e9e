// Stacking into the hotbar and the bag, and what stations give back.
#include <gtest/gtest.h>

#include <cstring>

#include "items/craft_match.h"
#include "items/item_defs.h"
#include "items_helpers.h"

TEST(HotbarStacking, AddBlockTable) {
    // The setup functions are lambdas without captures, so a plain function pointer can hold them.
    // Only the slots named in expect are checked; the rest of the hotbar is not looked at.
    struct Case {
        const char* what;
        void (*setup)(Inventory&);
        BlockType block;
        int count;
        int left;
        std::vector<std::pair<int, int>> expect;  // slot, count
    };
    // A slot holds 64 blocks, so 100 Stone split into 64 and 36. With 60 Dirt in slot 3, ten more
    // put 4 there first and the other 6 go to slot 0, although slot 0 comes earlier.
    const Case cases[] = {
        {"100 Stone into an empty hotbar", [](Inventory&) {}, B_STONE, 100, 0, {{0, 64}, {1, 36}, {2, 0}}},
        {"tops up before filling", [](Inventory& h) { h.slots[3] = blocks(B_DIRT, 60); }, B_DIRT, 10, 0,
         {{3, 64}, {0, 6}}},
        {"a full hotbar returns everything",
         [](Inventory& h) {
             for (auto& s : h.slots) s = blocks(B_SAND, 64);
         },
         B_STONE, 5, 5, {{0, 64}}},
        {"a count-0 slot is empty", [](Inventory& h) { h.slots[0] = blocks(B_STONE, 0); }, B_DIRT, 3, 0, {{0, 3}}},
        {"an item slot is not topped up with blocks", [](Inventory& h) { h.slots[0] = items(IT_TORCH, 3); },
         B_STONE, 2, 0, {{0, 3}, {1, 2}}},
        {"Air adds nothing", [](Inventory&) {}, B_AIR, 5, 0, {{0, 0}}},
    };
    for (const Case& c : cases) {
        Inventory h;
        c.setup(h);
        // The return value is what did not fit: 0 when all was placed, the full count when there
        // was no room.
        EXPECT_EQ(h.addBlock(c.block, c.count), c.left) << c.what;
        // An empty slot is read as 0 whatever its stored count is, so a case can state that a slot
        // holds nothing.
        for (auto [slot, n] : c.expect) EXPECT_EQ(h.slots[slot].empty() ? 0 : h.slots[slot].count, n) << c.what;
    }
}

TEST(HotbarStacking, ConsumeSelectedEmptiesAtZero) {
    Inventory h;
    h.slots[2] = blocks(B_STONE, 1);
    h.selected = 2;
    h.consumeSelected();
    // Using up the last block also sets the type back to B_AIR, so the slot keeps no trace of
    // Stone.
    EXPECT_EQ(h.slots[2].block, B_AIR);
    EXPECT_EQ(h.slots[2].count, 0);
    h.consumeSelected();  // empty: nothing happens
    EXPECT_TRUE(h.slots[2].empty());
}

TEST(BagStacking, AddTable) {
    PlayerInventory inv;
    // A huge coin count: the cap is two billion and nothing overflows.
    EXPECT_TRUE(inv.addItem(IT_COIN, 2000000001));
    // The first slot stops at the cap of 2000000000 and the one coin left over opens the next
    // slot.
    EXPECT_EQ(inv.bag[0].count, 2000000000);
    EXPECT_EQ(inv.bag[1].count, 1);
    EXPECT_TRUE(inv.addItem(IT_COIN, 2000000000));
    // The total is above what a 32-bit int can hold, so the sum has to be made and compared in a
    // wider type.
    EXPECT_EQ(inv.countItem(IT_COIN), 4000000001LL);

    PlayerInventory p;
    p.bag[4] = items(IT_HEALTH_POTION, 60);
    EXPECT_TRUE(p.addItem(IT_HEALTH_POTION, 70));
    // Slot 4 takes 4 potions to reach 64 before any empty slot is used. The other 66 then fill
    // slot 0 with 64 and leave 2 in slot 1.
    EXPECT_EQ(p.bag[4].count, 64);
    EXPECT_EQ(p.bag[0].count, 64);
    EXPECT_EQ(p.bag[1].count, 2);

    PlayerInventory q;
    q.bag[0] = items(IT_HEALTH_POTION, 0);  // count 0: empty
    EXPECT_EQ(q.addBlock(B_STONE, 5), 0);
    EXPECT_EQ(q.bag[0].block, B_STONE);
    // The slot still named a potion at count 0. Placing blocks there must also reset the item, or
    // the slot would name a block and an item at once.
    EXPECT_EQ(q.bag[0].item, IT_NONE);
}

TEST(BagStacking, FlaggedItemsTakeSlotsOfTheirOwn) {
    PlayerInventory inv;
    inv.bag[1] = items(IT_DRAGON_HIDE, 1);
    // The plain hide in slot 1 has room, yet the flagged pair goes to the empty slot 0, since
    // merging would lose the badge or spread it to the plain one.
    EXPECT_EQ(inv.addItemFlagged(IT_DRAGON_HIDE, 2, 1), 0);
    EXPECT_EQ(inv.bag[0].count, 2);
    EXPECT_EQ(inv.bag[0].badge, 1);
    EXPECT_EQ(inv.bag[1].count, 1);
}

TEST(BagStacking, PartialFitReportsTheRemainder) {
    PlayerInventory inv;
    fillBag(inv);
    inv.bag[7] = items(IT_TORCH, 60);
    // Slot 7 has room for 64 - 60 = 4 torches, so 6 of the 10 come back. The part that fits is
    // kept rather than undone.
    EXPECT_EQ(inv.addItemRemainder(IT_TORCH, 10), 6);
    EXPECT_EQ(inv.bag[7].count, 64);
    EXPECT_FALSE(inv.addItem(IT_TORCH, 1));
    EXPECT_EQ(inv.addBlock(B_STONE, 3), 3);
}

TEST(BagStacking, UpgradedItemsNeverMergeWithPlainOnes) {
    PlayerInventory inv;
    ItemStack sword = items(IT_IRON_SWORD, 1);
    sword.enchants[0] = {ENCHANT_SHARP, 3};
    inv.bag[0] = sword;
    EXPECT_TRUE(inv.addItem(IT_IRON_SWORD, 1));
    EXPECT_EQ(inv.bag[0].count, 1);
    EXPECT_EQ(inv.bag[1].count, 1);
    EXPECT_FALSE(inv.bag[1].hasExtras());
    // A stack with the same enchantment does merge, so swords are kept apart by their upgrades and
    // not by being swords.
    EXPECT_EQ(inv.addStack(sword), 0);
    EXPECT_EQ(inv.bag[0].count, 2);
    EXPECT_EQ(inv.bag[0].enchants[0].level, 3);
}

TEST(Stations, OpeningAndClosingGiveContentsBack) {
    PlayerInventory inv;
    inv.craftGrid[4] = blocks(B_STONE, 3);
    inv.anvilItem.item = IT_IRON_SWORD;
    inv.anvilItem.count = 1;
    inv.anvilItem.upgradeLevel = 4;
    inv.anvilGem.item = IT_RUBY;
    inv.anvilGem.count = 2;

    inv.openAnvil();  // the grid, and what was left on the anvil, go back first
    EXPECT_TRUE(inv.open && inv.anvilOpen);
    EXPECT_TRUE(inv.craftGrid[4].empty());
    EXPECT_EQ(inv.countItem(IT_IRON_SWORD), 1);
    EXPECT_EQ(inv.countItem(IT_RUBY), 2);
    EXPECT_FALSE(inv.anvilItem.filled());
    // The sword's slot in the bag is not fixed, so it is looked up by item to see that the upgrade
    // level came back with it.
    int upgraded = 0;
    for (const BagSlot& s : inv.bag)
        if (s.item == IT_IRON_SWORD) upgraded = s.upgradeLevel;
    EXPECT_EQ(upgraded, 4);

    inv.craftingTableOpen = true;
    inv.craftGrid[0] = items(IT_TORCH, 5);
    // Closing returns true when the grid could be emptied into the bag.
    EXPECT_TRUE(inv.closeCraftingTable());
    EXPECT_FALSE(inv.craftingTableOpen);
    EXPECT_EQ(inv.countItem(IT_TORCH), 5);
}

TEST(Stations, AFullBagKeepsStationContentsWhereTheyAre) {
    PlayerInventory inv;
    fillBag(inv);
    inv.craftGrid[0] = blocks(B_STONE, 3);
    inv.anvilHammer.item = IT_RARE_HAMMER;
    inv.anvilHammer.count = 1;
    // With no room in the bag, closing returns false and the hammer stays in its slot instead of
    // being lost.
    EXPECT_FALSE(inv.closeAnvil());
    EXPECT_TRUE(inv.anvilHammer.filled());
    EXPECT_FALSE(inv.closeCraftingTable());
    EXPECT_EQ(inv.craftGrid[0].count, 3);
    // Opening also tries to give back what lies on the anvil, so a full bag must not cost the
    // player the hammer here either.
    inv.openAnvil();
    EXPECT_TRUE(inv.anvilHammer.filled());
}

TEST(Stations, ExchangeKeepsOneEmptyOfferRow) {
    // The offers and the selected slot are static, shared by all PlayerInventory objects, so what
    // earlier tests left there is cleared first.
    PlayerInventory::geOffers.clear();
    // Slot 5 lies outside a list of one offer; opening the exchange has to bring the selection
    // back to 0.
    PlayerInventory::geSelectedSlot = 5;
    PlayerInventory inv;
    inv.openExchange();
    ASSERT_EQ(PlayerInventory::geOffers.size(), 1u);
    EXPECT_TRUE(PlayerInventory::geOffers[0].isBuy);
    EXPECT_EQ(PlayerInventory::geSelectedSlot, 0);
    EXPECT_EQ(inv.priceText, "0.010");
    // Opening again finds the empty row already there and does not add a second.
    inv.openExchange();
    EXPECT_EQ(PlayerInventory::geOffers.size(), 1u);
}

TEST(ItemStacks, UpgradesSurviveTheWayToEquipmentAndBack) {
    ItemStack s = items(IT_LEGENDARY_WAND, 1);
    s.upgradeLevel = 3;
    s.imbueBits = 1u << 19;
    s.enchants[2] = {ENCHANT_VENOM, 4};
    s.gems[1] = IT_DIAMOND;
    s.gemCount = 2;
    // The name is cut to fit the buffer, with the last byte kept for the terminating zero.
    setSpellName(s.spellName, "A name far longer than the forty-seven bytes a spell name may hold");
    EXPECT_EQ(strlen(s.spellName), static_cast<size_t>(SPELL_NAME_LEN - 1));
    // The stack goes to the equipment form and back. A field that either conversion forgets would
    // make the two stacks differ and no longer stack.
    const ItemStack back = stackOf(instanceOf(s));
    EXPECT_TRUE(back.stacksWith(s));
    EXPECT_EQ(back.count, 1);
}
