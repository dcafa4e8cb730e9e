/*
 * Holds the fixed properties of the items and answers lookups by item value, with name and colour
 * tables for tiers and enchantments beside it. An item value is a plain index into the table, so
 * the order of the rows is part of the data. The table is built and its shape checked during
 * compilation, and nothing changes it afterwards. At run time itemDef does the range check and the
 * indexing, and itemName goes through it, so both accept any int. A row's tier matches an index in
 * the tier tables, and its sprite number is an id from the atlas's sprite table.
 */
#include "items/item_defs.h"

#include <iterator>

// The item table, one row per value. Rows name only the fields that differ
// from the ItemDef defaults.
constexpr ItemDef ITEM_DEFS[] = {
    /* IT_NONE */ {.name = "NONE"},
    /* IT_STONE_SWORD */ {.name = "STONE SWORD", .tier = 1, .category = CAT_SWORD, .meleeDamage = 3.0f, .sprite = 195},
    /* IT_IRON_SWORD */ {.name = "IRON SWORD", .tier = 2, .category = CAT_SWORD, .combatLevelReq = 10, .meleeDamage = 6.0f, .sprite = 199},
    /* IT_GOLD_SWORD */ {.name = "GOLD SWORD", .tier = 3, .category = CAT_SWORD, .combatLevelReq = 20, .meleeDamage = 8.0f, .attackSpeedMult = 1.1f, .sprite = 203},
    /* IT_MITHRIL_SWORD */ {.name = "MITHRIL SWORD", .tier = 4, .category = CAT_SWORD, .combatLevelReq = 40, .meleeDamage = 15.0f, .sprite = 207},
    /* IT_ADAMANTITE_SWD */ {.name = "ADAMANTITE SWD", .tier = 5, .category = CAT_SWORD, .combatLevelReq = 60, .meleeDamage = 22.0f, .sprite = 211},
    /* IT_RUNITE_SWORD */ {.name = "RUNITE SWORD", .tier = 6, .category = CAT_SWORD, .combatLevelReq = 80, .meleeDamage = 35.0f, .attackSpeedMult = 1.05f, .sprite = 215},
    /* IT_STONE_PICKAXE */ {.name = "STONE PICKAXE", .tier = 1, .category = CAT_PICKAXE, .toolLevelReq = 1, .meleeDamage = 1.0f, .miningSpeedMult = 1.3f, .sprite = 192},
    /* IT_IRON_PICKAXE */ {.name = "IRON PICKAXE", .tier = 2, .category = CAT_PICKAXE, .toolLevelReq = 10, .meleeDamage = 1.0f, .miningSpeedMult = 1.6f, .sprite = 196},
    /* IT_GOLD_PICKAXE */ {.name = "GOLD PICKAXE", .tier = 3, .category = CAT_PICKAXE, .toolLevelReq = 20, .meleeDamage = 1.0f, .miningSpeedMult = 1.5f, .sprite = 200},
    /* IT_MITHRIL_PICKAXE */ {.name = "MITHRIL PICKAXE", .tier = 4, .category = CAT_PICKAXE, .toolLevelReq = 40, .meleeDamage = 1.0f, .miningSpeedMult = 2.0f, .sprite = 204},
    /* IT_ADAMANTITE_PCK */ {.name = "ADAMANTITE PCK", .tier = 5, .category = CAT_PICKAXE, .toolLevelReq = 60, .meleeDamage = 1.0f, .miningSpeedMult = 2.5f, .sprite = 208},
    /* IT_RUNITE_PICKAXE */ {.name = "RUNITE PICKAXE", .tier = 6, .category = CAT_PICKAXE, .toolLevelReq = 80, .meleeDamage = 1.0f, .miningSpeedMult = 3.0f, .sprite = 212},
    /* IT_STONE_AXE */ {.name = "STONE AXE", .tier = 1, .category = CAT_AXE, .toolLevelReq = 1, .meleeDamage = 2.0f, .woodcuttingSpeedMult = 1.3f, .sprite = 193},
    /* IT_IRON_AXE */ {.name = "IRON AXE", .tier = 2, .category = CAT_AXE, .toolLevelReq = 10, .meleeDamage = 2.0f, .woodcuttingSpeedMult = 1.6f, .sprite = 197},
    /* IT_GOLD_AXE */ {.name = "GOLD AXE", .tier = 3, .category = CAT_AXE, .toolLevelReq = 20, .meleeDamage = 2.0f, .woodcuttingSpeedMult = 1.5f, .sprite = 201},
    /* IT_MITHRIL_AXE */ {.name = "MITHRIL AXE", .tier = 4, .category = CAT_AXE, .toolLevelReq = 40, .meleeDamage = 2.0f, .woodcuttingSpeedMult = 2.0f, .sprite = 205},
    /* IT_ADAMANTITE_AXE */ {.name = "ADAMANTITE AXE", .tier = 5, .category = CAT_AXE, .toolLevelReq = 60, .meleeDamage = 2.0f, .woodcuttingSpeedMult = 2.5f, .sprite = 209},
    /* IT_RUNITE_AXE */ {.name = "RUNITE AXE", .tier = 6, .category = CAT_AXE, .toolLevelReq = 80, .meleeDamage = 2.0f, .woodcuttingSpeedMult = 3.0f, .sprite = 213},
    /* IT_STONE_SHOVEL */ {.name = "STONE SHOVEL", .tier = 1, .category = CAT_SHOVEL, .toolLevelReq = 1, .meleeDamage = 1.0f, .miningSpeedMult = 1.2f, .sprite = 194},
    /* IT_IRON_SHOVEL */ {.name = "IRON SHOVEL", .tier = 2, .category = CAT_SHOVEL, .toolLevelReq = 10, .meleeDamage = 1.0f, .miningSpeedMult = 1.5f, .sprite = 198},
    /* IT_GOLD_SHOVEL */ {.name = "GOLD SHOVEL", .tier = 3, .category = CAT_SHOVEL, .toolLevelReq = 20, .meleeDamage = 1.0f, .miningSpeedMult = 1.4f, .sprite = 202},
    /* IT_MITHRIL_SHOVEL */ {.name = "MITHRIL SHOVEL", .tier = 4, .category = CAT_SHOVEL, .toolLevelReq = 40, .meleeDamage = 1.0f, .miningSpeedMult = 1.8f, .sprite = 206},
    /* IT_ADAMANTITE_SHV */ {.name = "ADAMANTITE SHV", .tier = 5, .category = CAT_SHOVEL, .toolLevelReq = 60, .meleeDamage = 1.0f, .miningSpeedMult = 2.2f, .sprite = 210},
    /* IT_RUNITE_SHOVEL */ {.name = "RUNITE SHOVEL", .tier = 6, .category = CAT_SHOVEL, .toolLevelReq = 80, .meleeDamage = 1.0f, .miningSpeedMult = 2.8f, .sprite = 214},
    /* IT_BOW */ {.name = "BOW", .category = CAT_BOW, .combatLevelReq = 10, .rangedDamage = 8.0f, .sprite = 216},
    /* IT_ARROW */ {.name = "ARROW", .category = CAT_MISC, .rangedDamage = 2.0f, .sprite = 219},
    /* IT_MAGIC_WAND */ {.name = "MAGIC WAND", .category = CAT_WAND, .combatLevelReq = 15, .magicDamage = 10.0f, .attackSpeedMult = 1.05f, .sprite = 340},
    /* IT_NPC_WAND */ {.name = "NPC WAND", .category = CAT_WAND, .combatLevelReq = 25, .magicDamage = 14.0f, .attackSpeedMult = 1.1f, .sprite = 341},
    /* IT_IRON_HELMET */ {.name = "IRON HELMET", .tier = 2, .category = CAT_HELMET, .combatLevelReq = 10, .armor = 3.0f, .block = 0.01f, .sprite = 225},
    /* IT_GOLD_HELMET */ {.name = "GOLD HELMET", .tier = 3, .category = CAT_HELMET, .combatLevelReq = 20, .armor = 4.0f, .block = 0.02f, .sprite = 229},
    /* IT_MITHRIL_HELMET */ {.name = "MITHRIL HELMET", .tier = 4, .category = CAT_HELMET, .combatLevelReq = 40, .armor = 8.0f, .block = 0.03f, .sprite = 233},
    /* IT_ADAMANTITE_HELM */ {.name = "ADAMANTITE HELM", .tier = 5, .category = CAT_HELMET, .combatLevelReq = 60, .armor = 14.0f, .block = 0.04f, .sprite = 237},
    /* IT_RUNITE_HELMET */ {.name = "RUNITE HELMET", .tier = 6, .category = CAT_HELMET, .combatLevelReq = 80, .armor = 24.0f, .block = 0.05f, .sprite = 241},
    /* IT_IRON_CHESTPLATE */ {.name = "IRON CHESTPLATE", .tier = 2, .category = CAT_CHEST, .combatLevelReq = 10, .armor = 6.0f, .block = 0.02f, .sprite = 226},
    /* IT_GOLD_CHESTPLATE */ {.name = "GOLD CHESTPLATE", .tier = 3, .category = CAT_CHEST, .combatLevelReq = 20, .armor = 8.0f, .block = 0.03f, .sprite = 230},
    /* IT_MITHRIL_CHEST */ {.name = "MITHRIL CHEST", .tier = 4, .category = CAT_CHEST, .combatLevelReq = 40, .armor = 16.0f, .block = 0.04f, .sprite = 234},
    /* IT_ADAMANTITE_CHEST */ {.name = "ADAMANTITE CHEST", .tier = 5, .category = CAT_CHEST, .combatLevelReq = 60, .armor = 28.0f, .block = 0.05f, .sprite = 238},
    /* IT_RUNITE_CHEST */ {.name = "RUNITE CHEST", .tier = 6, .category = CAT_CHEST, .combatLevelReq = 80, .armor = 48.0f, .block = 0.06f, .sprite = 242},
    /* IT_IRON_LEGGINGS */ {.name = "IRON LEGGINGS", .tier = 2, .category = CAT_LEGGINGS, .combatLevelReq = 10, .armor = 4.0f, .block = 0.01f, .sprite = 227},
    /* IT_GOLD_LEGGINGS */ {.name = "GOLD LEGGINGS", .tier = 3, .category = CAT_LEGGINGS, .combatLevelReq = 20, .armor = 6.0f, .block = 0.02f, .sprite = 231},
    /* IT_MITHRIL_LEGS */ {.name = "MITHRIL LEGS", .tier = 4, .category = CAT_LEGGINGS, .combatLevelReq = 40, .armor = 12.0f, .block = 0.03f, .sprite = 235},
    /* IT_ADAMANTITE_LEGS */ {.name = "ADAMANTITE LEGS", .tier = 5, .category = CAT_LEGGINGS, .combatLevelReq = 60, .armor = 21.0f, .block = 0.04f, .sprite = 239},
    /* IT_RUNITE_LEGS */ {.name = "RUNITE LEGS", .tier = 6, .category = CAT_LEGGINGS, .combatLevelReq = 80, .armor = 36.0f, .block = 0.05f, .sprite = 243},
    /* IT_IRON_BOOTS */ {.name = "IRON BOOTS", .tier = 2, .category = CAT_BOOTS, .combatLevelReq = 10, .armor = 2.0f, .dodge = 0.01f, .sprite = 228},
    /* IT_GOLD_BOOTS */ {.name = "GOLD BOOTS", .tier = 3, .category = CAT_BOOTS, .combatLevelReq = 20, .armor = 2.0f, .dodge = 0.02f, .sprite = 232},
    /* IT_MITHRIL_BOOTS */ {.name = "MITHRIL BOOTS", .tier = 4, .category = CAT_BOOTS, .combatLevelReq = 40, .armor = 4.0f, .dodge = 0.03f, .sprite = 236},
    /* IT_ADAMANTITE_BOOTS */ {.name = "ADAMANTITE BOOTS", .tier = 5, .category = CAT_BOOTS, .combatLevelReq = 60, .armor = 7.0f, .dodge = 0.04f, .sprite = 240},
    /* IT_RUNITE_BOOTS */ {.name = "RUNITE BOOTS", .tier = 6, .category = CAT_BOOTS, .combatLevelReq = 80, .armor = 12.0f, .dodge = 0.05f, .sprite = 244},
    /* IT_WOOD_SHIELD */ {.name = "WOOD SHIELD", .category = CAT_SHIELD, .sprite = 246},
    /* IT_IRON_SHIELD */ {.name = "IRON SHIELD", .tier = 2, .category = CAT_SHIELD, .combatLevelReq = 5, .sprite = 247},
    /* IT_GOLD_SHIELD */ {.name = "GOLD SHIELD", .tier = 3, .category = CAT_SHIELD, .combatLevelReq = 20, .sprite = 248},
    /* IT_MITHRIL_SHIELD */ {.name = "MITHRIL SHIELD", .tier = 4, .category = CAT_SHIELD, .combatLevelReq = 40, .armor = 3.0f, .sprite = 249},
    /* IT_GLOVES */ {.name = "GLOVES", .tier = 2, .category = CAT_GLOVES, .combatLevelReq = 5, .meleeDamage = 1.0f, .attackSpeedMult = 1.05f, .armor = 1.0f, .dodge = 0.02f, .block = 0.02f, .sprite = 245},
    /* IT_THIEF_GLOVES */ {.name = "THIEF GLOVES", .tier = 4, .category = CAT_GLOVES, .combatLevelReq = 8, .meleeDamage = 1.0f, .attackSpeedMult = 1.05f, .armor = 1.0f, .dodge = 0.04f, .block = 0.06f, .sprite = 245, .badge = 4},
    /* IT_GENERIC_HAMMER */ {.name = "GENERIC HAMMER", .category = CAT_HAMMER, .toolLevelReq = 5, .meleeDamage = 2.0f, .sprite = 323},
    /* IT_COMMON_HAMMER */ {.name = "COMMON HAMMER", .tier = 1, .category = CAT_HAMMER, .toolLevelReq = 10, .meleeDamage = 3.0f, .forgingQuality = 0.05f, .sprite = 324},
    /* IT_UNCOMMON_HAMMER */ {.name = "UNCOMMON HAMMER", .tier = 2, .category = CAT_HAMMER, .toolLevelReq = 20, .meleeDamage = 4.0f, .forgingQuality = 0.12f, .sprite = 325},
    /* IT_RARE_HAMMER */ {.name = "RARE HAMMER", .tier = 3, .category = CAT_HAMMER, .toolLevelReq = 30, .meleeDamage = 5.0f, .forgingQuality = 0.2f, .sprite = 326},
    /* IT_EPIC_HAMMER */ {.name = "EPIC HAMMER", .tier = 4, .category = CAT_HAMMER, .toolLevelReq = 50, .meleeDamage = 7.0f, .forgingQuality = 0.32f, .sprite = 327},
    /* IT_LEGENDARY_HAMMER */ {.name = "LEGENDARY HAMMER", .tier = 5, .category = CAT_HAMMER, .toolLevelReq = 70, .meleeDamage = 10.0f, .forgingQuality = 0.48f, .sprite = 328},
    /* IT_MYTHIC_HAMMER */ {.name = "MYTHIC HAMMER", .tier = 6, .category = CAT_HAMMER, .toolLevelReq = 90, .meleeDamage = 14.0f, .forgingQuality = 0.65f, .sprite = 329},
    /* IT_COAL_LUMP */ {.name = "COAL LUMP", .category = CAT_MATERIAL, .sprite = 330},
    /* IT_IRON_INGOT */ {.name = "IRON INGOT", .tier = 2, .category = CAT_MATERIAL, .sprite = 331},
    /* IT_COPPER_INGOT */ {.name = "COPPER INGOT", .category = CAT_MATERIAL, .sprite = 332},
    /* IT_GOLD_INGOT */ {.name = "GOLD INGOT", .tier = 3, .category = CAT_MATERIAL, .sprite = 333},
    /* IT_MITHRIL_INGOT */ {.name = "MITHRIL INGOT", .tier = 4, .category = CAT_MATERIAL, .sprite = 334},
    /* IT_ADAMANTITE_INGOT */ {.name = "ADAMANTITE INGOT", .tier = 5, .category = CAT_MATERIAL, .sprite = 335},
    /* IT_RUNITE_INGOT */ {.name = "RUNITE INGOT", .tier = 6, .category = CAT_MATERIAL, .sprite = 336},
    /* IT_DRAGON_HIDE */ {.name = "DRAGON HIDE", .tier = 6, .category = CAT_MATERIAL, .sprite = 338, .badge = 8},
    /* IT_WINGS */ {.name = "WINGS", .category = CAT_BACK, .sprite = 339},
    /* IT_CHISEL */ {.name = "CHISEL", .category = CAT_MATERIAL, .sprite = 337},
    /* IT_IRONCAP_HERB */ {.name = "IRONCAP HERB", .category = CAT_HERB, .sprite = 368},
    /* IT_SNAKEWEED_HERB */ {.name = "SNAKEWEED HERB", .category = CAT_HERB, .sprite = 369},
    /* IT_TOADSTOOL_HERB */ {.name = "TOADSTOOL HERB", .category = CAT_HERB, .sprite = 370},
    /* IT_SUNBLOOM_HERB */ {.name = "SUNBLOOM HERB", .category = CAT_HERB, .sprite = 371},
    /* IT_FROSTLEAF_HERB */ {.name = "FROSTLEAF HERB", .category = CAT_HERB, .sprite = 372},
    /* IT_BLOODMOSS_HERB */ {.name = "BLOODMOSS HERB", .category = CAT_HERB, .sprite = 373},
    /* IT_MOONPETAL_HERB */ {.name = "MOONPETAL HERB", .category = CAT_HERB, .sprite = 374},
    /* IT_VENOMSPIKE_HERB */ {.name = "VENOMSPIKE HERB", .category = CAT_HERB, .sprite = 375},
    /* IT_HEALTH_POTION */ {.name = "HEALTH POTION", .category = CAT_CONSUMABLE, .healHP = 30.0f, .sprite = 220},
    /* IT_MANA_POTION */ {.name = "MANA POTION", .category = CAT_CONSUMABLE, .restoreMana = 20.0f, .sprite = 221},
    /* IT_CARROT */ {.name = "CARROT", .category = CAT_CONSUMABLE, .healHP = 5.0f, .sprite = 223},
    /* IT_MUSHROOM */ {.name = "MUSHROOM", .category = CAT_CONSUMABLE, .healHP = 8.0f, .restoreMana = 3.0f, .sprite = 224},
    /* IT_ENCHANT_SCROLL */ {.name = "ENCHANT SCROLL", .category = CAT_CONSUMABLE, .sprite = 218, .badge = 8},
    /* IT_STRENGTH_POTION */ {.name = "STRENGTH POTION", .category = CAT_CONSUMABLE, .sprite = 353},
    /* IT_SPEED_POTION */ {.name = "SPEED POTION", .category = CAT_CONSUMABLE, .sprite = 354},
    /* IT_POISON_POTION */ {.name = "POISON POTION", .category = CAT_CONSUMABLE, .sprite = 355, .badge = 2},
    /* IT_ANTIPOISON_POTION */ {.name = "ANTIPOISON POTION", .category = CAT_CONSUMABLE, .sprite = 356},
    /* IT_FIRE_POTION */ {.name = "FIRE POTION", .category = CAT_CONSUMABLE, .sprite = 357, .badge = 2},
    /* IT_REGEN_POTION */ {.name = "REGEN POTION", .category = CAT_CONSUMABLE, .healHP = 2.0f, .sprite = 358},
    /* IT_RANGED_POTION */ {.name = "RANGED POTION", .category = CAT_CONSUMABLE, .sprite = 359},
    /* IT_REFLECT_POTION */ {.name = "REFLECT POTION", .category = CAT_CONSUMABLE, .sprite = 360, .badge = 1},
    /* IT_COIN */ {.name = "COIN", .category = CAT_MISC, .sprite = 222},
    /* IT_FLUTE */ {.name = "FLUTE", .category = CAT_MISC, .sprite = 217},
    /* IT_PAINTBRUSH */ {.name = "PAINTBRUSH", .category = CAT_MISC, .sprite = 217},
    /* IT_TORCH */ {.name = "TORCH", .category = CAT_MISC, .sprite = 217},
    /* IT_RUBY */ {.name = "RUBY", .category = CAT_MATERIAL, .sprite = 363},
    /* IT_EMERALD */ {.name = "EMERALD", .category = CAT_MATERIAL, .sprite = 364},
    /* IT_SAPPHIRE */ {.name = "SAPPHIRE", .category = CAT_MATERIAL, .sprite = 365},
    /* IT_AMETHYST */ {.name = "AMETHYST", .category = CAT_MATERIAL, .sprite = 366},
    /* IT_DIAMOND */ {.name = "DIAMOND", .category = CAT_MATERIAL, .sprite = 367},
    /* IT_COMET_GEM */ {.name = "COMET GEM", .category = CAT_MATERIAL, .sprite = 367},
    /* IT_RUNNER_HAT */ {.name = "RUNNER HAT", .category = CAT_HAT, .armor = 1.0f, .sprite = 361},
    /* IT_POWER_HAT */ {.name = "POWER HAT", .category = CAT_HAT, .armor = 2.0f, .sprite = 362},
    /* IT_SHOP_WAND */ {.name = "SHOP WAND", .category = CAT_WAND, .sprite = 340},
    /* IT_WEATHER_WAND */ {.name = "WEATHER WAND", .category = CAT_WAND, .sprite = 376},
    /* IT_TORNADO_WAND */ {.name = "TORNADO WAND", .category = CAT_WAND, .magicDamage = 5.0f, .sprite = 377},
    /* IT_RAINBOW_VOLLEY */ {.name = "RAINBOW VOLLEY", .category = CAT_WAND, .sprite = 376},
    /* IT_LIGHTNING_WAND */ {.name = "LIGHTNING WAND", .tier = 4, .category = CAT_WAND, .combatLevelReq = 40, .magicDamage = 18.0f, .sprite = 376},
    /* IT_INFERNO_WAND */ {.name = "INFERNO WAND", .tier = 3, .category = CAT_WAND, .combatLevelReq = 25, .magicDamage = 14.0f, .sprite = 376},
    /* IT_VOID_WAND */ {.name = "VOID WAND", .tier = 5, .category = CAT_WAND, .combatLevelReq = 60, .magicDamage = 22.0f, .sprite = 376},
    /* IT_SPECTER_WAND */ {.name = "SPECTER WAND", .tier = 4, .category = CAT_WAND, .combatLevelReq = 45, .magicDamage = 12.0f, .sprite = 376},
    /* IT_GOLEM_WAND */ {.name = "GOLEM WAND", .tier = 5, .category = CAT_WAND, .combatLevelReq = 55, .magicDamage = 20.0f, .sprite = 376},
    /* IT_SWARM_WAND */ {.name = "SWARM WAND", .tier = 2, .category = CAT_WAND, .combatLevelReq = 20, .magicDamage = 8.0f, .sprite = 376},
    /* IT_FUNNEL_WAND */ {.name = "FUNNEL WAND", .tier = 6, .category = CAT_WAND, .combatLevelReq = 70, .magicDamage = 25.0f, .sprite = 377},
    /* IT_GEYSER_WAND */ {.name = "GEYSER WAND", .tier = 3, .category = CAT_WAND, .combatLevelReq = 30, .magicDamage = 12.0f, .sprite = 376},
    /* IT_TECTONIC_WAND */ {.name = "TECTONIC WAND", .tier = 6, .category = CAT_WAND, .combatLevelReq = 65, .magicDamage = 30.0f, .sprite = 376},
    /* IT_ILLUSION_WAND */ {.name = "ILLUSION WAND", .tier = 4, .category = CAT_WAND, .combatLevelReq = 50, .magicDamage = 10.0f, .sprite = 376},
    /* IT_GRAVITY_WAND */ {.name = "GRAVITY WAND", .tier = 5, .category = CAT_WAND, .combatLevelReq = 55, .magicDamage = 15.0f, .sprite = 376},
    /* IT_TIME_WAND */ {.name = "TIME WAND", .tier = 6, .category = CAT_WAND, .combatLevelReq = 75, .magicDamage = 20.0f, .sprite = 376},
    /* IT_LESSER_WAND */ {.name = "LESSER WAND", .tier = 1, .category = CAT_WAND, .magicDamage = 1.5f, .sprite = 379},
    /* IT_WAND */ {.name = "WAND", .tier = 2, .category = CAT_WAND, .combatLevelReq = 10, .magicDamage = 3.0f, .sprite = 380},
    /* IT_GREATER_WAND */ {.name = "GREATER WAND", .tier = 4, .category = CAT_WAND, .combatLevelReq = 25, .magicDamage = 5.5f, .sprite = 381},
    /* IT_LEGENDARY_WAND */ {.name = "LEGENDARY WAND", .tier = 6, .category = CAT_WAND, .combatLevelReq = 50, .magicDamage = 9.0f, .sprite = 382},
    /* IT_BUCKET */ {.name = "BUCKET", .category = CAT_MISC, .sprite = 271},
    /* IT_WATER_BUCKET */ {.name = "WATER BUCKET", .category = CAT_MISC, .sprite = 271},
    /* IT_AUTO_SURFBOARD */ {.name = "AUTO SURFBOARD", .category = CAT_MISC, .sprite = 378},
    /* IT_ROWBOAT */ {.name = "ROWBOAT", .category = CAT_MISC, .sprite = 406},
    /* IT_MINECART */ {.name = "MINECART", .category = CAT_MISC, .sprite = 407},
    /* IT_FISHING_ROD */ {.name = "FISHING ROD", .category = CAT_MISC, .sprite = 383},
    /* IT_HOE */ {.name = "HOE", .category = CAT_MISC, .miningSpeedMult = 1.2f, .sprite = 384},
    /* IT_WHEAT_SEEDS */ {.name = "WHEAT SEEDS", .category = CAT_MATERIAL, .sprite = 385},
    /* IT_CARROT_SEEDS */ {.name = "CARROT SEEDS", .category = CAT_MATERIAL, .sprite = 386},
    /* IT_POTATO_SEEDS */ {.name = "POTATO SEEDS", .category = CAT_MATERIAL, .sprite = 387},
    /* IT_RAW_FISH */ {.name = "RAW FISH", .category = CAT_CONSUMABLE, .healHP = 3.0f, .sprite = 388},
    /* IT_COOKED_FISH */ {.name = "COOKED FISH", .category = CAT_CONSUMABLE, .healHP = 15.0f, .sprite = 389},
    /* IT_PERCH */ {.name = "Perch"},
    /* IT_SALMON */ {.name = "Salmon"},
    /* IT_CATFISH */ {.name = "Catfish"},
    /* IT_BASS */ {.name = "Bass"},
    /* IT_TROUT */ {.name = "Trout"},
    /* IT_CLOWNFISH */ {.name = "Clownfish"},
    /* IT_TUNA */ {.name = "Tuna"},
    /* IT_SWORDFISH */ {.name = "Swordfish"},
    /* IT_ANGLERFISH */ {.name = "Anglerfish"},
    /* IT_PUFFERFISH */ {.name = "Pufferfish"},
    /* IT_GOLDEN_CARP */ {.name = "Golden Carp"},
    /* IT_DRAGON_EEL */ {.name = "Dragon Eel"},
    /* IT_UNUSED_149 */ {},
    /* IT_COOKED_MEAT */ {.name = "COOKED MEAT", .category = CAT_CONSUMABLE, .healHP = 12.0f, .sprite = 390},
    /* IT_POTATO */ {.name = "POTATO", .category = CAT_CONSUMABLE, .healHP = 8.0f, .sprite = 391},
    /* IT_SPYGLASS */ {.name = "SPYGLASS", .category = CAT_MISC, .sprite = 392},
    /* IT_RUBBER_CHICKEN */ {.name = "RUBBER CHICKEN", .category = CAT_MISC, .sprite = 393, .badge = 1},
    /* IT_STORAGE_CARTRIDGE */ {.name = "STORAGE CARTRIDGE", .category = CAT_MISC, .sprite = 394},
    /* IT_MEMORY_CAPTURE_TOOL */ {.name = "MEMORY CAPTURE TOOL", .category = CAT_MISC, .sprite = 395},
    /* IT_KAZOO */ {.name = "KAZOO", .category = CAT_MISC, .sprite = 217},
    /* IT_MAP_FRAGMENT */ {.name = "MAP FRAGMENT", .category = CAT_MISC, .sprite = 222},
    /* IT_TREASURE_MAP */ {.name = "TREASURE MAP", .category = CAT_MISC, .sprite = 222},
    /* IT_LANTERN */ {.name = "LANTERN", .category = CAT_MISC, .sprite = 217},
    /* IT_FOSSIL_SCALE */ {.name = "FOSSIL SCALE", .category = CAT_MATERIAL, .sprite = 367},
    /* IT_ANCIENT_HEARTWOOD */ {.name = "ANCIENT HEARTWOOD", .category = CAT_MATERIAL, .sprite = 367},
    /* IT_KRAKEN_INK */ {.name = "KRAKEN INK", .category = CAT_MATERIAL, .sprite = 367},
    /* IT_FROST_CRYSTAL */ {.name = "FROST CRYSTAL", .category = CAT_MATERIAL, .sprite = 367},
    /* IT_COFFEE_BEANS */ {.name = "COFFEE BEANS", .category = CAT_MATERIAL, .woodcuttingSpeedMult = 99.0f, .sprite = 396},
    /* IT_COFFEE_CUP */ {.name = "COFFEE CUP", .category = CAT_MISC, .sprite = 397},
    /* IT_COFFEE_HOT */ {.name = "COFFEE (HOT)", .category = CAT_CONSUMABLE, .healHP = 5.0f, .sprite = 398},
    /* IT_CHOCOLATE_BAR */ {.name = "CHOCOLATE BAR", .category = CAT_CONSUMABLE, .healHP = 8.0f, .sprite = 399},
    /* IT_CHOCOLATE_HALF */ {.name = "CHOCOLATE (HALF)", .category = CAT_CONSUMABLE, .healHP = 4.0f, .sprite = 400},
    /* IT_DIVING_HELMET */ {.name = "DIVING HELMET", .tier = 4, .category = CAT_HELMET, .combatLevelReq = 4, .sprite = 401},
    /* IT_OXYGEN_TANK */ {.name = "OXYGEN TANK", .tier = 4, .category = CAT_BACK, .combatLevelReq = 3, .sprite = 402},
    /* IT_FLIPPER_BOOTS */ {.name = "FLIPPER BOOTS", .tier = 3, .category = CAT_BOOTS, .combatLevelReq = 2, .sprite = 403},
    /* IT_SERPENT_SCALE */ {.name = "SERPENT SCALE", .tier = 6, .category = CAT_MATERIAL, .sprite = 404},
    /* IT_COMPANION_DISK */ {.name = "COMPANION DISK", .category = CAT_MISC, .sprite = 395},
    /* IT_SADDLE */ {.name = "SADDLE", .category = CAT_MISC, .sprite = 405},
    /* IT_HOT_AIR_BALLOON */ {.name = "HOT AIR BALLOON", .category = CAT_MISC, .sprite = 393},
    /* IT_TERRITORY_GATE */ {.name = "TERRITORY GATE", .category = CAT_MISC, .sprite = 394},
};

