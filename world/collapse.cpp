#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "world/world.h"

bool World::isCollapsible(BlockType b) {
    switch (b) {
        case B_STONE: case B_DIRT: case B_SAND: case B_WOOD: case B_GRAVEL: case B_COBBLESTONE:
        case B_MOSSY_COBBLESTONE: case B_STONE_BRICKS: case B_BRICKS: case B_PLANKS:
        case B_IRON_BLOCK: case B_GOLD_BLOCK:
            return true;
        default:
            return false;
    }
}

static bool supports(BlockType b) { return b != B_AIR && b != B_WATER; }

bool World::mustCollapse(int x, int y, int z) {
    if (y < 1 || y > 255) return false;
    if (cascadeGuard && !cascadeGuard(x, y, z)) return false;
    BlockType b = getBlock(x, y, z);
    if (!isCollapsible(b)) return false;
    // A Foundation within reach below or beside anchors the block.
    for (int dy = -2; dy <= 0; ++dy) {
        if (y + dy < 0) continue;
        const int ring[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (auto& r : ring)
            if (getBlock(x + r[0], y + dy, z + r[1]) == B_FOUNDATION) return false;
    }
    int support = supports(getBlock(x, y - 1, z)) ? 2 : 0;
    const int side[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (auto& s : side)
        if (supports(getBlock(x + s[0], y, z + s[1]))) ++support;
    int needed = (b == B_WOOD || b == B_PLANKS) ? 2 : 1;
    return support < needed;
}

void World::checkCollapse(int x, int y, int z) {
    if (inCollapse) {
        collapseBatch.push_back({x, y, z});
        return;
    }
    // Depth-first like the recursive cascade, but on an explicit stack: the six
    // checks a collapse queues are pushed in reverse so the first runs first.
    inCollapse = true;
    ++remeshDeferDepth;
    collapseStack.push_back({x, y, z});
    while (!collapseStack.empty()) {
        glm::ivec3 p = collapseStack.back();
        collapseStack.pop_back();
        if (!mustCollapse(p.x, p.y, p.z)) continue;
        FallingBlock fb;
        fb.pos = glm::vec3(p.x + 0.5f, static_cast<float>(p.y), p.z + 0.5f);
        fb.block = getBlock(p.x, p.y, p.z);
        fallingBlocks.push_back(fb);
        collapseBatch.clear();
        setBlock(p.x, p.y, p.z, B_AIR);
        for (auto it = collapseBatch.rbegin(); it != collapseBatch.rend(); ++it) collapseStack.push_back(*it);
        collapseBatch.clear();
    }
    inCollapse = false;
    if (--remeshDeferDepth == 0) flushDeferredRemesh();
}

void World::tickFallingBlocks(float dt) {
    // Landing can start new collapses that append bodies: index up to the count
    // taken before the pass, and let the new bodies start next frame.
    const size_t n = fallingBlocks.size();
    for (size_t i = 0; i < n; ++i) {
        FallingBlock& fb = fallingBlocks[i];
        if (fb.delay > 0.0f) {
            fb.delay -= dt;
            if (fb.delay <= 0.0f) fb.active = true;
            continue;
        }
        if (!fb.active) continue;
        fb.vel.y -= 18.0f * dt;
        fb.pos += fb.vel * dt;
        if (!std::isfinite(fb.pos.y)) {
            fb.active = false;
            continue;
        }
        int X = static_cast<int>(std::floor(fb.pos.x));
        float fy = std::floor(fb.pos.y);
        int Y = fy < -1.0f ? -1 : static_cast<int>(fy);
        int Z = static_cast<int>(std::floor(fb.pos.z));
        bool landed = Y < 1 || (Y - 1 <= 255 && supports(getBlock(X, Y - 1, Z)));
        if (!landed) continue;
        BlockType block = fb.block;
        fb.active = false;  // fb may move once setBlock appends bodies
        if (Y >= 0 && Y <= 255 && getBlock(X, Y, Z) == B_AIR) {
            setBlock(X, Y, Z, block);
            const int nb[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
            for (auto& o : nb) checkCollapse(X + o[0], Y + o[1], Z + o[2]);
        }
    }
    std::erase_if(fallingBlocks, [](const FallingBlock& f) { return !f.active && f.delay <= 0.0f; });
}

std::vector<std::pair<glm::ivec3, BlockType>> World::restingPlacesOfFallingBlocks() {
    std::vector<const FallingBlock*> order;
    order.reserve(fallingBlocks.size());
    for (const FallingBlock& fb : fallingBlocks)
        if ((fb.active || fb.delay > 0.0f) && std::isfinite(fb.pos.y) && fb.block != B_AIR) order.push_back(&fb);
    // Bodies fall together: the lowest in a column lands first.
    std::stable_sort(order.begin(), order.end(),
                     [](const FallingBlock* a, const FallingBlock* b) { return a->pos.y < b->pos.y; });
    // A cave-in sets hundreds falling: the cells taken so far are looked up by key.
    std::map<std::tuple<int, int, int>, BlockType> taken;
    auto at = [&](int x, int y, int z) {
        auto it = taken.find({x, y, z});
        return it != taken.end() ? it->second : getBlock(x, y, z);
    };
    for (const FallingBlock* fb : order) {
        const int X = static_cast<int>(std::floor(fb->pos.x));
        const int Z = static_cast<int>(std::floor(fb->pos.z));
        if (!isColumnReady(X, Z)) continue;
        const float fy = std::floor(fb->pos.y);
        int Y = fy < -1.0f ? -1 : fy > 256.0f ? 256 : static_cast<int>(fy);
        while (Y >= 1 && !supports(at(X, Y - 1, Z))) --Y;
        if (Y >= 0 && Y <= 255 && at(X, Y, Z) == B_AIR) taken[{X, Y, Z}] = fb->block;
    }
    std::vector<std::pair<glm::ivec3, BlockType>> out;
    out.reserve(taken.size());
    for (const auto& [cell, block] : taken) {
        const auto [x, y, z] = cell;
        out.push_back({{x, y, z}, block});
    }
    return out;
}

void World::addTimedChange(int x, int y, int z, BlockType temp, BlockType restore, float seconds) {
    setBlock(x, y, z, temp);
    WorldModifier m;
    m.x = x;
    m.y = y;
    m.z = z;
    m.block = restore;
    m.timeLeft = seconds;
    m.tempBlock = temp;
    m.tempKnown = true;
    worldModifiers.push_back(m);
}

static bool finishedChunkAt(World& w, int x, int z) {
    int cx, cz, lx, lz;
    worldToChunk(x, z, cx, cz, lx, lz);
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    Chunk* c = w.findChunkLocked(cx, cz);
    return c && c->genDone.load(std::memory_order_acquire);
}

void World::tickWorldModifiers(float dt) {
    for (auto& m : worldModifiers) {
        // A change appended by hand: its caller has just written the temporary block.
        if (!m.tempKnown) {
            m.tempBlock = getBlock(m.x, m.y, m.z);
            m.tempKnown = true;
        }
        m.timeLeft -= dt;
    }
    // In list order, which is the order the changes were made. Changes a
    // restore might add wait for the next frame.
    const size_t n = worldModifiers.size();
    std::vector<bool> done(n, false);
    for (size_t i = 0; i < n; ++i) {
        const WorldModifier m = worldModifiers[i];
        // A change in a chunk that streamed out waits until it is back.
        if (m.timeLeft > 0.0f || !finishedChunkAt(*this, m.x, m.z)) continue;
        done[i] = true;
        if (getBlock(m.x, m.y, m.z) == m.tempBlock) {
            setBlock(m.x, m.y, m.z, m.block);
            continue;
        }
        // A later change stands over this one's temporary block: when it runs
        // out it restores what this one would have, so stacked changes unwind
        // to the first block. A cell the player changed keeps the player's block.
        for (size_t j = i + 1; j < n; ++j) {
            WorldModifier& later = worldModifiers[j];
            if (!done[j] && later.x == m.x && later.y == m.y && later.z == m.z && later.block == m.tempBlock) {
                later.block = m.block;
                break;
            }
        }
    }
    size_t k = 0;
    for (size_t i = 0; i < worldModifiers.size(); ++i)
        if (i >= n || !done[i]) worldModifiers[k++] = worldModifiers[i];
    worldModifiers.resize(k);
}
