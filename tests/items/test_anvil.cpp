// The anvil: tier gates, hammer capacity, enchant scrolls, wand sockets, and
// items that keep their upgrades when they leave it.
#include <gtest/gtest.h>

#include <cstring>

#include "core/game_globals.h"
#include "items/player.h"
#include "items/stations/anvil.h"
#include "items_helpers.h"

namespace {

// An open anvil with a player skilled enough for the tiers used here. The constructor points
// g_player at its own player and the destructor clears it, so the global does not outlive the
// fixture. The roll is set again for each new Anvil, which undoes a roll that an earlier test
// changed.
struct Anvil {
    Inventory hotbar;
    PlayerInventory inv;
    Player player;
    Anvil() {
        inv.hotbar = &hotbar;
        inv.openAnvil();
        g_player = &player;
        player.level[FORGING] = 2000;
        g_anvilRoll = [] { return 50; };
    }
    ~Anvil() { g_player = nullptr; }
    // Overwrites whatever the cursor held, then clicks the slot. An accepted stack leaves the
    // cursor; a refused one stays on it, which the tests use to tell the two apart.
    void put(AnvilSlot w, ItemStack s) {
        inv.cursor = s;
        anvilSlotClick(inv, w);
    }
};

}  // namespace

TEST(Anvil, TierGate) {
    const struct {
        int level;
        bool accepted;
    } cases[] = {{499, false}, {500, true}};
    // The two rows sit on either side of the gate: 499 leaves the sword on the cursor with a
    // message, 500 moves it to the anvil.
    for (const auto& c : cases) {
        Anvil a;
        a.player.level[FORGING] = c.level;
        a.put(AnvilSlot::Item, items(IT_MITHRIL_SWORD, 1));
        EXPECT_EQ(a.inv.anvilItem.filled(), c.accepted) << c.level;
        EXPECT_EQ(a.inv.cursor.empty(), c.accepted) << c.level;
        if (!c.accepted) EXPECT_EQ(a.inv.anvilStatus, "Requires Forging level 500 to imbue this tier");
    }
}

TEST(Anvil, RareHammerStopsAtTwoImbues) {
    Anvil a;
    a.put(AnvilSlot::Item, items(IT_IRON_SWORD, 1));
    a.put(AnvilSlot::Hammer, items(IT_RARE_HAMMER, 1));
    const char* expect[] = {"Applied: Poison!", "Applied: Flame!", "Upgrade hammer for more imbues!"};
    // Rows 0 and 1 use up the rare hammer's two imbues and set bits 0 and 1, hence imbueBits 3.
    // Row 2 is refused and must cost neither the gem nor a bit.
    for (int row = 0; row < 3; ++row) {
        a.inv.anvilImbueRow = row;
        a.put(AnvilSlot::Gem, items(IT_RUBY, 1));
        anvilApply(a.inv);
        EXPECT_EQ(a.inv.anvilStatus, expect[row]);
    }
    EXPECT_EQ(a.inv.anvilItem.imbueBits, 3u);
    EXPECT_EQ(a.inv.anvilGem.item, IT_RUBY);  // the refused gem stays
    // The wrong gem for a row.
    a.inv.anvilImbueRow = 7;  // Thorns takes an EMERALD
    // The ruby left by the refusal is tried on a row that wants another gem. The hammer is still
    // used up, so this message also shows that the gem is checked before the hammer's capacity.
    anvilApply(a.inv);
    EXPECT_EQ(a.inv.anvilStatus, "Wrong gem for this imbue!");
}

TEST(Anvil, ScrollsGiveOneToFiveThenRefuse) {
    Anvil a;
    a.put(AnvilSlot::Item, items(IT_IRON_SWORD, 1));
    const char* expect[] = {"Enchanted! +I",  "Enchanted! +II", "Enchanted! +III",
                            "Enchanted! +IV", "Enchanted! +V",  "Item already at max enchant (+5)!"};
    // No hammer is placed: scrolls do not need one. The sixth scroll meets the limit of five and
    // stays in its slot.
    for (const char* e : expect) {
        a.put(AnvilSlot::Gem, items(IT_ENCHANT_SCROLL, 1));
        anvilApply(a.inv);
        EXPECT_EQ(a.inv.anvilStatus, e);
    }
    EXPECT_EQ(a.inv.anvilItem.upgradeLevel, 5);
    EXPECT_EQ(a.inv.anvilGem.item, IT_ENCHANT_SCROLL);
}

