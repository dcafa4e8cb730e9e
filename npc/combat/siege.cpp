/*
 * Turns the press of a player manning a siege engine into a shot from just above its block, with a
 * reload that holds back the next one.
 */
#include "npc/combat/siege.h"

#include <cmath>

#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "npc/projectiles/projectile.h"
#include "world/block_type.h"

bool fireSiege() {
    if (!g_siegeManned || g_siegeCooldown > 0.0f || !g_camera) return false;
    // An engine at (10, 4, 7) fires from (10.5, 5.5, 7.5), centred over its cell.
    const glm::vec3 muzzle = glm::vec3(g_siegePos) + glm::vec3(0.5f, 1.5f, 0.5f);
    const glm::vec3 front = g_camera->front;
    if (g_siegeType == B_CANNON) {
        spawnProjectile(muzzle, front, 8, 22.0f, 80.0f, 1.0f);
        g_siegeCooldown = 3.0f;
        notifyFront("BOOM! Cannonball fired!", 2.0f, 0.9f, 0.5f, 0.1f);
        return true;
    }
    if (g_siegeType == B_CATAPULT) {
        // Adds 0.3 of lift and scales back to unit length, so a level view throws about 17 degrees
        // upwards.
        glm::vec3 dir(front.x, front.y + 0.3f, front.z);
        const float sq = glm::dot(dir, dir);
        if (sq > 0.000001f) dir /= std::sqrt(sq);
        spawnProjectile(muzzle, dir, 9, 14.0f, 60.0f, 1.0f);
        g_siegeCooldown = 5.0f;
        notifyFront("Boulder launched!", 2.0f, 0.8f, 0.6f, 0.2f);
        return true;
    }
    // Any other block fires nothing; the press still belongs to the engine.
    return true;
}
