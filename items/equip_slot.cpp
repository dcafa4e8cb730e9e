/*
 * Maps item categories to the slot they are worn or wielded in and names those slots.
 */
#include "items/equip_slot.h"

// The order must follow the EquipSlot values, since the slot is the index.
const char* const SLOT_NAMES[EQUIP_SLOT_COUNT] = {"HEAD",  "CHEST",  "LEGS",     "FEET",
                                                  "HANDS", "WEAPON", "OFF-HAND", "BACK"};

EquipSlot equipSlotFor(int category) {
    switch (category) {
    case CAT_SWORD:
    case CAT_PICKAXE:
    case CAT_AXE:
    case CAT_SHOVEL:
    case CAT_BOW:
    case CAT_WAND:
    case CAT_HAMMER: return SLOT_WEAPON;
    case CAT_HELMET:
    case CAT_HAT: return SLOT_HEAD;
    case CAT_CHEST: return SLOT_CHEST;
    case CAT_LEGGINGS: return SLOT_LEGS;
    case CAT_BOOTS: return SLOT_FEET;
    case CAT_GLOVES: return SLOT_HANDS;
    case CAT_BACK: return SLOT_BACK;
    case CAT_SHIELD: return SLOT_OFF_HAND;
    // Callers must test for this -1 before indexing.
    default: return SLOT_NONE;
    }
}
