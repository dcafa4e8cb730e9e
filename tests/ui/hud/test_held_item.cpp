// The hand's way back: its slot only when the slot keeps everything the
// stack carries, else the bag, else the hand; and the player file's hand row.
#include <gtest/gtest.h>

#include <string>

#include "items/equip_slot.h"
#include "items/equipment.h"
#include "items/held_item.h"
#include "items/player.h"
#include "items/player_file.h"
#include "items/player_inventory.h"

namespace {

// Checks where a held stack ends up when the hand is emptied, and that the hand row of the player
// file survives a round trip. The first two tests call putHandBack with free, taken, full or
// absent targets and compare its answer with what the hand, the slot and the bag then hold. The
// last one writes a player with formatPlayerFile, swaps the end of the text for various hand rows
// and feeds each to parsePlayerFile.
ItemStack item(ItemType t, int count) {
    ItemStack s;
    s.item = t;
    s.count = count;
    return s;
}

}  // namespace

TEST(HeldItem, GoesWhereNothingIsLost) {
    // A single plain sword goes to its free slot. A count of two or a badge sends it to the bag
    // although the slot is free, and with slot and bag both full it stays in the hand. An empty
    // hand gives Nothing.
    struct Case {
        const char* what;
        ItemStack hand;
        bool slotTaken, bagFull;
        HandReturn want;
        int leftInHand;
    } cases[] = {
        {"sword, slot free", item(IT_IRON_SWORD, 1), false, false, HandReturn::Slot, 0},
        {"sword, slot taken", item(IT_IRON_SWORD, 1), true, false, HandReturn::Bag, 0},
        {"sword, all full", item(IT_IRON_SWORD, 1), true, true, HandReturn::Kept, 1},
        {"two swords", item(IT_IRON_SWORD, 2), false, false, HandReturn::Bag, 0},
        {"badged sword", [] { ItemStack s = item(IT_IRON_SWORD, 1); s.badge = 2; return s; }(), false, false,
         HandReturn::Bag, 0},
        {"not wearable", item(IT_NONE, 0), false, false, HandReturn::Nothing, 0},
        {"a block", [] { ItemStack s; s.block = B_STONE; s.count = 5; return s; }(), false, false, HandReturn::Bag, 0},
    };
    for (const Case& c : cases) {
        EquipmentManager eq;
        PlayerInventory bag;
        if (c.slotTaken) eq.slots[SLOT_WEAPON] = instanceOf(item(IT_STONE_SWORD, 1));
        if (c.bagFull)
            for (BagSlot& s : bag.bag) s = [] { ItemStack x = item(IT_STONE_AXE, 1); x.upgradeLevel = 1; return x; }();
        // putHandBack changes the stack it is given; working on a copy keeps c.hand for the
        // comparisons below.
        ItemStack hand = c.hand;
        EXPECT_EQ(putHandBack(hand, eq.slots, &bag), c.want) << c.what;
        EXPECT_EQ(hand.empty() ? 0 : hand.count, c.leftInHand) << c.what;
        if (c.want == HandReturn::Slot) {
            EXPECT_EQ(eq.slots[SLOT_WEAPON].item, c.hand.item) << c.what;
        }
        if (c.want == HandReturn::Bag) {
            // One bag slot must hold the whole stack. Count and badge are compared on top of
            // stacksWith, so a lost badge or a split stack fails.
            bool found = false;
            for (const BagSlot& s : bag.bag)
                if (s.stacksWith(c.hand) && s.count == c.hand.count && s.badge == c.hand.badge) found = true;
            EXPECT_TRUE(found) << c.what;
        }
    }
}

TEST(HeldItem, NoBagAndNoSlotsKeepsTheHand) {
    ItemStack hand = item(IT_IRON_SWORD, 1);
    EXPECT_EQ(putHandBack(hand, nullptr, nullptr), HandReturn::Kept);
    EXPECT_EQ(hand.item, IT_IRON_SWORD);
}

TEST(HeldItem, PlayerFileHandRowIsCheckedBeforeItIsTrusted) {
    // A hand kept because slot and bag were full, written and read back.
    Player p;
    PlayerInventory bag;
    EquipmentManager eq;
    for (BagSlot& s : bag.bag) s = item(IT_STONE_AXE, 1), s.upgradeLevel = 1;
    eq.slots[SLOT_WEAPON] = instanceOf(item(IT_STONE_SWORD, 1));
    ItemStack hand = item(IT_IRON_SWORD, 1);
    // A mark in a field beyond type and count, to show that the row carries the stack's extras as
    // well.
    hand.spellName[0] = 'Z';
    PlayerFileTargets t;
    t.player = &p;
    t.bag = &bag;
    t.equipment = &eq;
    t.hand = &hand;
    const std::string text = formatPlayerFile(t);
    // The leading newline finds the tag only at the start of a line. The cut below keeps that
    // newline, so each tail begins a line of its own.
    const size_t at = text.find("\nHAND ");
    ASSERT_NE(at, std::string::npos);
    const std::string head = text.substr(0, at + 1);

    struct Case {
        const char* what;
        std::string tail;
        bool handFilled;
    } cases[] = {
        {"as written", text.substr(at + 1), true},
        {"no hand row", "", false},
        {"unknown item", "HAND 0 9999 1\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n:\n", false},
        {"cut short", "HAND 0 2", false},
        {"another tag", "HANDS 0 2 1\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n:\n", false},
    };
    for (const Case& c : cases) {
        // Fresh targets for each case, so nothing read from an earlier tail can pass for this
        // one's result.
        Player p2;
        PlayerInventory bag2;
        EquipmentManager eq2;
        ItemStack hand2;
        PlayerFileTargets back;
        back.player = &p2;
        back.bag = &bag2;
        back.equipment = &eq2;
        back.hand = &hand2;
        parsePlayerFile(head + c.tail, back);
        EXPECT_EQ(!hand2.empty(), c.handFilled) << c.what;
        if (c.handFilled) {
            EXPECT_EQ(hand2.item, IT_IRON_SWORD);
            EXPECT_EQ(hand2.spellName[0], 'Z');
        }
        // The equipment stands before the hand row and has to load even if that row is missing or
        // refused.
        EXPECT_EQ(eq2.slots[SLOT_WEAPON].item, IT_STONE_SWORD) << c.what;
    }
}