namespace {

// Compares the listed fields with those of a fresh ItemDef and leaves name out, because a fish row
// may have a name and nothing more. A field added to ItemDef has to be added to this chain as
// well, otherwise a fish row could set it and still pass. Exact comparison of floats works here: a
// field the row leaves out gets its value from the same default as the one in z, so the two are
// equal.
constexpr bool isDefault(const ItemDef& d) {
    // Comparing with a default object instead of with zeros keeps the test right for a field whose
    // default is not zero, or whose default is changed later.
    const ItemDef z{};
    // The chain stops at the first difference. A fish row that set healHP to something other than
    // the default would agree from tier through forgingQuality, differ at healHP and give false.
    return d.tier == z.tier && d.category == z.category && d.combatLevelReq == z.combatLevelReq &&
           d.toolLevelReq == z.toolLevelReq && d.meleeDamage == z.meleeDamage &&
           d.rangedDamage == z.rangedDamage && d.magicDamage == z.magicDamage &&
           d.attackSpeedMult == z.attackSpeedMult && d.armor == z.armor && d.dodge == z.dodge &&
           d.block == z.block && d.miningSpeedMult == z.miningSpeedMult &&
           d.woodcuttingSpeedMult == z.woodcuttingSpeedMult && d.forgingQuality == z.forgingQuality &&
           d.healHP == z.healHP && d.restoreMana == z.restoreMana && d.sprite == z.sprite &&
           d.badge == z.badge;
}

// Every real item has a name and a category; fish and 149 carry nothing but
// (for the fish) a name.
constexpr bool tableIsWellFormed() {
    // The loop starts at 1 because row 0, NONE, names no category and is not held to the rule for
    // real items. The other rows fall into three groups, told apart by value alone: the single
    // value 149, the fish from 137 to 148, and the rest. The first bad row ends the check with
    // false, which the static_assert below turns into a build error. Its message does not say
    // which row it was, so look at the rows changed last.
    for (int v = 1; v < ITEM_TYPE_COUNT; ++v) {
        // Constant evaluation does not allow a read past the end of an array, so if the table were
        // shorter than ITEM_TYPE_COUNT this line would fail to compile rather than read stray
        // memory.
        const ItemDef& d = ITEM_DEFS[v];
        // Value 149 keeps a row of its own so that the values after it stay in place. Without that
        // row COOKED MEAT would slide from index 150 to 149, and a lookup of 150 would give
        // POTATO.
        if (v == IT_UNUSED_149) {
            // The name must be null as well as the other fields default, so this row looks just
            // like the default object that itemDef returns for values outside the table. Giving
            // 149 to a new item means taking this branch out first, since a name or any property
            // set in the row is refused here.
            if (d.name != nullptr || !isDefault(d)) return false;
        } else if (v >= FIRST_FISH_ITEM && v <= LAST_FISH_ITEM) {
            // The general rule below demands a category, which fish do not have, so they need this
            // branch ahead of it. Giving Perch a healHP or a sprite, for instance, stops the build
            // until this rule is loosened.
            if (d.name == nullptr || !isDefault(d)) return false;
        } else if (d.name == nullptr || d.category == CAT_NONE || d.tier >= TIER_COUNT) {
            // Tier must stay below TIER_COUNT because that is the length of TIER_NAMES and
            // TIER_COLORS. The highest tier in the table is 6, as in RUNITE SWORD. Sprite numbers
            // are not part of this rule, so the number in a new row has to be compared with
            // SPRITE_TABLE by hand; uvForSprite gives an all-zero rectangle for an id the atlas
            // has no entry for.
            return false;
        }
    }
    // Passing means the rows have the right shape, not that they are in the right order: two
    // swapped swords would pass too. The IT_ label in front of each row is a plain comment that
    // the compiler ignores, so the order must be matched to the item values by hand.
    return true;
}

}  // namespace

