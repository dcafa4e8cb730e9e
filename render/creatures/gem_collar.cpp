/*
 * Appends a single coloured box centred at (x, y, z) in the caller's frame, whose turns and moves
 * it therefore follows.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "render/creatures/box_batch.h"
#include "render/creatures/creature_dispatch.h"

void gemAccentCollar(std::vector<float>& out, glm::mat4 frame, float x, float y, float z, float sx, float sy,
                     float sz, float r, float g, float b) {
    pushBox(out, glm::vec3(0.0f), glm::vec3(sx, sy, sz), glm::translate(frame, glm::vec3(x, y, z)), r, g, b);
}
