#pragma once
#include "icons/icon_canvas.h"

// The painters of the icon families. Each paints one whole picture into an
// empty Icon (outline included). Colours come from the catalogue.

// A metal or stone with its lighter and darker shades.
struct Material {
    Rgb base, light, dark;
};
Material material(uint32_t rrggbb);

// Local frame point to the icon pixel whose centre is nearest.
void toPixel(const Frame& f, float u, float v, int& x, int& y);

// Tools and weapons (icon_tools.cpp), laid along the diagonal.
void paintPickaxe(Icon& out, const Material& head);
void paintAxe(Icon& out, const Material& head);
void paintShovel(Icon& out, const Material& head);
void paintSword(Icon& out, const Material& blade);
void paintHammer(Icon& out, const Material& head);
void paintHoe(Icon& out, const Material& head);
void paintChisel(Icon& out);
void paintFishingRod(Icon& out);
void paintBow(Icon& out);
void paintArrow(Icon& out);
void paintFlute(Icon& out);
void paintSpyglass(Icon& out);
// A wand: stick colour, tip colour, tip radius and a tip kind
// (0 orb, 1 star, 2 cloud, 3 funnel), gold band and sparkles when asked.
struct WandLook {
    uint32_t stick, tip;
    float tipRadius;
    int tipKind;
    bool band, sparkles;
};
void paintWand(Icon& out, const WandLook& look);

// Things worn (icon_wearables.cpp), upright.
void paintHelmet(Icon& out, const Material& m);
void paintChestplate(Icon& out, const Material& m);
void paintLeggings(Icon& out, const Material& m);
void paintBoots(Icon& out, const Material& m);
void paintGloves(Icon& out);
// kind 0 wood, 1 iron, 2 gold, 3 mithril
void paintShield(Icon& out, int kind);
void paintRunnerHat(Icon& out);
void paintPowerHat(Icon& out);
void paintWings(Icon& out);
void paintDivingHelmet(Icon& out);
void paintOxygenTank(Icon& out);
void paintFlipperBoots(Icon& out);
void paintSaddle(Icon& out);

// Potions, gems, herbs, metals and materials (icon_goods.cpp).
void paintFlask(Icon& out, uint32_t liquid);   // round flask (health, mana)
void paintBottle(Icon& out, uint32_t liquid);  // square bottle (brewed potions)
void paintGem(Icon& out, uint32_t colour);
void paintIngot(Icon& out, const Material& m);
void paintCoalLump(Icon& out);
void paintCoin(Icon& out);
void paintScroll(Icon& out);
void paintDragonHide(Icon& out);
void paintSerpentScale(Icon& out);
// 0 ironcap, 1 snakeweed, 2 toadstool, 3 sunbloom, 4 frostleaf, 5 bloodmoss, 6 moonpetal, 7 venomspike
void paintHerb(Icon& out, int herb);

// Food and drink (icon_food.cpp).
void paintCarrot(Icon& out);
void paintMushroom(Icon& out);
// 0 wheat, 1 carrot, 2 potato
void paintSeeds(Icon& out, int kind);
void paintFish(Icon& out, bool cooked);
void paintCookedMeat(Icon& out);
void paintPotato(Icon& out);
void paintCoffeeBeans(Icon& out);
void paintCoffeeCup(Icon& out, bool filled);
void paintChocolate(Icon& out, bool half);

// Gadgets and vehicles (icon_things.cpp).
void paintBucket(Icon& out);
void paintRubberChicken(Icon& out);
void paintStorageCartridge(Icon& out);
void paintCaptureTool(Icon& out);
void paintRowboat(Icon& out);
void paintMinecart(Icon& out);
void paintSurfboard(Icon& out);
