#pragma once
#include "core/npc_types.h"

// The battle powers by name.
enum : PetPower {
    PP_NONE = 0,
    PP_TACKLE = 1,
    PP_GRAB_THROW = 2,
    PP_LIVESTOCK = 3,
    PP_BEFRIEND = 4,
    PP_GROWL = 5,
    PP_POUNCE = 6,
    PP_SING = 7,
    PP_HEADBUTT = 8,
    PP_TAILSWIPE = 9,
    PP_DODGE = 10,
    PP_TORNADO = 11,
    PP_LIGHTNING = 12,
    PP_WHIRLPOOL = 13,
    PP_FROSTBITE = 14,
    PP_INFERNO = 15,
    PP_EARTHSHTR = 16,
    PP_SHADOW = 17,
    PP_SONICBOOM = 18,
};

// The label of the move buttons and the companion panel; "NONE" for any
// value that is no power.
const char* petPowerName(PetPower p);
