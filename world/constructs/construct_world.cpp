/*
 * Copies blocks between the world and a ConstructDef. Capture and place both walk z outermost and
 * x innermost, which is the storage order of blocks, so appending or counting up replaces any
 * index arithmetic.
 */
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>

#include "world/constructs/construct_loader.h"
#include "world/world.h"

ConstructDef ConstructLoader::capture(World& world, glm::ivec3 a, glm::ivec3 b, const std::string& name) {
    const glm::ivec3 lo = glm::min(a, b), hi = glm::max(a, b);
    // Both corners belong to the box: 3 and 5 give a side of 3. The 64-bit subtraction keeps
    // corners at opposite ends of the int range from overflowing.
    const int64_t sx = int64_t(hi.x) - lo.x + 1, sy = int64_t(hi.y) - lo.y + 1, sz = int64_t(hi.z) - lo.z + 1;
    std::string why;
    // A box that could never be loaded again is not captured at all.
    if (!constructBoxAccepted(sx, sy, sz, &why)) {
        std::cerr << ("ConstructLoader::capture: nothing captured: the " + why + "\n");
        return ConstructDef{};
    }
    // The anchor stays at 0, 0, 0, the box's lowest corner, unless the caller moves it.
    ConstructDef d;
    d.name = name;
    d.sizeX = static_cast<int32_t>(sx), d.sizeY = static_cast<int32_t>(sy), d.sizeZ = static_cast<int32_t>(sz);
    d.blocks.reserve(constructVolume(d));
    for (int z = 0; z < d.sizeZ; ++z)
        for (int y = 0; y < d.sizeY; ++y)
            for (int x = 0; x < d.sizeX; ++x) d.blocks.push_back(world.getBlock(lo.x + x, lo.y + y, lo.z + z));
    return d;
}

void ConstructLoader::place(const ConstructDef& def, World& world, int x, int y, int z, bool skipAir) {
    // An empty definition, such as a refused capture returns, is passed over without a message.
    if (def.sizeX <= 0 || def.sizeY <= 0 || def.sizeZ <= 0) return;
    std::string why;
    if (!constructUsable(def, &why)) {
        std::cerr << ("ConstructLoader::place: " + def.name + " not placed: " + why + "\n");
        return;
    }
    // With x = 10 and anchorX = 2 the box starts at 8; 64 bits hold the result even near the int
    // limits.
    const int64_t x0 = int64_t(x) - def.anchorX, y0 = int64_t(y) - def.anchorY, z0 = int64_t(z) - def.anchorZ;
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    std::vector<World::CellWrite> cells;
    size_t i = 0;
    for (int cz = 0; cz < def.sizeZ; ++cz)
        for (int cy = 0; cy < def.sizeY; ++cy)
            for (int cx = 0; cx < def.sizeX; ++cx, ++i) {
                const BlockType b = def.blocks[i];
                if (skipAir && b == B_AIR) continue;
                const int64_t wx = x0 + cx, wy = y0 + cy, wz = z0 + cz;
                // Cells are dropped one by one, so a construct reaching above or below the world
                // still gets its remaining part placed.
                if (wy < 0 || wy >= CHUNK_H || wx < lo || wx > hi || wz < lo || wz > hi) continue;
                cells.push_back({glm::ivec3(int(wx), int(wy), int(wz)), b, 255});
            }
    world.setBlocks(cells);
}
