#pragma once
#include <string>

#include <glm/glm.hpp>

#include "world/block_type.h"

struct RaycastHit;

// Placing with the right button: what the held item or block does to the
// face the player looks at once nothing else took the click. Buckets, boats,
// carts, seeds and territory gates, eggs that release their creature, rails
// shaped by their neighbours, the Surf Ramp, the Home Deed and Trade Post,
// and ordinary blocks; an empty hand inspects a timber block's support.

// The creature (MobKind) a held egg releases instead of being placed, -1 for
// an egg placed as a block.
int eggSpawnKind(BlockType b);
bool isTimberBlock(BlockType b);
bool isRailBlock(BlockType b);
// A rail at the cell or in the cell below it.
bool isRailAt(int x, int y, int z);

// The yaw in degrees brought into [0, 360).
float normalisedYaw(float yaw);

// The block and meta a rail takes at `cell` from its neighbours and the yaw.
struct RailShape {
    BlockType block;
    uint8_t meta;
};
RailShape railShapeAt(glm::ivec3 cell, BlockType held, float yaw);

// The support label and count of a timber block (inspection only).
struct SupportReport {
    int support;  // 0-7
    int span;     // 1 + the timber run along the four horizontal ways
    const char* label;
};
SupportReport inspectSupport(glm::ivec3 cell);

// Right press with the HOT AIR BALLOON held: sets it down on solid ground.
void deployBalloon(glm::vec3 eye, glm::vec3 front);

// The last stage of the right-press road: the held slot acts on the hit.
void placeRoad(const RaycastHit& hit, glm::vec3 eye);

// The decoration score last announced for the local player's home.
extern int s_lastHomeScore;
