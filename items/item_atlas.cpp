/*
 * Sets which icon picture belongs to which atlas cell, and turns a sprite id into the texture
 * rectangle of its icon. Row order is cell order, so a new picture goes in as the last row and
 * SPRITE_TABLE_SIZE grows with it; a row put in the middle would move every later picture to
 * another cell. Compile-time checks cover the table's length, the atlas capacity and the file
 * stems. At run time uvForSprite does not read the table: it searches the atlas's own entries,
 * which must be filled before a lookup can find anything.
 */
#include "items/item_atlas.h"

#include <iterator>
#include <string_view>

// Icon pictures in atlas-cell order. Ids are not ascending (the bucket sits
// between the potato and the spyglass) because cells were added as items were.
constexpr SpriteRow SPRITE_TABLE[] = {
    {192, "192_stone_pickaxe"}, // 0
    {193, "193_stone_axe"}, // 1
    {194, "194_stone_shovel"}, // 2
    {195, "195_stone_sword"}, // 3
    {196, "196_iron_pickaxe"}, // 4
    {197, "197_iron_axe"}, // 5
    {198, "198_iron_shovel"}, // 6
    {199, "199_iron_sword"}, // 7
    {200, "200_gold_pickaxe"}, // 8
    {201, "201_gold_axe"}, // 9
    {202, "202_gold_shovel"}, // 10
    {203, "203_gold_sword"}, // 11
    {204, "204_mithril_pickaxe"}, // 12
    {205, "205_mithril_axe"}, // 13
    {206, "206_mithril_shovel"}, // 14
    {207, "207_mithril_sword"}, // 15
    {208, "208_adamantite_pickaxe"}, // 16
    {209, "209_adamantite_axe"}, // 17
    {210, "210_adamantite_shovel"}, // 18
    {211, "211_adamantite_sword"}, // 19
    {212, "212_runite_pickaxe"}, // 20
    {213, "213_runite_axe"}, // 21
    {214, "214_runite_shovel"}, // 22
    {215, "215_runite_sword"}, // 23
    {216, "216_bow"}, // 24
    {217, "217_flute"}, // 25
    {218, "218_enchantment_scroll"}, // 26
    {219, "219_arrow"}, // 27
    {220, "220_health_potion"}, // 28
    {221, "221_mana_potion"}, // 29
    {222, "222_coin"}, // 30
    {223, "223_carrot"}, // 31
    {224, "224_mushroom"}, // 32
    {225, "225_iron_helmet"}, // 33
    {226, "226_iron_chestplate"}, // 34
    {227, "227_iron_leggings"}, // 35
    {228, "228_iron_boots"}, // 36
    {229, "229_gold_helmet"}, // 37
    {230, "230_gold_chestplate"}, // 38
    {231, "231_gold_leggings"}, // 39
    {232, "232_gold_boots"}, // 40
    {233, "233_mithril_helmet"}, // 41
    {234, "234_mithril_chestplate"}, // 42
    {235, "235_mithril_leggings"}, // 43
    {236, "236_mithril_boots"}, // 44
    {237, "237_adamantite_helmet"}, // 45
    {238, "238_adamantite_chestplate"}, // 46
    {239, "239_adamantite_leggings"}, // 47
    {240, "240_adamantite_boots"}, // 48
    {241, "241_runite_helmet"}, // 49
    {242, "242_runite_chestplate"}, // 50
    {243, "243_runite_leggings"}, // 51
    {244, "244_runite_boots"}, // 52
    {245, "245_gloves"}, // 53
    {246, "246_shield_wood_shield"}, // 54
    {247, "247_shield_iron_shield"}, // 55
    {248, "248_shield_gold_shield"}, // 56
    {249, "249_shield_mithril_shield"}, // 57
    {323, "323_hammer_generic_hammer"}, // 58
    {324, "324_hammer_common_hammer"}, // 59
    {325, "325_hammer_uncommon_hammer"}, // 60
    {326, "326_hammer_rare_hammer"}, // 61
    {327, "327_hammer_epic_hammer"}, // 62
    {328, "328_hammer_legendary_hammer"}, // 63
    {329, "329_hammer_mythic_hammer"}, // 64
    {330, "330_ingot_coal_lump"}, // 65
    {331, "331_ingot_iron_ingot"}, // 66
    {332, "332_ingot_copper_ingot"}, // 67
    {333, "333_ingot_gold_ingot"}, // 68
    {334, "334_ingot_mithril_ingot"}, // 69
    {335, "335_ingot_adamantite_ingot"}, // 70
    {336, "336_ingot_runite_ingot"}, // 71
    {337, "337_tool_chisel"}, // 72
    {338, "338_material_dragon_hide"}, // 73
    {339, "339_equipment_wings"}, // 74
    {340, "340_wand_magic_wand"}, // 75
    {341, "341_wand_npc_wand"}, // 76
    {346, "346_wand_magic_wand"}, // 77
    {347, "347_wand_npc_wand"}, // 78
    {353, "353_potion_strength"}, // 79
    {354, "354_potion_speed"}, // 80
    {355, "355_potion_poison"}, // 81
    {356, "356_potion_antipoison"}, // 82
    {357, "357_potion_fire"}, // 83
    {358, "358_potion_regen"}, // 84
    {359, "359_potion_ranged"}, // 85
    {360, "360_potion_reflect"}, // 86
    {361, "361_hat_runner"}, // 87
    {362, "362_hat_power"}, // 88
    {363, "363_gem_ruby"}, // 89
    {364, "364_gem_emerald"}, // 90
    {365, "365_gem_sapphire"}, // 91
    {366, "366_gem_amethyst"}, // 92
    {367, "367_gem_diamond"}, // 93
    {368, "368_herb_ironcap"}, // 94
    {369, "369_herb_snakeweed"}, // 95
    {370, "370_herb_toadstool"}, // 96
    {371, "371_herb_sunbloom"}, // 97
    {372, "372_herb_frostleaf"}, // 98
    {373, "373_herb_bloodmoss"}, // 99
    {374, "374_herb_moonpetal"}, // 100
    {375, "375_herb_venomspike"}, // 101
    {376, "376_wand_weather_wand"}, // 102
    {377, "377_wand_tornado_wand"}, // 103
    {378, "378_vehicle_autosurfboard"}, // 104
    {379, "379_wand_lesser_wand"}, // 105
    {380, "380_wand_wand"}, // 106
    {381, "381_wand_greater_wand"}, // 107
    {382, "382_wand_legendary_wand"}, // 108
    {383, "383_fishing_rod"}, // 109
    {384, "384_hoe"}, // 110
    {385, "385_wheat_seeds"}, // 111
    {386, "386_carrot_seeds"}, // 112
    {387, "387_potato_seeds"}, // 113
    {388, "388_raw_fish"}, // 114
    {389, "389_cooked_fish"}, // 115
    {390, "390_cooked_meat"}, // 116
    {391, "391_potato"}, // 117
    {271, "271_bucket"}, // 118
    {392, "392_spyglass"}, // 119
    {393, "393_rubber_chicken"}, // 120
    {394, "394_storage_cartridge"}, // 121
    {395, "395_memory_capture_tool"}, // 122
    {396, "396_coffee_beans"}, // 123
    {397, "397_coffee_cup"}, // 124
    {398, "398_coffee_filled"}, // 125
    {399, "399_chocolate"}, // 126
    {400, "400_chocolate_half"}, // 127
    {401, "401_diving_helmet"}, // 128
    {402, "402_oxygen_tank"}, // 129
    {403, "403_flipper_boots"}, // 130
    {404, "404_serpent_scale"}, // 131
    {405, "405_saddle"}, // 132
    {406, "406_rowboat"}, // 133
    {407, "407_minecart"}, // 134
};

