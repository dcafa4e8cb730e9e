/*
 * Measures a home in two independent ways: a flood fill finds the closed room around a deed, and a
 * count of distinct decoration kinds gives the score that homeTitle turns into a rank. Both read
 * blocks from the world and change none.
 */
#include "guilds/home_rules.h"

#include <deque>
#include <unordered_set>

#include "world/ivec3_hash.h"
#include "world/world.h"

// A kind's position here is also its slot in calcDecorScore's found array.
const BlockType DECOR_BLOCKS[DECOR_BLOCK_COUNT] = {
    B_BED,   B_BED_UNIQUE,     B_BOOKSHELF,   B_BOOKSHELF_UNIQUE, B_CHAIR, B_CHAIR_UNIQUE,
    B_TABLE, B_CRAFTING_TABLE, B_FURNACE,     B_CHEST,            B_GUILD_TABLE, B_IRON_BARS,
    B_TORCH, B_COPPER_TORCH,   B_FIREPLACE,   B_LAMP,
};

bool isDecorBlock(BlockType b) {
    for (BlockType d : DECOR_BLOCKS)
        if (d == b) return true;
    return false;
}

bool scanEnclosedVolume(World* world, glm::ivec3 start, int maxCells, glm::ivec3& min, glm::ivec3& max) {
    if (!world) return false;
    // Open: above or below the world (never looked up), air or water.
    auto open = [world](glm::ivec3 c) {
        if (!inWorldHeight(c.y)) return true;
        const BlockType b = world->getBlock(c.x, c.y, c.z);
        return b == B_AIR || b == B_WATER;
    };
    glm::ivec3 first = start;
    // The height test comes first, so no block outside the world is looked up. With a deed at y
    // 64, air at 65 starts the fill there; any other block at 65, water included, starts it at 64.
    if (!inWorldHeight(start.y + 1) || world->getBlock(start.x, start.y + 1, start.z) == B_AIR) first.y += 1;

    std::deque<glm::ivec3> queue{first};
    std::unordered_set<glm::ivec3, IVec3Hash> seen{first};
    // The deed's own cell is wall unless the fill starts in it, so a claim
    // worked out before the deed is set sees the room it will have after.
    seen.insert(start);
    int count = 0;
    glm::ivec3 lo = first, hi = first;
    static const glm::ivec3 DIRS[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    while (!queue.empty()) {
        glm::ivec3 c = queue.front();
        queue.pop_front();
        ++count;
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
        for (const glm::ivec3& d : DIRS) {
            glm::ivec3 n = c + d;
            if (seen.count(n) || !open(n)) continue;
            // Marked when queued, not when visited, so a cell reached from several sides is
            // counted once.
            seen.insert(n);
            queue.push_back(n);
        }
        if (queue.empty()) break;
        // The sky has no upper bound for open(), so this limit is what ends a fill that escapes
        // upward.
        if (count >= maxCells) return false;  // open or too large
    }
    if (count < 8 || count >= maxCells) return false;
    // Written only on success, which lets a caller keep its own box after a failure.
    min = lo;
    max = hi;
    return true;
}

int calcDecorScore(World* world, glm::ivec3 min, glm::ivec3 max) {
    if (!world) return 0;
    bool found[DECOR_BLOCK_COUNT] = {};
    for (int x = min.x; x <= max.x; ++x)
        for (int y = min.y; y <= max.y; ++y) {
            if (y < 0 || y > 255) continue;
            for (int z = min.z; z <= max.z; ++z) {
                BlockType b = world->getBlock(x, y, z);
                // Ten torches set the same flag and add 1 to the score; a torch and a copper torch
                // add 2.
                for (int i = 0; i < DECOR_BLOCK_COUNT; ++i)
                    if (DECOR_BLOCKS[i] == b) found[i] = true;
            }
        }
    int n = 0;
    for (bool f : found) n += f ? 1 : 0;
    return n;
}

// Scores of 0-2 give Shack, 3-5 Cabin, 6-9 Cottage, 10-13 Manor and 14-16 Estate.
const char* homeTitle(int score) {
    if (score > 13) return "Estate";
    if (score > 9) return "Manor";
    if (score > 5) return "Cottage";
    if (score > 2) return "Cabin";
    return "Shack";
}
