// An item made better at the anvil and the enchanting table keeps all of it
// through the cursor, the equipment and the player file.
#include <gtest/gtest.h>

#include <cstring>

#include "core/game_globals.h"
#include "items/equipment.h"
#include "items/player.h"
#include "items/player_file.h"
#include "items/stations/anvil.h"
#include "items/stations/enchant_table.h"
#include "items_helpers.h"

namespace {

// One player's full set of belongings. A test that saves one Kit and loads into another can
// compare the two, as they share no objects.
struct Kit {
    Player player;
    Inventory hotbar;
    PlayerInventory bag;
    EquipmentManager equipment;
    // The bag reaches the hotbar through a pointer, here to the hotbar of the same Kit.
    Kit() { bag.hotbar = &hotbar; }
    // The returned pointers lead into this Kit, so they may be used only while it lives. The same
    // targets serve for writing the file and for reading it.
    PlayerFileTargets targets() {
        PlayerFileTargets t;
        t.player = &player;
        t.hotbar = &hotbar;
        t.bag = &bag;
        t.equipment = &equipment;
        return t;
    }
};

// Starts from default stats and adds the equipment alone, so two results differ only through what
// is worn.
PlayerStats statsWith(const EquipmentManager& e) {
    PlayerStats s;
    e.applyToStats(s);
    return s;
}

}  // namespace

TEST(StationRoundTrip, ImbuedUpgradedEnchantedSwordSurvivesSaveAndLoad) {
    Kit a;
    // The global points at a player local to this test, so it has to be cleared before the test
    // ends.
    g_player = &a.player;
    a.player.level[FORGING] = 2000;
    PlayerInventory& inv = a.bag;
    inv.openAnvil();
    // Puts a stack on the cursor and clicks it into a slot. Whatever the cursor held before is
    // overwritten, so anything worth keeping must be taken off it first.
    auto put = [&](AnvilSlot w, ItemStack s) {
        inv.cursor = s;
        anvilSlotClick(inv, w);
    };
    put(AnvilSlot::Item, items(IT_MITHRIL_SWORD, 1));
    put(AnvilSlot::Hammer, items(IT_RARE_HAMMER, 1));
    put(AnvilSlot::Gem, items(IT_ENCHANT_SCROLL, 1));
    // Each of the two applications with a scroll adds one upgrade level, which gives the 2 checked
    // below. The hammer is set once and serves all three applications.
    anvilApply(inv);
    put(AnvilSlot::Gem, items(IT_ENCHANT_SCROLL, 1));
    anvilApply(inv);
    // The chosen row decides which bit is set: row 3 shows up below as imbueBits 1 << 3.
    inv.anvilImbueRow = 3;  // Sharpness
    put(AnvilSlot::Gem, items(IT_RUBY, 1));
    anvilApply(inv);
    // The steps after this build on the finished imbue, so the test stops here if it failed.
    ASSERT_EQ(inv.anvilStatus, "Applied: Sharpness!");
    // The cursor must be empty for the next click to pick the sword up.
    inv.cursor.clear();
    anvilSlotClick(inv, AnvilSlot::Item);  // off the anvil

    inv.openSpellForge();
    // The sword is still on the cursor from the anvil, so this click sets it down; the same call
    // with an empty cursor takes it back later.
    enchantItemClick(inv, 0);  // onto the table
    inv.cursor = items(IT_DIAMOND, 1);
    enchantSocketClick(inv, 3);
    enchantApply(inv);
    ASSERT_EQ(inv.forgeStatus, "1 enchantment applied!");
    enchantItemClick(inv, 0);  // off the table
    g_player = nullptr;

    // Equipped from the cursor, as the character screen does.
    a.equipment.slots[SLOT_WEAPON] = instanceOf(inv.cursor);
    inv.cursor.clear();
    // A copy, taken as the reference for what the loaded sword must show.
    const ItemInstance sword = a.equipment.slots[SLOT_WEAPON];
    EXPECT_EQ(sword.upgradeLevel, 2);
    EXPECT_EQ(sword.imbueBits, 1u << 3);
    // The diamond went into socket 3, but its enchantment is stored as the first entry.
    EXPECT_EQ(sword.enchants[0], (Enchant{ENCHANT_RADIANT, 2}));

    // A fresh Kit, so the sword found in it can only have come from the file text.
    Kit b;
    parsePlayerFile(formatPlayerFile(a.targets()), b.targets());
    const ItemInstance& back = b.equipment.slots[SLOT_WEAPON];
    EXPECT_EQ(back.item, IT_MITHRIL_SWORD);
    EXPECT_EQ(back.upgradeLevel, sword.upgradeLevel);
    EXPECT_EQ(back.imbueBits, sword.imbueBits);
    for (int i = 0; i < MAX_ENCHANTS; ++i) EXPECT_EQ(back.enchants[i], sword.enchants[i]);

    const PlayerStats x = statsWith(a.equipment), y = statsWith(b.equipment);
    EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0);
    // The upgrades count for something: a bare sword gives other stats.
    EquipmentManager bare;
    bare.slots[SLOT_WEAPON].item = IT_MITHRIL_SWORD;
    bare.slots[SLOT_WEAPON].count = 1;
    EXPECT_NE(statsWith(bare).meleeDamage, x.meleeDamage);
}