// There are 177 rows, for values 0 to 176. With the lengths equal, itemDef can compare a value
// with ITEM_TYPE_COUNT and then index the table directly. When adding a row, note that C++ wants
// designated initializers in the order in which ItemDef declares its fields; fields left out take
// their defaults.
static_assert(std::size(ITEM_DEFS) == ITEM_TYPE_COUNT, "one item definition per item value");
// Both ends belong to the range, hence the + 1: 148 - 137 + 1 = 12. tableIsWellFormed picks out
// the fish by these two constants, so widening the range makes it demand bare rows for the added
// values. Value 149 follows DRAGON EEL directly and is caught by its own branch first, so a
// thirteenth fish cannot simply be put there.
static_assert(LAST_FISH_ITEM - FIRST_FISH_ITEM + 1 == 12, "twelve fish species");
// This is the only call of tableIsWellFormed, so the check runs in the compiler and adds nothing
// to start-up.
static_assert(tableIsWellFormed(), "item rows out of shape");

// Every int gives a usable result: a value outside the table yields one shared default object. The
// reference points to data that lives as long as the program, so a caller may keep it and has
// nothing to free. For example, itemDef(3) is GOLD SWORD with tier 3 and sprite 203, while
// itemDef(-1) and itemDef(177) both give the default object. Value 149 is in range but its row
// holds defaults too, so a caller who must tell these cases apart has to test the value itself.
const ItemDef& itemDef(int v) {
    // It has to be static because a reference to it is returned; an ordinary local would be gone
    // by the time the caller used it. Being constexpr, it is ready before the first call. It
    // differs from row 0: that row is named NONE, while name is null here.
    static constexpr ItemDef kNone{};
    // v is signed, so both ends need a test, and the test must come before the indexing. Value 0
    // passes and gets its own row, 176 is the last value to pass, and 177 is the first one too
    // high.
    if (v < 0 || v >= ITEM_TYPE_COUNT) return kNone;
    // No search is needed, because a row's position is its item value. The rows do not store that
    // value, so a caller who needs it later has to keep v as well as the reference.
    return ITEM_DEFS[v];
}

