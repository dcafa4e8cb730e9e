#pragma once
#include <cstdint>

#include <glm/glm.hpp>

class World;

// The black and white marble ruins: which chunks hold one, and the nearest
// dry one to a point (where a dark or light player comes back after death).
enum class MarbleRuin { Black, White };

// The generator's chunk test: true when chunk (cx, cz) holds a ruin of this
// kind at 1-in-`rarity` chunks. A rarity below 1 means no such ruins.
bool marbleRuinInChunk(MarbleRuin kind, int cx, int cz, int32_t rarity);

// How far the search reaches from the player's chunk, in chunks each way.
constexpr int MARBLE_RUIN_SEARCH_RADIUS = 150;

// The nearest ruin of this kind whose centre column stands more than 4 above
// the water level, within the search reach of the chunk holding `from`. On
// success `place` is where a body stands on it: the centre of the column,
// 3 above the surface. Ties keep the chunk met first (x outer, z inner).
bool nearestMarbleRuin(const World& world, MarbleRuin kind, glm::vec3 from, glm::vec3& place);
