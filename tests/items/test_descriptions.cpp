// Item descriptions, tooltips and short counts.
#include <gtest/gtest.h>

#include "items/item_describe.h"
#include "items_helpers.h"

TEST(Descriptions, ItemStats) {
    struct Case {
        // A plain int, so that numbers without a described item, such as 177 and 255, can be
        // passed; they must give an empty text. The imbue field holds bits: bit 3 is Sharpness.
        int item;
        uint32_t imbue;
        const char* text;
    };
    const Case cases[] = {
        {IT_STONE_SWORD, 0, "STONE SWORD\nTier: STONE\nMelee Damage: +3"},
        {IT_MITHRIL_BOOTS, 0, "MITHRIL BOOTS\nTier: MITHRIL\nArmor: +4\nDodge: +3%"},
        {IT_STONE_PICKAXE, 0, "STONE PICKAXE\nTier: STONE\nMelee Damage: +1\nMining Speed: +29%"},
        {IT_LESSER_WAND, 0, "LESSER WAND\nTier: STONE\nMagic Damage: +1"},
        {IT_IRON_SWORD, 1u << 3, "IRON SWORD\nTier: IRON\nMelee Damage: +6\n--- IMBUE EFFECTS ---\n* Sharpness: +25% melee damage"},
        {0, 0, ""},
        {IT_UNUSED_149, 0, ""},
        {177, 0, ""},
        {255, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(formatItemStats(c.item, c.imbue), c.text) << c.item;
    const std::string beans = formatItemStats(IT_COFFEE_BEANS, 0);
    // Compares only the last line, the text after the final line break.
    EXPECT_EQ(beans.substr(beans.rfind('\n') + 1), "Woodcutting: +9800%");
}

TEST(Descriptions, Tooltips) {
    PlayerInventory inv;
    ItemStack scroll = items(IT_ENCHANT_SCROLL, 1);
    // A stored level of 7 is shown as V, since the tooltip stops at five.
    scroll.data = 7;
    const std::string t = inv.getTooltip(scroll);
    EXPECT_NE(t.find("\nEnchant Level: +V\nApply at the Anvil to enchant an item."), std::string::npos);
    // A block without a name of its own falls back to "Block", while a stack of zero shows nothing
    // at all.
    EXPECT_EQ(inv.getTooltip(blocks(static_cast<BlockType>(400), 1)), "Block");
    EXPECT_EQ(inv.getTooltip(blocks(B_STONE, 0)), "");
    EXPECT_EQ(inv.getTooltip(ChestSlot{static_cast<BlockType>(314), 3, IT_NONE}), "");
    EXPECT_EQ(inv.getTooltip(ChestSlot{B_AIR, 2, IT_TORCH}), "TORCH");
    EXPECT_EQ(inv.getTooltip(ChestSlot{B_STONE, 2, IT_NONE}), "Stone");
}

// One decimal is shown below ten of a unit and none from there on: 1500 is "1.5k" and 10500 is
// "10k". Because 9999 is still below ten thousand, it rounds to "10.0k" with its decimal.
TEST(Descriptions, ShortCounts) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {64, "64"},          {999, "999"},         {1000, "1.0k"},     {1500, "1.5k"},
        {9999, "10.0k"},    {10500, "10k"},      {1500000, "1.5M"},    {25000000, "25M"},  {2000000000, "2.0B"},
    };
    for (auto [n, text] : cases) EXPECT_EQ(formatCount(n), text) << n;
}
