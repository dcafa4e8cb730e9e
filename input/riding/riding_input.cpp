#include "input/riding/riding_input.h"

#include <cmath>

#include <glm/glm.hpp>

#include "core/game_globals.h"
#include "input/body/camera.h"
#include "items/inventory.h"
#include "items/player_inventory.h"
#include "core/panel_flags.h"

RideKeys readRideKeys() {
    RideKeys k;
    k.allowed = !(g_inventory && g_inventory->creativeOpen) && !(g_playerInv && g_playerInv->open) && !g_pauseMenuOpen;
    if (!k.allowed) return k;
    static_cast<MoveKeys&>(k) = heldMoveKeys();
    return k;
}

void rebuildFront(Camera& cam) {
    const float yaw = glm::radians(cam.yaw), pitch = glm::radians(cam.pitch);
    cam.front = glm::normalize(
        glm::vec3(std::cos(pitch) * std::cos(yaw), std::sin(pitch), std::cos(pitch) * std::sin(yaw)));
}
