#pragma once
// What a structure builder writes into: a window of whole chunks with their
// column heights and biomes, and the chest list. Generation hands a builder
// the one chunk it generates; tests hand it a canvas of many chunks, so the
// same builder at the same placement can be compared whole and piece by piece.
#include <glm/vec3.hpp>
#include <initializer_list>
#include <utility>
#include <vector>

#include "world/block_entities.h"
#include "world/chunk.h"

// A chest a builder placed: registered at the end of the run, only where a
// Chest then stands inside the chunk (see registerGeneratedChests).
struct PendingChest {
    glm::ivec3 pos;
    ChestContents slots;
};

// A generated chest: block stacks in the first slots, the rest empty.
inline ChestContents chestOfStacks(std::initializer_list<std::pair<BlockType, uint32_t>> stacks) {
    ChestContents c{};
    size_t i = 0;
    for (const auto& [b, n] : stacks) {
        if (i >= c.size()) break;
        c[i].block = b;
        c[i].count = n;
        c[i].item = IT_NONE;
        ++i;
    }
    return c;
}

inline ChestSlot itemSlot(ItemType t, int n) { return ChestSlot{B_AIR, n, t}; }
inline ChestSlot blockSlot(BlockType t, int n) { return ChestSlot{t, n, IT_NONE}; }
// The listed slots first, the rest empty.
inline ChestContents chestOf(std::initializer_list<ChestSlot> list) {
    ChestContents c{};
    int i = 0;
    for (const ChestSlot& s : list) c[i++] = s;
    return c;
}

// One chunk of a canvas with the column maps that go with it.
struct CanvasPart {
    Chunk* chunk = nullptr;
    int (*height)[16] = nullptr;  // heightMap convention
    int (*biome)[16] = nullptr;
};

class StructCanvas {
public:
    // nx * nz chunks from chunk (cx0, cz0); parts in x-major order
    // (parts[i * nz + j] is chunk (cx0 + i, cz0 + j)).
    StructCanvas(int cx0, int cz0, int nx, int nz, std::vector<CanvasPart> parts,
                 std::vector<PendingChest>& chests);

    // The clip window in world columns: x in [minX, endX), z in [minZ, endZ).
    int minX() const { return x0_; }
    int minZ() const { return z0_; }
    int endX() const { return x0_ + 16 * nx_; }
    int endZ() const { return z0_ + 16 * nz_; }
    bool inside(int x, int z) const {
        return static_cast<unsigned>(x - x0_) < static_cast<unsigned>(16 * nx_) &&
               static_cast<unsigned>(z - z0_) < static_cast<unsigned>(16 * nz_);
    }

    // Reads outside the window or outside y 0..255 give Air and level 0.
    BlockType get(int x, int y, int z) const;
    uint8_t water(int x, int y, int z) const;
    // Writes outside the window or outside y 0..255 are dropped.
    void set(int x, int y, int z, BlockType b);
    void setWater(int x, int y, int z, uint8_t level);
    // b with the fluid levels a block write gives it: full water, full lava, or none.
    void setWithLevels(int x, int y, int z, BlockType b);
    // A Water cell with a full level, the way lakes and springs are poured.
    void pourWater(int x, int y, int z) {
        set(x, y, z, B_WATER);
        setWater(x, y, z, 8);
    }
    // Column maps; callers ask only for columns inside the window.
    int height(int x, int z) const { return part(x, z).height[(x - x0_) & 15][(z - z0_) & 15]; }
    void setHeight(int x, int z, int h) { part(x, z).height[(x - x0_) & 15][(z - z0_) & 15] = h; }
    int biome(int x, int z) const { return part(x, z).biome[(x - x0_) & 15][(z - z0_) & 15]; }

    // The chunk holding column (x, z), inside the window, as a canvas of its
    // own sharing the chest list: for builders whose host chunk alone builds.
    StructCanvas chunkView(int x, int z) const {
        return StructCanvas((x0_ >> 4) + ((x - x0_) >> 4), (z0_ >> 4) + ((z - z0_) >> 4), 1, 1, {part(x, z)}, chests_);
    }

    // Hands contents to the chest rule; the later of two at one cell counts.
    void addChest(glm::ivec3 p, const ChestContents& slots) { chests_.push_back({p, slots}); }

private:
    const CanvasPart& part(int x, int z) const {
        return parts_[((x - x0_) >> 4) * nz_ + ((z - z0_) >> 4)];
    }
    int cellOf(int x, int y, int z) const { return cellIndex((x - x0_) & 15, y, (z - z0_) & 15); }

    int x0_, z0_, nx_, nz_;
    std::vector<CanvasPart> parts_;
    std::vector<PendingChest>& chests_;
};
