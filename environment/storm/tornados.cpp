/*
 * Spawns and steers tornados, and has them tear up blocks and drop them elsewhere. Each update
 * first sets a tornado's strength and heading, then moves it, then lifts blocks, and last moves
 * the debris, so debris orbits the position of the same frame. A lifted block adds to tornadoTaken
 * and later to either tornadoPlaced or tornadoLost, and the paths here that drop a tornado count
 * its airborne blocks first to keep those sums in step.
 */
#include <algorithm>
#include <cmath>

#include "core/block_cell.h"
#include "environment/weather/block_access.h"
#include "environment/weather/weather_rng.h"
#include "environment/weather/weather_system.h"
#include "net/network.h"

namespace {

// The first y from `top` down to 2 whose block is not Air; 1 when none.
int tornadoGroundBelow(BlockAccess& blocks, int x, int z, int top) {
    // A top below 2 skips the loop, giving 1 without a single probe.
    for (int y = top; y >= 2; --y)
        if (blocks.getBlock(x, y, z) != B_AIR) return y;
    return 1;
}

bool tornadoFluid(BlockType b) { return b == B_WATER || b == B_SWAMP_WATER || b == B_LAVA; }

// Kinds a tornado never lifts: the ground it cannot tear, fluids (they would
// come down as new sources) and fire (it would land as a fire that never burns out).
bool neverTaken(BlockType b) { return b == B_AIR || b == B_STONE || b == B_COBBLESTONE || b == B_FIRE || tornadoFluid(b); }

}  // namespace

// Rises over the first 15% of the life, holds at 1, and falls over the last 20%. Both 0.075 and
// 0.9 give 0.5, and anything past 1 clamps to 0.
float tornadoStrength(float f) {
    if (f < 0.15f) return std::clamp(f * 6.6666665f, 0.0f, 1.0f);
    if (f > 0.8f) return std::clamp(1.0f + 5.0f * (0.8f - f), 0.0f, 1.0f);
    return 1.0f;
}

// Does nothing when MAX_TORNADOS are present. The new tornado keeps intensity 0 until
// updateTornados derives it from the age.
void WeatherSystem::spawnTornado(glm::vec3 pos) {
    if (tornados.size() >= MAX_TORNADOS) return;
    Tornado t;
    t.pos = pos;
    t.life = 45.0f + 75.0f * wsU();
    t.headingAngle = t.baseHeading = 6.2832f * wsU();
    t.speed = 8.0f + 6.0f * wsU();
    t.vel = glm::vec3(t.speed * std::cos(t.headingAngle), 0.0f, t.speed * std::sin(t.headingAngle));
    t.radius = 1.0f;
    t.active = true;
    tornados.push_back(std::move(t));
}

void WeatherSystem::forceSpawnTornado(glm::vec3 pos) {
    if (tornados.size() >= MAX_TORNADOS) {
        // New tornados are appended, so the front one is the oldest. Its airborne blocks vanish
        // with it and are counted as lost before the erase.
        for (const TornadoDebris& d : tornados.front().debris)
            if (d.life >= -100.0f) ++tornadoLost;
        tornados.erase(tornados.begin());
    }
    spawnTornado(pos);
}

