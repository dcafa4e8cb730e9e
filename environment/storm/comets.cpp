#include <algorithm>
#include <cmath>

#include "core/block_cell.h"
#include "environment/weather/block_access.h"
#include "environment/weather/weather_rng.h"
#include "environment/weather/weather_system.h"

namespace {

// The crater: a dome of radius R blown away above the impact height, lined
// with Gravel inside a Cobblestone rim, written in one batch. Refused cells
// (records, claims, bodies) stay standing.
void digCrater(const Comet& c, BlockAccess& blocks) {
    const int R = static_cast<int>(c.impactRadius);
    // Floor: a target at a negative coordinate is centred on its own column.
    const int cx = blockCell(c.target.x), cy = blockCell(c.target.y), cz = blockCell(c.target.z);
    std::vector<CellEdit> edits;
    for (int dx = -R; dx <= R; ++dx)
        for (int dz = -R; dz <= R; ++dz) {
            const int d2 = dx * dx + dz * dz;
            if (d2 > R * R) continue;
            // In doubles with a hair of slack: (1 - 2/3) * 3 must give depth 1, not 0.99999994.
            const double frac = 1.0 - std::sqrt(static_cast<double>(d2)) / static_cast<double>(R);
            const int D = static_cast<int>(std::floor(frac * (c.size + 3.0) + 1e-4));
            const int x = cx + dx, z = cz + dz;
            for (int dy = D; dy >= -D; --dy) {
                const int y = cy + dy;
                if (y < 0 || y > 255 || blocks.getBlock(x, y, z) == B_AIR) continue;
                if (dy >= 0) {
                    edits.push_back({{x, y, z}, B_AIR});
                    continue;
                }
                edits.push_back({{x, y, z}, d2 >= (R - 1) * (R - 1) ? B_COBBLESTONE : B_GRAVEL});
                break;
            }
        }
    if (!edits.empty()) blocks.edit(weatherEditRequest(), edits);
}

void scatterRubble(const Comet& c, BlockAccess& blocks) {
    const int n = static_cast<int>(8.0f + 4.0f * c.size);
    const int ty = blockCell(c.target.y);
    for (int i = 0; i < n; ++i) {
        const float a = 6.2832f * wsU();
        const float r = 1.0f + c.impactRadius + 2.0f * c.size * wsU();
        const int x = blockCell(c.target.x + r * std::cos(a)), z = blockCell(c.target.z + r * std::sin(a));
        for (int y = ty + 4; y >= ty - 4; --y) {
            if (y < 0 || y > 255 || blocks.getBlock(x, y, z) == B_AIR) continue;
            if (y == 255) break;
            if (blocks.getBlock(x, y + 1, z) != B_AIR) continue;
            blocks.editCell(weatherEditRequest(), {x, y + 1, z}, i % 3 == 0 ? B_COBBLESTONE : B_GRAVEL);
            break;
        }
    }
}

}  // namespace

void WeatherSystem::spawnComet(glm::vec3 target, float size) {
    Comet c;
    const float ox = 6.0f * (wsU() - 0.5f);
    const float oz = 6.0f * (wsU() - 0.5f);
    const glm::vec3 off(ox, 60.0f + 20.0f * size, oz);
    c.target = target;
    c.size = size;
    c.pos = target + off;
    c.vel = -off / glm::length(off) * (40.0f + 15.0f * size);
    c.headRadius = 0.6f + 0.25f * size;
    c.impactRadius = 3.0f + 1.5f * size;
    c.active = true;
    comets.push_back(std::move(c));
}

void WeatherSystem::updateComets(float dt, BlockAccess* blocks) {
    auto ageTrail = [](Comet& c, float by) {
        for (CometTrailPoint& p : c.trail) p.life -= by;
        std::erase_if(c.trail, [](const CometTrailPoint& p) { return p.life <= 0.0f; });
    };
    for (Comet& c : comets) {
        if (!c.active) continue;
        if (c.impacted) {
            c.flash -= 3.0f * dt;
            ageTrail(c, 1.5f * dt);
            if (c.flash <= 0.0f && c.trail.empty()) c.active = false;
            continue;
        }
        c.trailTimer -= dt;
        c.age += dt;
        if (c.trailTimer <= 0.0f) {
            c.trailTimer = 0.02f;
            CometTrailPoint p;
            const float j = wsU() - 0.5f;
            p.pos = c.pos + glm::vec3(0.8f * c.headRadius * j);
            p.size = c.headRadius * (0.8f + 0.6f * wsU());
            p.opacity = 0.85f;
            p.life = 0.6f + 0.4f * wsU();
            c.trail.push_back(p);
        }
        ageTrail(c, dt);
        c.pos += c.vel * dt;
        // Without a world nothing tells where the ground is: it keeps falling.
        if (!blocks || c.target.y + 1.0f < c.pos.y) continue;
        c.impacted = true;
        c.flash = 1.0f;
        c.pos = c.target;
        // On a joined copy the routine refuses these edits; the host's block packets bring the crater.
        digCrater(c, *blocks);
        scatterRubble(c, *blocks);
    }
    std::erase_if(comets, [](const Comet& c) { return !c.active; });
}
