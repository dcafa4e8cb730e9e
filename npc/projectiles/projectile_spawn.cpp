// The projectile list and its way in.
#include <cmath>

#include "npc/projectiles/projectile.h"

std::vector<Projectile> g_projectiles;

namespace {
bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool addProjectile(const Projectile& p) {
    if (p.type < 0 || p.type >= PROJ_TYPE_COUNT) return false;
    if (!finite(p.pos) || !finite(p.vel) || !std::isfinite(p.damage) || !std::isfinite(p.param) ||
        !std::isfinite(p.radius) || !std::isfinite(p.life))
        return false;
    // At the cap this leaves MAX_PROJECTILES - 1 records, one place for the new one.
    if (g_projectiles.size() >= MAX_PROJECTILES)
        g_projectiles.erase(g_projectiles.begin(), g_projectiles.end() - static_cast<long>(MAX_PROJECTILES - 1));
    g_projectiles.push_back(p);
    return true;
}

bool spawnProjectile(glm::vec3 pos, glm::vec3 dir, ProjType type, float speed, float damage, float param) {
    // Only dir and speed are tested here, ahead of the arithmetic on them; addProjectile checks
    // the type and the finished record, so a bad pos, damage or param is refused there.
    if (!finite(dir) || !std::isfinite(speed)) return false;
    const float len = glm::length(dir);
    // Rejects directions too short to normalise, and finite ones whose length overflows to
    // infinity.
    if (!(len >= 1e-4f) || !std::isfinite(len)) return false;
    const glm::vec3 d = dir / len;
    Projectile p;
    p.pos = pos + 0.5f * d;
    p.vel = d * speed;
    p.type = type;
    p.damage = damage;
    p.param = param;
    p.radius = type == 0 ? 0.15f : 0.35f;
    p.life = 4.0f;
    // Type 3 alone homes; stepProjectiles turns it towards the nearest target each frame.
    p.homing = type == 3;
    p.trailTimer = 0.0f;  // the first step lays a trail point at once
    return addProjectile(p);
}
