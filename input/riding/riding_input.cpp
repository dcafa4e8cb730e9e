#include "input/riding/riding_input.h"

#include <cmath>

#include <GLFW/glfw3.h>
#include <glm/glm.hpp>

#include "core/game_globals.h"
#include "input/body/camera.h"
#include "input/body/input_seam.h"
#include "items/inventory.h"
#include "items/player_inventory.h"
#include "core/panel_flags.h"

RideKeys readRideKeys() {
    RideKeys k;
    k.allowed = !(g_inventory && g_inventory->creativeOpen) && !(g_playerInv && g_playerInv->open) && !g_pauseMenuOpen;
    if (!k.allowed) return k;
    const InputSeam& seam = inputSeam();
    auto down = [&](int key) { return seam.keyDown && seam.keyDown(g_window, key); };
    k.forward = down(GLFW_KEY_W);
    k.back = down(GLFW_KEY_S);
    k.left = down(GLFW_KEY_A);
    k.right = down(GLFW_KEY_D);
    k.up = down(GLFW_KEY_SPACE);
    k.down = down(GLFW_KEY_LEFT_SHIFT);
    return k;
}

void rebuildFront(Camera& cam) {
    const float yaw = glm::radians(cam.yaw), pitch = glm::radians(cam.pitch);
    cam.front = glm::normalize(
        glm::vec3(std::cos(pitch) * std::cos(yaw), std::sin(pitch), std::cos(pitch) * std::sin(yaw)));
}
