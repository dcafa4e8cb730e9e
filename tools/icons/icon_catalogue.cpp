/*
 * Resolves an item's file stem to the painter that draws it. The entry point blanks the icon,
 * strips the leading number, then looks the rest up in a table of one-off names before trying to
 * split it into a material and a kind. Both routes end in a single painter call on the same icon,
 * and a name that neither knows leaves it blank. The tables hold names, colours and variant
 * numbers, while the drawing is left to the painters they call.
 */
#include "icons/icon_catalogue.h"

#include <functional>
#include <string>
#include <vector>

#include "icons/icon_families.h"

namespace {

// Colours of the tool and armour materials; gold reads yellow, mithril blue,
// adamantite green and runite teal even at sixteen pixels.
struct NamedMaterial {
    const char* name;
    uint32_t colour;
};
// Each name pairs with every kind in paintMaterialPiece, so a new row yields eight pieces and an
// ingot at once. A name used for pieces must not contain an underscore, because the first one ends
// the material.
constexpr NamedMaterial MATERIALS[] = {
    {"stone", 0x8C8C8C}, {"iron", 0xD4D8DC},       {"gold", 0xF4C83A},   {"mithril", 0x5A86E0},
    {"adamantite", 0x3FAE5A}, {"runite", 0x35C7C0}, {"copper", 0xD8783A}, {"coal", 0x2E2E34},
};

// The match is exact and case-sensitive. out is written only on success, so a caller must not rely
// on it after false.
bool findMaterial(std::string_view name, Material& out) {
    for (const NamedMaterial& m : MATERIALS)
        if (name == m.name) {
            out = material(m.colour);
            return true;
        }
    return false;
}

using Painter = std::function<void(Icon&)>;
// One fixed name and the call that draws it; std::function lets bare painters and lambdas that
// supply extra arguments share the table.
struct Named {
    const char* name;
    Painter paint;
};

// Names are compared without the leading number. Painters that need a colour, variant or flag are
// wrapped in a lambda: the magic wand's braces fill a WandLook in field order, giving tip radius
// 1.8, kind 1 (star), no band, and sparkles. ingot_coal_lump has to be listed here, since the
// ingot rule below needs _ingot after the material.
const std::vector<Named>& singles() {
    // Built on the first call and reused after that, so the returned reference stays valid until
    // the program's statics are destroyed.
    static const std::vector<Named> table = {
        {"bow", paintBow},
        {"flute", paintFlute},
        {"enchantment_scroll", paintScroll},
        {"arrow", paintArrow},
        {"health_potion", [](Icon& i) { paintFlask(i, 0xE03030); }},
        {"mana_potion", [](Icon& i) { paintFlask(i, 0x3050E0); }},
        {"coin", paintCoin},
        {"carrot", paintCarrot},
        {"mushroom", paintMushroom},
        {"gloves", paintGloves},
        {"shield_wood_shield", [](Icon& i) { paintShield(i, 0); }},
        {"shield_iron_shield", [](Icon& i) { paintShield(i, 1); }},
        {"shield_gold_shield", [](Icon& i) { paintShield(i, 2); }},
        {"shield_mithril_shield", [](Icon& i) { paintShield(i, 3); }},
        {"hammer_generic_hammer", [](Icon& i) { paintHammer(i, material(0x9A9A9A)); }},
        {"hammer_common_hammer", [](Icon& i) { paintHammer(i, material(0xE4E4E4)); }},
        {"hammer_uncommon_hammer", [](Icon& i) { paintHammer(i, material(0x40C040)); }},
        {"hammer_rare_hammer", [](Icon& i) { paintHammer(i, material(0x3070F0)); }},
        {"hammer_epic_hammer", [](Icon& i) { paintHammer(i, material(0xA040E0)); }},
        {"hammer_legendary_hammer", [](Icon& i) { paintHammer(i, material(0xF09020)); }},
        {"hammer_mythic_hammer", [](Icon& i) { paintHammer(i, material(0xF03060)); }},
        {"ingot_coal_lump", paintCoalLump},
        {"tool_chisel", paintChisel},
        {"material_dragon_hide", paintDragonHide},
        {"equipment_wings", paintWings},
        {"wand_magic_wand", [](Icon& i) { paintWand(i, {0x4A2A6A, 0xC060FF, 1.8f, 1, false, true}); }},
        {"wand_npc_wand", [](Icon& i) { paintWand(i, {0x8A5A2E, 0x50E060, 1.7f, 0, false, false}); }},
        {"potion_strength", [](Icon& i) { paintBottle(i, 0xA01C28); }},
        {"potion_speed", [](Icon& i) { paintBottle(i, 0x50E0F0); }},
        {"potion_poison", [](Icon& i) { paintBottle(i, 0x50B020); }},
        {"potion_antipoison", [](Icon& i) { paintBottle(i, 0xE8E4D0); }},
        {"potion_fire", [](Icon& i) { paintBottle(i, 0xFF7A10); }},
        {"potion_regen", [](Icon& i) { paintBottle(i, 0xF070B0); }},
        {"potion_ranged", [](Icon& i) { paintBottle(i, 0xD8D030); }},
        {"potion_reflect", [](Icon& i) { paintBottle(i, 0x8898B0); }},
        {"hat_runner", paintRunnerHat},
        {"hat_power", paintPowerHat},
        {"gem_ruby", [](Icon& i) { paintGem(i, 0xE01830); }},
        {"gem_emerald", [](Icon& i) { paintGem(i, 0x20C050); }},
        {"gem_sapphire", [](Icon& i) { paintGem(i, 0x2050E0); }},
        {"gem_amethyst", [](Icon& i) { paintGem(i, 0xA040E0); }},
        {"gem_diamond", [](Icon& i) { paintGem(i, 0xB8E8FF); }},
        {"herb_ironcap", [](Icon& i) { paintHerb(i, 0); }},
        {"herb_snakeweed", [](Icon& i) { paintHerb(i, 1); }},
        {"herb_toadstool", [](Icon& i) { paintHerb(i, 2); }},
        {"herb_sunbloom", [](Icon& i) { paintHerb(i, 3); }},
        {"herb_frostleaf", [](Icon& i) { paintHerb(i, 4); }},
        {"herb_bloodmoss", [](Icon& i) { paintHerb(i, 5); }},
        {"herb_moonpetal", [](Icon& i) { paintHerb(i, 6); }},
        {"herb_venomspike", [](Icon& i) { paintHerb(i, 7); }},
        {"wand_weather_wand", [](Icon& i) { paintWand(i, {0x8A9AB0, 0xF0F4F8, 1.6f, 2, false, false}); }},
        {"wand_tornado_wand", [](Icon& i) { paintWand(i, {0x6A6A72, 0xC0C8D0, 1.6f, 3, false, false}); }},
        {"vehicle_autosurfboard", paintSurfboard},
        {"wand_lesser_wand", [](Icon& i) { paintWand(i, {0x8A5A2E, 0xF0F0F0, 1.1f, 0, false, false}); }},
        {"wand_wand", [](Icon& i) { paintWand(i, {0x7A4A24, 0x4080FF, 1.5f, 0, false, false}); }},
        {"wand_greater_wand", [](Icon& i) { paintWand(i, {0x3A2A2A, 0x9A40F0, 1.8f, 0, true, false}); }},
        {"wand_legendary_wand", [](Icon& i) { paintWand(i, {0xD8A830, 0xFF5A20, 2.0f, 0, true, true}); }},
        {"fishing_rod", paintFishingRod},
        {"hoe", [](Icon& i) { paintHoe(i, material(0xA8AEB6)); }},
        {"wheat_seeds", [](Icon& i) { paintSeeds(i, 0); }},
        {"carrot_seeds", [](Icon& i) { paintSeeds(i, 1); }},
        {"potato_seeds", [](Icon& i) { paintSeeds(i, 2); }},
        {"raw_fish", [](Icon& i) { paintFish(i, false); }},
        {"cooked_fish", [](Icon& i) { paintFish(i, true); }},
        {"cooked_meat", paintCookedMeat},
        {"potato", paintPotato},
        {"bucket", paintBucket},
        {"spyglass", paintSpyglass},
        {"rubber_chicken", paintRubberChicken},
        {"storage_cartridge", paintStorageCartridge},
        {"memory_capture_tool", paintCaptureTool},
        {"coffee_beans", paintCoffeeBeans},
        {"coffee_cup", [](Icon& i) { paintCoffeeCup(i, false); }},
        {"coffee_filled", [](Icon& i) { paintCoffeeCup(i, true); }},
        {"chocolate", [](Icon& i) { paintChocolate(i, false); }},
        {"chocolate_half", [](Icon& i) { paintChocolate(i, true); }},
        {"diving_helmet", paintDivingHelmet},
        {"oxygen_tank", paintOxygenTank},
        {"flipper_boots", paintFlipperBoots},
        {"serpent_scale", paintSerpentScale},
        {"saddle", paintSaddle},
        {"rowboat", paintRowboat},
        {"minecart", paintMinecart},
    };
    return table;
}

// "<material>_<kind>" pictures: tools, weapons, armour and ingots.
bool paintMaterialPiece(std::string_view name, Icon& out) {
    // Searching back from position 0 can only match at the start, which makes this a prefix test.
    // Ingots name their kind at both ends: ingot_iron_ingot loses its first six characters,
    // leaving iron_ingot, and the text before _ingot is the material.
    if (name.rfind("ingot_", 0) == 0) {
        Material m;
        const std::string_view rest = name.substr(6);
        const size_t cut = rest.rfind("_ingot");
        if (cut == std::string_view::npos || !findMaterial(rest.substr(0, cut), m)) return false;
        paintIngot(out, m);
        return true;
    }
    const size_t cut = name.find('_');
    if (cut == std::string_view::npos) return false;
    Material m;
    if (!findMaterial(name.substr(0, cut), m)) return false;
    // These painters share one signature, so plain function pointers serve and the material is
    // passed at the call.
    static const std::pair<const char*, void (*)(Icon&, const Material&)> KINDS[] = {
        {"pickaxe", paintPickaxe},       {"axe", paintAxe},       {"shovel", paintShovel},
        {"sword", paintSword},           {"helmet", paintHelmet}, {"chestplate", paintChestplate},
        {"leggings", paintLeggings},     {"boots", paintBoots},
    };
    // For iron_sword the cut is 4, so the material is iron and the kind is sword. The whole
    // remainder must match: iron_sword_old finds nothing.
    const std::string_view kind = name.substr(cut + 1);
    for (const auto& [k, paint] : KINDS)
        if (kind == k) {
            paint(out, m);
            return true;
        }
    return false;
}

}  // namespace

bool paintItemIcon(std::string_view stem, Icon& out) {
    // Cleared before any check, so a false return leaves a transparent icon with nothing surviving
    // from an earlier picture.
    out = Icon{};
    size_t i = 0;
    while (i < stem.size() && stem[i] >= '0' && stem[i] <= '9') ++i;
    // Wants at least one digit and then an underscore: 199_iron_sword stops at i = 3 and passes on
    // iron_sword, while _iron_sword and 199 are refused. The size test comes before stem[i] to
    // keep that index in range.
    if (i == 0 || i >= stem.size() || stem[i] != '_') return false;
    const std::string_view name = stem.substr(i + 1);
    for (const Named& n : singles())
        if (name == n.name) {
            n.paint(out);
            return true;
        }
    return paintMaterialPiece(name, out);
}