void WeatherSystem::updateTornados(float dt, BlockAccess* blocks) {
    // A joined copy forms none of its own: the host decides the weather.
    if (currentType == WT_STORMY && blocks && climateZone == 0 && !Network::get().isJoined()) {
        // The timer only runs while all the conditions hold. It is reloaded with 50 to 130 s even
        // if the spawn is turned down for lack of room.
        tornadoTimer -= dt;
        if (tornadoTimer <= 0.0f) {
            tornadoTimer = 50.0f + 80.0f * wsU();
            const float x = playerPos.x - 100.0f + 200.0f * wsU();
            const float z = playerPos.z - 100.0f + 200.0f * wsU();
            const int g = tornadoGroundBelow(*blocks, blockCell(x), blockCell(z), 180);
            spawnTornado(glm::vec3(x, static_cast<float>(g), z));
        }
    }

    const EditRequest req = weatherEditRequest();
    for (Tornado& t : tornados) {
        if (!t.active) continue;
        t.spin += dt * (4.0f + 8.0f * t.intensity);
        t.age += dt;
        const float h = tornadoStrength(t.age / t.life);
        t.intensity = h;
        t.radius = 2.0f + 10.0f * h;
        const float s = 0.8f + 0.4f * h;

        // The turn rate wanders randomly within 0.3 radians per second, so the path bends
        // gradually and has no sudden kinks.
        t.turnRate = std::clamp(t.turnRate + dt * (1.2f * wsU() - 0.6f), -0.3f, 0.3f);
        // Works on the offset from baseHeading, wrapped to half a turn either way, so the veer
        // limits below compare correctly.
        float o = t.headingAngle - t.baseHeading + dt * t.turnRate;
        while (o > 3.14159f) o -= 6.28318f;
        while (o <= -3.14159f) o += 6.28318f;
        if (o > TORNADO_MAX_VEER) {
            o = TORNADO_MAX_VEER;
            // Drops only the outward turn, so the tornado can swing back at once and does not
            // press against the limit.
            t.turnRate = std::min(t.turnRate, 0.0f);
        }
        if (o < -TORNADO_MAX_VEER) {
            o = -TORNADO_MAX_VEER;
            t.turnRate = std::max(t.turnRate, 0.0f);
        }
        t.headingAngle = t.baseHeading + o;
        t.vel = glm::vec3(std::cos(t.headingAngle) * t.speed * s, 0.0f, std::sin(t.headingAngle) * t.speed * s);
        t.pos.x += dt * t.vel.x;
        t.pos.z += dt * t.vel.z;

        if (!blocks) {
            t.pickupTimer += dt;
        } else {
            const int y0 = blockCell(t.pos.y);
            // Looking from 30 above the base lets the funnel climb rising ground. Below -28 the
            // scan would start under 2 and return 1 anyway, so it is skipped.
            const int g = y0 < -28 ? 1 : tornadoGroundBelow(*blocks, blockCell(t.pos.x), blockCell(t.pos.z), std::clamp(y0 + 30, 1, 220));
            // Closes 15% of the gap per update, which smooths steps in the ground: from 70 with
            // ground at 60 the base goes to 68.5.
            t.pos.y = 0.85f * t.pos.y + 0.15f * static_cast<float>(g);

            // While the tornado is too weak the timer keeps growing, so the first round comes as
            // soon as intensity passes 0.3.
            if (t.intensity > 0.3f && t.pickupTimer + dt > 0.1f) {
                t.pickupTimer = 0.0f;
                for (int i = 0; i < 12; ++i) {
                    const float a = 6.2832f * wsU();
                    const float r = wsU() * t.radius;
                    // Offsets truncate toward zero, so the disc is even about the base column.
                    const int ox = static_cast<int>(r * std::cos(a)), oz = static_cast<int>(r * std::sin(a));
                    const int bx = blockCell(t.pos.x) + ox, bz = blockCell(t.pos.z) + oz;
                    const int py0 = blockCell(t.pos.y);
                    // Starting only five above the base keeps the tornado from taking things far
                    // overhead.
                    const int by = py0 < -3 ? 1 : tornadoGroundBelow(*blocks, bx, bz, std::clamp(py0 + 5, 1, 220));
                    // An empty column yields y 1, which may be Air; neverTaken refuses that too.
                    const BlockType k = blocks->getBlock(bx, by, bz);
                    if (neverTaken(k)) continue;
                    // A claimed or protected cell, or one with a record, stops the try as Stone does.
                    if (!blocks->editCell(req, {bx, by, bz}, B_AIR)) continue;
                    ++tornadoTaken;
                    TornadoDebris d;
                    d.pos = glm::vec3(bx + 0.5f, by + 0.5f, bz + 0.5f);
                    const float th = std::atan2(static_cast<float>(oz), static_cast<float>(ox));
                    const float w = 6.0f + 20.0f * t.intensity;
                    // A quarter turn ahead of the offset angle makes the push tangential: a block
                    // taken on the +x side is pushed toward +z.
                    d.vel = glm::vec3(w * std::cos(th + 1.5708f), t.intensity * (4.0f + 8.0f * wsU()),
                                      w * std::sin(th + 1.5708f));
                    d.blockType = k;
                    d.orbitAngle = th;
                    d.orbitRadius = r + 0.5f;
                    d.orbitHeight = static_cast<float>(by - py0) + 0.5f;
                    d.life = 6.0f + 12.0f * wsU();
                    t.debris.push_back(d);
                }
            } else {
                t.pickupTimer += dt;
            }
        }

        const float omega = 6.0f * t.intensity + 3.5f, hmax = 55.0f * t.intensity;
        for (TornadoDebris& d : t.debris) {
            if (d.life < -100.0f) continue;
            d.life -= dt;
            if (d.life > 0.0f) {
                d.orbitAngle += dt * omega;
                d.orbitHeight = std::min(d.orbitHeight + 0.22f * dt * d.vel.y, hmax);
                // The small addend avoids dividing by zero when intensity, and with it the
                // ceiling, is 0.
                const float q = std::clamp(d.orbitHeight / (hmax + 0.001f), 0.0f, 1.0f);
                // Eases the orbit toward the funnel's width at this height, 15% of the radius at
                // the bottom and all of it at the ceiling.
                d.orbitRadius = (1.0f - 1.5f * dt) * d.orbitRadius + 1.5f * dt * t.radius * (0.15f + 0.85f * q);
                d.orbitRadius = std::min(std::max(d.orbitRadius, 0.3f), 1.3f * t.radius);
                d.pos = t.pos + glm::vec3(std::cos(d.orbitAngle) * d.orbitRadius, d.orbitHeight,
                                          std::sin(d.orbitAngle) * d.orbitRadius);
                continue;
            }
            bool placed = false;
            if (blocks) {
                // Throws the block two seconds ahead along the tornado's path, scattered by up to
                // e on each axis: a speed of 12 gives e = 28.
                const float e = 4.0f + 2.0f * glm::length(glm::vec2(t.vel.x, t.vel.z));
                const int lx = blockCell(d.pos.x + 2.0f * t.vel.x + (2.0f * wsU() - 1.0f) * e);
                const int lz = blockCell(d.pos.z + 2.0f * t.vel.z + (2.0f * wsU() - 1.0f) * e);
                const int g = tornadoGroundBelow(*blocks, lx, lz, std::clamp(blockCell(d.pos.y), 2, 220));
                // Lands only on dry ground and only where the routine takes it; otherwise lost.
                if (blocks->getBlock(lx, g + 1, lz) == B_AIR && !tornadoFluid(blocks->getBlock(lx, g, lz)))
                    placed = blocks->editCell(req, {lx, g + 1, lz}, static_cast<BlockType>(d.blockType));
            }
            ++(placed ? tornadoPlaced : tornadoLost);
            // Far below the -100 cut-off, so the block is erased next and cannot be counted again.
            d.life = -9999.0f;
        }
        std::erase_if(t.debris, [](const TornadoDebris& d) { return d.life < -100.0f; });
        if (t.age >= t.life) t.active = false;
    }
    // Blocks still in flight when their tornado ends are lost, and must be counted before the
    // erase destroys them.
    for (const Tornado& t : tornados)
        if (!t.active)
            for (const TornadoDebris& d : t.debris)
                if (d.life >= -100.0f) ++tornadoLost;
    std::erase_if(tornados, [](const Tornado& t) { return !t.active; });
}
