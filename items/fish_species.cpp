/*
 * Defines the table of fish that can be caught and the player's running catch count.
 */
#include "items/fish_species.h"

// Weights compare only between rows with the same water word: among "deep" fish, Anglerfish at
// 0.15 is five times as likely as Dragon Eel at 0.03.
const FishSpecies FISH_SPECIES[FISH_SPECIES_COUNT] = {
    {"Perch", IT_PERCH, 15.0f, 40.0f, 0.7f, 20, "fresh"},
    {"Salmon", IT_SALMON, 30.0f, 80.0f, 0.5f, 35, "fresh"},
    {"Catfish", IT_CATFISH, 20.0f, 70.0f, 0.55f, 28, "fresh"},
    {"Bass", IT_BASS, 20.0f, 55.0f, 0.6f, 25, "fresh"},
    {"Trout", IT_TROUT, 25.0f, 60.0f, 0.45f, 32, "fresh"},
    {"Clownfish", IT_CLOWNFISH, 8.0f, 18.0f, 0.65f, 18, "tropical"},
    {"Tuna", IT_TUNA, 60.0f, 180.0f, 0.4f, 50, "ocean"},
    {"Swordfish", IT_SWORDFISH, 100.0f, 280.0f, 0.2f, 80, "ocean"},
    {"Anglerfish", IT_ANGLERFISH, 40.0f, 100.0f, 0.15f, 90, "deep"},
    {"Pufferfish", IT_PUFFERFISH, 15.0f, 35.0f, 0.3f, 40, "tropical"},
    {"Golden Carp", IT_GOLDEN_CARP, 30.0f, 90.0f, 0.05f, 200, "fresh"},
    {"Dragon Eel", IT_DRAGON_EEL, 120.0f, 350.0f, 0.03f, 300, "deep"},
};

int32_t g_fishCaught = 0;
