/*
 * Lets the weather alter the ground near the player: strong sand lays B_SAND on top of soil-like
 * blocks, and a heavy whiteout turns exposed water to ice. Both steps count down a timer, probe a
 * few random columns around playerPos and write through editCell, which may refuse a cell.
 */
#include <cmath>

#include "core/block_cell.h"
#include "environment/weather/block_access.h"
#include "environment/weather/weather_rng.h"
#include "environment/weather/weather_system.h"

namespace {
bool takesSand(BlockType b) { return b == B_DIRT || b == B_GRASS || b == B_SAND || b == B_GRAVEL; }
}  // namespace

void WeatherSystem::stepSand(float dt, BlockAccess* blocks) {
    if (sandFactor <= 0.5f || !blocks) return;
    sandTimer -= dt;
    if (sandTimer > 0.0f) return;
    // Stronger sand shortens the wait, from 1.75 s just above the 0.5 threshold to 1 s at a factor
    // of 1.
    sandTimer = 2.5f - 1.5f * sandFactor;
    const EditRequest req = weatherEditRequest();
    for (int i = 0; i < 12; ++i) {
        // Floor, not truncation: the columns lie evenly around the player on both sides of 0.
        const int x = blockCell(playerPos.x + 60.0f * wsU() - 30.0f);
        const int z = blockCell(playerPos.z + 60.0f * wsU() - 30.0f);
        int h = 0;
        blocks->getSurfaceBlock(x, z, &h);
        if (h < 1 || h > 200) continue;
        if (!takesSand(blocks->getBlock(x, h, z)) || blocks->getBlock(x, h + 1, z) != B_AIR) continue;
        // The routine keeps sand out of bodies and protected cells.
        blocks->editCell(req, {x, h + 1, z}, B_SAND);
    }
}

void WeatherSystem::stepIce(float dt, BlockAccess* blocks) {
    if (whiteout <= 0.6f || !blocks) {
        // A cleared timer makes the first round run at once when whiteout next passes 0.6.
        iceTimer = 0.0f;
        return;
    }
    iceTimer -= dt;
    if (iceTimer > 0.0f) return;
    iceTimer = 3.0f;
    const EditRequest req = weatherEditRequest();
    for (int i = 0; i < 8; ++i) {
        const int x = blockCell(playerPos.x + 40.0f * wsU() - 20.0f);
        const int z = blockCell(playerPos.z + 40.0f * wsU() - 20.0f);
        for (int y = 120; y >= 30; --y) {
            const BlockType b = blocks->getBlock(x, y, z);
            if (b == B_AIR) continue;
            const BlockType above = blocks->getBlock(x, y + 1, z);
            if (b == B_WATER && (above == B_AIR || above == B_WATER)) blocks->editCell(req, {x, y, z}, B_ICE);
            // The first block that is not Air ends the column, so a roof or existing ice shelters
            // the water below it.
            break;
        }
    }
}
