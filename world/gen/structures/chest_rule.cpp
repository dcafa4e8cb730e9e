/*
 * Settles which placed chests belong to a chunk and hands their contents to the world, filtering
 * the pending list against the chunk's blocks and then emptying it.
 */
#include <algorithm>

#include "world/gen/gen_context.h"
#include "world/world.h"

std::vector<PendingChest> chestsToRegister(const std::vector<PendingChest>& placed, const Chunk& c) {
    std::vector<PendingChest> keep;
    const int ox = c.pos.x * CHUNK_W, oz = c.pos.z * CHUNK_W;
    for (size_t i = 0; i < placed.size(); ++i) {
        const glm::ivec3 p = placed[i].pos;
        const int lx = p.x - ox, lz = p.z - oz;
        // Drops cells of neighbouring chunks; it must precede the cellIndex lookup, which takes
        // chunk-local coordinates.
        if (lx < 0 || lx > 15 || lz < 0 || lz > 15 || p.y < 0 || p.y >= CHUNK_H) continue;
        // A block written over a placed chest cancels its contents.
        if (c.get(cellIndex(lx, p.y, lz)) != B_CHEST) continue;
        // A later entry at the same cell replaces this one.
        const bool later = std::any_of(placed.begin() + static_cast<long>(i) + 1, placed.end(),
                                       [&](const PendingChest& q) { return q.pos == p; });
        if (!later) keep.push_back(placed[i]);
    }
    return keep;
}

int registerGeneratedChests(GenContext& ctx) {
    const std::vector<PendingChest> keep = chestsToRegister(ctx.chests, ctx.chunk);
    for (const PendingChest& pc : keep) ctx.world.setChest(pc.pos, pc.slots);
    ctx.chests.clear();
    return static_cast<int>(keep.size());
}
