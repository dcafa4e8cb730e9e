#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "world/world_config.h"

// Values the world pass feeds its programs, worked out on the CPU from the
// graphics settings, the season and the camera.

// The current season (0 Spring, 1 Summer, 2 Autumn, 3 Winter), installed by
// the season calendar; until then the world is tinted as in spring.
int springSeason();
extern std::function<int()> g_seasonSource;
int currentSeason();

// Colour multiplier of a season; any value outside 0..2 is winter's.
glm::vec3 seasonTint(int season);

struct FogParams {
    float start;    // blocks
    float end;      // blocks
    float density;  // 1.5 / (end - start), at least 1 block apart
};
FogParams fogParams();

// Where the edge veil starts to fade the world out, in blocks. It covers the
// far-distance ring while far meshes are on and never closes in nearer than
// 16 blocks, so a small render distance still shows the nearby world.
float veilRadius(int renderDist, bool lodEnabled);

// The camera's forward direction from a view matrix (its third row, negated).
glm::vec3 viewForward(const glm::mat4& view);

// Height of the water surface the programs use.
inline float waterPlaneY(const WorldConfig& c) { return static_cast<float>(c.waterLevel) + 0.9f; }
