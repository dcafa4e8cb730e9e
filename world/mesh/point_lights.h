#pragma once
#include <glm/glm.hpp>

// Block point lights: World::collectLightBlocks picks, from the chunks' light
// lists, the lights nearest the eye. The frame's lamp scan decides how often.
constexpr int BLOCK_LIGHTS_MAX = 64;
constexpr float LIGHT_REACH = 24.0f;            // a light farther from the eye is left out
constexpr float LIGHT_CHUNK_REACH_SQ = 832.0f;  // chunk centre column within about 28.8 blocks
