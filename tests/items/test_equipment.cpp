// What worn items add to the stats, and the equipment tab.
#include <gtest/gtest.h>

#include "items/equipment.h"
#include "items/player.h"
#include "ui/items/equipment_panel.h"

namespace {
// Builds a stack of exactly one item. The count matters: a slot whose count is 0 adds nothing to
// the stats, as the last table case shows, so a helper that left it out would make the other cases
// pass or fail for the wrong reason.
ItemInstance worn(ItemType it, int upgrade = 0) {
    ItemInstance i;
    i.item = it;
    i.count = 1;
    i.upgradeLevel = upgrade;
    return i;
}
}  // namespace

TEST(Equipment, ApplyToStatsTable) {
    struct Case {
        const char* what;
        void (*setup)(EquipmentManager&);
        // A pointer to member lets one loop check a different stat in each case.
        float PlayerStats::*field;
        float value;
    };
    const Case cases[] = {
        {"upgraded iron sword", [](EquipmentManager& e) { e.slots[SLOT_WEAPON] = worn(IT_IRON_SWORD, 2); },
         &PlayerStats::meleeDamage, 1 + 1.44f},
        {"sharp 3, a second sharp ignored",
         [](EquipmentManager& e) {
             e.slots[SLOT_HANDS] = worn(IT_GLOVES);
             e.slots[SLOT_HANDS].enchants[0] = {ENCHANT_SHARP, 3};
             // Only the level 3 enchant may count: the expected bonus is 0.45, and the level 5 one
             // would push it higher.
             e.slots[SLOT_HANDS].enchants[1] = {ENCHANT_SHARP, 5};
         },
         &PlayerStats::magicDamage, 1 + 0.45f},
        {"five gloves add their block",
         [](EquipmentManager& e) {
             for (int s : {0, 1, 2, 3, 4}) e.slots[s] = worn(IT_THIEF_GLOVES);
         },
         &PlayerStats::block, 0.3f},
        {"pickaxe multiplies mining", [](EquipmentManager& e) { e.slots[SLOT_WEAPON] = worn(IT_STONE_PICKAXE); },
         &PlayerStats::miningSpeed, 1.3f},
        {"a sword leaves mining alone", [](EquipmentManager& e) { e.slots[SLOT_WEAPON] = worn(IT_STONE_SWORD); },
         &PlayerStats::miningSpeed, 1.0f},
        {"an empty count contributes nothing",
         [](EquipmentManager& e) {
             e.slots[SLOT_CHEST] = worn(IT_RUNITE_CHEST);
             // The item id stays set here, so this shows that the count alone decides whether a
             // slot is worn.
             e.slots[SLOT_CHEST].count = 0;
         },
         &PlayerStats::armor, 0.0f},
    };
    for (const Case& c : cases) {
        EquipmentManager e;
        c.setup(e);
        PlayerStats s;
        e.applyToStats(s);
        EXPECT_NEAR(s.*c.field, c.value, 1e-5) << c.what;
    }
    EquipmentManager five;
    PlayerStats s;
    // Starting from 0.15, the five gloves' 0.3 would give 0.45. The expected 0.4 shows that block
    // is capped on the total, not on what the gear adds.
    s.block = 0.15f;
    for (int slot = 0; slot < 5; ++slot) five.slots[slot] = worn(IT_THIEF_GLOVES);
    five.applyToStats(s);
    EXPECT_FLOAT_EQ(s.block, 0.4f);
}

TEST(Equipment, PanelHoverNamesTheSlot) {
    EquipmentManager e;
    std::vector<float> shapes, icons;
    const float h = 400;
    const glm::vec2 head = equipSlotBoxOffset(SLOT_HEAD, h);
    Player p;
    // The mouse is put 5 pixels inside the head box. Its y is subtracted from the window height of
    // 720 because the panel's offsets run from the opposite edge.
    drawEquipmentPanel(e, shapes, icons, 10, 20, 652, h, p, 10 + head.x + 5, 720 - (20 + head.y + 5), 652, 720);
    EXPECT_EQ(e.hoverText, "HEAD");
    EXPECT_TRUE(icons.empty());
    e.slots[SLOT_HEAD] = worn(IT_IRON_HELMET);
    e.atlas.entries.push_back({225, 0});
    drawEquipmentPanel(e, shapes, icons, 10, 20, 652, h, p, 10 + head.x + 5, 720 - (20 + head.y + 5), 652, 720);
    EXPECT_EQ(e.hoverText, "IRON HELMET");
    // The first draw left the icon buffer empty, so all 48 floats come from the one worn helmet.
    EXPECT_EQ(icons.size(), 48u);
}
