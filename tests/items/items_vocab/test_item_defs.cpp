/*
 * Pins the item tables to expected values written out by hand: sample rows from each family, the
 * fish, the tier and enchantment names and colours, and the equipment slot for each category. Rows
 * are compared through one helper that goes field by field, and the same helper checks that a
 * lookup outside the table yields a blank definition. Other tests sweep the whole table for rules
 * that hold in each row, so a newly added item is covered without being listed here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "items/equip_slot.h"
#include "items/item_defs.h"

// Both enums must stay one byte wide. An enumerator set that needs a wider underlying type stops
// the build here instead of changing the size of whatever stores these values.
static_assert(sizeof(ItemType) == 1 && sizeof(ItemCategory) == 1);

namespace {

// Compares two definitions field by field; v serves only as a label in failure messages. A field
// added to ItemDef needs a line here too, or differences in it go unnoticed by the tests that use
// this helper.
void expectSameDef(const ItemDef& got, const ItemDef& want, int v) {
    SCOPED_TRACE(testing::Message() << "item " << v);
    if (want.name == nullptr) {
        EXPECT_EQ(got.name, nullptr);
    } else {
        // A missing name ends the helper at once, since ASSERT returns from the function it stands
        // in. The remaining fields of that item are then not compared, but the caller goes on with
        // its next row.
        ASSERT_NE(got.name, nullptr);
        EXPECT_STREQ(got.name, want.name);
    }
    EXPECT_EQ(got.tier, want.tier);
    EXPECT_EQ(got.category, want.category);
    EXPECT_EQ(got.combatLevelReq, want.combatLevelReq);
    EXPECT_EQ(got.toolLevelReq, want.toolLevelReq);
    EXPECT_FLOAT_EQ(got.meleeDamage, want.meleeDamage);
    EXPECT_FLOAT_EQ(got.rangedDamage, want.rangedDamage);
    EXPECT_FLOAT_EQ(got.magicDamage, want.magicDamage);
    EXPECT_FLOAT_EQ(got.attackSpeedMult, want.attackSpeedMult);
    EXPECT_FLOAT_EQ(got.armor, want.armor);
    EXPECT_FLOAT_EQ(got.dodge, want.dodge);
    EXPECT_FLOAT_EQ(got.block, want.block);
    EXPECT_FLOAT_EQ(got.miningSpeedMult, want.miningSpeedMult);
    EXPECT_FLOAT_EQ(got.woodcuttingSpeedMult, want.woodcuttingSpeedMult);
    EXPECT_FLOAT_EQ(got.forgingQuality, want.forgingQuality);
    EXPECT_FLOAT_EQ(got.healHP, want.healHP);
    EXPECT_FLOAT_EQ(got.restoreMana, want.restoreMana);
    EXPECT_EQ(got.sprite, want.sprite);
    EXPECT_EQ(got.badge, want.badge);
}

}  // namespace

// The speed multipliers start at 1, which leaves a speed unchanged, and the additive values start
// at 0. A table row can therefore leave out what does not apply to it.
TEST(ItemDefs, DefaultsOfAnEmptyDefinition) {
    const ItemDef d{};
    EXPECT_EQ(d.name, nullptr);
    EXPECT_FLOAT_EQ(d.attackSpeedMult, 1.0f);
    EXPECT_FLOAT_EQ(d.miningSpeedMult, 1.0f);
    EXPECT_FLOAT_EQ(d.woodcuttingSpeedMult, 1.0f);
    // The five values are checked through their sum, so a single non-zero default among them makes
    // it fail.
    EXPECT_FLOAT_EQ(d.meleeDamage + d.armor + d.dodge + d.healHP + d.forgingQuality, 0.0f);
    EXPECT_EQ(d.sprite, 0);
    EXPECT_EQ(d.category, CAT_NONE);
}

// A few rows of every family, written out in full.
TEST(ItemDefs, RowsOfEachFamily) {
    // The expected definitions name only the fields that differ from the defaults, and the rest
    // are compared as well. The wood shield row, for example, also demands tier 0, armor 0 and a
    // mining multiplier of 1. Designated initializers must follow the order in which ItemDef
    // declares its fields, or the row does not compile.
    struct Row { int v; ItemDef d; };
    const Row rows[] = {
        {IT_NONE, {.name = "NONE"}},
        {IT_STONE_SWORD, {.name = "STONE SWORD", .tier = 1, .category = CAT_SWORD, .meleeDamage = 3, .sprite = 195}},
        {IT_GOLD_SWORD, {.name = "GOLD SWORD", .tier = 3, .category = CAT_SWORD, .combatLevelReq = 20, .meleeDamage = 8,
                         .attackSpeedMult = 1.1f, .sprite = 203}},
        {IT_RUNITE_SWORD, {.name = "RUNITE SWORD", .tier = 6, .category = CAT_SWORD, .combatLevelReq = 80,
                           .meleeDamage = 35, .attackSpeedMult = 1.05f, .sprite = 215}},
        {IT_ADAMANTITE_SWD, {.name = "ADAMANTITE SWD", .tier = 5, .category = CAT_SWORD, .combatLevelReq = 60,
                             .meleeDamage = 22, .sprite = 211}},
        {IT_STONE_PICKAXE, {.name = "STONE PICKAXE", .tier = 1, .category = CAT_PICKAXE, .toolLevelReq = 1,
                            .meleeDamage = 1, .miningSpeedMult = 1.3f, .sprite = 192}},
        {IT_GOLD_PICKAXE, {.name = "GOLD PICKAXE", .tier = 3, .category = CAT_PICKAXE, .toolLevelReq = 20,
                           .meleeDamage = 1, .miningSpeedMult = 1.5f, .sprite = 200}},
        {IT_ADAMANTITE_AXE, {.name = "ADAMANTITE AXE", .tier = 5, .category = CAT_AXE, .toolLevelReq = 60,
                             .meleeDamage = 2, .woodcuttingSpeedMult = 2.5f, .sprite = 209}},
        {IT_RUNITE_SHOVEL, {.name = "RUNITE SHOVEL", .tier = 6, .category = CAT_SHOVEL, .toolLevelReq = 80,
                            .meleeDamage = 1, .miningSpeedMult = 2.8f, .sprite = 214}},
        {IT_BOW, {.name = "BOW", .category = CAT_BOW, .combatLevelReq = 10, .rangedDamage = 8, .sprite = 216}},
        {IT_ARROW, {.name = "ARROW", .category = CAT_MISC, .rangedDamage = 2, .sprite = 219}},
        {IT_NPC_WAND, {.name = "NPC WAND", .category = CAT_WAND, .combatLevelReq = 25, .magicDamage = 14,
                       .attackSpeedMult = 1.1f, .sprite = 341}},
        {IT_IRON_HELMET, {.name = "IRON HELMET", .tier = 2, .category = CAT_HELMET, .combatLevelReq = 10, .armor = 3,
                          .block = 0.01f, .sprite = 225}},
        {IT_RUNITE_CHEST, {.name = "RUNITE CHEST", .tier = 6, .category = CAT_CHEST, .combatLevelReq = 80, .armor = 48,
                           .block = 0.06f, .sprite = 242}},
        {IT_ADAMANTITE_LEGS, {.name = "ADAMANTITE LEGS", .tier = 5, .category = CAT_LEGGINGS, .combatLevelReq = 60,
                              .armor = 21, .block = 0.04f, .sprite = 239}},
        {IT_MITHRIL_BOOTS, {.name = "MITHRIL BOOTS", .tier = 4, .category = CAT_BOOTS, .combatLevelReq = 40, .armor = 4,
                            .dodge = 0.03f, .sprite = 236}},
        {IT_WOOD_SHIELD, {.name = "WOOD SHIELD", .category = CAT_SHIELD, .sprite = 246}},
        {IT_MITHRIL_SHIELD, {.name = "MITHRIL SHIELD", .tier = 4, .category = CAT_SHIELD, .combatLevelReq = 40,
                             .armor = 3, .sprite = 249}},
        {IT_THIEF_GLOVES, {.name = "THIEF GLOVES", .tier = 4, .category = CAT_GLOVES, .combatLevelReq = 8,
                           .meleeDamage = 1, .attackSpeedMult = 1.05f, .armor = 1, .dodge = 0.04f, .block = 0.06f,
                           .sprite = 245, .badge = 4}},
        {IT_GENERIC_HAMMER, {.name = "GENERIC HAMMER", .category = CAT_HAMMER, .toolLevelReq = 5, .meleeDamage = 2,
                             .sprite = 323}},
        {IT_MYTHIC_HAMMER, {.name = "MYTHIC HAMMER", .tier = 6, .category = CAT_HAMMER, .toolLevelReq = 90,
                            .meleeDamage = 14, .forgingQuality = 0.65f, .sprite = 329}},
        {IT_COPPER_INGOT, {.name = "COPPER INGOT", .category = CAT_MATERIAL, .sprite = 332}},
        {IT_RUNITE_INGOT, {.name = "RUNITE INGOT", .tier = 6, .category = CAT_MATERIAL, .sprite = 336}},
        {IT_DRAGON_HIDE, {.name = "DRAGON HIDE", .tier = 6, .category = CAT_MATERIAL, .sprite = 338, .badge = 8}},
        {IT_WINGS, {.name = "WINGS", .category = CAT_BACK, .sprite = 339}},
        {IT_VENOMSPIKE_HERB, {.name = "VENOMSPIKE HERB", .category = CAT_HERB, .sprite = 375}},
        {IT_MUSHROOM, {.name = "MUSHROOM", .category = CAT_CONSUMABLE, .healHP = 8, .restoreMana = 3, .sprite = 224}},
        {IT_REGEN_POTION, {.name = "REGEN POTION", .category = CAT_CONSUMABLE, .healHP = 2, .sprite = 358}},
        {IT_FIRE_POTION, {.name = "FIRE POTION", .category = CAT_CONSUMABLE, .sprite = 357, .badge = 2}},
        {IT_COIN, {.name = "COIN", .category = CAT_MISC, .sprite = 222}},
        {IT_COMET_GEM, {.name = "COMET GEM", .category = CAT_MATERIAL, .sprite = 367}},
        {IT_POWER_HAT, {.name = "POWER HAT", .category = CAT_HAT, .armor = 2, .sprite = 362}},
        {IT_TORNADO_WAND, {.name = "TORNADO WAND", .category = CAT_WAND, .magicDamage = 5, .sprite = 377}},
        {IT_FUNNEL_WAND, {.name = "FUNNEL WAND", .tier = 6, .category = CAT_WAND, .combatLevelReq = 70,
                          .magicDamage = 25, .sprite = 377}},
        {IT_GREATER_WAND, {.name = "GREATER WAND", .tier = 4, .category = CAT_WAND, .combatLevelReq = 25,
                           .magicDamage = 5.5f, .sprite = 381}},
        {IT_WATER_BUCKET, {.name = "WATER BUCKET", .category = CAT_MISC, .sprite = 271}},
        {IT_HOE, {.name = "HOE", .category = CAT_MISC, .miningSpeedMult = 1.2f, .sprite = 384}},
        {IT_POTATO_SEEDS, {.name = "POTATO SEEDS", .category = CAT_MATERIAL, .sprite = 387}},
        {IT_COOKED_FISH, {.name = "COOKED FISH", .category = CAT_CONSUMABLE, .healHP = 15, .sprite = 389}},
        {IT_PERCH, {.name = "Perch"}},
        {IT_DRAGON_EEL, {.name = "Dragon Eel"}},
        {IT_UNUSED_149, {}},
        {IT_COOKED_MEAT, {.name = "COOKED MEAT", .category = CAT_CONSUMABLE, .healHP = 12, .sprite = 390}},
        {IT_RUBBER_CHICKEN, {.name = "RUBBER CHICKEN", .category = CAT_MISC, .sprite = 393, .badge = 1}},
        {IT_KRAKEN_INK, {.name = "KRAKEN INK", .category = CAT_MATERIAL, .sprite = 367}},
        {IT_COFFEE_BEANS, {.name = "COFFEE BEANS", .category = CAT_MATERIAL, .woodcuttingSpeedMult = 99,
                           .sprite = 396}},
        {IT_COFFEE_HOT, {.name = "COFFEE (HOT)", .category = CAT_CONSUMABLE, .healHP = 5, .sprite = 398}},
        {IT_DIVING_HELMET, {.name = "DIVING HELMET", .tier = 4, .category = CAT_HELMET, .combatLevelReq = 4,
                            .sprite = 401}},
        {IT_OXYGEN_TANK, {.name = "OXYGEN TANK", .tier = 4, .category = CAT_BACK, .combatLevelReq = 3, .sprite = 402}},
        {IT_FLIPPER_BOOTS, {.name = "FLIPPER BOOTS", .tier = 3, .category = CAT_BOOTS, .combatLevelReq = 2,
                            .sprite = 403}},
        {IT_TERRITORY_GATE, {.name = "TERRITORY GATE", .category = CAT_MISC, .sprite = 394}},
    };
    // The item value is the index into the table, so a row inserted or dropped in the wrong place
    // shows up here as a mismatch in the rows after it.
    for (const Row& r : rows) expectSameDef(ITEM_DEFS[r.v], r.d, r.v);
}

TEST(ItemDefs, FishAreNamedBySpeciesAndCarryNothingElse) {
    const char* const species[] = {"Perch", "Salmon",    "Catfish",    "Bass",       "Trout",       "Clownfish",
                                   "Tuna",  "Swordfish", "Anglerfish", "Pufferfish", "Golden Carp", "Dragon Eel"};
    // Both ends of the range count, hence the + 1. The assertion comes first because the loop
    // below relies on twelve consecutive values matching the twelve names in order.
    ASSERT_EQ(LAST_FISH_ITEM - FIRST_FISH_ITEM + 1, 12);
    // Everything but the name must be at its default, including sprite 0 and no category. The
    // label in a failure is the position in the species list, 0 to 11, not the item value.
    for (int i = 0; i < 12; ++i) expectSameDef(ITEM_DEFS[FIRST_FISH_ITEM + i], ItemDef{.name = species[i]}, i);
}

// Lookups never read past the table, whatever value a save file or packet holds.
TEST(ItemDefs, LookupOfUnnamedAndOutOfRangeValues) {
    // 149 is a real row that was left blank, while the others probe beyond the table: 255 and 256
    // lie on either side of what a byte can hold, and the negative values would index before the
    // first row if only the upper bound were tested.
    for (int v : {149, 177, 255, 256, -1, INT_MIN, INT_MAX}) {
        expectSameDef(itemDef(v), ItemDef{}, v);
        // The blank definition has a null name, but itemName gives an empty string in its place,
        // so callers can print the result without a check.
        EXPECT_STREQ(itemName(v), "") << v;
    }
    // Compares addresses, not contents: a valid lookup refers to the table row itself and makes no
    // copy.
    EXPECT_EQ(&itemDef(IT_TERRITORY_GATE), &ITEM_DEFS[IT_TERRITORY_GATE]);
    EXPECT_STREQ(itemName(IT_PERCH), "Perch");
    // The raw number 150 must still mean cooked meat. The unused value 149 keeps its place before
    // it; removing that row would shift the later items down by one.
    EXPECT_STREQ(itemName(static_cast<ItemType>(150)), "COOKED MEAT");
    EXPECT_STREQ(itemName(IT_NONE), "NONE");
}

TEST(ItemDefs, EveryRowIsConsistent) {
    for (int v = 0; v < ITEM_TYPE_COUNT; ++v) {
        const ItemDef& d = ITEM_DEFS[v];
        EXPECT_LT(d.tier, TIER_COUNT) << v;
        EXPECT_LT(d.category, ITEM_CATEGORY_COUNT) << v;
        // A badge may use the low four bits only. The values 1, 2, 4 and 8 pass, whereas 16 leaves
        // a bit standing after the mask and fails.
        EXPECT_EQ(d.badge & ~0x0F, 0) << v;
        // The equality works both ways: 149 must have no name, and no other row may lack one.
        EXPECT_EQ(d.name == nullptr, v == IT_UNUSED_149) << v;
    }
}

TEST(ItemDefs, TiersAndEnchantments) {
    const char* const tiers[] = {"", "STONE", "IRON", "GOLD", "MITHRIL", "ADAMANTITE", "RUNITE"};
    // Tier 0 has an empty name, so an item without a tier adds no word of its own.
    for (int t = 0; t < TIER_COUNT; ++t) EXPECT_STREQ(TIER_NAMES[t], tiers[t]);
    // The first index is the tier and the second the colour channel. One channel is sampled from
    // the first, a middle and the last tier, enough to notice rows that have been shifted.
    EXPECT_FLOAT_EQ(TIER_COLORS[0][0], 0.7f);
    EXPECT_FLOAT_EQ(TIER_COLORS[3][1], 0.85f);
    EXPECT_FLOAT_EQ(TIER_COLORS[6][2], 0.9f);
    const char* const kinds[] = {"None", "Sharp", "Swift", "Fortify", "Radiant", "Venom"};
    for (int k = 0; k < ENCHANT_TYPE_COUNT; ++k) EXPECT_STREQ(ENCHANT_TYPE_NAMES[k], kinds[k]);
    // The loop above compares by position alone. This line ties the enumerator to its name, so
    // reordering the enum without the name table fails here.
    EXPECT_STREQ(ENCHANT_TYPE_NAMES[ENCHANT_VENOM], "Venom");
    EXPECT_FLOAT_EQ(ENCHANT_TYPE_COLORS[ENCHANT_FORTIFY][1], 0.5f);
    EXPECT_FLOAT_EQ(ENCHANT_TYPE_COLORS[ENCHANT_VENOM][1], 0.1f);
}

TEST(EquipSlots, CategoryDecidesTheSlot) {
    // Indexed by category number, so the order has to follow the enum. Categories 1 to 7 all go to
    // the weapon slot, 8 and 14 share the head slot, and 0 and 16 to 19 cannot be worn. A new
    // category needs its own entry at the matching position.
    const EquipSlot want[ITEM_CATEGORY_COUNT] = {
        SLOT_NONE,   SLOT_WEAPON, SLOT_WEAPON, SLOT_WEAPON, SLOT_WEAPON, SLOT_WEAPON,   SLOT_WEAPON,
        SLOT_WEAPON, SLOT_HEAD,   SLOT_CHEST,  SLOT_LEGS,   SLOT_FEET,   SLOT_HANDS,    SLOT_BACK,
        SLOT_HEAD,   SLOT_OFF_HAND, SLOT_NONE, SLOT_NONE,   SLOT_NONE,   SLOT_NONE,
    };
    for (int c = 0; c < ITEM_CATEGORY_COUNT; ++c) EXPECT_EQ(equipSlotFor(c), want[c]) << c;
    // The categories run from 0 to 19, so 20 is the first value past the end. Numbers outside the
    // range give no slot instead of reading beyond the table.
    for (int c : {-1, 20, 255, INT_MAX}) EXPECT_EQ(equipSlotFor(c), SLOT_NONE) << c;

    const char* const names[] = {"HEAD", "CHEST", "LEGS", "FEET", "HANDS", "WEAPON", "OFF-HAND", "BACK"};
    for (int s = 0; s < EQUIP_SLOT_COUNT; ++s) EXPECT_STREQ(SLOT_NAMES[s], names[s]);
    // These go from a real item through its category to a slot, which also catches an item filed
    // under the wrong category. The hat lands in the head slot, so it competes with helmets for
    // the same place.
    EXPECT_EQ(equipSlotFor(ITEM_DEFS[IT_OXYGEN_TANK].category), SLOT_BACK);
    EXPECT_EQ(equipSlotFor(ITEM_DEFS[IT_RUNNER_HAT].category), SLOT_HEAD);
    EXPECT_EQ(equipSlotFor(ITEM_DEFS[IT_WOOD_SHIELD].category), SLOT_OFF_HAND);
}
