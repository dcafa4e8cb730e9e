/*
 * Samples the movement keys for the riding steps and turns a camera's angles into its front
 * vector.
 */
#include "input/riding/riding_input.h"

#include <cmath>

#include <glm/glm.hpp>

#include "core/game_globals.h"
#include "body/camera.h"
#include "input/panel_state.h"
#include "input/text_entry.h"
#include "items/inventory.h"
#include "items/player_inventory.h"
#include "core/panel_flags.h"

RideKeys readRideKeys() {
    RideKeys k;
    // Letters typed into a line (the chat, the console, a sign) steer nothing.
    k.allowed = !(g_inventory && g_inventory->creativeOpen) && !(g_playerInv && g_playerInv->open) &&
                !g_pauseMenuOpen && !g_chatOpen && !typingFieldOpen();
    if (!k.allowed) return k;
    // Assigns only the MoveKeys base, so allowed keeps the value set above.
    static_cast<MoveKeys&>(k) = heldMoveKeys();
    return k;
}

void rebuildFront(Camera& cam) {
    const float yaw = glm::radians(cam.yaw), pitch = glm::radians(cam.pitch);
    // Yaw 0 at pitch 0 gives (1, 0, 0); yaw 90 gives (0, 0, 1).
    cam.front = glm::normalize(
        glm::vec3(std::cos(pitch) * std::cos(yaw), std::sin(pitch), std::cos(pitch) * std::sin(yaw)));
}
