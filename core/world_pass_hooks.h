#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "core/lanterns.h"

struct SkyState;
struct ArmorVisuals;

// Draw calls of renderers that do not exist yet; empty slots are skipped.
struct WorldPassHooks {
    // Creatures' and the player's shadows into one cascade.
    std::function<void(const glm::mat4& lightViewProj)> shadowCasters;
    // The sun of the reflection pass into the creature lighting.
    std::function<void(const SkyState& sky)> reflectionLighting;
    // The player's skinned avatar under the mirrored view-projection.
    std::function<void(const glm::mat4& viewProj, const ArmorVisuals& armor)> reflectedAvatar;
    // Rain, snow, clouds and the rest, after the world.
    std::function<void(const glm::mat4& viewProj, const glm::mat4& view)> weather;
    // After the overlay: the sun and the eye into the creature lighting, and
    // the creatures that may carry a lantern (for the lantern list).
    std::function<void(const SkyState& sky, const glm::vec3& eye)> creatureLighting;
    std::function<void(std::vector<LanternBearer>& out)> lanternBearers;
};
extern WorldPassHooks g_worldPassHooks;
