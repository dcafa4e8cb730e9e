/*
 * Tests combat values for range and finiteness, and limits each player's combat packets with a
 * token bucket.
 */
#include "net/combat_checks.h"

#include <cmath>

bool plausibleDamage(float damage) { return std::isfinite(damage) && damage >= 0.0f && damage <= MAX_NET_DAMAGE; }

bool finitePoint(float x, float y, float z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

bool plausibleShot(const PktProjectileSpawn& s) {
    if (!finitePoint(s.x, s.y, s.z) || !finitePoint(s.vx, s.vy, s.vz)) return false;
    if (!plausibleDamage(s.damage) || !std::isfinite(s.param) || s.type >= NET_PROJ_TYPES) return false;
    // Computed in double because large finite floats would overflow when squared: 1e30 squared is
    // 1e60.
    const double speed = std::sqrt(double(s.vx) * s.vx + double(s.vy) * s.vy + double(s.vz) * s.vz);
    return std::isfinite(speed) && speed >= MIN_SHOT_SPEED;
}

bool CombatRateLimit::allow(uint32_t player, double now) {
    // An existing bucket is kept as it is; RATE and BURST apply only when one is created.
    return buckets_.try_emplace(player, RATE, BURST).first->second.take(now);
}
