#pragma once
#include <cstdint>

#include "world/item_type.h"

// The twelve fish species a rod can bring up, in their fixed order (the
// index is what the species pick returns). Weights are relative within one
// water kind; the water word is "fresh", "tropical", "ocean" or "deep".
struct FishSpecies {
    const char* name;
    ItemType item;
    float minSize, maxSize;  // centimetres
    float weight;
    int xp;                  // FISHING experience for a catch
    const char* water;
};

constexpr int FISH_SPECIES_COUNT = 12;
extern const FishSpecies FISH_SPECIES[FISH_SPECIES_COUNT];

// Fish the player has caught in all (kept in the player file).
extern int32_t g_fishCaught;
