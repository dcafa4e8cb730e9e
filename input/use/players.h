#pragma once
#include <glm/glm.hpp>

// Another player in front of the eye opens the player action menu, for E
// (the ray cut at 4) and the right button (entered below 5). True when one
// was found and the menu opened. Only in a multiplayer game.
bool openPlayerActionAlongRay(glm::vec3 eye, glm::vec3 dir, float reach, bool inclusive);
