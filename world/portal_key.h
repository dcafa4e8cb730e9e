#pragma once
#include <string>

#include <glm/glm.hpp>

// The text key of a block cell: its three integers joined by commas
// ("12,64,-3"). Portals, warp portals and gateways are filed under it.
std::string portalKey(glm::ivec3 cell);
