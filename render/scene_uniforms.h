#pragma once
// Uniform settings the world pass and the water reflection pass share, so
// both light and shade the terrain alike. Main thread, GL context current,
// the program in question in use.
#include <glm/glm.hpp>

#include "render/render_params.h"
#include "render/world_uniforms.h"

class WorldRenderer;
struct SkyState;

void setUniformVec3(int32_t location, const glm::vec3& v);

// Sun, ambient light, fog, camera position and water level: what the block,
// water and lava programs all take.
void setSceneUniforms(const BlockUniforms& u, const SkyState& sky, float ambient, const FogParams& fog,
                      const glm::vec3& camPos, float waterY);
void setSceneUniforms(const WaterUniforms& u, const SkyState& sky, float ambient, const FogParams& fog,
                      const glm::vec3& camPos, float waterY);
void setSceneUniforms(const LavaUniforms& u, const SkyState& sky, float ambient, const FogParams& fog,
                      const glm::vec3& camPos, float waterY);

// The block program's shadow cascades, texture units, surface detail, season
// tint, untinted water colour and clock.
void setBlockSurfaceUniforms(const BlockUniforms& u, const WorldRenderer& w);

// Colour, shadow, normal and specular maps on units 0 to 3; unit 0 left active.
void bindBlockTextures(const WorldRenderer& w);