namespace {

// Every stem starts with its own id and an underscore.
constexpr bool stemsMatchIds() {
    // The walk happens during compilation, so a mistyped id or stem stops the build and costs
    // nothing at run time.
    for (const SpriteRow& r : SPRITE_TABLE) {
        // The view supplies a length to test i against, so the scan cannot run past the end of a
        // stem.
        std::string_view s(r.stem);
        // Digits are folded in from the left: for 271_bucket, id goes 2, 27, 271 and i stops at 3,
        // on the underscore.
        int id = 0;
        size_t i = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') id = id * 10 + (s[i++] - '0');
        // i == 0 rejects a stem without digits. The length test must come before s[i], because a
        // stem of digits alone leaves i at the end. A stem 27_bucket in the row for 271 passes
        // those tests and fails on 27 != 271.
        if (i == 0 || i >= s.size() || s[i] != '_' || id != r.id) return false;
    }
    return true;
}

}  // namespace

// The header's constant has to move with the table: cells run from 0 to 134, so the count is 135.
static_assert(std::size(SPRITE_TABLE) == SPRITE_TABLE_SIZE, "one row per icon picture");
// Ten columns by fourteen rows give 140 cells, so five are still free. Raising ITEM_ATLAS_ROWS to
// make room also changes the image height and, with it, the v coordinates.
static_assert(SPRITE_TABLE_SIZE <= ITEM_ATLAS_COLS * ITEM_ATLAS_ROWS, "icons must fit the atlas");
static_assert(stemsMatchIds(), "sprite stems must begin with their id");

// The scan is linear and the first entry with the id decides, even when its cell is bad: a later
// duplicate is not tried. Cell 118 is column 8, row 11, so u runs from 0.8 to 0.9 and v from
// 176/224 to 192/224, about 0.786 to 0.857.
UVRect ItemAtlas::uvForSprite(int spriteId) const {
    for (const Entry& e : entries) {
        if (e.spriteId != spriteId) continue;
        // A cell outside the image would sample some other icon or nothing.
        if (e.cell < 0 || e.cell >= ITEM_ATLAS_COLS * ITEM_ATLAS_ROWS) return {};
        UVRect r;
        // The remainder is the column. 0.1 is the width of one column out of ten, written as a
        // literal, so a change to ITEM_ATLAS_COLS must be carried over here and to uMax.
        r.uMin = static_cast<float>(e.cell % ITEM_ATLAS_COLS) * 0.1f;
        // The inner integer division is meant to drop the column and leave the row. The outer one
        // must be done in float, since a row's pixel offset is at most 208 and 208 / 224 in
        // integers is 0.
        r.vMin = static_cast<float>((e.cell / ITEM_ATLAS_COLS) * ITEM_ATLAS_CELL) / static_cast<float>(ITEM_ATLAS_H);
        r.uMax = r.uMin + 0.1f;
        r.vMax = r.vMin + 1.0f / static_cast<float>(ITEM_ATLAS_ROWS);
        // Cell 0 starts at 0, 0 but ends at 0.1, 1/14, so empty() does not take it for a missing
        // icon.
        return r;
    }
    return {};
}
