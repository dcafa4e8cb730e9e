#pragma once
#include <string>

#include <glm/glm.hpp>

#include "world/item_type.h"

// The FISHING ROD's right press: idle, it casts the bobber onto water along
// the view; with the bobber in the water, it reels in (a catch when a fish
// is on the line). The frame times the bite.
void fishingRodPress();

// Where the march along the view finds water to cast on; false at a solid
// block first or when no sample within 10 blocks lies in water.
bool findCastWater(glm::vec3 eye, glm::vec3 dir, glm::ivec3& cell);

// The water kind under a bobber: "ocean" over 15 or fewer blocks of Water,
// "deep" over more, "fresh" in any other water.
const char* bobberWaterKind(glm::vec3 bobber);

// What a catch brings: the species' row with its size placed by u in [0, 1),
// or, when no species fits (-1), a Raw Fish of 20 cm.
struct LandedFish {
    std::string name;
    ItemType item = IT_RAW_FISH;
    int xp = 25;
    float size = 20.0f;
};
LandedFish landedFish(int species, float u);
