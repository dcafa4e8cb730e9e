#pragma once
// Easter-egg zones drift; walking into one changes the music, leaving it
// restores the music.
#include <glm/glm.hpp>

// One frame: every active zone moves by its drift; with an eye (the camera
// exists) the music follows whether it lies inside any active zone.
void stepEggZones(float dt, const glm::vec3* eye);