// A loot badge stays on an item set on a station and given back, whether it
// is picked up again or returned to the bag when the station closes.
TEST(StationRoundTrip, AnItemSetOnAStationComesBackWithItsBadge) {
    // put moves the cursor's item onto a station and back returns it, either to the cursor or to
    // the bag.
    struct Case {
        const char* what;
        void (*put)(PlayerInventory&);
        void (*back)(PlayerInventory&);
    };
    const Case cases[] = {
        {"anvil, picked up", [](PlayerInventory& inv) { inv.openAnvil(); anvilSlotClick(inv, AnvilSlot::Item); },
         [](PlayerInventory& inv) { anvilSlotClick(inv, AnvilSlot::Item); }},
        {"anvil, closed", [](PlayerInventory& inv) { inv.openAnvil(); anvilSlotClick(inv, AnvilSlot::Item); },
         [](PlayerInventory& inv) { inv.closeAnvil(); }},
        {"anvil gem slot, closed", [](PlayerInventory& inv) { inv.openAnvil(); anvilSlotClick(inv, AnvilSlot::Gem); },
         [](PlayerInventory& inv) { inv.closeAnvil(); }},
        {"enchanting table, picked up", [](PlayerInventory& inv) { inv.openSpellForge(); enchantItemClick(inv, 0); },
         [](PlayerInventory& inv) { enchantItemClick(inv, 0); }},
        {"enchanting table, closed", [](PlayerInventory& inv) { inv.openSpellForge(); enchantItemClick(inv, 0); },
         [](PlayerInventory& inv) { inv.returnEnchantTable(); }},
        {"crafting table, closed",
         [](PlayerInventory& inv) {
             // The grid has no click step here: swapping with an empty cell sets the item down and
             // leaves the cursor empty.
             inv.openCraftingTable();
             std::swap(inv.cursor, inv.craftGrid[4]);
         },
         [](PlayerInventory& inv) { inv.closeCraftingTable(); }},
    };
    Player player;
    player.level[FORGING] = 2000;
    g_player = &player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInventory inv;
        // The case's name picks the item: a ruby where it contains "gem", otherwise a sword.
        // Renaming a case can therefore change what it tests.
        ItemStack loot = items(std::strstr(c.what, "gem") ? IT_RUBY : IT_MITHRIL_SWORD, 1);
        loot.badge = 4;
        inv.cursor = loot;
        c.put(inv);
        // Makes sure the item really left the cursor. If the station had refused it, the search
        // below would find the untouched stack and prove nothing.
        ASSERT_TRUE(inv.cursor.empty());
        c.back(inv);
        // A picked-up item ends on the cursor and a returned one in the bag, so both places are
        // searched.
        const ItemStack* found = !inv.cursor.empty() ? &inv.cursor : nullptr;
        for (const BagSlot& s : inv.bag)
            if (!s.empty()) found = &s;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->item, loot.item);
        EXPECT_EQ(found->badge, 4);
    }
    g_player = nullptr;
}
