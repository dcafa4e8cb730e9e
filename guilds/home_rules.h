#pragma once
#include <glm/glm.hpp>

#include "world/block_type.h"

class World;

// The decoration kinds that rank a home; each kind counts once.
constexpr int DECOR_BLOCK_COUNT = 16;
extern const BlockType DECOR_BLOCKS[DECOR_BLOCK_COUNT];
bool isDecorBlock(BlockType b);

// Flood fill of the room around a deed at `start` (from the cell above it when
// that one is air or outside the world's height, else from the deed's own
// cell): air and water are room, cells above or below the world are open
// sky, the deed's cell is wall unless the fill starts there. True when it is
// a closed room of at least 8 and fewer than maxCells cells, with the room's
// box in min and max; false (min and max untouched) for open space, a room
// reaching an unloaded chunk, or without a world.
bool scanEnclosedVolume(World* world, glm::ivec3 start, int maxCells, glm::ivec3& min, glm::ivec3& max);

// How many different decoration kinds lie in the inclusive box (0-16).
int calcDecorScore(World* world, glm::ivec3 min, glm::ivec3 max);

// The rank of a decoration score: Shack, Cabin, Cottage, Manor or Estate.
const char* homeTitle(int score);