// Returns a C string for any int, negative ones included. The text is a string literal, either
// from the table or the fallback, so the pointer stays valid for the whole run and is not the
// caller's to free. Item names are in capitals except for the fish, such as Perch or Golden Carp,
// which matters to code that compares or searches names.
const char* itemName(int v) {
    // Going through itemDef reuses its range check. n is null in two cases: a value outside the
    // table, where the default object is read, and value 149, whose row has no name.
    const char* n = itemDef(v).name;
    // Putting a literal in place of null lets the caller print or measure the result without a
    // test. itemName(-1) and itemName(149) therefore return the same text, whereas itemName(0)
    // returns NONE.
    return n ? n : "";
}

// Indexed by tier, in the numbering that ITEM_DEFS uses: 3 is GOLD, as for GOLD SWORD, and 6 is
// RUNITE. The word is not necessarily the item's material, since DRAGON HIDE and MYTHIC HAMMER are
// also tier 6 and DIVING HELMET is tier 4. A new tier needs a larger TIER_COUNT and an entry at
// the end here; C++ fills entries missing at the end with null pointers and reports no error.
const char* const TIER_NAMES[TIER_COUNT] = {"", "STONE", "IRON", "GOLD", "MITHRIL", "ADAMANTITE", "RUNITE"};

// Rows run in step with TIER_NAMES, so index 3 pairs GOLD with 1.0, 0.85, 0.2. Components lie
// between 0 and 1, and a caller that wants bytes has to scale them. If TIER_COUNT grows and no row
// is added, the new tier silently gets 0, 0, 0, so the names and the colours must be extended
// together. For a tier read from ITEM_DEFS, the check in tableIsWellFormed keeps the index below
// TIER_COUNT.
const float TIER_COLORS[TIER_COUNT][3] = {
    {0.7f, 0.7f, 0.7f}, {0.6f, 0.5f, 0.4f}, {0.7f, 0.7f, 0.8f}, {1.0f, 0.85f, 0.2f},
    {0.3f, 0.7f, 1.0f}, {0.3f, 0.9f, 0.4f}, {0.9f, 0.3f, 0.9f},
};

// Indexed by enchantment type, from None at 0 to Venom at 5. There is no accessor with a range
// check as there is for items, so the caller must keep the index between 0 and ENCHANT_TYPE_COUNT
// - 1. Changing the order of the strings would give existing type numbers another name, so a new
// type belongs at the end.
const char* const ENCHANT_TYPE_NAMES[ENCHANT_TYPE_COUNT] = {"None", "Sharp", "Swift", "Fortify", "Radiant", "Venom"};

// Rows follow ENCHANT_TYPE_NAMES: index 1, Sharp, is 1.0, 0.2, 0.2 and index 5, Venom, is 0.8,
// 0.1, 1.0. Index 0 holds the same three values as tier 0 in TIER_COLORS. As with the tiers, a
// type added to the count but not here would get zeros without a build error, so each new type
// needs both a name and a row.
const float ENCHANT_TYPE_COLORS[ENCHANT_TYPE_COUNT][3] = {
    {0.7f, 0.7f, 0.7f}, {1.0f, 0.2f, 0.2f}, {0.2f, 1.0f, 0.3f},
    {0.2f, 0.5f, 1.0f}, {0.9f, 1.0f, 0.4f}, {0.8f, 0.1f, 1.0f},
};
