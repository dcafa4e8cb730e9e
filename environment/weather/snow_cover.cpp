#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "environment/weather/block_access.h"
#include "environment/weather/season_system.h"

namespace {
bool passes(BlockType b) { return b == B_AIR || b == B_WATER || b == B_SNOW || b == B_LAVA; }
}  // namespace

void SeasonSystem::doSnowAccum(float dt, BlockAccess& blocks) {
    placeTimer += dt;
    if (placeTimer < 0.25f) return;
    placeTimer = 0.0f;
    std::vector<CellEdit> edits;
    for (int i = 0; i < 12; ++i) {
        const float theta = static_cast<float>(std::rand() % 10000) * 0.00062832f;
        const float d = static_cast<float>(std::rand() % 10000) * 0.0024f;
        const int x = static_cast<int>(std::floor(playerX + d * std::cos(theta)));
        const int z = static_cast<int>(std::floor(playerZ + d * std::sin(theta)));
        const int iy = static_cast<int>(playerY);
        if (iy < -39) continue;
        int n = std::min(iy + 40, 254);
        for (; n >= 1; --n)
            if (!passes(blocks.getBlock(x, n, z))) break;
        if (n < 1 || n == 254) continue;
        const BlockType ground = blocks.getBlock(x, n, z);
        if (blocks.getBlock(x, n + 1, z) != B_AIR || ground == B_GRASS || ground == B_TUNDRA_GRASS) continue;
        const glm::ivec3 cell(x, n + 1, z);
        // Two tries on one column in the same step would stack nothing: one cell, one entry.
        if (std::any_of(edits.begin(), edits.end(), [&](const CellEdit& e) { return e.cell == cell; })) continue;
        edits.push_back({cell, B_SNOW});
    }
    if (edits.empty()) return;
    // No actor: never in a protected or claimed cell, a body, or over a record.
    const std::vector<EditVerdict> v = blocks.edit(weatherEditRequest(), edits);
    for (size_t i = 0; i < edits.size(); ++i)
        if (v[i] == EditVerdict::Accepted) placedSnow.push_back(edits[i].cell);
}

void SeasonSystem::doMelt(float dt, BlockAccess& blocks) {
    if (placedSnow.empty()) return;
    meltTimer += dt;
    if (meltTimer < 0.4f) return;
    meltTimer = 0.0f;
    std::vector<CellEdit> edits;
    for (int i = 0; i < 8 && !placedSnow.empty(); ++i) {
        const glm::ivec3 c = placedSnow.back();
        placedSnow.pop_back();
        // Melt water would be a source that floods terrain and buildings: snow goes to Air.
        if (c.y >= 0 && c.y <= 255 && blocks.getBlock(c.x, c.y, c.z) == B_SNOW) edits.push_back({c, B_AIR});
    }
    if (!edits.empty()) blocks.edit(weatherEditRequest(), edits);
    if (placedSnow.empty()) melting = false;
}
