/*
 * Simulates rain and snow as fixed pools of particles that are recycled around the player instead
 * of being created and destroyed. fillPools must run first, since it sets the fall speeds and full
 * lifetimes that respawning leaves alone. Each step moves a particle, looks up the ground under it
 * once within a per-step budget, and on contact leaves ripples, splashes or piles and flags the
 * particle for respawn. Those leftovers live in capped lists and are erased when their age reaches
 * their life.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/block_cell.h"
#include "environment/weather/block_access.h"
#include "environment/weather/weather_rng.h"
#include "environment/weather/weather_system.h"

namespace {
// Ground lookups allowed per step, so that thousands of particles respawning together don't all
// scan the world in one frame. A particle over the budget keeps falling and tries again next step.
constexpr int RAIN_PROBES = 60, SNOW_PROBES = 40;

// The new drop starts above the player with its ground unknown; groundY below -999 means not
// looked up yet. The random share of maxLife staggers the drops: a draw of 0.5 gives 0.525 * 2.4 =
// 1.26 s.
void respawnRain(WeatherSystem::Particle& p, glm::vec3 c) {
    p.groundY = -9999.0f;
    p.respawn = false;
    p.pos.x = c.x - 40.0f + 80.0f * wsU();
    p.pos.y = c.y + 18.0f + 20.0f * wsU();
    p.pos.z = c.z - 40.0f + 80.0f * wsU();
    p.life = (0.05f + 0.95f * wsU()) * p.maxLife;
}

void respawnSnow(WeatherSystem::Particle& p, glm::vec3 c) {
    p.groundY = -9999.0f;
    p.respawn = false;
    p.pos.x = c.x - 35.0f + 70.0f * wsU();
    p.pos.y = c.y + 16.0f + 22.0f * wsU();
    p.pos.z = c.z - 35.0f + 70.0f * wsU();
    p.life = (0.1f + 0.9f * wsU()) * p.maxLife;
}

template <class T>
void agePrecipitation(std::vector<T>& list, float dt) {
    for (T& e : list) e.age += dt;
    std::erase_if(list, [](const T& e) { return e.age >= e.life; });
}
}  // namespace

// Particles start around the world origin, not the player, and move to the player at their first
// respawn. Random starting lives spread those respawns over time.
void WeatherSystem::fillPools() {
    rainParticles.resize(3000);
    for (Particle& p : rainParticles) {
        p.pos.x = -40.0f + 80.0f * wsU();
        p.pos.y = 10.0f + 32.0f * wsU();
        p.pos.z = -40.0f + 80.0f * wsU();
        p.vel = glm::vec3(0.0f, -22.0f, 0.0f);
        p.maxLife = 2.4f;
        p.life = 2.4f * wsU();
        p.groundY = -9999.0f;
        p.respawn = false;
    }
    rainRipples.clear();
    rainRipples.reserve(256);
    rainSplashes.clear();
    rainSplashes.reserve(1024);
    snowParticles.resize(2000);
    for (Particle& p : snowParticles) {
        p.pos.x = -40.0f + 80.0f * wsU();
        p.pos.y = 8.0f + 28.0f * wsU();
        p.pos.z = -40.0f + 80.0f * wsU();
        p.vel = glm::vec3(0.0f, -(1.4f + 1.2f * wsU()), 0.0f);
        p.maxLife = 14.0f;
        p.life = 14.0f * wsU();
        p.groundY = -9999.0f;
        p.respawn = false;
    }
    snowPiles.clear();
    snowPiles.reserve(2048);
}

void WeatherSystem::stepRain(float dt, BlockAccess* blocks) {
    rainProbes = 0;
    const glm::vec3 c = playerPos;
    for (Particle& p : rainParticles) {
        if (p.respawn) {
            respawnRain(p, c);
            continue;
        }
        const float w = dt * wind;
        p.pos.x += 2.8f * w;
        p.pos.z += 0.4f * w;
        p.pos.y += p.vel.y * dt;
        // The result is kept for the rest of the fall, so a drop spends one probe at most. Without
        // blocks the ground stays unknown and the drop ends by age or depth.
        if (p.groundY < -999.0f && blocks && rainProbes < RAIN_PROBES) {
            ++rainProbes;
            const int fx = blockCell(p.pos.x), fz = blockCell(p.pos.z), iy = static_cast<int>(p.pos.y);
            int h = 0;
            blocks->getSurfaceBlock(fx, fz, &h);
            // A surface at 64 under a drop at 70 gives ground 65, the top face of that block. A
            // surface above the drop means it is already under cover, so the column is scanned
            // downwards from the drop instead. If nothing solid turns up, the ground is 0.
            if (h > 0 && h <= iy) {
                p.groundY = static_cast<float>(h + 1);
            } else {
                p.groundY = 0.0f;
                for (int n = std::min(iy, 255); n >= 0; --n)
                    if (blocks->isSolid(fx, n, fz)) {
                        p.groundY = static_cast<float>(n + 1);
                        break;
                    }
            }
        }
        if (p.groundY > -999.0f && p.groundY >= p.pos.y) {
            if (rainRipples.size() <= MAX_RIPPLES - 1)
                rainRipples.push_back({{p.pos.x, p.groundY + 0.05f, p.pos.z}, 0.0f, 0.22f + 0.08f * wsU(), 0.0f});
            // Two to four droplets per impact, thrown in random directions at a sideways speed of
            // 0.5; the loop stops early when the splash list is full.
            const int k = 2 + std::rand() % 3;
            for (int i = 0; i < k && rainSplashes.size() <= MAX_SPLASHES - 1; ++i) {
                const float a = 6.2832f * wsU();
                const float up = 2.5f * (1.0f + wsU());
                const float life = 0.3f + 0.2f * wsU();
                rainSplashes.push_back(
                    {{p.pos.x, p.groundY + 0.1f, p.pos.z}, {0.5f * std::cos(a), up, 0.5f * std::sin(a)}, 0.0f, life});
            }
            // The drop is only flagged here and gets its new place at the start of its next step,
            // unless the age or depth test below moves it first.
            p.respawn = true;
        }
        p.life -= dt;
        if (p.life <= 0.0f || p.pos.y < c.y - 10.0f) respawnRain(p, c);
    }
    for (RainRipple& r : rainRipples) {
        r.age += dt;
        // The radius grows in proportion to age, towards 0.45 at the end of life: halfway through
        // it is 0.225.
        r.radius = r.age / r.life * 0.45f;
    }
    std::erase_if(rainRipples, [](const RainRipple& r) { return r.age >= r.life; });
    for (RainSplash& s : rainSplashes) {
        s.age += dt;
        s.pos += s.vel * dt;
        s.vel.y -= 19.6f * dt;
    }
    std::erase_if(rainSplashes, [](const RainSplash& s) { return s.age >= s.life; });
}

void WeatherSystem::stepSnow(float dt, BlockAccess* blocks) {
    snowProbes = 0;
    const glm::vec3 c = playerPos;
    for (Particle& p : snowParticles) {
        if (p.respawn) {
            respawnSnow(p, c);
            continue;
        }
        // Position and remaining life both feed the phase, so neighbouring flakes sway out of step
        // and each one's sway changes as it falls.
        const float s = std::sin(0.7f * p.pos.x + 2.3f * p.life), co = std::cos(0.5f * p.pos.z + 1.8f * p.life);
        p.pos.x += dt * (0.6f * s + 1.8f * wind);
        p.pos.y += p.vel.y * dt;
        p.pos.z += 0.4f * dt * co;
        if (p.groundY < -999.0f && blocks && snowProbes < SNOW_PROBES) {
            ++snowProbes;
            const int fx = blockCell(p.pos.x), fz = blockCell(p.pos.z), iy = static_cast<int>(p.pos.y);
            int h = 0;
            blocks->getSurfaceBlock(fx, fz, &h);
            // Unlike rain, snow also needs the surface block to be solid before settling on it;
            // otherwise the scan below looks for a solid block.
            if (h > 0 && h <= iy && blocks->isSolid(fx, h, fz)) {
                p.groundY = static_cast<float>(h + 1);
            } else {
                // Found nothing: -10000 still counts as not found, so it probes again.
                p.groundY = -10000.0f;
                for (int n = std::min(iy, 255); n >= 0; --n) {
                    const BlockType b = blocks->getBlock(fx, n, fz);
                    // Water is passed over, so over a lake the ground found is the solid bed
                    // beneath it.
                    if (b == B_AIR || b == B_WATER || b == B_SWAMP_WATER) continue;
                    if (blocks->isSolid(fx, n, fz)) {
                        p.groundY = static_cast<float>(n + 1);
                        break;
                    }
                }
            }
        }
        if (p.groundY > -999.0f && p.groundY >= p.pos.y) {
            if (snowPiles.size() <= MAX_PILES - 1) {
                const float life = 12.0f + 8.0f * wsU();
                const float hw = 0.22f + 0.14f * wsU();
                const float ht = 0.06f + 0.04f * wsU();
                snowPiles.push_back({{p.pos.x, p.groundY + 0.01f, p.pos.z}, 0.0f, life, hw, ht});
            }
            p.respawn = true;
        }
        p.life -= dt;
        // This also recycles flakes that never found any ground, once they are 8 below the player.
        if (p.life <= 0.0f || p.pos.y < c.y - 8.0f) respawnSnow(p, c);
    }
    agePrecipitation(snowPiles, dt);
}
