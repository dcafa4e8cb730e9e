/*
 * Times lightning strikes, builds the shape of each bolt and starts fires where it lands.
 * trySpawnLightning picks a spot near the player and has buildBolt fill the segments once, at
 * spawn. updateBolts later ages the bolts, makes one attempt at fire per bolt and drops those past
 * their life. Its fires go into the fireCells list that stepFire burns down. Without block access
 * bolts still appear, but they light nothing.
 */
#include <algorithm>
#include <cmath>

#include "core/block_cell.h"
#include "environment/weather/block_access.h"
#include "environment/weather/weather_rng.h"
#include "environment/weather/weather_system.h"

void WeatherSystem::trySpawnLightning(float dt, BlockAccess* blocks) {
    if (rain < 0.3f) return;
    lightningTimer -= dt;
    if (lightningTimer > 0.0f) return;
    const float base = currentType == WT_STORMY ? 30.0f : 90.0f;
    // For wsU() from 0 to 1 this waits 15 to 45 s in a storm and 45 to 135 s otherwise. The
    // countdown pauses, without a reset, while rain is below 0.3.
    lightningTimer = base * (0.5f + wsU());
    const float X = playerPos.x - 60.0f + 120.0f * wsU();
    const float Z = playerPos.z - 60.0f + 120.0f * wsU();
    int G = 200;
    if (blocks) {
        // The highest non-air block from 200 down to 1 is taken as the ground; a column empty over
        // that range leaves 0.
        G = 0;
        const int x = blockCell(X), z = blockCell(Z);
        for (int y = 200; y >= 1; --y)
            if (blocks->getBlock(x, y, z) != B_AIR) {
                G = y;
                break;
            }
    }
    LightningBolt bolt;
    bolt.strikePos = glm::vec3(X, static_cast<float>(G) + 0.5f, Z);
    const glm::vec3 top(X, std::max(145.0f + 15.0f * wsU(), static_cast<float>(G) + 20.5f), Z);
    bolt.life = 0.35f + 0.25f * wsU();
    bolt.age = 0.0f;
    bolt.struck = false;
    buildBolt(bolt, top, bolt.strikePos, 6, 8.0f);
    bolts.push_back(std::move(bolt));
}

// Splits the line at a randomly shifted midpoint and recurses on both halves with 0.55 of the
// shift. Depth 6 gives 2^6 = 64 pieces for the main path, branches aside; the halves share mid, so
// the path stays joined.
void WeatherSystem::buildBolt(LightningBolt& bolt, glm::vec3 from, glm::vec3 to, int depth, float d) {
    if (depth == 0) {
        bolt.segments.push_back({from, to, 0.05f, 1.0f});
        return;
    }
    const float ux = wsU(), uy = wsU(), uz = wsU();
    const glm::vec3 mid = (from + to) * 0.5f + glm::vec3(d * (2.0f * ux - 1.0f), 0.3f * d * (2.0f * uy - 1.0f),
                                                         d * (2.0f * uz - 1.0f));
    buildBolt(bolt, from, mid, depth - 1, 0.55f * d);
    buildBolt(bolt, mid, to, depth - 1, 0.55f * d);
    // The recursion ends only at exactly 0, so a branch, which drops two levels, needs a depth of
    // at least 2.
    if (depth >= 2 && wsU() < 0.35f) {
        const float bx = wsU(), by = wsU(), bz = wsU();
        const glm::vec3 end = mid + glm::vec3(-4.0f + 8.0f * bx, -4.0f - 6.0f * by, -4.0f + 8.0f * bz);
        buildBolt(bolt, mid, end, depth - 2, 0.4f * d);
    }
}

void WeatherSystem::updateBolts(float dt, BlockAccess* blocks) {
    for (LightningBolt& b : bolts) {
        b.age += dt;
        if (!blocks || b.struck || b.age <= 0.02f) continue;
        // Set before the attempts below, so a refused strike is not tried again on the next call.
        b.struck = true;
        const int x = blockCell(b.strikePos.x), z = blockCell(b.strikePos.z), y0 = blockCell(b.strikePos.y);
        for (int y = y0; y <= y0 + 2; ++y) {
            // A filled cell is judged by its own kind, an empty one by the block beneath it, so
            // fire can also stand on top of something flammable.
            BlockType k = B_AIR;
            const BlockType here = (y >= 0 && y <= 255) ? blocks->getBlock(x, y, z) : B_AIR;
            if (y >= 0 && y <= 255 && here != B_AIR) k = here;
            else if (y >= 1 && y <= 256) k = blocks->getBlock(x, y - 1, z);
            else continue;
            const float burn = fireBurnTime(k);
            if (burn <= 0.0f || fireCells.size() >= WeatherSystem::MAX_FIRE_CELLS || std::any_of(fireCells.begin(), fireCells.end(), [&](const FireCell& c) {
                    return c.x == x && c.y == y && c.z == z;
                }))
                continue;
            // Refused by a claim, a record or a body: the strike starts no fire there.
            if (!blocks->editCell(weatherEditRequest(), {x, y, z}, B_FIRE)) continue;
            // May spread after 1 to 3 s, sooner than the 2 to 6 s given to cells lit by spreading.
            fireCells.push_back({x, y, z, burn, 1.0f + 2.0f * wsU(), 0.0f});
        }
    }
    std::erase_if(bolts, [](const LightningBolt& b) { return b.age >= b.life; });
}
