/*
 * Turns a power's number into its label through a table indexed by that number, so the labels must
 * keep the order of the values.
 */
#include "npc/companions/pet_power.h"

const char* petPowerName(PetPower p) {
    static const char* const NAMES[] = {"NONE",      "TACKLE",    "GRAB-THW", "LIVESTOCK", "BEFRIEND",
                                        "GROWL",     "POUNCE",    "SING",     "HEADBUTT",  "TAILSWIPE",
                                        "DODGE",     "TORNADO",   "LIGHTNING", "WHIRLPOOL", "FROSTBITE",
                                        "INFERNO",   "EARTHSHTR", "SHADOW",   "SONICBOOM"};
    return p <= PET_POWER_MAX ? NAMES[p] : "NONE";
}
