#pragma once
#include <cstdint>

#include "items/item_defs.h"

// The eight places a player wears or wields an item, in equipment-slot order.
enum EquipSlot : int8_t {
    SLOT_NONE = -1,  // not equippable
    SLOT_HEAD = 0,
    SLOT_CHEST = 1,
    SLOT_LEGS = 2,
    SLOT_FEET = 3,
    SLOT_HANDS = 4,
    SLOT_WEAPON = 5,
    SLOT_OFF_HAND = 6,
    SLOT_BACK = 7,
};
constexpr int EQUIP_SLOT_COUNT = 8;

// Display names of the slots, indexed by EquipSlot.
extern const char* const SLOT_NAMES[EQUIP_SLOT_COUNT];

// The slot an item of this category goes to; SLOT_NONE for consumables,
// materials, herbs, misc items, no category and any value outside the table.
EquipSlot equipSlotFor(int category);
