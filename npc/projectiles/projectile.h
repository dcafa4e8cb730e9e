#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class World;
class NPCManager;

// Spell bolts, arrows and thrown blocks, and the short-lived sparks of
// confetti and muzzle bursts. Records, spawners and per-frame steps; the
// steps make no GL call.

// 0 arrow, 1..6 and 8..11 spells, 7 thrown block; any other value draws
// white and has no gravity, but no spawner makes one.
using ProjType = int32_t;
constexpr ProjType PROJ_TYPE_COUNT = 12;

struct TrailPoint {
    glm::vec3 pos{0.0f};
    glm::vec3 vel{0.0f};
    float life = 0.35f;  // seconds
    float size = 0.1f;   // half-extent of its quad
    float r = 1.0f, g = 1.0f, b = 1.0f;
};

struct Projectile {
    glm::vec3 pos{0.0f};
    glm::vec3 vel{0.0f};  // units per second
    ProjType type = 0;
    float damage = 0.0f;
    float radius = 0.35f;  // hit radius
    float life = 4.0f;     // seconds left
    float param = 1.0f;    // the charge of the shot; impact effects scale with it
    bool alive = true;
    bool homing = false;
    uint16_t carriedBlock = 0;             // the thrown block's cargo, 0 none
    // Another player's shot: that player's name, in which its blocks change;
    // empty for the local player's own.
    std::string owner;
    glm::vec3 spareAxis{0.0f, 1.0f, 0.0f};  // kept for the thrower; nothing here reads it
    std::vector<TrailPoint> trail;
    float trailTimer = 0.0f;  // seconds until the next trail point
};

struct ConfettiParticle {
    glm::vec3 pos{0.0f};
    glm::vec3 vel{0.0f};
    float life = 0.0f, maxLife = 0.0f;  // seconds
    float r = 1.0f, g = 1.0f, b = 1.0f;
    float size = 0.05f;  // half-extent of its quad
};

// How a type looks and falls. trailSize 0 asks for a random size per point.
struct ProjTypeLook {
    glm::vec3 color;
    float bodySize, glowSize;
    float gravity;  // subtracted from the vertical velocity per second
    glm::vec3 trailColor;
    float trailSize;
};
// The type's row; a type outside 0..11 gets the white row.
const ProjTypeLook& projTypeLook(ProjType type);

// Live effects are bounded so no burst of packets or mod calls can grow
// them without end; past a cap the oldest go first.
constexpr size_t MAX_PROJECTILES = 2048;
constexpr size_t MAX_CONFETTI = 8192;

extern std::vector<Projectile> g_projectiles;
extern std::vector<ConfettiParticle> g_confetti;

// Appends a ready record (the thrown block is made this way). Refused, and
// false, when a position, velocity, damage, charge, radius or life is not
// finite or the type is outside 0..11.
bool addProjectile(const Projectile& p);
// A projectile starting half a block along dir, at speed along dir, with a
// 4 s life. Refused (false, nothing added) for a non-finite argument, a
// direction shorter than 1e-4 or a type outside 0..11; dir is normalised.
bool spawnProjectile(glm::vec3 pos, glm::vec3 dir, ProjType type, float speed, float damage, float param);
// count coloured sparks thrown up and out from pos (nothing for count < 1).
void spawnConfetti(glm::vec3 pos, int count);
// Appends one ready particle (the sparkles of Radiant gear are made this
// way). Refused, and false, when its position, velocity or life is not finite.
bool addConfetti(const ConfettiParticle& c);
// count particles in a cone of the given spread around dir, tinted (r, g,
// b), then count / 3 fast white sparks straight along dir.
void spawnWandMuzzle(glm::vec3 pos, glm::vec3 dir, float r, float g, float b, int count, float spread);

// One frame of flight for every live projectile: life, homing, gravity,
// motion, trail, then the first solid block (floor of each coordinate) or
// the first NPC touched, reported through g_projectileHooks; ended records
// are removed. world and npcs may be null.
void stepProjectiles(std::vector<Projectile>& list, float dt, World* world, NPCManager* npcs);
// Confetti and muzzle particles fall under 9.8 and fade; spent ones go.
void stepConfetti(std::vector<ConfettiParticle>& list, float dt);

// The frame's steps over g_projectiles and g_confetti, with g_world and g_npcs.
void updateProjectiles(float dt);
void updateConfetti(float dt);
