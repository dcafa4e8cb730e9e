/*
 * Lights, spreads and puts out block fires, and moves the embers they throw off. A fire exists
 * twice, as a B_FIRE block in the world and as an entry in fireCells; the world edit comes first,
 * and an entry is added only when that edit is accepted. stepFire then ages the entries, lights
 * flammable neighbours, and turns burnt-out cells back to air. It also fills embers, which
 * stepEmbers moves and removes independently of the fires.
 */
#include <algorithm>
#include <cmath>

#include "environment/weather/block_access.h"
#include "environment/weather/weather_rng.h"
#include "environment/weather/weather_system.h"
#include "world/world.h"

float fireBurnTime(BlockType kind) {
    switch (kind) {
        // Grasses, cactus and bamboo.
        case 3: case 10: case 12: case 82: case 83: case 84: case 117:
            return 2.0f;
        // Leaves.
        case 7: case 17: case 19: case 46: case 48: case 50: case 52: case 54: case 56: case 58: case 60:
        case 62: case 101: case 102: case 103: case 104: case 297: case 299:
            return 4.0f;
        // Planks and cut wood tops.
        case 87: case 88: case 89: case 90: case 91: case 92: case 93: case 94: case 95: case 96: case 97:
        case 98: case 99: case 100: case 283: case 284:
            return 7.0f;
        // Logs.
        case 6: case 16: case 45: case 47: case 49: case 51: case 53: case 55: case 57: case 59: case 61:
        case 120: case 125: case 127: case 296: case 298:
            return 12.0f;
        // A kind not listed counts as fireproof: stepFire and updateBolts skip a burn time of 0,
        // so a new flammable kind has to be added above.
        default:
            return 0.0f;
    }
}

namespace {

// Sideways and upward, never downward.
constexpr int SPREAD[9][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0},
                              {1, 1, 0}, {-1, 1, 0}, {0, 1, 1}, {0, 1, -1}};

bool burnsAt(const std::vector<FireCell>& cells, int x, int y, int z) {
    return std::any_of(cells.begin(), cells.end(),
                       [&](const FireCell& c) { return c.x == x && c.y == y && c.z == z; });
}

bool burntOut(const FireCell& c) { return c.burnLeft <= 0.0f || c.age >= FIRE_MAX_AGE; }

}  // namespace

void WeatherSystem::igniteBlockTimed(int x, int y, int z, World* world, float seconds) {
    if (!world) return;
    WorldBlockAccess blocks(*world);
    igniteBlockTimed(x, y, z, &blocks, seconds);
}

// Lights the cell whatever block it holds, with no burn-time test. Seconds beyond 30 have no
// effect, because burntOut also ends a fire by age. The duplicate test precedes the edit, so a
// cell already listed is not added again.
void WeatherSystem::igniteBlockTimed(int x, int y, int z, BlockAccess* blocks, float seconds) {
    if (!blocks || fireCells.size() >= MAX_FIRE_CELLS || burnsAt(fireCells, x, y, z)) return;
    // A protected cell, a record or a body refuses the fire: no cell then.
    if (!blocks->editCell(weatherEditRequest(), {x, y, z}, B_FIRE)) return;
    // Its spread timer outlasts the 30-s limit: a timed fire never spreads.
    fireCells.push_back({x, y, z, seconds, 9999.0f, 0.0f});
}

void WeatherSystem::stepFire(float dt, BlockAccess* blocks) {
    if (!blocks || fireCells.empty()) return;
    const EditRequest req = weatherEditRequest();
    // New fires wait here, because growing fireCells during the loop could move its elements and
    // leave c dangling. They join at the end and start ageing on the next call.
    std::vector<FireCell> lit;
    for (size_t i = 0; i < fireCells.size(); ++i) {
        FireCell& c = fireCells[i];
        c.age += dt;
        c.burnLeft -= dt;
        // With wsU() spread evenly over 0 to 1, a cell throws about 8 embers a second while there
        // is room; at dt = 1/60 the chance is about 0.13.
        if (dt * 8.0f > wsU() && embers.size() < MAX_EMBERS) {
            Particle e;
            const float u1 = wsU(), u2 = wsU();
            e.pos = glm::vec3(static_cast<float>(c.x) + u1, static_cast<float>(c.y) + 0.5f, static_cast<float>(c.z) + u2);
            const float u3 = wsU(), u4 = wsU(), u5 = wsU();
            e.vel = glm::vec3(-0.3f + 0.6f * u3, 1.0f + 2.0f * u4, -0.3f + 0.6f * u5);
            e.life = e.maxLife = 0.4f + 0.8f * wsU();
            e.groundY = -9999.0f;
            e.respawn = false;
            embers.push_back(e);
        }
        c.spreadTimer -= dt;
        if (c.spreadTimer <= 0.0f) {
            c.spreadTimer = 1.5f + 3.5f * wsU();
            for (const auto& o : SPREAD) {
                const int nx = c.x + o[0], ny = c.y + o[1], nz = c.z + o[2];
                if (ny < 0 || ny > 255) continue;
                // Read before the edit turns the block into B_FIRE, since the burn time depends on
                // the old kind.
                const float burn = fireBurnTime(blocks->getBlock(nx, ny, nz));
                // Cells lit during this call count towards the limit too, as they join fireCells
                // afterwards.
                if (burn <= 0.0f || fireCells.size() + lit.size() >= MAX_FIRE_CELLS) continue;
                if (wsU() >= 0.35f || burnsAt(fireCells, nx, ny, nz) || burnsAt(lit, nx, ny, nz)) continue;
                // Refused cells (claims, records, bodies) never catch.
                if (!blocks->editCell(req, {nx, ny, nz}, B_FIRE)) continue;
                lit.push_back({nx, ny, nz, burn, 2.0f + 4.0f * wsU(), 0.0f});
            }
        }
        // fireCells is not grown inside this loop, so c stays valid.
        if (burntOut(c) && c.y >= 0 && c.y <= 255 && blocks->getBlock(c.x, c.y, c.z) == B_FIRE)
            blocks->editCell(req, {c.x, c.y, c.z}, B_AIR);
    }
    // Uses the same test as the clearing above, but the entry goes even if the block there is no
    // longer B_FIRE.
    std::erase_if(fireCells, burntOut);
    fireCells.insert(fireCells.end(), lit.begin(), lit.end());
}

// Embers gain 1.5 of upward speed per second, so they rise ever faster, and they end by life
// alone; no ground or block is tested.
void WeatherSystem::stepEmbers(float dt) {
    for (Particle& e : embers) {
        e.pos += e.vel * dt;
        e.vel.x *= 0.98f;
        e.vel.z *= 0.98f;
        e.vel.y += 1.5f * dt;
        e.life -= dt;
    }
    std::erase_if(embers, [](const Particle& e) { return e.life <= 0.0f; });
}