TEST(Anvil, WandSockets) {
    Anvil a;
    a.put(AnvilSlot::Item, items(IT_LEGENDARY_WAND, 1));
    // The name lists the gems in the order they went in, so changing this order changes the
    // expected text. Four fill the legendary wand and the amethyst is refused.
    for (ItemType g : {IT_RUBY, IT_EMERALD, IT_SAPPHIRE, IT_DIAMOND}) {
        a.put(AnvilSlot::Gem, items(g, 1));
        anvilApply(a.inv);
    }
    EXPECT_STREQ(a.inv.anvilItem.spellName, "Ruby-Emerald-Sapphire-Diamond Legendary Wand");
    EXPECT_EQ(a.inv.anvilStatus, "Socketed! Ruby-Emerald-Sapphire-Diamond Legendary Wand");
    a.put(AnvilSlot::Gem, items(IT_AMETHYST, 1));
    anvilApply(a.inv);
    EXPECT_EQ(a.inv.anvilStatus, "Wand fully socketed!");

    Anvil b;
    b.put(AnvilSlot::Item, items(IT_LESSER_WAND, 1));
    b.put(AnvilSlot::Hammer, items(IT_EMERALD, 1));  // a wand needs no hammer
    EXPECT_EQ(b.inv.anvilHammer.item, IT_EMERALD);
    // With a roll of 14 the ruby makes a Comet wand, where the fixture's usual 50 gave plain
    // sockets above. After that one gem the lesser wand takes no more.
    g_anvilRoll = [] { return 14; };
    b.put(AnvilSlot::Gem, items(IT_RUBY, 1));
    anvilApply(b.inv);
    EXPECT_EQ(b.inv.anvilStatus, "* COMET SPELLBINDING! * Comet Lesser Wand");
    b.put(AnvilSlot::Gem, items(IT_RUBY, 1));
    anvilApply(b.inv);
    EXPECT_EQ(b.inv.anvilStatus, "Wand fully socketed!");
}

TEST(Anvil, ExchangeWithAStackIsRefused) {
    Anvil a;
    a.put(AnvilSlot::Gem, items(IT_EMERALD, 1));
    // An exchange would have to put the emerald on a cursor that still holds four rubies, so it is
    // refused and both sides stay as they were.
    a.put(AnvilSlot::Gem, items(IT_RUBY, 5));
    EXPECT_EQ(a.inv.anvilStatus, "Place a single item");
    EXPECT_EQ(a.inv.anvilGem.item, IT_EMERALD);
    EXPECT_EQ(a.inv.cursor.count, 5);
    // A single one exchanges.
    a.inv.cursor.count = 1;
    anvilSlotClick(a.inv, AnvilSlot::Gem);
    EXPECT_EQ(a.inv.anvilGem.item, IT_RUBY);
    EXPECT_EQ(a.inv.cursor.item, IT_EMERALD);
    EXPECT_EQ(a.inv.cursor.count, 1);
}

TEST(Anvil, ALevelledScrollKeepsItsLevelOffTheAnvil) {
    Anvil a;
    ItemStack scroll = items(IT_ENCHANT_SCROLL, 1);
    scroll.data = 3;
    a.put(AnvilSlot::Gem, scroll);
    // A plain scroll with no data is accepted in the tests above; the level in data is what gets
    // this one refused, and it must survive the refusal.
    EXPECT_EQ(a.inv.anvilStatus, "This scroll cannot go on the anvil!");
    EXPECT_FALSE(a.inv.anvilGem.filled());
    EXPECT_EQ(a.inv.cursor.data, 3);
}

TEST(Anvil, UpgradesTravelWithTheItem) {
    Anvil a;
    a.put(AnvilSlot::Item, items(IT_IRON_SWORD, 1));
    a.put(AnvilSlot::Hammer, items(IT_RARE_HAMMER, 1));
    a.put(AnvilSlot::Gem, items(IT_ENCHANT_SCROLL, 1));
    anvilApply(a.inv);
    a.inv.anvilImbueRow = 3;
    a.put(AnvilSlot::Gem, items(IT_RUBY, 1));
    anvilApply(a.inv);
    // Off the anvil onto the cursor, and back.
    a.inv.cursor.clear();
    // With an empty cursor the click picks the item up. Row 3 was imbued, so bit 3 is set, and the
    // one scroll gave upgrade level 1.
    anvilSlotClick(a.inv, AnvilSlot::Item);
    EXPECT_EQ(a.inv.cursor.upgradeLevel, 1);
    EXPECT_EQ(a.inv.cursor.imbueBits, 1u << 3);
    a.player.level[FORGING] = 2000;  // the experience above recomputed it from the bare record
    anvilSlotClick(a.inv, AnvilSlot::Item);
    EXPECT_TRUE(a.inv.cursor.empty());
    EXPECT_EQ(a.inv.anvilItem.item, IT_IRON_SWORD) << a.inv.anvilStatus;
    // Closing gives it to the bag whole.
    a.inv.closeAnvil();
    // Counting the swords matters: without it the loop would pass when no sword came back, and a
    // duplicate would go unnoticed.
    int found = 0;
    for (const BagSlot& s : a.inv.bag)
        if (s.item == IT_IRON_SWORD) {
            ++found;
            EXPECT_EQ(s.upgradeLevel, 1);
            EXPECT_EQ(s.imbueBits, 1u << 3);
        }
    EXPECT_EQ(found, 1);
    // The hammer comes back too; applying an imbue does not use it up.
    EXPECT_EQ(a.inv.countItem(IT_RARE_HAMMER), 1);
}
