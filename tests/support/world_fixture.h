#pragma once
#include <atomic>
#include <map>
#include <vector>

#include "guilds/group_perms.h"
#include "edit/world_edit.h"
#include "world/world.h"

// Loads an empty (all-Air) chunk and marks it generated, without generation.
inline Chunk* addChunk(World& w, int cx, int cz) {
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    auto it = w.chunks.find({cx, cz});
    if (it != w.chunks.end()) return it->second;
    Chunk* c = new Chunk({cx, cz});
    c->generated.store(true);
    c->genDone.store(true);
    w.chunks[{cx, cz}] = c;
    return c;
}

// Writes a cell directly (no meshing, no scheduling) for setting up a scene.
inline void poke(World& w, int x, int y, int z, BlockType b) {
    int cx, cz, lx, lz;
    worldToChunk(x, z, cx, cz, lx, lz);
    Chunk* c = addChunk(w, cx, cz);
    c->set(cellIndex(lx, y, lz), b);
}

// Builds small test scenes in local coordinates that can be mirrored: with
// mirror set, local x and z map to negative world x and z, so every scene
// also runs across the chunk borders below zero where floor and truncation
// part ways. A local cell (x, y, z) is the world cell at(x, y, z); a local
// point is the world point pt(x, y, z) (a local cell's centre maps to the
// mirrored cell's centre).
struct Scene {
    World& w;
    glm::ivec3 origin{0};
    bool mirror = false;

    int sx() const { return mirror ? -1 : 1; }
    glm::ivec3 at(int x, int y, int z) const {
        return mirror ? glm::ivec3(origin.x - x - 1, origin.y + y, origin.z - z - 1) : origin + glm::ivec3(x, y, z);
    }
    glm::vec3 pt(float x, float y, float z) const {
        return mirror ? glm::vec3(origin.x - x, origin.y + y, origin.z - z) : glm::vec3(origin) + glm::vec3(x, y, z);
    }
    // A local direction in world terms.
    glm::vec3 dir(float x, float z) const { return glm::vec3(x * sx(), 0.0f, z * sx()); }
    // Local coordinates of a world point.
    glm::vec3 local(glm::vec3 p) const {
        return mirror ? glm::vec3(origin.x - p.x, p.y - origin.y, origin.z - p.z) : p - glm::vec3(origin);
    }
    BlockType get(int x, int y, int z) const {
        const glm::ivec3 c = at(x, y, z);
        return w.getBlock(c.x, c.y, c.z);
    }
    void set(int x, int y, int z, BlockType b) const {
        const glm::ivec3 c = at(x, y, z);
        poke(w, c.x, c.y, c.z, b);
    }
    // Every cell of the local box [x0..x1] x [y0..y1] x [z0..z1] (inclusive).
    void fill(int x0, int y0, int z0, int x1, int y1, int z1, BlockType b) const {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                for (int z = z0; z <= z1; ++z) set(x, y, z, b);
    }
    // Loads the chunks under the local square [x0..x1] x [z0..z1], all Air.
    void load(int x0, int z0, int x1, int z1) const {
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) {
                const glm::ivec3 c = at(x, 0, z);
                int cx, cz, lx, lz;
                worldToChunk(c.x, c.z, cx, cz, lx, lz);
                addChunk(w, cx, cz);
            }
    }

    // Ground: `depth` layers of b whose top is at local height y.
    void ground(int x0, int z0, int x1, int z1, int y, BlockType b = B_STONE, int depth = 1) const {
        fill(x0, y - depth + 1, z0, x1, y, z1, b);
    }
    // A wall (or a ledge, height 1) standing on the cell row above `base`.
    void wall(int x0, int z0, int x1, int z1, int base, int height, BlockType b = B_STONE) const {
        fill(x0, base + 1, z0, x1, base + height, z1, b);
    }
    // A hole: the column cells from top down `depth` cells made Air.
    void hole(int x, int z, int top, int depth) const { fill(x, top - depth + 1, z, x, top, z, B_AIR); }
    // A pond or pool of `fluid` with its surface cell at `top`, `depth`
    // cells deep, over a one-block floor of `floorBlock`.
    void pond(int x0, int z0, int x1, int z1, int top, int depth, BlockType fluid = B_WATER,
              BlockType floorBlock = B_SAND) const {
        fill(x0, top - depth + 1, z0, x1, top, z1, fluid);
        fill(x0, top - depth, z0, x1, top - depth, z1, floorBlock);
    }
    void lavaPool(int x0, int z0, int x1, int z1, int top, int depth) const {
        pond(x0, z0, x1, z1, top, depth, B_LAVA, B_LAVA_ROCK);
    }
    // A tree on the ground cell (x, y, z): a trunk of `trunk` logs and a
    // 3 x 3 crown of leaves around its top two cells and one on top.
    void tree(int x, int y, int z, int trunk = 4, BlockType log = B_WOOD, BlockType leaves = B_LEAVES) const {
        for (int dy = trunk - 1; dy <= trunk; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dz = -1; dz <= 1; ++dz) set(x + dx, y + dy, z + dz, leaves);
        set(x, y + trunk + 1, z, leaves);
        fill(x, y + 1, z, x, y + trunk, z, log);
    }
    // A dungeon room floor of dungeon bricks with the cell above it clear.
    void dungeonFloor(int x0, int z0, int x1, int z1, int y) const {
        fill(x0, y, z0, x1, y, z1, B_DUNGEON_BRICK);
        fill(x0, y + 1, z0, x1, y + 3, z1, B_AIR);
    }
};

// Protected cells for edit tests: a build region nobody in the test belongs
// to, and single claimed cells that refuse every actor. Put back on destruction.
struct ProtectedCells {
    std::vector<glm::ivec3> claims;
    ProtectedCells() {
        GroupPerms::get() = GroupPerms{};
        GroupPerms::get().createGroup("fixture-keep");
        g_blockEditHooks.claimRefuses = [this](glm::ivec3 c, const std::string&) {
            for (const glm::ivec3& k : claims)
                if (k == c) return true;
            return false;
        };
    }
    ~ProtectedCells() {
        g_blockEditHooks.claimRefuses = BlockEditHooks{}.claimRefuses;
        GroupPerms::get() = GroupPerms{};
    }
    ProtectedCells(const ProtectedCells&) = delete;
    ProtectedCells& operator=(const ProtectedCells&) = delete;
    // The world box lo..hi (inclusive) becomes a region.
    void region(glm::ivec3 lo, glm::ivec3 hi) {
        GroupPerms::get().addRegion("fixture-keep", glm::min(lo, hi), glm::max(lo, hi), "fixture-keep");
    }
    void claim(glm::ivec3 cell) { claims.push_back(cell); }
};

// Counts finished mesh builds per chunk through the world's mesh observer.
struct MeshCounter {
    std::map<std::pair<int, int>, int> builds;
    std::mutex m;
    void install(World& w) {
        w.onMeshBuilt = [this](Chunk& c, bool) {
            std::lock_guard<std::mutex> lk(m);
            builds[{c.pos.x, c.pos.z}]++;
        };
    }
    int total() {
        std::lock_guard<std::mutex> lk(m);
        int t = 0;
        for (auto& kv : builds) t += kv.second;
        return t;
    }
};
