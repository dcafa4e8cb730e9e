#pragma once
#include <cstdint>

#include "world/item_type.h"

class Player;
class EquipmentManager;
struct PlayerStats;

// What the worn items do beyond their stats, derived every frame and read by
// movement, combat and the body's drawing later in the frame.
struct WornItems {
    bool wings = false;      // something of the back category is worn
    bool runnerHat = false;
    bool powerHat = false;
    ItemType powerHatGem = IT_NONE;  // the gem in the weapon slot under the power hat
};

WornItems readWornItems(const EquipmentManager& eq);

// The power hat's gem: a RUBY doubles melee damage, an EMERALD adds 15
// armour. Applied to freshly rebuilt stats, so it lasts as long as both are worn.
void applyPowerHatGem(const WornItems& worn, PlayerStats& stats);

// How much a shield's guard absorbs when full: WOOD 30, IRON 80, GOLD 60,
// any other shield 150.
float guardCapacityOf(ItemType shield);

// The shield guard of one frame: a new kind of shield fills the guard to its
// capacity (a shield of the same capacity keeps a damaged guard as it is);
// the guard is up only while `raiseHeld` and points remain; without a shield
// it is emptied. The broken flash runs down either way.
void upkeepGuard(Player& p, const EquipmentManager& eq, bool raiseHeld, float dt);

// The look of the worn armour that other players draw: five slots (HEAD,
// CHEST, LEGS, FEET, HANDS), each worn or not with a colour, and the wings.
struct ArmorLook {
    uint8_t worn[5] = {};
    uint8_t rgb[5][3] = {};
    uint8_t wings = 0;
};

// Gold armour is gold, mithril is pale blue, everything else grey.
void armorColor(ItemType item, uint8_t rgb[3]);
ArmorLook readArmorLook(const EquipmentManager& eq);
