#pragma once
#include <functional>
#include <map>
#include <string>

#include <glm/glm.hpp>

class World;
struct Camera;
class Player;

// Death is instant: in the frame health reaches 0 the player comes back with
// half health and 30 s of invulnerability; only the 4 s overlay lingers.
// Nothing the player carries, wears or has learned is touched.
extern bool g_playerDead;      // the overlay runs; no second death meanwhile
extern float g_deathOverlay;   // seconds of overlay left (drawn by the HUD)
extern std::string g_deathCause;  // what killed the player, shown under "YOU DIED"

constexpr float DEATH_OVERLAY_SECONDS = 4.0f;
constexpr float RESPAWN_INVULNERABLE_SECONDS = 30.0f;

// Slots for the mods, filled once they load; an empty slot is skipped.
struct LifeHooks {
    std::function<void()> onPlayerDeath = [] {};    // every loaded mod, in load order
    std::function<void()> onPlayerRespawn = [] {};  // when the overlay ends
    std::function<void(const std::string& event, const std::map<std::string, std::string>& args)> scriptEvent =
        [](auto&&...) {};
};
extern LifeHooks g_lifeHooks;

// Where a dead player comes back, and the notice that says so: the spawn
// point, or for an alignment beyond +-60 the nearest dry marble ruin of the
// player's side when one lies within reach.
struct RespawnChoice {
    glm::vec3 place{0.0f};
    const char* message = nullptr;
};
RespawnChoice chooseRespawn(const World* world, glm::vec3 diedAt, float lightAxis, glm::vec3 spawnPoint);

// Where the camera goes to bring the body back with its feet at `feet`: the
// feet themselves while walking; in flight (creative, navigator) the eye.
glm::vec3 respawnPosition(glm::vec3 feet, const Camera& camera);

// Sets the grave marker in the floor cell under the feet, with the local
// player as the actor: only where the player may build and never over a
// block with a record (a chest, a furnace ...); otherwise the cell above is
// tried, else no marker. True when one was placed.
bool placeGraveMarker(World& world, glm::vec3 feet);

// One frame of the rule: handles a death when health is at or below 0 and
// no overlay runs, then counts the overlay down. Any pointer may be null.
// `naviBody` is the navigator's waiting body while that mode is on (null
// otherwise): it comes back with the camera.
void deathAndRespawn(float dt, Player* player, Camera* camera, World* world, glm::vec3* naviBody = nullptr);

// Forgets a running overlay (a new game starts alive).
void resetDeathState();
