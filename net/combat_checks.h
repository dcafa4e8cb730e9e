#pragma once
#include <cstdint>
#include <unordered_map>

#include "net/player_packets.h"
#include "net/token_bucket.h"

// What a combat packet may carry. The host drops what fails before anything
// happens or is passed on, and every receiver checks again, so a NaN never
// reaches a hit point and a shot always has a direction.

// No blow, bolt or spell of the game comes near this.
constexpr float MAX_NET_DAMAGE = 1000.0f;
constexpr float MIN_SHOT_SPEED = 1e-3f;
constexpr uint8_t NET_PROJ_TYPES = 12;

bool plausibleDamage(float damage);
bool plausibleShot(const PktProjectileSpawn& s);
// Finite coordinates (a hologram's place, a shot's start).
bool finitePoint(float x, float y, float z);

// The host's per-player budget of combat packets: a burst of BURST, then
// RATE a second.
class CombatRateLimit {
public:
    static constexpr double RATE = 20.0;
    static constexpr double BURST = 40.0;
    bool allow(uint32_t player, double now);
    void forget(uint32_t player) { buckets_.erase(player); }

private:
    std::unordered_map<uint32_t, TokenBucket> buckets_;
};
