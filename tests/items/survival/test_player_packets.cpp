/*
 * Pins the byte layout of three player packets, which a receiver must read at the same offsets.
 * Each begins with a type byte and a four-byte sender id, low byte first, followed by its own
 * payload. Equipment goes through readArmorLook first, so the packet carries colours and not
 * items.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "items/equipment.h"
#include "items/upkeep/worn_items.h"
#include "net/player_packets.h"

namespace {

ItemInstance oneWorn(ItemType item) {
    ItemInstance i;
    i.item = item;
    i.count = 1;
    return i;
}

// The sizes follow from the 5-byte head: 5 + 5 * 4 + 1 = 26 for equipment, 5 + 4 * 4 + 2 = 23 for
// stats, and 5 + 1 + 9 * 4 + 1 + 36 * 4 = 187 for the inventory.
TEST(PlayerPackets, SizesAndTypes) {
    EquipmentManager eq;
    const auto e = encodeEquipment(7, readArmorLook(eq));
    const auto s = encodeStats(7, StatsPacketValues{});
    ItemStack hot[9], bag[36];
    const auto i = encodeInventory(7, hot, bag);
    EXPECT_EQ(e.size(), 26u);
    EXPECT_EQ(s.size(), 23u);
    EXPECT_EQ(i.size(), 187u);
    EXPECT_EQ(e[0], 17);
    EXPECT_EQ(s[0], 27);
    EXPECT_EQ(i[0], 28);
    for (auto* p : {e.data(), s.data(), i.data()}) {
        EXPECT_EQ(p[1], 7);
        EXPECT_EQ(p[2], 0);
    }
}

TEST(PlayerPackets, EquipmentCarriesEachSlotsLookAndTheWings) {
    EquipmentManager eq;
    eq.slots[SLOT_CHEST] = oneWorn(IT_GOLD_CHESTPLATE);
    eq.slots[SLOT_HEAD] = oneWorn(IT_MITHRIL_HELMET);
    eq.slots[SLOT_FEET] = oneWorn(IT_IRON_BOOTS);
    eq.slots[SLOT_BACK] = oneWorn(IT_WINGS);
    auto p = encodeEquipment(0x01020304u, readArmorLook(eq));
    // Each slot takes four bytes, a worn flag and then red, green and blue. A bare slot still
    // sends a colour, so the offsets never shift. The last byte is the wings flag.
    const uint8_t expected[26] = {17, 4, 3, 2, 1,
                                  1, 76, 229, 242,   // HEAD mithril
                                  1, 229, 191, 25,   // CHEST gold
                                  0, 90, 90, 102,    // LEGS bare
                                  1, 140, 147, 158,  // FEET iron: grey
                                  0, 115, 115, 128,  // HANDS bare
                                  1};
    EXPECT_EQ(0, std::memcmp(p.data(), expected, 26));

    eq.slots[SLOT_CHEST] = ItemInstance{};  // taken off
    eq.slots[SLOT_BACK] = oneWorn(IT_OXYGEN_TANK);  // back category: counts as wings
    p = encodeEquipment(0, readArmorLook(eq));
    // The chest is the second slot record, at 5 + 4 = 9.
    EXPECT_EQ(p[9], 0);
    EXPECT_EQ(p[10], 100);
    EXPECT_EQ(p[11], 100);
    EXPECT_EQ(p[12], 115);
    EXPECT_EQ(p[25], 1);
}

TEST(PlayerPackets, StatsAreLittleEndianFloatsAndTheLevelsLow16Bits) {
    const auto p = encodeStats(1, StatsPacketValues{12.5f, 20.0f, 3.0f, 10.0f, 70000});
    const float want[4] = {12.5f, 20.0f, 3.0f, 10.0f};
    for (int k = 0; k < 4; ++k) {
        float f;
        // Copied out because a float at offset 5 is not aligned.
        std::memcpy(&f, &p[5 + 4 * k], 4);
        EXPECT_EQ(f, want[k]);
    }
    EXPECT_EQ(p[5], 0x00);  // 12.5f = 0x41480000, low byte first
    EXPECT_EQ(p[8], 0x41);
    EXPECT_EQ(p[21], 70000 & 0xFF);  // 70000 = 0x11170: 0x1170 sent
    EXPECT_EQ(p[22], 0x11);
}

TEST(PlayerPackets, InventorySendsItemsAndCountsBlocksAsItemZero) {
    ItemStack hot[9], bag[36];
    hot[0].block = B_DIRT;
    hot[0].count = 300;
    hot[8].item = IT_COOKED_MEAT;
    hot[8].count = 5;
    bag[35].item = IT_RUBY;
    bag[35].count = 2;
    const auto p = encodeInventory(9, hot, bag);
    // This is the number of hotbar slots, not the sender id, which happens to be 9 here as well.
    EXPECT_EQ(p[5], 9);
    const uint8_t dirt[4] = {0, 0, 0x2C, 0x01};  // item 0, count 300
    EXPECT_EQ(0, std::memcmp(&p[6], dirt, 4));
    // A stack takes two bytes of item and two of count, so hotbar slot 8 starts at 6 + 8 * 4 = 38
    // and its count at 40.
    EXPECT_EQ(p[6 + 32], IT_COOKED_MEAT);
    EXPECT_EQ(p[6 + 34], 5);
    EXPECT_EQ(p[42], 36);
    // The last bag slot starts at 43 + 140 = 183 and fills the packet up to its final byte, 186.
    EXPECT_EQ(p[43 + 35 * 4], IT_RUBY);
    EXPECT_EQ(p[43 + 35 * 4 + 2], 2);
    EXPECT_EQ(p[43 + 35 * 4 + 3], 0);
}

}  // namespace
