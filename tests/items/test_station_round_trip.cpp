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

struct Kit {
    Player player;
    Inventory hotbar;
    PlayerInventory bag;
    EquipmentManager equipment;
    Kit() { bag.hotbar = &hotbar; }
    PlayerFileTargets targets() {
        PlayerFileTargets t;
        t.player = &player;
        t.hotbar = &hotbar;
        t.bag = &bag;
        t.equipment = &equipment;
        return t;
    }
};

PlayerStats statsWith(const EquipmentManager& e) {
    PlayerStats s;
    e.applyToStats(s);
    return s;
}

}  // namespace

TEST(StationRoundTrip, ImbuedUpgradedEnchantedSwordSurvivesSaveAndLoad) {
    Kit a;
    g_player = &a.player;
    a.player.level[FORGING] = 2000;
    PlayerInventory& inv = a.bag;
    inv.openAnvil();
    auto put = [&](AnvilSlot w, ItemStack s) {
        inv.cursor = s;
        anvilSlotClick(inv, w);
    };
    put(AnvilSlot::Item, items(IT_MITHRIL_SWORD, 1));
    put(AnvilSlot::Hammer, items(IT_RARE_HAMMER, 1));
    put(AnvilSlot::Gem, items(IT_ENCHANT_SCROLL, 1));
    anvilApply(inv);
    put(AnvilSlot::Gem, items(IT_ENCHANT_SCROLL, 1));
    anvilApply(inv);
    inv.anvilImbueRow = 3;  // Sharpness
    put(AnvilSlot::Gem, items(IT_RUBY, 1));
    anvilApply(inv);
    ASSERT_EQ(inv.anvilStatus, "Applied: Sharpness!");
    inv.cursor.clear();
    anvilSlotClick(inv, AnvilSlot::Item);  // off the anvil

    inv.openSpellForge();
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
    const ItemInstance sword = a.equipment.slots[SLOT_WEAPON];
    EXPECT_EQ(sword.upgradeLevel, 2);
    EXPECT_EQ(sword.imbueBits, 1u << 3);
    EXPECT_EQ(sword.enchants[0], (Enchant{ENCHANT_RADIANT, 2}));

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
