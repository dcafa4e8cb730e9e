/*
 * Brings a player whose health is gone back to life in the same frame, then lets an overlay run
 * down over the following ones. deathAndRespawn has to run each frame: it records the cause, marks
 * the grave, asks chooseRespawn for a place and moves the camera there. g_playerDead stays set
 * until the overlay ends and keeps a second death from being handled meanwhile.
 */
#include "npc/combat/player_death.h"

#include <cmath>

#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "items/upkeep/conditions.h"
#include "edit/world_edit.h"
#include "items/player.h"
#include "world/block_type.h"
#include "world/marble_ruins.h"
#include "world/world.h"

bool g_playerDead = false;
float g_deathOverlay = 0.0f;
std::string g_deathCause;
LifeHooks g_lifeHooks;

namespace {
const char* const SPAWN_MESSAGE = "You died! Returned to spawn.";
const char* const DARK_MESSAGE = "You died! Reclaimed by the Shadows.";
const char* const LIGHT_MESSAGE = "You died! Restored by Divine Grace.";
}  // namespace

RespawnChoice chooseRespawn(const World* world, glm::vec3 diedAt, float lightAxis, glm::vec3 spawnPoint) {
    RespawnChoice c{spawnPoint, SPAWN_MESSAGE};
    // Both limits belong to the neutral side: -60 and 60 still lead to the spawn point, while
    // -60.5 looks for a Black ruin. A search that finds none keeps the spawn defaults too.
    if (!world || (lightAxis >= -60.0f && lightAxis <= 60.0f)) return c;
    const bool dark = lightAxis < -60.0f;
    glm::vec3 place;
    if (nearestMarbleRuin(*world, dark ? MarbleRuin::Black : MarbleRuin::White, diedAt, place)) {
        c.place = place;
        c.message = dark ? DARK_MESSAGE : LIGHT_MESSAGE;
    }
    return c;
}

bool placeGraveMarker(World& world, glm::vec3 feet) {
    // Floor: at negative coordinates truncation would pick the neighbour.
    const glm::ivec3 floorCell(static_cast<int>(std::floor(feet.x)), static_cast<int>(std::floor(feet.y)) - 1,
                               static_cast<int>(std::floor(feet.z)));
    EditRequest req;
    req.actor = g_localUsername;
    req.ownClick = true;
    req.checkBodies = false;  // the body has already left for the respawn place
    for (glm::ivec3 cell : {floorCell, floorCell + glm::ivec3(0, 1, 0)}) {
        if (applyEdits(world, req, {CellEdit{cell, B_GRAVE_MARKER}})[0] == EditVerdict::Accepted) return true;
    }
    return false;
}

glm::vec3 respawnPosition(glm::vec3 feet, const Camera& camera) {
    // A flying camera's position is its eye: put it where a body standing
    // on the place would have its eyes, not at the floor.
    return camera.walking ? feet : feet + glm::vec3(0.0f, camera.bodyHeight - 0.2f, 0.0f);
}

void resetDeathState() {
    g_playerDead = false;
    g_deathOverlay = 0.0f;
    g_deathCause.clear();
}

void deathAndRespawn(float dt, Player* player, Camera* camera, World* world, glm::vec3* naviBody) {
    if (player && player->hp <= 0.0f && !g_playerDead) {
        g_playerDead = true;
        g_deathOverlay = DEATH_OVERLAY_SECONDS;
        g_deathCause = deathCauseText(player->lastHurtBy);
        // Cleared only after the cause text is made, so this source is not blamed for a later
        // death.
        player->lastHurtBy = {};
        g_lifeHooks.onPlayerDeath();
        g_lifeHooks.scriptEvent("playerDeath", {});

        // Taken before the camera moves: the grave and the search for a ruin both start from where
        // the player fell.
        const glm::vec3 diedAt = camera ? camera->feet() : g_spawnPoint;
        if (world && camera) placeGraveMarker(*world, diedAt);

        player->invulnTimer = RESPAWN_INVULNERABLE_SECONDS;
        // Health must rise above 0 here, or the first test would report another death once the
        // overlay ends.
        player->hp = player->maxHp * 0.5f;
        const RespawnChoice c = chooseRespawn(world, diedAt, player->lightAxis, g_spawnPoint);

        if (camera) {
            camera->verticalVelocity = 0.0f;
            camera->momentumX = camera->momentumZ = 0.0f;
            camera->position = respawnPosition(c.place, *camera);
            // A navigator's body comes back with the camera.
            if (naviBody) *naviBody = respawnPosition(c.place, *camera);
        }
        // Air starts afresh, otherwise a drowned player would arrive with the old drowning clock.
        g_airTimer = AIR_BASE_SECONDS;
        g_drownTimer = 0.0f;
        notifyFront(c.message, 4.0f, 0.8f, 0.1f, 0.1f);
        notifyFront("Invincible for 30 seconds!", 4.0f, 0.3f, 0.8f, 1.0f);
    }
    if (!g_playerDead) return;
    // Also runs in the frame of the death itself, so that frame's dt already counts against the 4
    // seconds.
    if (g_deathOverlay > 0.0f) g_deathOverlay -= dt;
    if (g_deathOverlay <= 0.0f) {
        g_playerDead = false;
        g_deathOverlay = 0.0f;
        g_lifeHooks.onPlayerRespawn();
    }
}
